/*
 * Builds the company and tax controls for any form that holds a CompanyControls, and moves their
 * contents to and from the company row. The two Build functions create the widgets and fill in the
 * pointers; CompanyTable then ties those widgets to columns, so both must have run before a load
 * or a save. Loading and saving go through that same table, which keeps the shown and the written
 * form of a column side by side. Saving only sets values in the recordset; the caller makes them
 * permanent with update().
 */
#include "shell/modCompanyForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/formats.h"
#include "platform/core/currency.h"
#include "platform/core/numbers.h"
#include "platform/db/recordset.h"
#include "platform/ui/boxread.h"
#include "platform/ui/widgetkit.h"

namespace {
// Pairs an index into txtCompany with its column. The same index picks the caption in
// CompanyTable, so {7, "StateOrProvince"} means txtCompany[7] and the caption "State".
struct TextColumn {
    int box;
    const char* column;
};
// The address block, in the order the row is read and written.
const TextColumn kAddress[] = {{0, "CompanyName"},     {1, "Address"},    {2, "City"},
                               {7, "StateOrProvince"}, {8, "PostalCode"}, {3, "PhoneNumber"},
                               {4, "FaxNumber"},       {5, "EmailAddr"},  {6, "website"}};

// A mail server column holding this text counts as having no server: CompanyTable shows the
// example host instead.
const char* kNoMailServer = "Arial";

const auto caption = kit::fieldLabel;

// A box of a control array is named with its index: txtCompany(3).
QLineEdit* box(const char* name, int index = -1) {
    // The default index of -1 gives the bare name, as for txtTax1; 0 and above add the index in
    // brackets.
    return kit::textBox(index < 0 ? QString(name) : QString("%1(%2)").arg(name).arg(index));
}

// The boxes that take a number: the start number and the tax rates.
QLineEdit* numberBox(const char* name, int index = -1) {
    return kit::numberBox(index < 0 ? QString(name) : QString("%1(%2)").arg(name).arg(index));
}

// The choice boxes take no typed text and are as wide as their longest choice.
QComboBox* choiceBox(const char* name, const QStringList& items) {
    QComboBox* c = kit::choiceBox(name, items, false);
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return c;
}

}  // namespace

QString ExampleMailServer() { return "mail.yourprovider.com"; }

// Without invoiceNumber, txtCompany[10] is not touched here. CompanyTable tests that pointer to
// decide whether the start number takes part, so it has to be null beforehand in that case.
QGroupBox* BuildCompanyFrame(CompanyControls& c, const QStringList& currencies, bool invoiceNumber) {
    auto* frame = new QGroupBox("Basic Company Information");
    auto* grid = new QGridLayout(frame);
    grid->setColumnStretch(1, 1);
    // Only boxes 0 to 9 are made here as plain text; box 10 takes a number and is made below, on
    // request.
    for (int i = 0; i <= 10; ++i)
        if (i < 10) c.txtCompany[i] = box("txtCompany", i);
    if (invoiceNumber) c.txtCompany[10] = numberBox("txtCompany", 10);
    c.cboCurrency = choiceBox("cboCurrency", currencies);
    c.cboDateFormat = choiceBox("cboDateFormat", DateFormatChoices());

    // City, state and zip (boxes 2, 7 and 8) share one grid cell; only the city stretches, the
    // other two being capped in width.
    auto* cityRow = new QHBoxLayout;
    cityRow->setContentsMargins(0, 0, 0, 0);
    c.txtCompany[7]->setMaximumWidth(50);
    c.txtCompany[8]->setMaximumWidth(100);
    cityRow->addWidget(c.txtCompany[2], 1);
    cityRow->addWidget(c.txtCompany[7]);
    cityRow->addWidget(c.txtCompany[8]);

    int row = 0;
    // Adds a row whose widget keeps its own width at the left, or whose cell is filled by a
    // layout. The rows are numbered by the order of the calls.
    const auto add = [&](const QString& label, QWidget* w, QLayout* l = nullptr) {
        grid->addWidget(caption(label), row, 0);
        if (w) grid->addWidget(w, row, 1, Qt::AlignLeft);
        if (l) grid->addLayout(l, row, 1);
        ++row;
    };
    // Without an alignment the widget fills the stretching second column, which suits long text.
    const auto addWide = [&](const QString& label, QWidget* w) {
        grid->addWidget(caption(label), row, 0);
        grid->addWidget(w, row, 1);
        ++row;
    };
    addWide("Company Name", c.txtCompany[0]);
    addWide("Street Address", c.txtCompany[1]);
    add("City State, Zip", nullptr, cityRow);
    addWide("Phone Number", c.txtCompany[3]);
    addWide("Fax Number", c.txtCompany[4]);
    addWide("Email Address", c.txtCompany[5]);
    addWide("Website Address", c.txtCompany[6]);
    addWide("Mail Server", c.txtCompany[9]);
    add("Currency Format", c.cboCurrency);
    add("Date Format", c.cboDateFormat);
    if (invoiceNumber) {
        c.txtCompany[10]->setMaximumWidth(120);
        add("Start Inv. Number", c.txtCompany[10]);
    }
    // Here row is one past the last one filled, 10 or 11 with the start number, so the spare
    // height goes below the fields instead of between them.
    grid->setRowStretch(row, 1);
    return frame;
}

// The panel is returned without a parent; the layout that the caller adds it to gives it one.
QWidget* BuildTaxFrames(CompanyControls& c) {
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);

    c.Frame2 = new QGroupBox("How Do You Charge Tax?");
    c.Frame2->setObjectName("Frame2");
    auto* f2 = new QVBoxLayout(c.Frame2);
    auto* label2 =
        new QLabel("Please select the option that is closest to the way your business charges tax");
    label2->setObjectName("Label2");
    label2->setWordWrap(true);
    c.cboHowManyTaxes = choiceBox("cboHowManyTaxes", HowTaxChoices());
    f2->addWidget(label2);
    f2->addWidget(c.cboHowManyTaxes, 0, Qt::AlignLeft);

    // The label and rate parameters are references to pointers, so each call fills in the fields
    // of c as well as returning its frame.
    const auto rateFrame = [](const char* name, const QString& title, QLineEdit*& label, QLineEdit*& rate,
                              const char* labelName, const char* rateName) {
        auto* frame = new QGroupBox(title);
        frame->setObjectName(name);
        auto* grid = new QGridLayout(frame);
        label = box(labelName);
        rate = numberBox(rateName);
        for (QLineEdit* e : {label, rate}) {
            e->setAlignment(Qt::AlignRight);
            e->setMaximumWidth(160);
        }
        grid->addWidget(caption("Printed Label"), 0, 0);
        grid->addWidget(label, 0, 1, Qt::AlignLeft);
        grid->addWidget(caption("Tax Rate"), 1, 0);
        grid->addWidget(rate, 1, 1, Qt::AlignLeft);
        grid->setColumnStretch(1, 1);
        return frame;
    };
    c.Frame3 = rateFrame("Frame3", "Tax Rate 1 Options", c.txtTax1, c.txtTax1Rate, "txtTax1", "txtTax1Rate");
    c.Frame4 = rateFrame("Frame4", "Tax Rate 2 Options", c.txtTax2, c.txtTax2Rate, "txtTax2", "txtTax2Rate");
    // Both frames label their rate "Tax Rate": a message about a rate says which one.
    c.txtTax1Rate->setAccessibleName("Tax Rate 1");
    c.txtTax2Rate->setAccessibleName("Tax Rate 2");
    c.cboChargeTaxOpt = choiceBox("cboChargeTaxOpt", HowTaxChargeChoices());
    // The cast relies on rateFrame giving its frame a QGridLayout. Rows 0 and 1 hold the label and
    // the rate, so the extra choice goes into row 2.
    auto* f4 = static_cast<QGridLayout*>(c.Frame4->layout());
    f4->addWidget(caption("Charge As"), 2, 0);
    f4->addWidget(c.cboChargeTaxOpt, 2, 1, Qt::AlignLeft);

    column->addWidget(c.Frame2);
    column->addWidget(c.Frame3);
    column->addWidget(c.Frame4);
    column->addStretch(1);
    return panel;
}

// Selects the stored text, adding it when the list lacks it, so that a value outside the offered
// choices is shown and saved back unchanged. With five currencies offered, a stored sixth becomes
// index 5. Empty text clears the selection. The match is case-sensitive: a different spelling is
// added as a new choice.
void SetChoiceText(QComboBox& box, const QString& text) {
    if (text.isEmpty()) {
        box.setCurrentIndex(-1);
        return;
    }
    int i = box.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0) {
        box.addItem(text);
        i = box.count() - 1;
    }
    box.setCurrentIndex(i);
}

// Describes each column once: how its value is shown, how the box's text is read and what value is
// written. The number, choice and mail server entries capture widget pointers, so the table must
// not outlive the controls.
RecordTable CompanyTable(const CompanyControls& c) {
    RecordTable table;
    // A null shows as an empty box; an empty box leaves its column as it is.
    const auto add = [&](RecordBox box) {
        box.emptyKeeps = true;
        table.append(box);
    };
    // With percent, the column holds a fraction and the box a percentage: 8.25 typed is stored as
    // 0.0825. Otherwise the value is shown as a whole number. The null test keeps an unset column
    // from showing as 0.
    const auto number = [&](const char* column, const QString& caption, QLineEdit* box, bool percent) {
        add({column, caption,
             [box, percent](const QVariant& v) {
                 box->setText(v.isNull() ? QString()
                              : percent  ? num::percentText(v.toDouble())
                                         : QString::number(v.toLongLong()));
             },
             [box] { return box->text(); },
             [box, percent] {
                 const double typed = BoxNumber(box);
                 if (!percent) return QVariant(typed);
                 // A rate beyond what money holds could only take the totals beyond it.
                 ReadBox(box, [typed] { return Currency::fromDouble(typed); });
                 return QVariant(typed / 100);
             },
             false, box});
    };
    // The column stores the choice's text, not its position, so reordering the choices leaves
    // stored rows valid, while rewording one does not carry over to them.
    const auto choice = [&](const char* column, const QString& caption, QComboBox* box) {
        add({column, caption, [box](const QVariant& v) { SetChoiceText(*box, v.toString()); },
             [box] { return box->currentText(); }, [box] { return QVariant(box->currentText()); }, false,
             box});
    };
    // Ordered by box index, not by the order of kAddress: entries 7 and 8 are the state and zip.
    const char* const captions[] = {"Company Name",  "Street Address",  "City",  "Phone Number", "Fax Number",
                                    "Email Address", "Website Address", "State", "Zip"};
    for (const TextColumn& t : kAddress)
        add(recordbox::text(t.column, captions[t.box], c.txtCompany[t.box], true));
    QLineEdit* server = c.txtCompany[9];
    // The mail server is kept in the column HeaderFont.
    add({"HeaderFont", "Mail Server",
         [server](const QVariant& v) {
             const QString stored = v.toString();
             server->setText(stored == kNoMailServer ? ExampleMailServer() : stored);
         },
         [server] { return server->text(); }, [server] { return QVariant(server->text()); }, false, server});
    if (c.txtCompany[10]) number("invoicenumber", "Start Inv. Number", c.txtCompany[10], false);
    // The captions of both rates are the accessible names that BuildTaxFrames sets.
    number("SalesTaxRate", c.txtTax1Rate->accessibleName(), c.txtTax1Rate, true);
    number("SalesTaxRate2", c.txtTax2Rate->accessibleName(), c.txtTax2Rate, true);
    add(recordbox::text("SalesTaxRateTxt", "Tax Rate 1 Printed Label", c.txtTax1, true));
    add(recordbox::text("SalesTaxRate2Txt", "Tax Rate 2 Printed Label", c.txtTax2, true));
    choice("HowTax", "How Do You Charge Tax?", c.cboHowManyTaxes);
    choice("HowTaxCharge", "Charge As", c.cboChargeTaxOpt);
    choice("CurrencyFormat", "Currency Format", c.cboCurrency);
    // The date format is kept in the column DefInvoice.
    choice("DefInvoice", "Date Format", c.cboDateFormat);
    return table;
}

void LoadCompanyControls(CompanyControls& c, const Recordset& company) { CompanyTable(c).show(company); }

// Sets the values in the recordset without calling update(); until the caller does, the stored row
// is unchanged.
void SaveCompanyControls(CompanyControls& c, Recordset& company) {
    const RecordTable table = CompanyTable(c);
    for (const auto& [column, value] : table.values(table.columns())) company.setValue(column, value);
}

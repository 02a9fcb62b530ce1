#include "shell/modCompanyForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/formats.h"
#include "platform/core/numbers.h"
#include "platform/db/recordset.h"
#include "platform/ui/boxread.h"
#include "platform/ui/widgetkit.h"

namespace {
struct TextColumn {
    int box;
    const char* column;
};
// The address block, in the order the row is read and written.
const TextColumn kAddress[] = {{0, "CompanyName"},     {1, "Address"},    {2, "City"},
                               {7, "StateOrProvince"}, {8, "PostalCode"}, {3, "PhoneNumber"},
                               {4, "FaxNumber"},       {5, "EmailAddr"},  {6, "website"}};

const char* kNoMailServer = "Arial";

const auto caption = kit::fieldLabel;

// A box of a control array is named with its index: txtCompany(3).
QLineEdit* box(const char* name, int index = -1) {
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

QGroupBox* BuildCompanyFrame(CompanyControls& c, const QStringList& currencies, bool invoiceNumber) {
    auto* frame = new QGroupBox("Basic Company Information");
    auto* grid = new QGridLayout(frame);
    grid->setColumnStretch(1, 1);
    for (int i = 0; i <= 10; ++i)
        if (i < 10) c.txtCompany[i] = box("txtCompany", i);
    if (invoiceNumber) c.txtCompany[10] = numberBox("txtCompany", 10);
    c.cboCurrency = choiceBox("cboCurrency", currencies);
    c.cboDateFormat = choiceBox("cboDateFormat", DateFormatChoices());

    auto* cityRow = new QHBoxLayout;
    cityRow->setContentsMargins(0, 0, 0, 0);
    c.txtCompany[7]->setMaximumWidth(50);
    c.txtCompany[8]->setMaximumWidth(100);
    cityRow->addWidget(c.txtCompany[2], 1);
    cityRow->addWidget(c.txtCompany[7]);
    cityRow->addWidget(c.txtCompany[8]);

    int row = 0;
    const auto add = [&](const QString& label, QWidget* w, QLayout* l = nullptr) {
        grid->addWidget(caption(label), row, 0);
        if (w) grid->addWidget(w, row, 1, Qt::AlignLeft);
        if (l) grid->addLayout(l, row, 1);
        ++row;
    };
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
    grid->setRowStretch(row, 1);
    return frame;
}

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
    auto* f4 = static_cast<QGridLayout*>(c.Frame4->layout());
    f4->addWidget(caption("Charge As"), 2, 0);
    f4->addWidget(c.cboChargeTaxOpt, 2, 1, Qt::AlignLeft);

    column->addWidget(c.Frame2);
    column->addWidget(c.Frame3);
    column->addWidget(c.Frame4);
    column->addStretch(1);
    return panel;
}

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

void LoadCompanyControls(CompanyControls& c, const Recordset& company) {
    const auto stored = [&](const char* column, const std::function<void(const QVariant&)>& put) {
        const QVariant v = company.value(column);
        if (!v.isNull()) put(v);
    };
    for (const TextColumn& t : kAddress)
        stored(t.column, [&](const QVariant& v) { c.txtCompany[t.box]->setText(v.toString()); });
    stored("HeaderFont", [&](const QVariant& v) {
        const QString server = v.toString();
        c.txtCompany[9]->setText(server == kNoMailServer ? ExampleMailServer() : server);
    });
    if (c.txtCompany[10])
        stored("invoicenumber",
               [&](const QVariant& v) { c.txtCompany[10]->setText(QString::number(v.toLongLong())); });
    stored("SalesTaxRate",
           [&](const QVariant& v) { c.txtTax1Rate->setText(num::percentText(v.toDouble())); });
    stored("SalesTaxRate2",
           [&](const QVariant& v) { c.txtTax2Rate->setText(num::percentText(v.toDouble())); });
    stored("SalesTaxRateTxt", [&](const QVariant& v) { c.txtTax1->setText(v.toString()); });
    stored("SalesTaxRate2Txt", [&](const QVariant& v) { c.txtTax2->setText(v.toString()); });
    stored("HowTax", [&](const QVariant& v) { SetChoiceText(*c.cboHowManyTaxes, v.toString()); });
    stored("HowTaxCharge", [&](const QVariant& v) { SetChoiceText(*c.cboChargeTaxOpt, v.toString()); });
    stored("CurrencyFormat", [&](const QVariant& v) { SetChoiceText(*c.cboCurrency, v.toString()); });
    stored("DefInvoice", [&](const QVariant& v) { SetChoiceText(*c.cboDateFormat, v.toString()); });
}

void SaveCompanyControls(CompanyControls& c, Recordset& company) {
    const auto assign = [&](const char* column, const QString& text) {
        if (text.isEmpty()) return;  // an empty box leaves its column as it is
        company.setValue(column, text);
    };
    // A number box that is not empty: its number (a rate in percent as a fraction), or error 13
    // naming the box.
    const auto assignNumber = [&](const char* column, const QLineEdit* box, bool percent) {
        if (!box || box->text().isEmpty()) return;
        company.setValue(column, percent ? BoxNumber(box) / 100 : BoxNumber(box));
    };
    for (const TextColumn& t : kAddress) assign(t.column, c.txtCompany[t.box]->text());
    assign("HeaderFont", c.txtCompany[9]->text());
    assignNumber("invoicenumber", c.txtCompany[10], false);
    assignNumber("SalesTaxRate", c.txtTax1Rate, true);
    assignNumber("SalesTaxRate2", c.txtTax2Rate, true);
    assign("SalesTaxRateTxt", c.txtTax1->text());
    assign("SalesTaxRate2Txt", c.txtTax2->text());
    assign("HowTax", c.cboHowManyTaxes->currentText());
    assign("HowTaxCharge", c.cboChargeTaxOpt->currentText());
    assign("CurrencyFormat", c.cboCurrency->currentText());
    assign("DefInvoice", c.cboDateFormat->currentText());
}

/*
 * Lets the user pick a labour code, adjust the copied details and add them as a labour line to a
 * work order. The constructor builds the boxes and lists the codes; a double click on a row copies
 * that code's stored values into the boxes and remembers which code was picked. On saving, the
 * boxes are read as they stand, and the line names the picked code only if the code box still
 * shows it. The list, the pricing box and the work order are inherited through LineDialog.
 */
#include "workorder_lines/frmInvAddLabor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "common/errorreport.h"
#include "common/formats.h"
#include "common/session.h"
#include "platform/core/errors.h"
#include "platform/db/recordset.h"
#include "platform/ui/boxread.h"
#include "platform/ui/currencybox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/listview.h"
#include "platform/ui/widgetkit.h"
#include "workorder_lines/labourLine.h"
#include "workorder_lines/lineDialogParts.h"

namespace {

const char* const kName = "frmInvAddLabor";

// numberColumn and descColumn have to name real columns of tblLaborTypes, because fillList builds
// its WHERE from the column it is given.
const LineDialogLook kLook = {
    .name = kName,
    .windowTitle = "Add Labor to Invoice",
    .band = "Add Labor To Invoice",
    .bandColour = "#1f4e9a",
    .search = "Labor Code Search",
    .numberLabel = "Labor Code",
    .descLabel = "Labor Title",
    .findNumberTip = "Find by Labor Code",
    .findDescTip = "Find by Labor Title",
    .numberColumn = "LaborCode",
    .descColumn = "Title",
    .refreshed = WorkOrderList::Labor,
    .height = 660,
};

}  // namespace

frmInvAddLabor::frmInvAddLabor() : LineDialog(kLook) {
    buildWindow();
    Form_Load();
    // Has to follow the two calls above, so that the zero hours and the filled list count as the
    // starting state and not as something the user entered.
    markUnchanged();
}

void frmInvAddLabor::buildWindow() {
    using namespace linedialog;
    txtLaborCode = kit::textBox("txtLaborCode");
    txtLaborTitle = kit::textBox("txtLaborTitle");
    txtLaborDescription = descriptionBox("txtLaborDescription");
    chkLaborTaxable = kit::named<QCheckBox>("chkLaborTaxable");
    chkLaborTaxable->setText("Labor Taxable");
    txtBilledHrs = kit::numberBox("txtBilledHrs");
    txtBilledHrs->setText("0");
    txtLaborRate = kit::named<CurrencyBox>("txtLaborRate");

    auto* details = new QGroupBox("Labor Details");
    auto* dg = new QGridLayout(details);
    dg->addWidget(kit::fieldLabel("Labor Code"), 0, 0);
    dg->addWidget(txtLaborCode, 0, 1, 1, 3);
    dg->addWidget(kit::fieldLabel("Labor Title"), 1, 0);
    dg->addWidget(txtLaborTitle, 1, 1, 1, 3);
    dg->addWidget(kit::fieldLabel("Printed Description"), 2, 0, Qt::AlignRight | Qt::AlignTop);
    dg->addWidget(txtLaborDescription, 2, 1, 1, 3);
    dg->addWidget(kit::fieldLabel("Billed Hrs"), 3, 0);
    dg->addWidget(txtBilledHrs, 3, 1);
    dg->addWidget(chkLaborTaxable, 3, 3);
    dg->addWidget(kit::fieldLabel("Labor Rate"), 4, 0);
    dg->addWidget(txtLaborRate, 4, 1);
    dg->addWidget(kit::fieldLabel("Pricing Level"), 5, 0);
    dg->addWidget(cboPricing, 5, 1, 1, 3);
    dg->setColumnStretch(1, 1);
    dg->setColumnStretch(3, 1);

    // The cells added in fillList follow this order. LaborTypeID has no column, as it serves only
    // as the row's key.
    lvItems->setColumnLayout({{"Labor Code", 100},
                              {"Labor Title", 167, Qt::AlignLeft, true},
                              {"Default Hours", 96},
                              {"Labor Rate", 96}});
    layOut(details, txtLaborRate);

    connect(lvItems, &ListView::dblClick, this, &frmInvAddLabor::lvItems_DblClick);
}

void frmInvAddLabor::Form_Load() {
    FormatFields();
    ErrorTail(QString(kName) + " Form Load", [&] { fillList({}, {}); });
}

// The rate box keeps its "$": labour rates are shown in the platform's currency format.
void frmInvAddLabor::FormatFields() {}

// Compares the box with the code remembered at the double click, exactly and with case. After
// picking "BRK", typing "BRK2" gives no labour type, and typing "BRK" again gives the picked one
// back. Edits to the title, hours or rate do not break the link.
std::optional<qlonglong> frmInvAddLabor::pickedLaborType() const {
    if (pickedId_ && txtLaborCode->text() == pickedCode_) return pickedId_;
    return std::nullopt;
}

// The column name goes into the SQL text and so must come from the code, while the searched text
// is bound. Column "Title" with text "oil" looks for "%oil%", which matches the text anywhere in
// the title.
void frmInvAddLabor::fillList(const QString& column, const QString& text) {
    const QString columns = "SELECT LaborTypeID, LaborCode, Title, Hours, LaborRateA FROM tblLaborTypes";
    Recordset rs =
        column.isEmpty()
            ? Recordset(gConnection, columns, {}, OpenMode::Forward)
            : Recordset(gConnection, columns + QString(" WHERE %1 LIKE ? ORDER BY LaborTypeID").arg(column),
                        {"%" + text + "%"}, OpenMode::Forward);
    if (column.isEmpty()) {
        // The whole list: an empty table leaves the list as it was, and the list is sorted once,
        // after its last row.
        if (rs.eof()) return;
        lvItems->setSorted(false);
    }
    // A find without matches gets here and empties the list, whereas the whole list of an empty
    // table has already returned above.
    lvItems->clear();
    for (; !rs.eof(); rs.moveNext())
        lvItems->addRow(rs.text("LaborTypeID"), {rs.text("LaborCode"), rs.text("Title"), rs.text("Hours"),
                                                 FormatMoneyValue(rs.value("LaborRateA"), gMoneyFormat)});
    lvItems->setSorted(true);
}

// Looks the row up by LaborTypeID, its list key, so two rows that share a labour code are still
// told apart. Null columns leave their boxes untouched, which means a value from an earlier pick
// or typed by hand stays there.
void frmInvAddLabor::lvItems_DblClick() {
    ErrorTail(QString(kName) + " List Dbl Click",
              [&] {
                  const QString key = lvItems->selectedKey();
                  if (key.isEmpty()) return;
                  Recordset rs(gConnection, "SELECT * FROM tblLaborTypes WHERE LaborTypeID = ?", {key},
                               OpenMode::Forward);
                  // Leaves before anything is changed: the boxes and the remembered pick still
                  // belong together when the code has been deleted or has no code text.
                  if (rs.eof() || rs.isNull("LaborCode")) return;
                  txtLaborCode->setText(rs.text("LaborCode"));
                  if (!rs.isNull("Title")) txtLaborTitle->setText(rs.text("Title"));
                  if (!rs.isNull("Desciption")) txtLaborDescription->setPlainText(rs.text("Desciption"));
                  if (!rs.isNull("LaborRateA")) txtLaborRate->setValue(rs.money("LaborRateA"));
                  if (!rs.isNull("Hours")) txtBilledHrs->setText(rs.text("Hours"));
                  // The flag is stored as -1 for true; a stored 0 clears the tick.
                  chkLaborTaxable->setChecked(rs.integer("Taxable") == -1);
                  const QList<QPair<const char*, QLineEdit*>> levels = {
                      {"LaborRateA", txtA}, {"LaborRateB", txtB}, {"LaborRateC", txtC}, {"LaborRateD", txtD}};
                  for (const auto& [column, box] : levels)
                      if (!rs.isNull(column)) box->setText(FormatCurrencyNamed(rs.money(column)));
                  // The id and the code are set together, after the boxes. pickedCode_ must be the
                  // same text that went into the code box, or pickedLaborType would not recognise
                  // the pick.
                  pickedId_ = rs.integer("LaborTypeID");
                  pickedCode_ = rs.text("LaborCode");
              },
              {err::ObjectNotSet});
}

bool frmInvAddLabor::storeLine() {
    if (txtLaborCode->text().isEmpty()) {
        MsgBox("Please enter a labor code.", mb::OKOnly | mb::Information);
        return false;
    }
    if (txtLaborTitle->text().isEmpty()) {
        MsgBox("Please enter the labor title.", mb::OKOnly | mb::Information);
        return false;
    }
    // laborType is empty for a code typed by hand, and the line then carries only the typed code
    // and title. The hours and rate are those in the boxes, whatever the labour code has stored.
    const LabourLineValues values{.laborType = pickedLaborType(),
                                  .code = txtLaborCode->text(),
                                  .title = txtLaborTitle->text(),
                                  .description = txtLaborDescription->toPlainText(),
                                  .hours = BoxNumber(txtBilledHrs),
                                  .rate = txtLaborRate->value(),
                                  .taxable = chkLaborTaxable->isChecked()};
    // A line the totals cannot hold is refused at the hours box, nothing stored.
    ColumnsAtBoxes({{"LaborCode", txtLaborCode}, {"Title", txtLaborTitle}}, [&] {
        OverflowAtBox(txtBilledHrs, [&] { StoreLabourLine(workOrder_, QVariant(), values); });
    });
    return true;
}

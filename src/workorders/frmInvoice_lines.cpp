// The work-order window's product and labour lines: the detail panels, their loading and saving
// (with the stock correction of stock-counted products), the delete actions, the labour total,
// the add buttons and the key filters of the numeric boxes.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>

#include "common/errorreport.h"
#include "common/session.h"
#include "labour/frmLaborCode.h"
#include "lists/modListActions.h"
#include "lists/recordTable.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/core/numbers.h"
#include "platform/db/recordset.h"
#include "platform/ui/boxread.h"
#include "platform/ui/currencybox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/keyfilters.h"
#include "platform/ui/listview.h"
#include "platform/ui/widgetkit.h"
#include "workorder_data/cents.h"
#include "workorder_data/labourcodes.h"
#include "workorder_data/modGlobals.h"
#include "workorder_data/stock.h"
#include "workorder_data/totals.h"
#include "workorder_data/workorderRow.h"
#include "workorder_lines/frmEstRevisions.h"
#include "workorder_lines/frmInvAddItem.h"
#include "workorder_lines/frmInvAddLabor.h"
#include "workorder_lines/frmInvSublet.h"
#include "workorder_lines/labourLine.h"
#include "workorder_lines/productLine.h"
#include "workorder_lines/storedRow.h"
#include "workorders/frmInvoice.h"

namespace {

const auto panelLabel = kit::fieldLabel;

// Closes the open dialog of class T with its work order, so that the next use makes a fresh one;
// false when it stays open.
template <class T>
bool closeDialog() {
    T* dialog = Forms::find<T>();
    if (!dialog) return true;
    if (!dialog->closeWithWorkOrder()) return false;
    Forms::unload<T>();
    return true;
}

// A description box of a panel, about three lines high.
QPlainTextEdit* descriptionBox(const char* name) {
    QPlainTextEdit* box = kit::descriptionBox(name);
    box->setMinimumHeight(60);
    return box;
}

// A money column into a currency box; an empty column empties the box.
void showMoney(CurrencyBox* box, const QVariant& value) {
    if (value.isNull())
        box->clearValue();
    else
        box->setValue(value.value<Currency>());
}

// Hours x rate into the labour total box; with hours or rate that are not a number the box is
// emptied, as nothing can be shown.
void showLaborTotal(QLineEdit* hours, CurrencyBox* rate, CurrencyBox* total) {
    double h = 0;
    if (!num::tryParse(hours->text(), &h)) {
        total->clearValue();
        return;
    }
    QString beyondMoney;
    const Currency amount = LineAmount(rate->value(), h, &beyondMoney);
    if (beyondMoney.isEmpty())
        total->setValue(amount);
    else
        total->clearValue();
}

bool isYes(const QVariant& flag) { return !flag.isNull() && flag.toLongLong() == -1; }

// The box a line's save is refused at when the line's amount or the totals cannot hold it: the
// price (rate) box when only it of the two changed, else the quantity (hours) box.
QWidget* amountBox(const QStringList& changed, const char* priceColumn, QWidget* price,
                   const char* quantityColumn, QWidget* quantity) {
    return changed.contains(priceColumn, Qt::CaseInsensitive) &&
                   !changed.contains(quantityColumn, Qt::CaseInsensitive)
               ? price
               : quantity;
}

// The stored line `key` of a panel, as the question and the vanished line's message name it.
StoredRow panelLine(const QString& workOrder, const char* table, const char* keyColumn, const QString& key,
                    WorkOrderList list) {
    return {workOrder, table, keyColumn, key, "This line", kLineGone, list};
}

}  // namespace

frmInvoice::~frmInvoice() { RemoveBoxHandlers(this); }

void frmInvoice::buildLinePanels() {
    txtPartID = kit::named<QLineEdit>("txtPartID");
    txtPartDescription = descriptionBox("txtPartDescription");
    PartTaxable = kit::named<QCheckBox>("PartTaxable");
    PartTaxable->setText("Item Taxable");
    txtQuan = kit::numberBox("txtQuan");
    txtRetailPrice = kit::named<CurrencyBox>("txtRetailPrice");
    txtUnitPrice = kit::named<CurrencyBox>("txtUnitPrice");
    cmdSaveItmCh = kit::button("cmdSaveItmCh", "Save Changes");
    cmdViewInvDet = kit::button("cmdViewInvDet", "View Inv Details");

    auto* items = new QGridLayout(fmItemDetails);
    items->addWidget(panelLabel("Item Number"), 0, 0);
    items->addWidget(txtPartID, 0, 1);
    items->addWidget(panelLabel("Item Description"), 1, 0, Qt::AlignRight | Qt::AlignTop);
    items->addWidget(txtPartDescription, 1, 1, 3, 1);
    items->addWidget(PartTaxable, 0, 3);
    items->addWidget(panelLabel("Quantity"), 1, 2);
    items->addWidget(txtQuan, 1, 3);
    items->addWidget(panelLabel("Retail Price"), 2, 2);
    items->addWidget(txtRetailPrice, 2, 3);
    items->addWidget(panelLabel("Item Cost"), 3, 2);
    items->addWidget(txtUnitPrice, 3, 3);
    auto* itemButtons = new QHBoxLayout;
    itemButtons->addStretch(1);
    itemButtons->addWidget(cmdViewInvDet);
    itemButtons->addWidget(cmdSaveItmCh);
    items->addLayout(itemButtons, 4, 0, 1, 4);
    items->setColumnStretch(1, 1);

    txtLaborCode = kit::named<QLineEdit>("txtLaborCode");
    txtLaborTitle = kit::named<QLineEdit>("txtLaborTitle");
    txtLaborDesc = descriptionBox("txtLaborDesc");
    chkLaborTaxable = kit::named<QCheckBox>("chkLaborTaxable");
    chkLaborTaxable->setText("Labor Taxable");
    txtLaborBilled = kit::numberBox("txtLaborBilled");
    txtLaborRate = kit::named<CurrencyBox>("txtLaborRate");
    txtLaborTotal = kit::named<CurrencyBox>("txtLaborTotal");
    txtLaborTotal->setReadOnly(true);
    cmdSaveLabor = kit::button("cmdSaveLabor", "Save Changes");
    cmdLaborDetails = kit::button("cmdLaborDetails", "View Labor Details");

    auto* labour = new QGridLayout(fmLabor);
    labour->addWidget(panelLabel("Labor Code"), 0, 0);
    labour->addWidget(txtLaborCode, 0, 1);
    labour->addWidget(panelLabel("Labor Title"), 1, 0);
    labour->addWidget(txtLaborTitle, 1, 1);
    labour->addWidget(panelLabel("Printed Description"), 2, 0, Qt::AlignRight | Qt::AlignTop);
    labour->addWidget(txtLaborDesc, 2, 1, 2, 1);
    labour->addWidget(chkLaborTaxable, 0, 3);
    labour->addWidget(panelLabel("Billed Hours"), 1, 2);
    labour->addWidget(txtLaborBilled, 1, 3);
    labour->addWidget(panelLabel("Labor Rate"), 2, 2);
    labour->addWidget(txtLaborRate, 2, 3);
    labour->addWidget(panelLabel("Labor Total"), 3, 2);
    labour->addWidget(txtLaborTotal, 3, 3);
    auto* labourButtons = new QHBoxLayout;
    labourButtons->addStretch(1);
    labourButtons->addWidget(cmdLaborDetails);
    labourButtons->addWidget(cmdSaveLabor);
    labour->addLayout(labourButtons, 4, 0, 1, 4);
    labour->setColumnStretch(1, 1);
    // The boxes "Save Changes" writes, with their columns. An emptied box keeps its column (the
    // save writes nothing for it); the description is never empty there.
    itemEdits_.setFields(
        RecordTable{recordbox::text("PartID", "Item Number", txtPartID, true),
                    recordbox::text("PartDescription", "Item Description", txtPartDescription, false),
                    recordbox::text("Quantity", "Quantity", txtQuan, true),
                    recordbox::money("Price", "Retail Price", txtRetailPrice, true),
                    recordbox::money("cost", "Item Cost", txtUnitPrice, true),
                    recordbox::check("PartTaxable", "Item Taxable", PartTaxable)}
            .fields());
    laborEdits_.setFields(
        RecordTable{recordbox::text("LaborCode", "Labor Code", txtLaborCode, true),
                    recordbox::text("Title", "Labor Title", txtLaborTitle, true),
                    recordbox::text("Description", "Printed Description", txtLaborDesc, false),
                    recordbox::text("EstTime", "Billed Hours", txtLaborBilled, true),
                    recordbox::money("LaborRate", "Labor Rate", txtLaborRate, true),
                    recordbox::check("LaborTaxable", "Labor Taxable", chkLaborTaxable)}
            .fields());
    ClearFields();

    connect(lstItems->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { lineRowSelected(lstItems, fmItemDetails); });
    connect(lstLaborItems->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { lineRowSelected(lstLaborItems, fmLabor); });
    connect(lstItems, &ListView::dblClick, this, &frmInvoice::lstItems_DblClick);
    connect(cmdEditPart, &QPushButton::clicked, this, &frmInvoice::cmdEditPart_Click);
    connect(lstLaborItems, &ListView::dblClick, this, &frmInvoice::lstLaborItems_DblClick);
    connect(cmdEditLabor, &QPushButton::clicked, this, &frmInvoice::cmdEditLabor_Click);
    connect(cmdSaveItmCh, &QPushButton::clicked, this, &frmInvoice::cmdSaveItmCh_Click);
    connect(cmdViewInvDet, &QPushButton::clicked, this, &frmInvoice::cmdViewInvDet_Click);
    connect(cmdSaveLabor, &QPushButton::clicked, this, &frmInvoice::cmdSaveLabor_Click);
    connect(cmdDeletePart, &QPushButton::clicked, this, &frmInvoice::cmdDeletePart_Click);
    connect(cmdDeleteLabor, &QPushButton::clicked, this, &frmInvoice::cmdDeleteLabor_Click);
    connect(cmdLaborDetails, &QPushButton::clicked, this, &frmInvoice::cmdLaborDetails_Click);
    OnLostFocus(txtLaborBilled, [this] { txtLaborBilled_LostFocus(); });
    OnLostFocus(txtLaborRate, [this] { txtLaborRate_LostFocus(); });
    OnKeyPress(txtDisc, [this](int& key) { txtDisc_KeyPress(key); });
    OnKeyPress(txtTax1, [this](int& key) { txtTax1_KeyPress(key); });
    OnKeyPress(txtTax2, [this](int& key) { txtTax2_KeyPress(key); });
    OnKeyPress(txtQuan, [this](int& key) { txtQuan_KeyPress(key); });
}

void frmInvoice::hideLinePanels() {
    fmItemDetails->hide();
    fmLabor->hide();
    loadedItemKey_.clear();
    loadedLaborKey_.clear();
}

void frmInvoice::ClearFields() {
    ErrorTail("frmInvoice Clear Fields", [&] {
        txtPartID->clear();
        txtPartDescription->clear();
        txtQuan->setText("1");
        txtRetailPrice->setValue(Currency());
        txtUnitPrice->setValue(Currency());
        txtLaborBilled->clear();
        txtLaborCode->clear();
        txtLaborDesc->clear();
        txtLaborRate->setValue(Currency());
        txtLaborTitle->clear();
        txtLaborTotal->setValue(Currency());
    });
}

// --- the add buttons ---------------------------------------------------------------------------

bool frmInvoice::closeLineDialogs() {
    return closeDialog<frmInvAddItem>() && closeDialog<frmInvAddLabor>() && closeDialog<frmInvSublet>() &&
           closeDialog<frmEstRevisions>();
}

void frmInvoice::cmdAddPart_Click() {
    const bool shown = ErrorTail("frmInvoice cmdAddPart", [&] {
        frmInvAddItem& dialog = Forms::get<frmInvAddItem>();
        dialog.GetInvoice(workOrder_);
        Forms::show(dialog);
    });
    if (shown) FillItems(workOrder_);
}

void frmInvoice::cmdAddLabor_Click() {
    ErrorTail("frmInvoice cmdAddPart", [&] {
        frmInvAddLabor& dialog = Forms::get<frmInvAddLabor>();
        dialog.GetInvoice(workOrder_);
        Forms::show(dialog);
    });
}

// --- loading a line into its panel -------------------------------------------------------------

// The panel that shows another line is left first, so that its typing is stored, or lost only
// when the user says so. A line deleted at another workstation since the lines were read is said, the lines
// are read again and no panel shows a line, so that no panel holds one line while the list
// highlights another and its save writes neither.
void frmInvoice::loadItemLine(const QString& place) {
    QString key;
    ErrorTail(place, [&] { key = lstItems->selectedKey(); }, {err::ObjectNotSet});
    // The line its panel shows already, with typing: the panel stays as it is.
    if (key.isEmpty() || (key == loadedItemKey_ && itemEdits_.holdsEdits())) return;
    if (!leaveLinePanels("open the line selected")) return;
    bool gone = false;
    ErrorTail(place, [&] { gone = !showItemLine(key); });
    if (gone) openedLineGone(true);
}

bool frmInvoice::showItemLine(const QString& key) {
    Recordset rs(gConnection, "SELECT * FROM tblInvProducts WHERE WorkOrderPartID = ?", {key},
                 OpenMode::Forward);
    if (rs.eof()) return false;
    fmItemDetails->show();
    fmLabor->hide();
    loadedLaborKey_.clear();
    txtPartID->setText(rs.text("PartID"));
    txtPartDescription->setPlainText(rs.text("PartDescription"));
    txtQuan->setText(rs.text("Quantity"));
    showMoney(txtRetailPrice, rs.value("Price"));
    showMoney(txtUnitPrice, rs.value("cost"));
    PartTaxable->setChecked(isYes(rs.value("PartTaxable")));
    loadedItemKey_ = key;
    itemEdits_.remember(rs);
    return true;
}

void frmInvoice::loadLaborLine(const QString& place) {
    QString key;
    ErrorTail(place, [&] { key = lstLaborItems->selectedKey(); }, {err::ObjectNotSet});
    // The line its panel shows already, with typing: the panel stays as it is.
    if (key.isEmpty() || (key == loadedLaborKey_ && laborEdits_.holdsEdits())) return;
    if (!leaveLinePanels("open the line selected")) return;
    bool gone = false;
    ErrorTail(place, [&] { gone = !showLaborLine(key); });
    if (gone) openedLineGone(false);
}

void frmInvoice::openedLineGone(bool product) {
    // The panel that showed another line is hidden before the message is shown beside the row.
    hideLinePanels();
    MsgBox(kLineGone, mb::OKOnly | mb::Information);
    afterLineGone(product);
}

bool frmInvoice::showLaborLine(const QString& key) {
    Recordset rs(gConnection, "SELECT * FROM tblInvLabor WHERE LaborID = ?", {key}, OpenMode::Forward);
    if (rs.eof()) return false;
    fmItemDetails->hide();
    fmLabor->show();
    loadedItemKey_.clear();
    txtLaborCode->setText(rs.text("LaborCode"));
    txtLaborDesc->setPlainText(rs.text("Description"));
    txtLaborTitle->setText(rs.text("Title"));
    txtLaborBilled->setText(rs.text("EstTime"));
    showMoney(txtLaborRate, rs.value("LaborRate"));
    chkLaborTaxable->setChecked(isYes(rs.value("LaborTaxable")));
    if (rs.isNull("LaborRate") || rs.isNull("EstTime"))
        txtLaborTotal->clearValue();
    else
        txtLaborTotal->setValue(LineAmount(rs.money("LaborRate"), rs.number("EstTime")));
    txtLaborTypeID->setText(rs.isNull("LaborTypeID") ? QString()
                                                     : QString::number(rs.integer("LaborTypeID")));
    loadedLaborKey_ = key;
    laborEdits_.remember(rs);
    return true;
}

// --- leaving a panel ---------------------------------------------------------------------------

bool frmInvoice::leaveLinePanels(const QString& instead) {
    const bool product = !loadedItemKey_.isEmpty();
    if (!product && loadedLaborKey_.isEmpty()) return true;
    const QScopedValueRollback leaving(leavingPanel_, true);
    if (!LeaveRecord((product ? itemEdits_ : laborEdits_).holdsEdits(),
                     [&] { return product ? saveItemPanel() : saveLaborPanel(); },
                     "The changes to this line could not be saved. Lose them and " + instead + "?"))
        return false;
    hideLinePanels();
    ClearFields();
    return true;
}

void frmInvoice::lineRowSelected(ListView* list, QGroupBox* panel) {
    const QString line = list == lstItems ? loadedItemKey_ : loadedLaborKey_;
    if (leavingPanel_ || readingLines_ || line.isEmpty()) return;
    const int row = list->selectedRow();
    if (row < 0 || list->key(row) == line) return;
    if (!leaveLinePanels("close " + panel->title())) list->selectRow(list->rows().findKey(line));
}

void frmInvoice::keepPanelsOnTheirLines() {
    if (leavingPanel_) return;
    for (const auto& [list, line] :
         {std::pair{lstItems, loadedItemKey_}, std::pair{lstLaborItems, loadedLaborKey_}}) {
        if (line.isEmpty()) continue;
        const int row = list->rows().findKey(line);
        if (row < 0)
            leaveLinePanels("close " + (list == lstItems ? fmItemDetails : fmLabor)->title());
        else if (list->selectedRow() != row)
            list->selectRow(row);
    }
}

void frmInvoice::lstItems_DblClick() { loadItemLine("frmInvoice"); }
void frmInvoice::cmdEditPart_Click() { loadItemLine("frmInvoice Edit Part"); }
void frmInvoice::lstLaborItems_DblClick() { loadLaborLine("frmInvoice"); }
void frmInvoice::cmdEditLabor_Click() { loadLaborLine("frmInvoice"); }

// --- saving a panel ----------------------------------------------------------------------------

// The line loaded into the product panel: the boxes its user changed are written (SaveStoredRow),
// and StoreProductLine moves the stock by the change made here. Empty number, quantity and price
// boxes keep what the line holds. Declined at the question, the panel shows the line as stored
// (the rest of its typing stored), and the lines and totals are read again (SaveStoredRow's
// notice).
void frmInvoice::cmdSaveItmCh_Click() { saveItemPanel(); }

SaveOutcome frmInvoice::saveItemPanel() {
    ProductLineSaved saved;
    // Without a line or a description nothing is written, and the panel closes as after a save.
    SaveOutcome outcome = SaveOutcome::Stored;
    QString gone;
    const bool done = RowSaveTail(
        "frmInvoice",
        [&] {
            const QString description = txtPartDescription->toPlainText();
            if (loadedItemKey_.isEmpty() || description.isEmpty()) return;
            ProductLineValues values{
                .part = txtPartID->text(), .description = description, .taxable = PartTaxable->isChecked()};
            if (!txtQuan->text().isEmpty()) values.quantity = BoxNumber(txtQuan);
            if (txtRetailPrice->hasAmount()) values.price = txtRetailPrice->value();
            if (txtUnitPrice->hasAmount()) values.cost = txtUnitPrice->value();
            const QString key = loadedItemKey_;
            outcome = SaveStoredRow(
                itemEdits_,
                panelLine(workOrder_, "tblInvProducts", "WorkOrderPartID", key, WorkOrderList::Items),
                [&](const QStringList& changed) {
                    saved = OverflowAtBox(amountBox(changed, "Price", txtRetailPrice, "Quantity", txtQuan),
                                          [&] { return StoreProductLine(workOrder_, key, values, changed); });
                },
                [&] { showItemLine(key); });
        },
        &gone);
    if (!done) {
        if (gone != kLineGone) return SaveOutcome::Failed;
        afterLineGone(true);
        return SaveOutcome::Stored;
    }
    if (outcome == SaveOutcome::Failed) return outcome;
    if (!saved.stockLeft.isNull())
        MsgBox(StockLevelNotice(saved.stockPart, saved.stockLeft), mb::OKOnly | mb::Information);
    if (outcome == SaveOutcome::Declined) return outcome;
    hideLinePanels();
    FillItems(workOrder_);
    ClearFields();
    return outcome;
}

void frmInvoice::cmdSaveLabor_Click() { saveLaborPanel(); }

SaveOutcome frmInvoice::saveLaborPanel() {
    SaveOutcome outcome = SaveOutcome::Stored;
    QString gone;
    const bool done = RowSaveTail(
        "frmInvoice",
        [&] {
            if (loadedLaborKey_.isEmpty() || txtLaborDesc->toPlainText().isEmpty()) return;
            LabourLineValues values{.code = txtLaborCode->text(),
                                    .title = txtLaborTitle->text(),
                                    .description = txtLaborDesc->toPlainText(),
                                    .taxable = chkLaborTaxable->isChecked()};
            if (!txtLaborBilled->text().isEmpty()) values.hours = BoxNumber(txtLaborBilled);
            if (txtLaborRate->hasAmount()) values.rate = txtLaborRate->value();
            const QString key = loadedLaborKey_;
            outcome = SaveStoredRow(
                laborEdits_, panelLine(workOrder_, "tblInvLabor", "LaborID", key, WorkOrderList::Labor),
                [&](const QStringList& changed) {
                    OverflowAtBox(amountBox(changed, "LaborRate", txtLaborRate, "EstTime", txtLaborBilled),
                                  [&] { StoreLabourLine(workOrder_, key, values, changed); });
                },
                [&] { showLaborLine(key); });
        },
        &gone);
    if (!done) {
        if (gone != kLineGone) return SaveOutcome::Failed;
        afterLineGone(false);
        return SaveOutcome::Stored;
    }
    if (outcome != SaveOutcome::Stored) return outcome;
    hideLinePanels();
    FillLabor(workOrder_);
    ClearFields();
    return outcome;
}

void frmInvoice::afterLineGone(bool product) {
    hideLinePanels();
    if (product)
        FillItems(workOrder_);
    else
        FillLabor(workOrder_);
    ClearFields();
}

// --- deleting a line ---------------------------------------------------------------------------

void frmInvoice::cmdDeletePart_Click() {
    DeleteSelectedRow(
        *lstItems,
        {"Are you sure that you want to delete this item?", "Delete invoice item", "tblInvProducts",
         "WorkOrderPartID", "frmInvoice Delete Part"},
        [this] { afterLineGone(true); }, [this] { StoreInvoiceTotals(workOrder_); });
}

void frmInvoice::cmdDeleteLabor_Click() {
    DeleteSelectedRow(
        *lstLaborItems,
        {"Are you sure that you want to delete this labor line?", "Delete invoice item", "tblInvLabor",
         "LaborID", "frmInvoice Delete Part"},
        [this] { afterLineGone(false); }, [this] { StoreInvoiceTotals(workOrder_); });
}

// --- the labour code behind a line ------------------------------------------------------------

void frmInvoice::cmdLaborDetails_Click() {
    ErrorTail("frmInvoice", [&] {
        if (txtLaborTypeID->text().isEmpty()) {
            gMsgAnswer = MsgBox("This labor type is not currently in the system would you like to add it?",
                                mb::YesNo | mb::Question);
            if (gMsgAnswer != mb::Yes) return;
            // Hours or a rate that are not a number fail the add, so that nothing typed is lost
            // without a word.
            LabourCodeValues values{.code = txtLaborCode->text(),
                                    .title = txtLaborTitle->text(),
                                    .taxable = chkLaborTaxable->isChecked()};
            if (!txtLaborDesc->toPlainText().isEmpty()) values.description = txtLaborDesc->toPlainText();
            if (!txtLaborBilled->text().isEmpty()) values.hours = BoxNumber(txtLaborBilled);
            if (txtLaborRate->hasAmount())
                values.rates[0] = RoundToCents(QVariant::fromValue(txtLaborRate->value()));
            // The key of the code just added; the line itself keeps no labour code.
            txtLaborTypeID->setText(QString::number(StoreLabourCode(QVariant(), values)));
        }
        Forms::get<frmLaborCode>().LoanLabor(num::toInt32(num::parse(txtLaborTypeID->text())));
    });
}

// --- labour total and key filters --------------------------------------------------------------

void frmInvoice::txtLaborBilled_LostFocus() { showLaborTotal(txtLaborBilled, txtLaborRate, txtLaborTotal); }
void frmInvoice::txtLaborRate_LostFocus() { showLaborTotal(txtLaborBilled, txtLaborRate, txtLaborTotal); }

void frmInvoice::txtDisc_KeyPress(int& KeyAscii) {
    ErrorTail("txtDisc_KeyPress", [&] { DecimalKeyFilter(KeyAscii); });
}
void frmInvoice::txtTax1_KeyPress(int& KeyAscii) {
    ErrorTail("txtTax1_KeyPress", [&] { DecimalKeyFilter(KeyAscii); });
}
void frmInvoice::txtTax2_KeyPress(int& KeyAscii) {
    ErrorTail("txtTax2_KeyPress", [&] { DecimalKeyFilter(KeyAscii); });
}
void frmInvoice::txtQuan_KeyPress(int& KeyAscii) {
    ErrorTail("txtQuan_KeyPress", [&] { DecimalKeyFilter(KeyAscii); });
}

// The work-order window's loading, list filling and saving.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <tuple>

#include "common/errorreport.h"
#include "common/formats.h"
#include "common/session.h"
#include "lists/recordEdits.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/core/numbers.h"
#include "platform/db/readtransaction.h"
#include "platform/db/recordset.h"
#include "platform/ui/boxread.h"
#include "platform/ui/currencybox.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/listview.h"
#include "workorder_data/modGlobals.h"
#include "workorder_data/modRefresh.h"
#include "workorder_data/payments.h"
#include "workorder_data/totals.h"
#include "workorder_data/workorderRows.h"
#include "workorders/frmInvoice.h"

namespace {

// A stored rate as the percent text the boxes show. An empty rate shows an empty box, so that the
// loading goes on and no box keeps a value of the work order shown before.
QString percentOf(const QVariant& fraction) {
    // A null variant converts to 0, so without this test a missing rate would look like a rate of
    // zero percent.
    if (fraction.isNull()) return {};
    return num::percentText(fraction.toDouble());
}

QString moneyText(const QVariant& v) { return FormatMoneyValue(v, gMoneyFormat); }

// The line's amount as the totals count it, as money text; empty when either value is empty.
QString lineTotalText(const QVariant& quantity, const QVariant& price) {
    if (quantity.isNull() || price.isNull()) return {};
    return FormatMoney(LineAmount(price.value<Currency>(), quantity.toDouble()), gMoneyFormat);
}

// Keeps empty text out of the name columns: an empty box is stored as null, not as a string of
// length zero.
QVariant textOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

}  // namespace

void frmInvoice::setUpRecordEdits() {
    using recordbox::text;
    // A rate in percent, stored as a fraction; an empty rate shows an empty box.
    const auto percent = [](const char* column, QLineEdit* box) {
        // The show and value functions must stay each other's inverse: a stored 0.08 stands in the
        // box as 8 percent and goes back as 0.08. If only one side changed, a rate would be off by
        // a factor of 100 after a save.
        return RecordBox{
            column,
            BoxCaption(box),
            [box](const QVariant& v) { box->setText(percentOf(v)); },
            [box] { return box->text(); },
            [box] { return ReadBox(box, [box] { return num::percentToFraction(box->text()); }); },
            true,
            box};
    };
    // This table works in both directions: showHeader fills the boxes from it, and writeInvoice
    // takes the values to store from it. The column names are also matched as text in the loop
    // below and in writeInvoice's list of totals boxes, so a renamed column has to change in all
    // of them.
    headerTable_ = {recordbox::date("datefinished", BoxCaption(pvComplete), pvComplete, true),
                    recordbox::date("DateReceived", BoxCaption(pvOpen), pvOpen, true),
                    percent("PartsDisC", txtDisc),
                    percent("SalesTaxRate", txtTax1),
                    percent("SalesTaxRate2", txtTax2),
                    recordbox::money("WOShippingTotal", BoxCaption(txtShipCharge), txtShipCharge, true),
                    text("ShipTracking", BoxCaption(txtTracking), txtTracking, true),
                    recordbox::choice("ShipVia", BoxCaption(cboShipVia), cboShipVia, true),
                    recordbox::choice("InvoiceType", BoxCaption(cboInvType), cboInvType, true),
                    recordbox::choice("Status", BoxCaption(cboStatus), cboStatus, true),
                    recordbox::yesNo("TaxExempt", BoxCaption(cboExempt), cboExempt)};
    // The fields are changed in this copy and handed to headerEdits_ afterwards; headerTable_
    // itself keeps its plain boxes.
    QList<RecordField> header = headerTable_.fields();
    // A rate that the tax mode fixes is no box's value.
    for (RecordField& field : header) {
        // The rule is evaluated when it is called, not when it is set up here, so it sees the tax
        // mode that writeInvoice puts into savingTaxMode_ at the start of a save.
        if (field.column == "SalesTaxRate")
            field.keepsColumn = [this] {
                return txtTax1->text().isEmpty() || savingTaxMode_ == TaxMode::NoTax;
            };
        if (field.column == "SalesTaxRate2")
            field.keepsColumn = [this] {
                // The second rate is kept in one case more than the first: under OneRate the first
                // rate can still be written and the second cannot.
                return txtTax2->text().isEmpty() || savingTaxMode_ == TaxMode::OneRate ||
                       savingTaxMode_ == TaxMode::NoTax;
            };
    }
    headerEdits_.setFields(header);

    // A name is stored to its first 50 characters.
    const auto name = [](const char* column, const char* caption, QLineEdit* box, bool emptyKeeps) {
        // Starts from the ordinary text field and replaces only the value to be stored, so showing
        // the column works as for the other text boxes.
        RecordBox field = text(column, caption, box, emptyKeeps);
        // A name of 60 characters loses its last 10, a shorter one is unchanged, and an empty one
        // becomes null.
        field.value = [box] { return textOrNull(box->text().left(50)); };
        return field;
    };
    // The bill-to set mirrors its boxes; an emptied ship-to or contact box keeps its column.
    customerTable_ = {name("FirstBill", "Bill To First Name", txtFirstBill, false),
                      name("LastBill", "Bill To Last Name", txtLastBill, false),
                      name("CompBill", "Bill To Company Name", txtCompBill, false),
                      text("Addr1Bill", "Billing Address", txtAddr1Bill, false),
                      text("Addr2Bill", "Billing Address 2", txtAddr2Bill, false),
                      text("CityBill", "Bill To City", txtCityBill, false),
                      text("StBill", "Bill To State", txtStBill, false),
                      text("PostalBill", "Bill To Postal Code", txtPostalBill, false),
                      text("PhoneBill", "Bill To Phone Number", txtPhoneBill, false),
                      text("FaxBill", "Bill To Fax Number", txtFaxBill, false),
                      name("FirstShip", "Ship To First Name", txtFirstShip, true),
                      name("LastShip", "Ship To Last Name", txtLastShip, true),
                      name("CompShip", "Ship To Company Name", txtCompShip, true),
                      text("Addr1Ship", "Shipping Address", txtAddr1Ship, true),
                      text("Addr2Ship", "Shipping Address 2", txtAddr2Ship, true),
                      text("CityShip", "Ship To City", txtCityShip, true),
                      text("StShip", "Ship To State", txtStShip, true),
                      text("PostalShip", "Ship To Postal Code", txtPostalShip, true),
                      text("PhoneShip", "Ship To Phone Number", txtPhoneShip, true),
                      text("FaxShip", "Ship To Fax Number", txtFaxShip, true),
                      text("EmailAddr", "Email Address", txtEmail, true),
                      text("website", "Web Site", txtWeb, true),
                      text("WorkPhone", "Office Number", txtOffice, true),
                      text("ResaleNo", "Resale Number", txtResale, true),
                      text("CellPhone", "Cell Number", txtCell, true),
                      text("PagerPhone", "Pager Number", txtPager, true),
                      text("InvoiceNotes", "Invoice Notes", txtNotes, true)};
    customerEdits_.setFields(customerTable_.fields());

    // Emptied first because the loop appends; a second call would otherwise list each equipment
    // column twice.
    equipmentTable_ = {};
    // All of these pass true as the last argument, so an emptied equipment box keeps its column,
    // as with the ship-to boxes above.
    for (const auto& [column, box] : QList<QPair<const char*, QLineEdit*>>{{"Make", txtMake},
                                                                           {"Model", txtModel},
                                                                           {"Year", txtYear},
                                                                           {"Engine", txtEngine},
                                                                           {"Trans", txtTrans},
                                                                           {"Color", txtColor},
                                                                           {"StateID", txtStateID},
                                                                           {"OdoMeter", txtOdo},
                                                                           {"SerialNumber", txtSerial}})
        equipmentTable_.append(text(column, BoxCaption(box), box, true));
    equipmentEdits_.setFields(equipmentTable_.fields());
}

void frmInvoice::LoadInvoiceHeader(const QString& sWOID) {
    ErrorTail("frmInvoice", [&] {
        // Until the row is shown whole, a save writes every box, as shown.
        headerEdits_.rememberNew();
        // Reads the header row alone. The totals and lists are not touched here; loadWorkOrder and
        // showStored are the ways to read the header together with its figures.
        Recordset rs(gConnection, "SELECT * FROM tblInvoices WHERE WorkOrderID = ?", {sWOID},
                     OpenMode::Forward);
        showHeader(sWOID, rs);
    });
}

void frmInvoice::showHeader(const QString& sWOID, const Recordset& rs) {
    // Without a row the labels and boxes stay as they are, and the edits keep the state that the
    // caller gave them with rememberNew.
    if (rs.eof()) return;
    lblInvNumber->setText(sWOID);
    headerTable_.show(rs);
    // Has to follow show(), since it takes the type from the box just filled: a type of "Estimate"
    // gives the label "Estimate #".
    lblInvoiceType->setText(cboInvType->currentText() + " #");
    // Comes last on purpose. If showing the row fails part way, nothing is remembered and the next
    // save still writes every box instead of trusting a half-filled window.
    headerEdits_.remember(rs);
}

void frmInvoice::showStored() {
    ErrorTail("frmInvoice", [&] {
        headerEdits_.rememberNew();
        // Holds one reading over the header and its figures, so that a change made at another
        // workstation between the two queries cannot show a header beside totals of a later state.
        const ReadTransaction reading(gConnection);
        Recordset header(gConnection, "SELECT * FROM tblInvoices WHERE WorkOrderID = ?", {workOrder_},
                         OpenMode::Forward);
        showHeader(workOrder_, header);
        showFiguresOf(workOrder_, header, false);
    });
    // Stands outside the ErrorTail, so the panels are set even when the reading above failed.
    keepPanelsOnTheirLines();
}

void frmInvoice::LoadInvoiceCustomer(bool keepTyping) {
    ErrorTail("frmInvoice", [&] { readCustomer(keepTyping); });
}

void frmInvoice::readCustomer(bool keepTyping) {
    // The customer row is required, unlike the equipment row: reading CustomerID from a missing
    // row fails, and the load ends before a bill-to or ship-to box is changed.
    readRow("tblInvCustomers", customerEdits_, customerTable_, keepTyping, [this](const Recordset& rs) {
        const QVariant customerId = rs.value("CustomerID");  // a missing row stops here
        // A null CustomerID empties the box, and the customer buttons take an empty box to mean
        // that no customer is attached.
        ShowText(txtCustomerID, customerId.isNull() ? QString() : QString::number(customerId.toLongLong()));
    });
}

void frmInvoice::LoadInvoiceEquipment(bool keepTyping) {
    ErrorTail("frmInvoice", [&] { readEquipment(keepTyping); });
}

void frmInvoice::readEquipment(bool keepTyping) {
    // A work order may have no equipment row. The function then empties the ID box, and readRow
    // returns without an error.
    readRow("tblInvEquipment", equipmentEdits_, equipmentTable_, keepTyping,
            [this](const Recordset& rs) { ShowText(txtEquipID, rs.eof() ? QString() : rs.text("EquipID")); });
}

// Shared by the customer and the equipment. It reads for workOrder_, not for a passed number, so
// that member must already name the work order being shown. With keepTyping the boxes the user has
// changed keep their text and the others take the stored values; without it every box takes the
// stored value.
void frmInvoice::readRow(const QString& table, RecordEdits& edits, const RecordTable& boxes, bool keepTyping,
                         const std::function<void(const Recordset&)>& showKey) {
    // The copy must be taken before rememberNew, which drops what the edits knew; both the typed
    // columns and keepTyped further down depend on that earlier state.
    const RecordEdits before = edits;
    const QStringList typed = keepTyping ? before.typedColumns() : QStringList();
    edits.rememberNew();
    // A table name cannot be bound as a parameter, so it is joined into the text; both callers
    // pass a literal. The work order number is bound.
    Recordset rs(gConnection, "SELECT * FROM " + table + " WHERE WorkorderID = ?", {workOrder_},
                 OpenMode::Forward);
    // Called before the test for a missing row so that each caller decides what a missing row
    // means: an error for the customer, an empty ID for the equipment.
    showKey(rs);
    if (rs.eof()) return;
    // The typed columns are left out of the showing. If the user has changed only the cell number,
    // that box keeps its text and the rest are refreshed.
    boxes.show(rs, typed);
    edits.remember(rs);
    // Follows remember(), which has just taken the stored row as the new starting point. The typed
    // columns are put back from the copy so that they still count as changed at the next save.
    edits.keepTyped(before, typed);
}

bool frmInvoice::loadWorkOrder(const QString& sWOID) {
    // Nothing remembered of the work order shown before counts for this one, whichever row loads.
    for (RecordEdits* edits : {&headerEdits_, &customerEdits_, &equipmentEdits_}) edits->rememberNew();
    // Opening a work order puts its stored totals and paid total in step with its rows; then its
    // rows and totals are read in one reading.
    InvTotalCalc(sWOID);
    // Starts as true so that a failed reading is not taken for a missing work order; the result is
    // false only when the query ran and found no row.
    bool stored = true;
    ErrorTail("frmInvoice", [&] {
        const ReadTransaction reading(gConnection);
        Recordset header(gConnection, "SELECT * FROM tblInvoices WHERE WorkOrderID = ?", {sWOID},
                         OpenMode::Forward);
        stored = !header.eof();
        // Leaves before the figures and revisions are read, so an unknown number does not replace
        // what the window shows.
        if (!stored) return;
        showHeader(sWOID, header);
        showFiguresOf(sWOID, header, false);
        // Calls the reading function itself and not LoadRevisions, so a failure ends this whole
        // load under the one ErrorTail around it.
        readRevisions(sWOID);
    });
    return stored;
}

void frmInvoice::refreshTotals(const QString& sWOID) {
    // The totals are shown only when the recalculation reports success; otherwise the window keeps
    // the figures it has.
    if (InvTotalCalc(sWOID)) showTotals(sWOID, true);
}

// This and the next three functions share one path: whichever kind of row changed, the totals of
// the whole work order are worked out again.
void frmInvoice::FillItems(const QString& sWOID) { refreshTotals(sWOID); }

void frmInvoice::FillLabor(const QString& sWOID) { refreshTotals(sWOID); }

void frmInvoice::LoadPayments(const QString& sWOID) { refreshTotals(sWOID); }

void frmInvoice::LoadSublet(const QString& sWOID) { refreshTotals(sWOID); }

namespace {

// Refills a list; the row selected before is selected again when it is still there.
template <class Fill>
void refill(ListView* list, Fill fill) {
    const int selected = list->selectedRow();
    // The key is remembered and not the row number, because rows may move. If the fifth row is
    // selected and an earlier one has been deleted, the same key is found in the fourth row.
    const QString key = selected >= 0 ? list->key(selected) : QString();
    fill();
    if (selected < 0) return;
    // A key that is gone gives a negative row, and the list is then left without a restored
    // selection.
    if (const int row = list->rows().findKey(key); row >= 0) list->selectRow(row);
}

}  // namespace

void frmInvoice::readItemList(const QString& sWOID) {
    // The query is opened before the list is cleared, here and in the other list readers, so a
    // query that fails leaves the old rows in view.
    Recordset rs(gConnection,
                 "SELECT PartID, PartDescription, EmployeeID, Quantity, Price, WorkOrderPartID, WorkOrderID "
                 "FROM tblInvProducts WHERE WorkOrderID = ?",
                 {sWOID}, OpenMode::Forward);
    refill(lstItems, [&] {
        // Sorting is off while rows are added and the order is set once at the end, so that no row
        // is moved during the filling.
        lstItems->setSorted(false);
        lstItems->clear();
        for (; !rs.eof(); rs.moveNext())
            lstItems->addRow(
                rs.text("WorkOrderPartID"),
                {rs.text("PartID"), rs.text("PartDescription"), rs.text("Quantity"),
                 moneyText(rs.value("Price")), lineTotalText(rs.value("Quantity"), rs.value("Price"))});
        lstItems->sortByKey();
    });
}

void frmInvoice::readLaborList(const QString& sWOID) {
    Recordset rs(gConnection, "SELECT * FROM tblInvLabor WHERE WorkOrderID = ?", {sWOID}, OpenMode::Forward);
    refill(lstLaborItems, [&] {
        lstLaborItems->setSorted(false);
        lstLaborItems->clear();
        // EstTime takes the place of the quantity and LaborRate that of the price, so a line
        // missing either one shows an empty total, not a zero.
        for (; !rs.eof(); rs.moveNext())
            lstLaborItems->addRow(
                rs.text("LaborID"),
                {rs.text("LaborCode"), rs.text("Title"), rs.text("EstTime"), moneyText(rs.value("LaborRate")),
                 lineTotalText(rs.value("EstTime"), rs.value("LaborRate"))});
        lstLaborItems->sortByKey();
    });
}

void frmInvoice::readPaymentList(const QString& sWOID) {
    Recordset rs(gConnection, "SELECT * FROM tblInvPayments WHERE WorkorderID = ?", {sWOID},
                 OpenMode::Forward);
    refill(lvPayments, [&] {
        lvPayments->clear();
        for (; !rs.eof(); rs.moveNext()) {
            // The ID is the row's key in the list, needed for sorting and for finding the selected
            // row again, so a row without one is left out. Revisions and sublet rows follow the
            // same rule.
            if (rs.isNull("PaymentID")) continue;
            lvPayments->addRow(rs.text("PaymentID"),
                               {rs.text("PayMethod"), FormatDateValue(rs.value("PaymentDate"), gDateFormat),
                                moneyText(rs.value("PaymentAmount"))});
        }
        lvPayments->sortByKey();
    });
}

void frmInvoice::LoadRevisions(const QString& sWOID) {
    ErrorTail("frmInvoice Load Revisions", [&] { readRevisions(sWOID); });
}

void frmInvoice::readRevisions(const QString& sWOID) {
    Recordset rs(gConnection, "SELECT * FROM tblInvRevisions WHERE WorkorderID = ?", {sWOID},
                 OpenMode::Forward);
    // Holds the recordset by reference and so reads whichever row the loop has reached. A null
    // amount gives an empty cell, which keeps "not entered" apart from a real zero.
    auto amount = [&](const char* column) {
        return rs.isNull(column) ? QString() : FormatCurrencyNamed(rs.money(column));
    };
    refill(lstRevisions, [&] {
        lstRevisions->clear();
        for (; !rs.eof(); rs.moveNext()) {
            if (rs.isNull("RevID")) continue;
            lstRevisions->addRow(
                rs.text("RevID"),
                {rs.text("ContactHow"), amount("OrigAmt"), amount("RevisedAmt"), rs.text("RevisedDate"),
                 rs.text("RevisedTime"), rs.text("ApprovedBy"), rs.text("Phone")});
        }
        lstRevisions->sortByKey();
    });
}

void frmInvoice::readSubletList(const QString& sWOID) {
    Recordset rs(gConnection, "SELECT * FROM tblInvSublet WHERE WorkorderID = ?", {sWOID}, OpenMode::Forward);
    refill(lstSublet, [&] {
        lstSublet->clear();
        for (; !rs.eof(); rs.moveNext()) {
            if (rs.isNull("SubID")) continue;
            // Cost and selling price are shown as stored; there is no quantity and so no computed
            // line total as in the parts and labor lists.
            lstSublet->addRow(rs.text("SubID"),
                              {rs.text("SubletCompany"), rs.text("SubletDesc"),
                               moneyText(rs.value("SubletCost")), moneyText(rs.value("SubletSell"))});
        }
        lstSublet->sortByKey();
    });
}

// A declined save counts as false just like a failed one, so callers such as cmdFindCustomer_Click
// go on only when everything was stored. Use saveEdits where the two must be told apart.
bool frmInvoice::SaveInvoice() { return saveEdits() == SaveOutcome::Stored; }

SaveOutcome frmInvoice::saveEdits() {
    // A discount is a share of the parts: outside 0 to 100 % the save is refused.
    double discount = 0;
    // Both limits are allowed: 0 and 100 pass, 100.5 is refused. Text that cannot be parsed gets
    // past this test and is dealt with when writeInvoice reads the box.
    if (num::tryParse(txtDisc->text(), &discount) && (discount < 0 || discount > 100)) {
        RefuseBox(txtDisc, BoxCaption(txtDisc) + " must be from 0 to 100.");
        return SaveOutcome::Failed;
    }
    // Stays Failed unless writeInvoice returns, so a failure thrown inside it needs no handling of
    // its own here.
    SaveOutcome outcome = SaveOutcome::Failed;
    // Filled when the save fails because the header row is gone. It is tested right after the save
    // so that neither the reload nor the refreshing of other lists runs for a deleted work order.
    QString vanished;
    // Compared with the count after the save. Equal counts mean that the save wrote no row, and
    // the other lists are then spared a refill.
    const qint64 changesBefore = gConnection.totalChanges();
    RecordSaveTail(
        "frmInvoice", [&] { outcome = writeInvoice(); },
        [](const Failure& f) {
            // Only the missing record gets its own message; the empty text stands for every other
            // failure.
            return f.number() == err::NoCurrentRecord
                       ? QString("This work order no longer exists in the database.")
                       : QString();
        },
        {}, &vanished);
    // Deleted at another workstation (said): nothing of it is stored again.
    if (!vanished.isEmpty()) return SaveOutcome::Failed;
    // The window shows, and remembers, the rows as stored now (a declined save has shown them).
    if (outcome == SaveOutcome::Stored) showStored();
    // The lists that show work orders refill only when this save stored something; a declined
    // save stores the boxes the question did not name.
    if (outcome != SaveOutcome::Failed && gConnection.totalChanges() != changesBefore)
        WorkOrderHeaderChanged(workOrder_);
    return outcome;
}

// Header, customer copy, equipment and, when the header's written columns can move them, the
// recomputed totals, in one transaction: a failure at any
// step leaves every row as it was. Each row writes only the columns whose boxes the user changed;
// a header deleted at another workstation fails with 3021 and nothing is stored.
SaveOutcome frmInvoice::writeInvoice() {
    // Read once per save, so the rules that keep a tax rate and the storing of all three rows work
    // with the same mode even if the setting changes meanwhile.
    savingTaxMode_ = CompanyTaxMode();
    QStringList headerWritten;
    // Builds the description of one row for SaveRecordRows: how to open it, how to write the
    // changed columns, and whether it must exist. The functions hold headerWritten by reference,
    // which is sound because SaveRecordRows is called while this method's locals still exist.
    const auto row = [this, &headerWritten](WorkOrderRow which, RecordEdits* edits,
                                            const RecordTable* table) {
        return RecordRow{
            .edits = edits,
            .open =
                [this, which] {
                    return Recordset(
                        gConnection,
                        QString("SELECT * FROM %1 WHERE WorkorderID = ?").arg(WorkOrderRowTable(which)),
                        {workOrder_}, OpenMode::Forward);
                },
            .write =
                [this, which, table, &headerWritten](const QStringList& columns) {
                    // The store function returns the columns it wrote, and the totals step relies
                    // on that answer rather than on the columns it was asked to write.
                    const QStringList written =
                        StoreWorkOrderRow(which, workOrder_, table->values(columns), columns, savingTaxMode_);
                    // Customer and equipment columns are not collected, because the totals step
                    // asks about header columns only.
                    if (which == WorkOrderRow::Header) headerWritten = written;
                },
            .required = which == WorkOrderRow::Header};
    };
    // The three rows are followed by two steps: the first brings the totals in line with the
    // header columns just written, the second shows the stored rows again when the save is
    // declined.
    return SaveRecordRows(
        "Work order " + workOrder_,
        {row(WorkOrderRow::Header, &headerEdits_, &headerTable_),
         row(WorkOrderRow::Customer, &customerEdits_, &customerTable_),
         row(WorkOrderRow::Equipment, &equipmentEdits_, &equipmentTable_)},
        [&] {
            // The lines store the totals as they are written; of the header only the columns the
            // totals read can move them. Totals beyond money refuse the save at the first of
            // those boxes written.
            if (!HeaderColumnsMoveTotals(headerWritten)) return;
            // The order matters: if both SalesTaxRate and TaxExempt were written, the loop stops
            // at SalesTaxRate and the refusal is tied to txtTax1.
            const QList<QPair<const char*, QWidget*>> totalsBoxes = {{"WOShippingTotal", txtShipCharge},
                                                                     {"SalesTaxRate", txtTax1},
                                                                     {"SalesTaxRate2", txtTax2},
                                                                     {"PartsDisC", txtDisc},
                                                                     {"TaxExempt", cboExempt}};
            // The fallback if none of the listed columns is found among those written, so that the
            // refusal always has a box to refer to.
            QWidget* refused = txtShipCharge;
            for (const auto& [column, box] : totalsBoxes)
                if (headerWritten.contains(column, Qt::CaseInsensitive)) {
                    refused = box;
                    break;
                }
            // Runs inside the same save as the rows, so totals that cannot be stored also undo the
            // header change that caused them.
            OverflowAtBox(refused, [&] { StoreInvoiceTotals(workOrder_); });
        },
        [this] { showStored(); });
}

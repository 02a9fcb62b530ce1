// The work-order window's loading, list filling and saving.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <tuple>

#include "common/errorreport.h"
#include "common/formats.h"
#include "common/session.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/core/numbers.h"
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
#include "workorders/frmInvoice.h"

namespace {

// A stored rate as the percent text the boxes show. An empty rate shows an empty box, so that the
// loading goes on and no box keeps a value of the work order shown before.
QString percentOf(const QVariant& fraction) {
    if (fraction.isNull()) return {};
    return num::percentText(fraction.toDouble());
}

QString moneyText(const QVariant& v) { return FormatMoneyValue(v, gMoneyFormat); }

// The line's amount as the totals count it, as money text; empty when either value is empty.
QString lineTotalText(const QVariant& quantity, const QVariant& price) {
    if (quantity.isNull() || price.isNull()) return {};
    return FormatMoney(LineAmount(price.value<Currency>(), quantity.toDouble()), gMoneyFormat);
}

QVariant textOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

}  // namespace

void frmInvoice::setUpRecordEdits() {
    const auto boxField = [](const char* column, QLineEdit* box, bool emptyKeeps,
                             const QString& caption = {}) {
        RecordField field{column, caption.isEmpty() ? BoxCaption(box) : caption,
                          [box] { return box->text(); }};
        if (emptyKeeps) field.keepsColumn = [box] { return box->text().isEmpty(); };
        return field;
    };
    const auto choiceField = [](const char* column, QComboBox* box, bool emptyKeeps) {
        RecordField field{column, BoxCaption(box), [box] { return box->currentText(); }};
        if (emptyKeeps) field.keepsColumn = [box] { return box->currentText().isEmpty(); };
        return field;
    };
    // A rate that the tax mode fixes is no box's value.
    RecordField tax1 = boxField("SalesTaxRate", txtTax1, true);
    tax1.keepsColumn = [this] { return txtTax1->text().isEmpty() || savingTaxMode_ == TaxMode::NoTax; };
    RecordField tax2 = boxField("SalesTaxRate2", txtTax2, true);
    tax2.keepsColumn = [this] {
        return txtTax2->text().isEmpty() || savingTaxMode_ == TaxMode::OneRate ||
               savingTaxMode_ == TaxMode::NoTax;
    };
    headerEdits_.setFields(
        {boxField("datefinished", pvComplete, true), boxField("DateReceived", pvOpen, true),
         boxField("PartsDisC", txtDisc, true), tax1, tax2, boxField("WOShippingTotal", txtShipCharge, true),
         boxField("ShipTracking", txtTracking, true), choiceField("ShipVia", cboShipVia, true),
         choiceField("InvoiceType", cboInvType, true), choiceField("Status", cboStatus, true),
         choiceField("TaxExempt", cboExempt, false)});

    // The bill-to set mirrors its boxes; an emptied ship-to or contact box keeps its column.
    QList<RecordField> customer;
    for (const auto& [column, edit, caption] : QList<std::tuple<const char*, QLineEdit*, const char*>>{
             {"FirstBill", txtFirstBill, "Bill To First Name"},
             {"LastBill", txtLastBill, "Bill To Last Name"},
             {"CompBill", txtCompBill, "Bill To Company Name"},
             {"Addr1Bill", txtAddr1Bill, "Billing Address"},
             {"Addr2Bill", txtAddr2Bill, "Billing Address 2"},
             {"CityBill", txtCityBill, "Bill To City"},
             {"StBill", txtStBill, "Bill To State"},
             {"PostalBill", txtPostalBill, "Bill To Postal Code"},
             {"PhoneBill", txtPhoneBill, "Bill To Phone Number"},
             {"FaxBill", txtFaxBill, "Bill To Fax Number"}})
        customer.append(boxField(column, edit, false, caption));
    for (const auto& [column, edit, caption] : QList<std::tuple<const char*, QLineEdit*, const char*>>{
             {"FirstShip", txtFirstShip, "Ship To First Name"},
             {"LastShip", txtLastShip, "Ship To Last Name"},
             {"CompShip", txtCompShip, "Ship To Company Name"},
             {"Addr1Ship", txtAddr1Ship, "Shipping Address"},
             {"Addr2Ship", txtAddr2Ship, "Shipping Address 2"},
             {"CityShip", txtCityShip, "Ship To City"},
             {"StShip", txtStShip, "Ship To State"},
             {"PostalShip", txtPostalShip, "Ship To Postal Code"},
             {"PhoneShip", txtPhoneShip, "Ship To Phone Number"},
             {"FaxShip", txtFaxShip, "Ship To Fax Number"},
             {"EmailAddr", txtEmail, "Email Address"},
             {"website", txtWeb, "Web Site"},
             {"WorkPhone", txtOffice, "Office Number"},
             {"ResaleNo", txtResale, "Resale Number"},
             {"CellPhone", txtCell, "Cell Number"},
             {"PagerPhone", txtPager, "Pager Number"}})
        customer.append(boxField(column, edit, true, caption));
    customer.append({"InvoiceNotes", "Invoice Notes", [this] { return txtNotes->toPlainText(); },
                     [this] { return txtNotes->toPlainText().isEmpty(); }});
    customerEdits_.setFields(customer);

    QList<RecordField> equipment;
    for (const auto& [column, edit] : equipmentBoxes()) equipment.append(boxField(column, edit, true));
    equipmentEdits_.setFields(equipment);
}

void frmInvoice::LoadInvoiceHeader(const QString& sWOID) {
    ErrorTail("frmInvoice", [&] {
        // Until the row is shown whole, a save writes every box, as shown.
        headerEdits_.rememberNew();
        Recordset rs(gConnection, "SELECT * FROM tblInvoices WHERE WorkOrderID = ?", {sWOID},
                     OpenMode::Forward);
        if (rs.eof()) return;
        lblInvNumber->setText(sWOID);
        pvComplete->setDate(DateOfValue(rs.value("datefinished")));
        pvOpen->setDate(DateOfValue(rs.value("DateReceived")));
        txtDisc->setText(percentOf(rs.value("PartsDisC")));
        txtTax1->setText(percentOf(rs.value("SalesTaxRate")));
        txtTax2->setText(percentOf(rs.value("SalesTaxRate2")));
        txtShipCharge->setValue(rs.money("WOShippingTotal"));
        txtTracking->setText(rs.text("ShipTracking"));
        cboShipVia->setCurrentText(rs.text("ShipVia"));
        cboStatus->setCurrentText(rs.text("Status"));
        const QString type = rs.text("InvoiceType");
        cboInvType->setCurrentText(type);
        lblInvoiceType->setText(type + " #");
        cboExempt->setCurrentText(rs.integer("TaxExempt") == -1 ? "Yes" : "No");
        headerEdits_.remember(rs);
    });
}

void frmInvoice::LoadInvoiceCustomer(bool keepTyping) {
    ErrorTail("frmInvoice", [&] {
        const RecordEdits before = customerEdits_;
        const QStringList typed = keepTyping ? before.typedColumns() : QStringList();
        customerEdits_.rememberNew();
        Recordset rs(gConnection, "SELECT * FROM tblInvCustomers WHERE WorkorderID = ?", {workOrder_},
                     OpenMode::Forward);
        const QVariant customerId = rs.value("CustomerID");  // a missing row stops here
        txtCustomerID->setText(customerId.isNull() ? QString() : QString::number(customerId.toLongLong()));
        if (rs.eof()) return;
        const QList<QPair<const char*, QLineEdit*>> boxes = {
            {"FirstBill", txtFirstBill},   {"LastBill", txtLastBill},     {"CompBill", txtCompBill},
            {"Addr1Bill", txtAddr1Bill},   {"Addr2Bill", txtAddr2Bill},   {"CityBill", txtCityBill},
            {"StBill", txtStBill},         {"PostalBill", txtPostalBill}, {"FirstShip", txtFirstShip},
            {"LastShip", txtLastShip},     {"CompShip", txtCompShip},     {"Addr1Ship", txtAddr1Ship},
            {"Addr2Ship", txtAddr2Ship},   {"CityShip", txtCityShip},     {"StShip", txtStShip},
            {"PostalShip", txtPostalShip}, {"PhoneBill", txtPhoneBill},   {"FaxBill", txtFaxBill},
            {"PhoneShip", txtPhoneShip},   {"FaxShip", txtFaxShip},       {"EmailAddr", txtEmail},
            {"website", txtWeb},           {"WorkPhone", txtOffice},      {"ResaleNo", txtResale},
            {"CellPhone", txtCell},        {"PagerPhone", txtPager},
        };
        for (const auto& [column, box] : boxes)
            if (!typed.contains(column)) box->setText(rs.text(column));
        if (!typed.contains("InvoiceNotes")) txtNotes->setPlainText(rs.text("InvoiceNotes"));
        customerEdits_.remember(rs);
        customerEdits_.keepTyped(before, typed);
    });
}

void frmInvoice::LoadInvoiceEquipment(bool keepTyping) {
    ErrorTail("frmInvoice", [&] {
        const RecordEdits before = equipmentEdits_;
        const QStringList typed = keepTyping ? before.typedColumns() : QStringList();
        txtEquipID->clear();
        equipmentEdits_.rememberNew();
        Recordset rs(gConnection, "SELECT * FROM tblInvEquipment WHERE WorkorderID = ?", {workOrder_},
                     OpenMode::Forward);
        if (rs.eof()) return;
        txtEquipID->setText(rs.text("EquipID"));
        for (const auto& [column, box] : equipmentBoxes())
            if (!typed.contains(column)) box->setText(rs.text(column));
        equipmentEdits_.remember(rs);
        equipmentEdits_.keepTyped(before, typed);
    });
}

void frmInvoice::loadWorkOrder(const QString& sWOID) {
    // Nothing remembered of the work order shown before counts for this one, whichever row loads.
    for (RecordEdits* edits : {&headerEdits_, &customerEdits_, &equipmentEdits_}) edits->rememberNew();
    fillPaymentList(sWOID);
    LoadInvoiceHeader(sWOID);
    fillItemList(sWOID);
    fillLaborList(sWOID);
    LoadRevisions(sWOID);
    fillSubletList(sWOID);
    // Opening a work order puts its stored totals and paid total in step with its rows.
    InvTotalCalc(sWOID);
    ShowInvoiceTotals(sWOID);
}

void frmInvoice::refreshTotals(const QString& sWOID) {
    InvTotalCalc(sWOID);
    showTotals(sWOID, true);
}

void frmInvoice::FillItems(const QString& sWOID) {
    if (fillItemList(sWOID)) refreshTotals(sWOID);
}

void frmInvoice::FillLabor(const QString& sWOID) {
    if (fillLaborList(sWOID)) refreshTotals(sWOID);
}

void frmInvoice::LoadPayments(const QString& sWOID) {
    if (fillPaymentList(sWOID)) refreshTotals(sWOID);
}

void frmInvoice::LoadSublet(const QString& sWOID) {
    if (fillSubletList(sWOID)) refreshTotals(sWOID);
}

bool frmInvoice::fillItemList(const QString& sWOID) {
    return ErrorTail("frmInvoice Fill Items", [&] {
        Recordset rs(
            gConnection,
            "SELECT PartID, PartDescription, EmployeeID, Quantity, Price, WorkOrderPartID, WorkOrderID "
            "FROM tblInvProducts WHERE WorkOrderID = ?",
            {sWOID}, OpenMode::Forward);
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

bool frmInvoice::fillLaborList(const QString& sWOID) {
    return ErrorTail("frmInvoice Fill Items", [&] {
        Recordset rs(gConnection, "SELECT * FROM tblInvLabor WHERE WorkOrderID = ?", {sWOID},
                     OpenMode::Forward);
        lstLaborItems->setSorted(false);
        lstLaborItems->clear();
        for (; !rs.eof(); rs.moveNext())
            lstLaborItems->addRow(
                rs.text("LaborID"),
                {rs.text("LaborCode"), rs.text("Title"), rs.text("EstTime"), moneyText(rs.value("LaborRate")),
                 lineTotalText(rs.value("EstTime"), rs.value("LaborRate"))});
        lstLaborItems->sortByKey();
    });
}

bool frmInvoice::fillPaymentList(const QString& sWOID) {
    return ErrorTail("frmInvoice Load Payments", [&] {
        Recordset rs(gConnection, "SELECT * FROM tblInvPayments WHERE WorkorderID = ?", {sWOID},
                     OpenMode::Forward);
        lvPayments->clear();
        for (; !rs.eof(); rs.moveNext()) {
            if (rs.isNull("PaymentID")) continue;
            lvPayments->addRow(rs.text("PaymentID"),
                               {rs.text("PayMethod"), FormatDateValue(rs.value("PaymentDate"), gDateFormat),
                                moneyText(rs.value("PaymentAmount"))});
        }
        lvPayments->sortByKey();
    });
}

void frmInvoice::LoadRevisions(const QString& sWOID) {
    ErrorTail("frmInvoice Load Revisions", [&] {
        Recordset rs(gConnection, "SELECT * FROM tblInvRevisions WHERE WorkorderID = ?", {sWOID},
                     OpenMode::Forward);
        lstRevisions->clear();
        auto amount = [&](const char* column) {
            return rs.isNull(column) ? QString() : FormatCurrencyNamed(rs.money(column));
        };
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

bool frmInvoice::fillSubletList(const QString& sWOID) {
    return ErrorTail("frmInvoice Load Payments", [&] {
        Recordset rs(gConnection, "SELECT * FROM tblInvSublet WHERE WorkorderID = ?", {sWOID},
                     OpenMode::Forward);
        lstSublet->clear();
        for (; !rs.eof(); rs.moveNext()) {
            if (rs.isNull("SubID")) continue;
            lstSublet->addRow(rs.text("SubID"),
                              {rs.text("SubletCompany"), rs.text("SubletDesc"),
                               moneyText(rs.value("SubletCost")), moneyText(rs.value("SubletSell"))});
        }
        lstSublet->sortByKey();
    });
}

bool frmInvoice::SaveInvoice() { return saveEdits() == SaveOutcome::Stored; }

SaveOutcome frmInvoice::saveEdits() {
    // A discount is a share of the parts: outside 0 to 100 % the save is refused.
    double discount = 0;
    if (num::tryParse(txtDisc->text(), &discount) && (discount < 0 || discount > 100)) {
        RefuseBox(txtDisc, BoxCaption(txtDisc) + " must be from 0 to 100.");
        return SaveOutcome::Failed;
    }
    QStringList deferred;
    auto showDeferred = [&] {
        for (const QString& message : deferred) MsgBox(message, mb::OKOnly);
        deferred.clear();
    };
    SaveOutcome outcome = SaveOutcome::Failed;
    const qint64 changesBefore = gConnection.totalChanges();
    ErrorTail("frmInvoice", [&] {
        try {
            outcome = writeInvoice(&deferred);
        } catch (...) {
            showDeferred();
            throw;
        }
        showDeferred();
    });
    if (outcome == SaveOutcome::Stored) {
        // The window shows, and remembers, the rows as stored now.
        LoadInvoiceHeader(workOrder_);
        ShowInvoiceTotals(workOrder_);
        // The lists that show work orders refill only when this save stored something.
        if (gConnection.totalChanges() != changesBefore) WorkOrderHeaderChanged(workOrder_);
    }
    return outcome;
}

// Header, customer copy, equipment and the recomputed totals, in one transaction: a failure at any
// step leaves every row as it was. Each row writes only the columns whose boxes the user changed.
SaveOutcome frmInvoice::writeInvoice(QStringList* deferredMessages) {
    savingTaxMode_ = CompanyTaxMode();
    const auto row = [this](const char* table) {
        return [this, table] {
            return Recordset(gConnection, QString("SELECT * FROM %1 WHERE WorkorderID = ?").arg(table),
                             {workOrder_}, OpenMode::Forward);
        };
    };
    return SaveRecordRows(
        "Work order " + workOrder_,
        {{&headerEdits_, row("tblInvoices"), [this](const QStringList& columns) { writeHeader(columns); }},
         {&customerEdits_, row("tblInvCustomers"),
          [this](const QStringList& columns) { writeCustomer(columns); }},
         {&equipmentEdits_, row("tblInvEquipment"),
          [this](const QStringList& columns) { writeEquipment(columns); }}},
        [&] { StoreInvoiceTotals(workOrder_, deferredMessages); },
        [this] {
            LoadInvoiceHeader(workOrder_);
            ShowInvoiceTotals(workOrder_);
        });
}

void frmInvoice::writeHeader(const QStringList& columns) {
    Recordset header(gConnection, "SELECT * FROM tblInvoices WHERE WorkOrderID = ?", {workOrder_});
    if (header.eof()) return;
    // The rates the tax mode fixes are written when they differ from the stored ones.
    QStringList written = columns;
    if (savingTaxMode_ == TaxMode::OneRate) written << "SalesTaxRate2";
    if (savingTaxMode_ == TaxMode::NoTax)
        written << "SalesTaxRate"
                << "SalesTaxRate2";
    header.writeOnly(written);
    const auto writes = [&](const char* column) { return written.contains(column, Qt::CaseInsensitive); };
    const auto fraction = [](const QLineEdit* box) {
        return ReadBox(box, [box] { return num::percentToFraction(box->text()); });
    };

    if (writes("datefinished") && pvComplete->date().isValid())
        header.setValue("datefinished", pvComplete->date());
    if (writes("DateReceived") && pvOpen->date().isValid()) header.setValue("DateReceived", pvOpen->date());
    if (writes("PartsDisC") && !txtDisc->text().isEmpty()) header.setValue("PartsDisC", fraction(txtDisc));
    if (savingTaxMode_ == TaxMode::OneRate) {
        if (writes("SalesTaxRate") && !txtTax1->text().isEmpty())
            header.setValue("SalesTaxRate", fraction(txtTax1));
        header.setValue("SalesTaxRate2", 0.0);
    } else if (savingTaxMode_ == TaxMode::NoTax) {
        header.setValue("SalesTaxRate", 0.0);
        header.setValue("SalesTaxRate2", 0.0);
    } else {
        if (writes("SalesTaxRate") && !txtTax1->text().isEmpty())
            header.setValue("SalesTaxRate", fraction(txtTax1));
        if (writes("SalesTaxRate2") && !txtTax2->text().isEmpty())
            header.setValue("SalesTaxRate2", fraction(txtTax2));
    }
    if (writes("WOShippingTotal") && txtShipCharge->hasAmount())
        header.setValue("WOShippingTotal", txtShipCharge->value());
    if (!txtTracking->text().isEmpty()) header.setValue("ShipTracking", txtTracking->text());
    if (!cboShipVia->currentText().isEmpty()) header.setValue("ShipVia", cboShipVia->currentText());
    if (!cboInvType->currentText().isEmpty()) header.setValue("InvoiceType", cboInvType->currentText());
    if (!cboStatus->currentText().isEmpty()) header.setValue("Status", cboStatus->currentText());
    header.setValue("TaxExempt", cboExempt->currentText() == "Yes" ? -1 : 0);
    header.update();
}

void frmInvoice::writeCustomer(const QStringList& columns) {
    Recordset customer(gConnection, "SELECT * FROM tblInvCustomers WHERE WorkorderID = ?", {workOrder_});
    if (customer.eof()) return;
    customer.writeOnly(columns);
    // The bill-to set mirrors its boxes: an empty box empties its column.
    for (const auto& [column, box] : QList<QPair<const char*, QLineEdit*>>{
             {"FirstBill", txtFirstBill}, {"LastBill", txtLastBill}, {"CompBill", txtCompBill}})
        customer.setValue(column, textOrNull(box->text().left(50)));
    for (const auto& [column, box] : QList<QPair<const char*, QLineEdit*>>{{"Addr1Bill", txtAddr1Bill},
                                                                           {"Addr2Bill", txtAddr2Bill},
                                                                           {"CityBill", txtCityBill},
                                                                           {"StBill", txtStBill},
                                                                           {"PostalBill", txtPostalBill},
                                                                           {"PhoneBill", txtPhoneBill},
                                                                           {"FaxBill", txtFaxBill}})
        customer.setValue(column, textOrNull(box->text()));
    // Ship-to and contact boxes: an empty box keeps its column.
    for (const auto& [column, box] : QList<QPair<const char*, QLineEdit*>>{
             {"FirstShip", txtFirstShip}, {"LastShip", txtLastShip}, {"CompShip", txtCompShip}})
        if (!box->text().isEmpty()) customer.setValue(column, box->text().left(50));
    for (const auto& [column, box] : QList<QPair<const char*, QLineEdit*>>{{"Addr1Ship", txtAddr1Ship},
                                                                           {"Addr2Ship", txtAddr2Ship},
                                                                           {"CityShip", txtCityShip},
                                                                           {"StShip", txtStShip},
                                                                           {"PostalShip", txtPostalShip},
                                                                           {"PhoneShip", txtPhoneShip},
                                                                           {"FaxShip", txtFaxShip},
                                                                           {"EmailAddr", txtEmail},
                                                                           {"website", txtWeb},
                                                                           {"WorkPhone", txtOffice},
                                                                           {"ResaleNo", txtResale},
                                                                           {"CellPhone", txtCell},
                                                                           {"PagerPhone", txtPager}})
        if (!box->text().isEmpty()) customer.setValue(column, box->text());
    if (!txtNotes->toPlainText().isEmpty()) customer.setValue("InvoiceNotes", txtNotes->toPlainText());
    customer.update();
}

QList<QPair<const char*, QLineEdit*>> frmInvoice::equipmentBoxes() const {
    return {{"Make", txtMake},       {"Model", txtModel},  {"Year", txtYear},
            {"Engine", txtEngine},   {"Trans", txtTrans},  {"Color", txtColor},
            {"StateID", txtStateID}, {"OdoMeter", txtOdo}, {"SerialNumber", txtSerial}};
}

void frmInvoice::writeEquipment(const QStringList& columns) {
    Recordset equipment(gConnection, "SELECT * FROM tblInvEquipment WHERE WorkorderID = ?", {workOrder_});
    if (equipment.eof()) return;
    equipment.writeOnly(columns);
    for (const auto& [column, box] : equipmentBoxes())
        if (!box->text().isEmpty()) equipment.setValue(column, box->text());
    equipment.update();
}

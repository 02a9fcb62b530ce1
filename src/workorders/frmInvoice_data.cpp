// The work-order window's loading, list filling and saving.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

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

void frmInvoice::LoadInvoiceHeader(const QString& sWOID) {
    ErrorTail("frmInvoice", [&] {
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
    });
}

void frmInvoice::LoadInvoiceCustomer() {
    ErrorTail("frmInvoice", [&] {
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
        for (const auto& [column, box] : boxes) box->setText(rs.text(column));
        txtNotes->setPlainText(rs.text("InvoiceNotes"));
    });
}

void frmInvoice::LoadInvoiceEquipment() {
    ErrorTail("frmInvoice", [&] {
        txtEquipID->clear();
        Recordset rs(gConnection, "SELECT * FROM tblInvEquipment WHERE WorkorderID = ?", {workOrder_},
                     OpenMode::Forward);
        if (rs.eof()) return;
        const QList<QPair<const char*, QLineEdit*>> boxes = {
            {"EquipID", txtEquipID}, {"Make", txtMake},    {"Model", txtModel},         {"Year", txtYear},
            {"Engine", txtEngine},   {"Trans", txtTrans},  {"SerialNumber", txtSerial}, {"Color", txtColor},
            {"StateID", txtStateID}, {"OdoMeter", txtOdo},
        };
        for (const auto& [column, box] : boxes) box->setText(rs.text(column));
    });
}

void frmInvoice::loadWorkOrder(const QString& sWOID) {
    // Opening a work order puts its paid total in step with its payments.
    ErrorTail("frmInvoice Load Payments", [&] { StorePaymentTotal(sWOID); });
    fillPaymentList(sWOID);
    LoadInvoiceHeader(sWOID);
    fillItemList(sWOID);
    fillLaborList(sWOID);
    LoadRevisions(sWOID);
    fillSubletList(sWOID);
    refreshTotals(sWOID);
}

void frmInvoice::refreshTotals(const QString& sWOID) {
    InvTotalCalc(sWOID);
    ShowInvoiceTotals(sWOID);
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

bool frmInvoice::SaveInvoice() {
    // A discount is a share of the parts: outside 0 to 100 % the save is refused.
    double discount = 0;
    if (num::tryParse(txtDisc->text(), &discount) && (discount < 0 || discount > 100)) {
        RefuseBox(txtDisc, BoxCaption(txtDisc) + " must be from 0 to 100.");
        return false;
    }
    QStringList deferred;
    auto showDeferred = [&] {
        for (const QString& message : deferred) MsgBox(message, mb::OKOnly);
        deferred.clear();
    };
    const bool saved = ErrorTail("frmInvoice", [&] {
        try {
            writeInvoice(&deferred);
        } catch (...) {
            showDeferred();
            throw;
        }
        showDeferred();
    });
    if (saved) {
        ShowInvoiceTotals(workOrder_);
        WorkOrderHeaderChanged(workOrder_);
    }
    return saved;
}

// Header, customer copy, equipment and the recomputed totals, in one transaction: a failure at any
// step leaves every row as it was.
void frmInvoice::writeInvoice(QStringList* deferredMessages) {
    Transaction transaction(gConnection);
    Recordset header(gConnection, "SELECT * FROM tblInvoices WHERE WorkOrderID = ?", {workOrder_});
    Recordset customer(gConnection, "SELECT * FROM tblInvCustomers WHERE WorkorderID = ?", {workOrder_});
    Recordset equipment(gConnection, "SELECT * FROM tblInvEquipment WHERE WorkorderID = ?", {workOrder_});
    const TaxMode taxMode = CompanyTaxMode();
    const auto fraction = [](const QLineEdit* box) {
        return ReadBox(box, [box] { return num::percentToFraction(box->text()); });
    };

    if (!header.eof()) {
        if (pvComplete->date().isValid()) header.setValue("datefinished", pvComplete->date());
        if (pvOpen->date().isValid()) header.setValue("DateReceived", pvOpen->date());
        if (!txtDisc->text().isEmpty()) header.setValue("PartsDisC", fraction(txtDisc));
        if (taxMode == TaxMode::OneRate) {
            if (!txtTax1->text().isEmpty()) header.setValue("SalesTaxRate", fraction(txtTax1));
            header.setValue("SalesTaxRate2", 0.0);
        } else if (taxMode == TaxMode::NoTax) {
            header.setValue("SalesTaxRate", 0.0);
            header.setValue("SalesTaxRate2", 0.0);
        } else {
            if (!txtTax1->text().isEmpty()) header.setValue("SalesTaxRate", fraction(txtTax1));
            if (!txtTax2->text().isEmpty()) header.setValue("SalesTaxRate2", fraction(txtTax2));
        }
        if (txtShipCharge->hasAmount()) header.setValue("WOShippingTotal", txtShipCharge->value());
        if (!txtTracking->text().isEmpty()) header.setValue("ShipTracking", txtTracking->text());
        if (!cboShipVia->currentText().isEmpty()) header.setValue("ShipVia", cboShipVia->currentText());
        if (!cboInvType->currentText().isEmpty()) header.setValue("InvoiceType", cboInvType->currentText());
        if (!cboStatus->currentText().isEmpty()) header.setValue("Status", cboStatus->currentText());
        header.setValue("TaxExempt", cboExempt->currentText() == "Yes" ? -1 : 0);
        header.update();
    }

    if (!customer.eof()) {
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

    if (!equipment.eof()) {
        for (const auto& [column, box] : QList<QPair<const char*, QLineEdit*>>{{"EquipID", txtEquipID},
                                                                               {"Make", txtMake},
                                                                               {"Model", txtModel},
                                                                               {"Year", txtYear},
                                                                               {"Engine", txtEngine},
                                                                               {"Trans", txtTrans},
                                                                               {"Color", txtColor},
                                                                               {"StateID", txtStateID},
                                                                               {"OdoMeter", txtOdo},
                                                                               {"SerialNumber", txtSerial}})
            if (!box->text().isEmpty()) equipment.setValue(column, box->text());
        equipment.update();
    }

    StoreInvoiceTotals(workOrder_, deferredMessages);
    transaction.commit();
}

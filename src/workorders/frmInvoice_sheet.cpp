// The invoice as the window shows it, and the buttons that hand it to the invoice documents.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "documents/modInvoicePrint.h"
#include "documents/modPackingSlip.h"
#include "platform/ui/currencybox.h"
#include "platform/ui/datebox.h"
#include "workorders/frmInvoice.h"

namespace {

SheetMoney moneyOf(const CurrencyBox* box) {
    return SheetMoney::of(box->text(), [box] { return box->value(); });
}

SheetDate dateOf(const DateBox* box) {
    return SheetDate::of(box->text(), [box] { return box->date(); });
}

}  // namespace

InvoiceSheet frmInvoice::sheet() const {
    InvoiceSheet s;
    s.workOrder = txtWOID->text();
    s.type = cboInvType->currentText();
    s.shipVia = cboShipVia->currentText();
    s.completed = dateOf(pvComplete);
    s.email = txtEmail->text();
    s.billTo = {txtFirstBill->text(), txtLastBill->text(), txtCompBill->text(), txtAddr1Bill->text(),
                txtAddr2Bill->text(), txtCityBill->text(), txtStBill->text(),   txtPostalBill->text()};
    s.shipTo = {txtFirstShip->text(), txtLastShip->text(), txtCompShip->text(), txtAddr1Ship->text(),
                txtAddr2Ship->text(), txtCityShip->text(), txtStShip->text(),   txtPostalShip->text()};
    s.homePhone = txtPhoneBill->text();
    s.officePhone = txtOffice->text();
    s.equipment = {txtYear->text(),  txtMake->text(),   txtModel->text(),   txtEngine->text(),
                   txtTrans->text(), txtSerial->text(), txtStateID->text(), txtOdo->text()};
    s.notes = txtNotes->toPlainText();
    s.items = moneyOf(txtItemTotal);
    s.labour = moneyOf(txtWOLaborTotal);
    s.sublet = moneyOf(txtSubletTotal);
    s.shipping = moneyOf(txtShipping);
    s.shipCharge = moneyOf(txtShipCharge);
    s.subtotal = moneyOf(txtSubTot);
    s.tax1 = moneyOf(txtTaxTot);
    s.tax2 = moneyOf(txtTaxTot2);
    s.discount = moneyOf(txtDiscount);
    s.total = moneyOf(txtInvTot);
    s.payments = moneyOf(txtTotPayments);
    s.due = moneyOf(txtTotDue);
    return s;
}

// The payment frame's buttons hand over the boxes as they stand; the side-bar mail saves first.
void frmInvoice::cmdPrintInvoice_Click() { ExportInvoicePdf(sheet(), InvoiceMode::Print); }
void frmInvoice::cmdEmailInvoice_Click() { MailInvoice(sheet(), QStringLiteral("cmdEmailInvoice_Click")); }
void frmInvoice::cmdSideEmail_Click() {
    if (SaveInvoice()) MailInvoice(sheet(), QStringLiteral("cmdSideEmail_Click"));
}

// The packing slip saves first and prints the boxes as they stand even when the save failed (the
// save has reported why).
void frmInvoice::cmdPrintPacking_Click() {
    SaveInvoice();
    PrintPackingSlip(sheet(), this);
}

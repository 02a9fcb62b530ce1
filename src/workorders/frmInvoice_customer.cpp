// The customer of the work order: attaching a customer record, opening it, writing the work
// order's customer into the customer records, and copying bill-to into ship-to.
#include <QLineEdit>

#include "common/errorreport.h"
#include "common/seams.h"
#include "common/session.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"
#include "workorders/frmInvoice.h"

namespace {

// Both cmdCustDetails_Click and cmdUpdateCustomerDatabase_Click ask this when the customer ID box
// is empty, and a yes leads to AddCustomerFromInvoice.
const char* kNotInSystem = "This customer is not currently in the system would you like to add them?";

// Customer column <- work-order box, in the order they are written.
QList<QPair<const char*, QLineEdit*>> customerBoxes(const frmInvoice& w) {
    // AddCustomerFromInvoice and UpdateCustomerFromInvoice both walk this list, so a pair added
    // here is written by both. The update picks out EmailAddr and website by these exact names.
    return {{"CompanyName", w.txtCompBill},
            {"ContactLastName", w.txtLastBill},
            {"ContactFirstName", w.txtFirstBill},
            {"Address", w.txtAddr1Bill},
            {"City", w.txtCityBill},
            {"State", w.txtStBill},
            {"PostalCode", w.txtPostalBill},
            {"PhoneNumber", w.txtPhoneBill},
            {"FaxNumber", w.txtFaxBill},
            {"WorkPhone", w.txtOffice},
            {"PagerPhone", w.txtPager},
            {"CellPhone", w.txtCell},
            {"EmailAddr", w.txtEmail},
            {"website", w.txtWeb},
            {"ResaleNo", w.txtResale}};
}

}  // namespace

void frmInvoice::cmdCopyOver_Click() {
    ErrorTail("frmInvoice CopyOver", [&] {
        const QList<QPair<QLineEdit*, QLineEdit*>> pairs = {
            {txtFirstBill, txtFirstShip}, {txtLastBill, txtLastShip},     {txtCompBill, txtCompShip},
            {txtAddr1Bill, txtAddr1Ship}, {txtAddr2Bill, txtAddr2Ship},   {txtCityBill, txtCityShip},
            {txtStBill, txtStShip},       {txtPostalBill, txtPostalShip}, {txtPhoneBill, txtPhoneShip},
            {txtFaxBill, txtFaxShip}};
        // An empty bill-to box empties its ship-to box too. Only the boxes change here; the rows
        // wait for a save.
        for (const auto& [from, to] : pairs) to->setText(from->text());
    });
}

void frmInvoice::cmdFindCustomer_Click() {
    ErrorTail("frmInvoice Find Customer", [&] {
        if (!txtCustomerID->text().isEmpty() &&
            MsgBox("This invoice already has a customer assigned to it, are you sure that you want to select "
                   "a new "
                   "customer for this invoice?",
                   mb::YesNo | mb::Question, "Delete invoice item") != mb::Yes)
            return;
        // The attach reloads the work order: what was typed is saved first.
        if (!SaveInvoice()) return;
        // Reached only when SaveInvoice reports the work order as stored. A refused, failed or
        // declined save ends the handler before a customer is attached.
        seams::call(seams::attachCustomer, txtWOID->text());
    });
}

void frmInvoice::cmdCustDetails_Click() {
    ErrorTail("frmInvoice Customer Details", [&] {
        // The ID box decides the path: a filled one opens that customer's record, an empty one
        // offers to create the record from the bill-to boxes.
        if (!txtCustomerID->text().isEmpty()) {
            seams::call(seams::loadCustomer, qint32(txtCustomerID->text().toInt()));
            return;
        }
        gMsgAnswer = MsgBox(kNotInSystem, mb::YesNo | mb::Question);
        if (gMsgAnswer == mb::Yes) AddCustomerFromInvoice();
    });
}

void frmInvoice::cmdUpdateCustomerDatabase_Click() {
    ErrorTail("frmInvoice", [&] {
        if (!txtCustomerID->text().isEmpty()) {
            UpdateCustomerFromInvoice();
            return;
        }
        gMsgAnswer = MsgBox(kNotInSystem, mb::YesNo | mb::Question);
        if (gMsgAnswer == mb::Yes) AddCustomerFromInvoice();
    });
}

void frmInvoice::AddCustomerFromInvoice() {
    // Declared outside the lambda because the ID box and the customer window need it after the
    // transaction has ended.
    qint32 key = 0;
    const bool added = ErrorTail("frmInvoice", [&] {
        // The new record and the work order's link to it are stored together.
        Transaction transaction(gConnection);
        // The condition matches no row, so no customer is read; the recordset is opened only to
        // take the new record.
        Recordset customer(gConnection, "SELECT * FROM tblCustomers WHERE 1 = 0");
        customer.addNew();
        for (const auto& [column, box] : customerBoxes(*this))
            if (!box->text().isEmpty()) customer.setValue(column, box->text());
        customer.update();
        // The key is read after update() because the new record has to be stored before its
        // CustomerID can be linked to the work order.
        key = qint32(customer.integer("CustomerID"));
        Recordset copy(gConnection, "SELECT * FROM tblInvCustomers WHERE WorkorderID = ?", {workOrder_});
        // A work order without a row in tblInvCustomers still gets its new customer record; just
        // the link is left out.
        if (!copy.eof()) {
            copy.setValue("CustomerID", key);
            copy.update();
        }
        transaction.commit();
    });
    // After a failure key may be 0 or belong to a record that was not committed, so it must not
    // reach the ID box or the customer window.
    if (!added) return;
    txtCustomerID->setText(QString::number(key));
    seams::call(seams::loadCustomer, key);
}

void frmInvoice::UpdateCustomerFromInvoice() {
    // Carries the case of an ID with no customer record out of the lambda. The add then starts
    // after this recordset is closed, and the "Update Complete" message is passed over.
    bool missing = false;
    const bool updated = ErrorTail("frmInvoice Update Customer Data", [&] {
        Recordset customer(gConnection, "SELECT * FROM tblCustomers WHERE CustomerID = ?",
                           {txtCustomerID->text().toInt()});
        if (customer.eof()) {
            missing = true;
            return;
        }
        for (const auto& [column, box] : customerBoxes(*this)) {
            const QString column_ = column;
            // An update leaves the customer's stored website alone; the column is written only
            // when the record is added.
            if (column_ == "website") continue;
            // An address of 60 characters is stored as its first 50, while a shorter one is stored
            // whole.
            const QString text = column_ == "EmailAddr" ? box->text().left(50) : box->text();
            // An emptied box clears its column to null here, whereas AddCustomerFromInvoice skips
            // empty boxes.
            customer.setValue(column, text.isEmpty() ? QVariant() : QVariant(text));
        }
        customer.update();
    });
    if (missing) {
        AddCustomerFromInvoice();
        return;
    }
    if (updated) MsgBox("Update Complete", mb::OKOnly);
}

/*
 * Checks the customer side of the work order window: copying the billing boxes to shipping, adding
 * a customer from the boxes, and writing the boxes back to a stored customer. The link is the
 * CustomerID in tblInvCustomers, which the window shows in txtCustomerID, so the tests compare the
 * box, the link and tblCustomers with one another. A missing link, or one to a deleted record,
 * makes the window add a customer and link it.
 */
#include <QLineEdit>
#include <QPlainTextEdit>

#include "customers/frmCustomer.h"
#include "customers_fixture.h"
#include "platform/ui/forms.h"
#include "workorders/frmInvoice.h"
#include "workorders/modWorkOrder.h"

namespace {

class WorkOrderCustomer : public CustomerTest {
  protected:
    // Adds order 1001 before opening it, so it is meant to be called once a test; to load the
    // order again, call OpenWorkOrder.
    frmInvoice& open() {
        addWorkOrder("1001");
        OpenWorkOrder("1001");
        return Forms::get<frmInvoice>();
    }
    static constexpr const char* kNotInSystem =
        "This customer is not currently in the system would you like to add them?";
};

TEST_F(WorkOrderCustomer, CopyToShippingTakesEveryBillToBox) {
    frmInvoice& w = open();
    w.txtLastBill->setText("Smith");
    w.txtFirstShip->setText("Ship first");
    w.txtOffice->setText("555-0");
    w.txtNotes->setPlainText("note");
    click(w.cmdCopyOver);
    EXPECT_EQ(w.txtLastShip->text(), "Smith");
    // An empty billing box is copied too and wipes what was typed for shipping.
    EXPECT_EQ(w.txtFirstShip->text(), "");
    EXPECT_EQ(w.txtOffice->text(), "555-0");
    EXPECT_EQ(w.txtNotes->toPlainText(), "note");
}

TEST_F(WorkOrderCustomer, AddWithEveryBoxEmptyLinksANewKey) {
    addCustomer({{"ContactLastName", "Earlier"}});
    gConnection.execute("DELETE FROM tblCustomers");  // the next key is not the count of rows
    frmInvoice& w = open();
    dialogs_.expectMsgBox(kNotInSystem, mb::No, "", mb::YesNo | mb::Question);
    click(w.cmdCustDetails);
    EXPECT_EQ(gMsgAnswer, mb::No);
    EXPECT_EQ(count("tblCustomers"), 0);

    dialogs_.expectMsgBox(kNotInSystem, mb::Yes);
    click(w.cmdCustDetails);
    ASSERT_EQ(count("tblCustomers"), 1);
    const qint32 key = gConnection.scalar("SELECT CustomerID FROM tblCustomers").toInt();
    // Key 1 went to the deleted customer and is not given out again, although the table was empty.
    EXPECT_EQ(key, 2);
    // The boxes were all empty and are stored as null, so the key is the one column with a value.
    EXPECT_EQ(filledColumns("SELECT * FROM tblCustomers", {}), QStringList{"CustomerID"});
    EXPECT_EQ(w.txtCustomerID->text(), "2");
    EXPECT_EQ(stored("tblInvCustomers", "1001", "CustomerID").toInt(), key);
    ASSERT_NE(Forms::find<frmCustomer>(), nullptr);
    EXPECT_EQ(Forms::find<frmCustomer>()->txtCustID->text(), "2");

    // Linked now: the customer button opens the record without a question.
    Forms::unload<frmCustomer>();
    // The customer window was unloaded just before, so finding it afterwards proves that this
    // click opened it.
    click(w.cmdCustDetails);
    EXPECT_NE(Forms::find<frmCustomer>(), nullptr);
}

TEST_F(WorkOrderCustomer, UpdateWritesEveryBoxEmptyOnesAsEmpty) {
    const qint32 id = addCustomer({{"ContactLastName", "Smith"},
                                   {"CompanyName", "Acme"},
                                   {"website", "old.example"},
                                   {"ContactSpouse", "Pat"}});
    frmInvoice& w = open();
    setColumns("tblInvCustomers", "1001", {{"CustomerID", id}});
    // The link was stored after the order had been opened, so the order is opened again to bring
    // the key into txtCustomerID.
    OpenWorkOrder("1001");
    ASSERT_EQ(w.txtCustomerID->text(), QString::number(id));
    w.txtLastBill->setText("Smythe");
    w.txtCompBill->clear();
    w.txtEmail->setText(QString(40, 'a') + "@" + QString(19, 'b'));  // 60 characters
    w.txtWeb->setText("new.example");
    w.txtAddr2Bill->setText("Second line");
    dialogs_.expectMsgBox("Update Complete", mb::OK, "", mb::OKOnly);
    click(w.cmdUpdateCustomerDatabase);
    EXPECT_EQ(customerColumn(id, "ContactLastName").toString(), "Smythe");
    EXPECT_TRUE(customerColumn(id, "CompanyName").isNull());
    // The 60 characters typed are cut to 50: 40 letters, the @ sign and 9 of the 19 that follow.
    EXPECT_EQ(customerColumn(id, "EmailAddr").toString(), QString(40, 'a') + "@" + QString(9, 'b'));
    // An update leaves the stored website alone although the box says "new.example"; the box is
    // used when a new record is added, as below.
    EXPECT_EQ(customerColumn(id, "website").toString(), "old.example");
    EXPECT_EQ(customerColumn(id, "ContactSpouse").toString(), "Pat");
    // Text in the second address box alone does not reach the Address column.
    EXPECT_TRUE(customerColumn(id, "Address").isNull());

    // A link to a record deleted since: a new record is added and linked, without "Update Complete".
    gConnection.execute("DELETE FROM tblCustomers");
    click(w.cmdUpdateCustomerDatabase);
    ASSERT_EQ(count("tblCustomers"), 1);
    const qint32 added = gConnection.scalar("SELECT CustomerID FROM tblCustomers").toInt();
    // The window still showed the old key at the click, so a different one proves that a new
    // record was made.
    EXPECT_NE(added, id);
    EXPECT_EQ(customerColumn(added, "website").toString(), "new.example");
    EXPECT_EQ(stored("tblInvCustomers", "1001", "CustomerID").toInt(), added);
    EXPECT_EQ(w.txtCustomerID->text(), QString::number(added));
}

}  // namespace

/*
 * Tests making a work order for a customer, from the customer window and from the customer list. A
 * click on the invoice button leads to a question and then to the writing of a header, a customer
 * copy, an equipment row and the raised next number, which are stored together or not at all. The
 * tests queue the answers before the click and read all of these back. The next number starts at
 * 1001, so finding it unchanged shows that an attempt used up no number.
 */
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

#include "customers/frmCustList.h"
#include "customers/frmCustomer.h"
#include "customers_fixture.h"
#include "platform/ui/forms.h"
#include "workorders/frmInvoice.h"

namespace {

class ForCustomer : public CustomerTest {
  protected:
    void SetUp() override {
        CustomerTest::SetUp();
        // Two different rates that are not zero show that each one reaches its own column of the
        // header.
        setCompany({{"SalesTaxRate", 0.0825}, {"SalesTaxRate2", 0.01}});
    }
    frmCustomer& recordWindow(qint32 id) {
        frmCustomer& w = Forms::get<frmCustomer>();
        w.ShowWindow();
        w.LoadCustomer(id);
        return w;
    }
    // The customers named Smith have no first name, which leaves two blanks before the last name.
    static const char* question() { return "Are you sure that you want to add a new invoice for  Smith?"; }
};

TEST_F(ForCustomer, OnlyALastNameGivesAHeaderAndACopyWithTheLastName) {
    const qint32 id = addCustomer({{"ContactLastName", "Smith"}, {"EmailAddr", "smith@example.com"}});
    frmCustomer& w = recordWindow(id);
    dialogs_.expectMsgBox(question(), mb::Yes, "Delete invoice item", mb::YesNo | mb::Question);
    click(w.cmdInvoice);

    EXPECT_EQ(nextNumber(), 1002);
    EXPECT_EQ(stored("tblInvoices", "1001", "Status").toString(), "Open");
    EXPECT_EQ(stored("tblInvoices", "1001", "InvoiceType").toString(), "Invoice");
    EXPECT_EQ(stored("tblInvoices", "1001", "Inprogress").toLongLong(), -1);
    EXPECT_EQ(stored("tblInvoices", "1001", "DateReceived").toDate(), QDate(2026, 3, 14));
    EXPECT_DOUBLE_EQ(stored("tblInvoices", "1001", "SalesTaxRate").toDouble(), 0.0825);
    EXPECT_DOUBLE_EQ(stored("tblInvoices", "1001", "SalesTaxRate2").toDouble(), 0.01);
    // The customer has an email address, yet EmailAddr is not among the filled columns: it is left
    // out of the copy, and the work order has to get its own.
    EXPECT_EQ(filledColumns("SELECT * FROM tblInvCustomers", {}),
              (QStringList{"WOCustomerID", "WorkorderID", "CustomerID", "LastBill"}));
    EXPECT_EQ(stored("tblInvCustomers", "1001", "CustomerID").toInt(), id);
    EXPECT_EQ(count("tblInvEquipment"), 1);
    ASSERT_NE(Forms::find<frmInvoice>(), nullptr);
    EXPECT_EQ(Forms::find<frmInvoice>()->currentWorkOrder(), "1001");

    // The boxes as they stand go into the copy, saved or not; a second run takes the next number.
    w.txtCity->setText("Springfield");
    dialogs_.expectMsgBox(question(), mb::Yes);
    click(w.cmdInvoice);
    EXPECT_EQ(nextNumber(), 1003);
    EXPECT_EQ(stored("tblInvCustomers", "1002", "CityBill").toString(), "Springfield");
    // Making the work order does not save the customer window: the typed city is in the copy,
    // while the customer's own row still has none.
    EXPECT_TRUE(customerColumn(id, "City").isNull());
}

TEST_F(ForCustomer, NoWritesOnNoOrOnAFailure) {
    const qint32 id = addCustomer({{"ContactLastName", "Smith"}});
    frmCustomer& w = recordWindow(id);
    dialogs_.expectMsgBox(question(), mb::No);
    click(w.cmdInvoice);
    // Writes: header, customer copy, equipment, next number.
    for (int failing = 1; failing <= 4; ++failing) {
        // The value picks the write that fails. At 4, all three rows are already written when
        // raising the number fails, so only a rollback can leave the tables empty. Each pass must
        // also release the guard in CreateWorkOrder; otherwise the next click would return quietly
        // and no error would be seen.
        gConnection.failWriteAfter(failing);
        dialogs_.expectMsgBox(question(), mb::Yes);
        QStringList* seen = expectError();
        click(w.cmdInvoice);
        EXPECT_EQ(seen->value(0), "frmCustomer cmdInvoice");
    }
    gConnection.failWriteAfter(0);
    // Counting once after the loop is enough, because a row left by any of the four passes would
    // still be there.
    for (const char* table : {"tblInvoices", "tblInvCustomers", "tblInvEquipment"})
        EXPECT_EQ(count(table), 0) << table;
    EXPECT_EQ(nextNumber(), 1001);
}

TEST_F(ForCustomer, TheListUsesTheSelectedCustomerOnly) {
    const qint32 smith =
        addCustomer({{"ContactLastName", "Smith"}, {"City", "Springfield"}, {"EmailAddr", "s@x.org"}});
    addCustomer({{"ContactLastName", "Jones"}, {"ContactFirstName", "Ann"}, {"FaxNumber", "555-9"}});
    frmCustList& list = Forms::get<frmCustList>();
    list.ShowWindow();
    click(list.cmdInvoice);  // nothing selected: nothing happens

    // The list is in name order, so Jones is row 0 and Smith row 1, although Smith was added
    // first.
    clickRow(*list.lstItems, 0);  // Jones fills the pane
    EXPECT_EQ(list.txtFaxNumber->text(), "555-9");
    list.lstItems->selectRow(1);  // Smith selected without a click
    dialogs_.expectMsgBox(question(), mb::Yes);
    click(list.cmdInvoice);
    EXPECT_EQ(stored("tblInvCustomers", "1001", "CustomerID").toInt(), smith);
    EXPECT_EQ(stored("tblInvCustomers", "1001", "LastBill").toString(), "Smith");
    EXPECT_EQ(stored("tblInvCustomers", "1001", "CityBill").toString(), "Springfield");
    // The pane was last filled by the click on Jones, so a fax number or first name here would
    // mean that the copy was built from the pane and not from the selected row. Smith's email
    // address is left out, as it is from the customer window.
    EXPECT_TRUE(stored("tblInvCustomers", "1001", "FaxBill").isNull());
    EXPECT_TRUE(stored("tblInvCustomers", "1001", "FirstBill").isNull());
    EXPECT_TRUE(stored("tblInvCustomers", "1001", "EmailAddr").isNull());
}

// A customer deleted at another workstation gets no work order: the window and the list say so.
TEST_F(ForCustomer, ACustomerDeletedElsewhereGetsNoWorkOrder) {
    struct Case {
        const char* from;
        std::function<QPushButton*(qint32 id)> open;  // shows the customer; returns the button
        // The customer window asks its question before the missing customer is noticed, so two
        // boxes appear; the list notices it first and shows only the message.
        bool asks;
    } const cases[] = {
        {"customer window", [this](qint32 id) { return recordWindow(id).cmdInvoice; }, true},
        {"customer list",
         [](qint32) {
             frmCustList& list = Forms::get<frmCustList>();
             list.ShowWindow();
             // Row 0 is the new Smith, because the customer of the case before has been deleted.
             list.lstItems->selectRow(0);
             return list.cmdInvoice;
         },
         false},
    };
    Connection other;
    other.open(databasePath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        const qint32 id = addCustomer({{"ContactLastName", "Smith"}});
        QPushButton* button = c.open(id);
        // The deletion has to come after the customer is on screen, so that the button works from
        // a record that was valid when it was shown. The second connection plays the other
        // workstation.
        other.execute("DELETE FROM tblCustomers WHERE CustomerID = ?", {id});
        if (c.asks) dialogs_.expectMsgBox(question(), mb::Yes);
        dialogs_.expectMsgBox("This customer no longer exists in the database.", mb::OK, "",
                              mb::OKOnly | mb::Information);
        click(button);
        // A queued box that never appeared would otherwise go unnoticed; zero means that each
        // expected one was shown.
        EXPECT_EQ(dialogs_.pending(), 0);
        for (const char* table : {"tblInvoices", "tblInvCustomers", "tblInvEquipment"})
            EXPECT_EQ(count(table), 0) << table;
        EXPECT_EQ(nextNumber(), 1001);
        EXPECT_EQ(Forms::find<frmInvoice>(), nullptr);
    }
    other.close();
}

}  // namespace

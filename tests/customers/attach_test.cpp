/*
 * Drives the customer search window, both for plain searching and in attach mode, where a
 * double-click copies the chosen customer into a work order. The fixture stores two customers and
 * work order 1001, whose customer copy already holds other values, so that replaced, emptied and
 * untouched columns can be told apart. Expected message boxes are queued before the click that
 * raises them. Results are read from the database as well as from the open windows, since an
 * attach has to reach both.
 */
#include <QLineEdit>
#include <QPlainTextEdit>

#include "customers/frmCustSearch.h"
#include "customers/frmCustomer.h"
#include "customers_fixture.h"
#include "platform/ui/forms.h"
#include "workorders/frmInvoice.h"
#include "workorders/modWorkOrder.h"

namespace {

class Attach : public CustomerTest {
  protected:
    void SetUp() override {
        CustomerTest::SetUp();
        // The apostrophe shows that typed text reaches the query intact. This customer has no
        // first name, phone, fax or email, so attaching it has to empty those columns of the copy.
        obrien = addCustomer({{"ContactLastName", "O'Brien"}, {"CompanyName", "Big Co"}});
        addCustomer({{"ContactLastName", "Obi"}, {"CompanyName", "Solo"}, {"PhoneNumber", "555"}});
        addWorkOrder("1001");
        setColumns("tblInvCustomers", "1001",
                   {{"FirstBill", "Old"},
                    {"LastBill", "Former"},
                    {"FaxBill", "555-OLD"},
                    {"PhoneBill", "111"},
                    {"EmailAddr", "old@example.com"},
                    {"FirstShip", "Ship"},
                    {"InvoiceNotes", "note"}});
    }
    // Forms::get returns the search window that is already open, if there is one, so a search made
    // through this helper keeps the attach mode set before it.
    frmCustSearch& search(const QString& last) {
        frmCustSearch& s = Forms::get<frmCustSearch>();
        s.ShowWindow();
        s.txtLast->setText(last);
        QTest::keyClick(s.txtLast, Qt::Key_Return);
        return s;
    }
    qint32 obrien = 0;
};

// Text matches anywhere in the column and regardless of case: "g c" finds "Big Co" and "o'b" finds
// "O'Brien". A typed "%" still acts as a wildcard and lists both customers.
TEST_F(Attach, SearchKindsTakeTheTextAsTyped) {
    struct Case {
        QLineEdit* frmCustSearch::*box;
        QString text;
        QStringList found;
    } cases[] = {
        {&frmCustSearch::txtLast, "o'b", {"O'Brien, "}},
        {&frmCustSearch::txtLast, "%", {"O'Brien, ", "Obi, "}},
        {&frmCustSearch::txtComp, "g c", {"O'Brien, "}},
        {&frmCustSearch::txtLast, "zzz", {}},
        {&frmCustSearch::txtPhone, "5", {"Obi, "}},
    };
    frmCustSearch& s = Forms::get<frmCustSearch>();
    s.ShowWindow();
    for (const Case& c : cases) {
        // The test does not clear the boxes of earlier cases. "zzz" is typed as a last name just
        // before the phone search for "5", which still finds Obi, so only the box filled last
        // decides the search.
        SCOPED_TRACE(c.text.toStdString());
        (s.*c.box)->setText(c.text);
        click(s.cmdCustSearch);
        QStringList names;
        for (int r = 0; r < s.lstItems->count(); ++r) names << s.lstItems->text(r, 1);
        EXPECT_EQ(names, c.found);
    }
    // The kind outlives the window: after reopening, an empty phone box lists every phone number.
    click(s.cmdCancel);
    settle();
    frmCustSearch& again = Forms::get<frmCustSearch>();
    again.ShowWindow();
    click(again.cmdCustSearch);
    // Only Obi has a phone number, so one row proves that the phone search was kept; an empty
    // last-name search would have listed both customers.
    EXPECT_EQ(again.lstItems->count(), 1);
}

TEST_F(Attach, AttachCopiesTheChosenCustomerAndKeepsShipToAndNotes) {
    OpenWorkOrder("1001");
    frmInvoice& wo = Forms::get<frmInvoice>();
    wo.txtMake->setText("Ford");  // typed, not yet saved
    click(wo.cmdFindCustomer);
    frmCustSearch* s = Forms::find<frmCustSearch>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->attachWorkOrder(), "1001");
    // Opening the search has already stored the typed make, before any customer is chosen, so a
    // later reload of the work order cannot lose it.
    EXPECT_EQ(stored("tblInvEquipment", "1001", "Make").toString(), "Ford");

    search("o'b");
    ASSERT_EQ(s->lstItems->count(), 1);
    // No leaves everything as it was, and the window in attach mode.
    dialogs_.expectMsgBox("Would you like to add  O'Brien to invoice number 1001?", mb::No,
                          "Delete invoice item", mb::YesNo | mb::Question);
    doubleClickRow(*s->lstItems, 0);
    EXPECT_EQ(stored("tblInvCustomers", "1001", "LastBill").toString(), "Former");
    EXPECT_EQ(s->attachWorkOrder(), "1001");

    dialogs_.expectMsgBox("Would you like to add  O'Brien to invoice number 1001?", mb::Yes);
    doubleClickRow(*s->lstItems, 0);
    settle();
    EXPECT_EQ(stored("tblInvCustomers", "1001", "CustomerID").toInt(), obrien);
    EXPECT_EQ(stored("tblInvCustomers", "1001", "LastBill").toString(), "O'Brien");
    EXPECT_EQ(stored("tblInvCustomers", "1001", "CompBill").toString(), "Big Co");
    // Columns the chosen customer has no value for become Null. If they kept "Old" or "111", the
    // copy would mix the details of two customers.
    for (const char* emptied : {"FirstBill", "FaxBill", "PhoneBill", "EmailAddr"})
        EXPECT_TRUE(stored("tblInvCustomers", "1001", emptied).isNull()) << emptied;
    EXPECT_EQ(stored("tblInvCustomers", "1001", "FirstShip").toString(), "Ship");
    EXPECT_EQ(stored("tblInvCustomers", "1001", "InvoiceNotes").toString(), "note");
    // The open work-order window shows the new copy without being opened again, and the make typed
    // earlier is still there.
    EXPECT_EQ(wo.txtLastBill->text(), "O'Brien");
    EXPECT_EQ(wo.txtEmail->text(), "");
    EXPECT_EQ(wo.txtMake->text(), "Ford");
    EXPECT_EQ(Forms::find<frmCustSearch>(), nullptr);

    // A linked work order asks before a new search; No opens nothing.
    dialogs_.expectMsgBox(
        "This invoice already has a customer assigned to it, are you sure that you want to select a new "
        "customer "
        "for this invoice?",
        mb::No, "Delete invoice item", mb::YesNo | mb::Question);
    click(wo.cmdFindCustomer);
    EXPECT_EQ(Forms::find<frmCustSearch>(), nullptr);
}

TEST_F(Attach, AFailedAttachIsReportedAndAttachModeStays) {
    AttachCustomerToWorkOrder("1001");
    // With the copy row gone, the attach finds no record to change and fails with 3021 after the
    // user has said Yes.
    gConnection.execute("DELETE FROM tblInvCustomers");
    frmCustSearch& s = search("o'b");
    dialogs_.expectMsgBox("Would you like to add  O'Brien to invoice number 1001?", mb::Yes);
    QStringList* seen = expectError();
    doubleClickRow(*s.lstItems, 0);
    // The reported values are the place and then the error number. value() gives an empty string
    // when nothing was reported, so a missing error fails the comparison instead of reading past
    // the end of the list.
    EXPECT_EQ(seen->value(0), "frmCustSearch Attach Customer");
    EXPECT_EQ(seen->value(1), "3021");
    EXPECT_EQ(Forms::find<frmCustSearch>(), &s);
    EXPECT_EQ(s.attachWorkOrder(), "1001");
}

// Without a work order to attach to, the same double-click asks nothing and opens the customer's
// own window, while the search window stays open.
TEST_F(Attach, OutsideAttachModeADoubleClickOpensTheCustomer) {
    frmCustSearch& s = search("o'b");
    doubleClickRow(*s.lstItems, 0);
    ASSERT_NE(Forms::find<frmCustomer>(), nullptr);
    EXPECT_EQ(Forms::find<frmCustomer>()->txtLastName->text(), "O'Brien");
    EXPECT_EQ(Forms::find<frmCustSearch>(), &s);
    EXPECT_EQ(s.txtLastName->text(), "O'Brien");  // the click filled the pane
}

}  // namespace

/*
 * Drives the customer window through its boxes and buttons, then reads the database directly to
 * see what a save or load did. A test stores rows with the fixture's helpers, loads a customer or
 * starts a new one, edits boxes and clicks. Message boxes and error reports are announced in
 * advance, so the call on dialogs_ or expectError() has to come before the click or load that
 * raises it. The history tests also link work orders to the customer through tblInvCustomers,
 * because the list shows orders by that link and takes their amounts from tblInvoices.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>

#include "customers/frmCustomer.h"
#include "customers_fixture.h"
#include "lists/modRecordSave.h"
#include "platform/ui/datebox.h"
#include "platform/ui/forms.h"
#include "platform/ui/listview.h"
#include "workorders/frmInvoice.h"

namespace {

class CustomerWindow : public CustomerTest {
  protected:
    // Forms holds the window and this is a plain reference to it, so it must not be used once the
    // window has closed. Tests that close it ask Forms::find instead.
    frmCustomer& window() {
        frmCustomer& w = Forms::get<frmCustomer>();
        w.ShowWindow();
        return w;
    }
    // Covers one successful save and is called again before the next, since an insert and an
    // update both end with this box.
    void expectUpdateComplete() {
        dialogs_.expectMsgBox("Update Complete", mb::OK, "", mb::OKOnly | mb::Information);
    }
};

TEST_F(CustomerWindow, NewCustomerWithOnlyALastNameThenAnUpdate) {
    frmCustomer& w = window();
    w.txtLastName->setText("Smith");
    expectUpdateComplete();
    click(w.cmdCustDetail);
    ASSERT_EQ(count("tblCustomers"), 1);
    // The table was just found to hold one row, so this query without a key can only return the
    // new customer.
    const qint32 id = gConnection.scalar("SELECT CustomerID FROM tblCustomers").toInt();
    EXPECT_EQ(w.txtCustID->text(), QString::number(id));
    // filledColumns lists the columns that are not null. An empty box stored as empty text would
    // appear here, so the two names prove that untouched boxes are left null.
    EXPECT_EQ(filledColumns("SELECT * FROM tblCustomers", {}),
              (QStringList{"CustomerID", "ContactLastName"}));

    // A second save updates that row; blanks are not emptiness.
    w.txtCompanyName->setText("  ");
    w.txtCreditLimit->setText("1500.5");
    // The month comes first: 03/01/2020 is stored as 1 March 2020, not 3 January.
    w.txtCustomerSince->setText("03/01/2020");
    w.cboPricing->setCurrentText("B");
    expectUpdateComplete();
    click(w.cmdCustDetail);
    EXPECT_EQ(count("tblCustomers"), 1);
    EXPECT_EQ(customerColumn(id, "CompanyName").toString(), "  ");
    EXPECT_EQ(customerColumn(id, "CreditLim").value<Currency>(), money("1500.5"));
    EXPECT_EQ(customerColumn(id, "CustSince").toDate(), QDate(2020, 3, 1));
    EXPECT_EQ(customerColumn(id, "DefaultPricing").toString(), "B");
}

// A first name and a company do not stand in for the last name. The refused save adds no row, so
// the key box stays empty as well.
TEST_F(CustomerWindow, NoLastNameNoNewCustomer) {
    frmCustomer& w = window();
    w.txtFirstName->setText("Ann");
    w.txtCompanyName->setText("Acme");
    dialogs_.expectMsgBox("Before you can save a new customer you must at least enter a Last Name.", mb::OK,
                          "", mb::OKOnly | mb::Information);
    click(w.cmdCustDetail);
    EXPECT_EQ(count("tblCustomers"), 0);
    EXPECT_TRUE(w.txtCustID->text().isEmpty());
}

// A box emptied by the user is skipped by this window's save, not written as null: the company
// stays "Acme". The customer update on the work order window does the opposite and clears the
// column.
TEST_F(CustomerWindow, EmptiedBoxKeepsTheStoredValueAndLoadingClearsTheBoxes) {
    const qint32 a = addCustomer({{"ContactLastName", "Able"},
                                  {"CompanyName", "Acme"},
                                  {"FaxNumber", "555-1"},
                                  {"CreditLim", money("250")},
                                  {"CustBDay", QDate(1970, 5, 6)}});
    // Baker has nothing but a last name, so any other text on screen after loading this record
    // must be left over from Able.
    const qint32 b = addCustomer({{"ContactLastName", "Baker"}});
    frmCustomer& w = window();
    w.LoadCustomer(a);
    EXPECT_EQ(w.txtCompanyName->text(), "Acme");
    EXPECT_EQ(w.txtCreditLimit->text(), "250");
    EXPECT_EQ(w.txtCustBDay->date(), QDate(1970, 5, 6));
    w.txtCompanyName->clear();
    expectUpdateComplete();
    click(w.cmdCustDetail);
    EXPECT_EQ(customerColumn(a, "CompanyName").toString(), "Acme");

    // B has no fax, company, credit limit or birthday: none of A's stays on screen or reaches B.
    w.LoadCustomer(b);
    // The date box is cast because a braced list in a range-for needs one element type; mixing it
    // with plain QLineEdit pointers would not compile.
    for (QLineEdit* box :
         {w.txtFaxNumber, w.txtCompanyName, w.txtCreditLimit, static_cast<QLineEdit*>(w.txtCustBDay)})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    // This save is what would carry leftovers from the first customer into the second one's row,
    // so the null checks come after it.
    expectUpdateComplete();
    click(w.cmdCustDetail);
    EXPECT_TRUE(customerColumn(b, "FaxNumber").isNull());
    EXPECT_TRUE(customerColumn(b, "CreditLim").isNull());
}

// The row disappears behind the open window, so the save finds nothing to update. It must neither
// insert the customer again nor throw away what was typed.
TEST_F(CustomerWindow, SavingACustomerDeletedElsewhereSaysSoAndKeepsTheBoxes) {
    const qint32 id = addCustomer({{"ContactLastName", "Gone"}});
    frmCustomer& w = window();
    w.LoadCustomer(id);
    gConnection.execute("DELETE FROM tblCustomers");
    w.txtCity->setText("Springfield");
    dialogs_.expectMsgBox("This customer no longer exists in the database.", mb::OK, "",
                          mb::OKOnly | mb::Information);
    click(w.cmdCustDetail);
    // Comparing addresses shows that the same window is still loaded, which the reads through w
    // below rely on.
    ASSERT_EQ(Forms::find<frmCustomer>(), &w);
    EXPECT_EQ(w.txtCity->text(), "Springfield");
    EXPECT_EQ(w.txtLastName->text(), "Gone");
    EXPECT_EQ(count("tblCustomers"), 0);
}

TEST_F(CustomerWindow, TextThatIsNoNumberOrDateIsReportedAndNothingStored) {
    const qint32 id = addCustomer({{"ContactLastName", "Able"}});
    frmCustomer& w = window();
    for (const auto& [box, text] :
         QList<QPair<QLineEdit*, QString>>{{w.txtCreditLimit, "1.2.3"}, {w.txtSpouseBDay, "soon"}}) {
        SCOPED_TRACE(text.toStdString());
        // Loading again clears the bad text of the round before. Otherwise "1.2.3" would still sit
        // in the credit limit box and cause the error meant for the birthday.
        w.LoadCustomer(id);
        // City is a valid edit made beside the bad one. Finding it null afterwards shows that a
        // failed save does not store part of the record.
        w.txtCity->setText("Springfield");
        box->setText(text);
        QStringList* seen = expectError();
        click(w.cmdCustDetail);
        // value() yields an empty string when nothing was reported, so a missing error fails the
        // comparison instead of indexing past the end of the list.
        EXPECT_EQ(seen->value(0), "frmCustomer cmdCustomerDetail");
        EXPECT_EQ(seen->value(1), "13");
        EXPECT_TRUE(customerColumn(id, "City").isNull());
    }
}

TEST_F(CustomerWindow, HistoryListsEveryWorkOrderWithItsBalance) {
    const qint32 id = addCustomer({{"ContactLastName", "Able"}});
    addWorkOrder(
        "1001",
        {{"WOTotal", money("100")}, {"WOPayTotal", money("40")}, {"datefinished", QDate(2026, 3, 2)}});
    // A void order lists its total but no balance, although nothing has been paid on the 50.
    addWorkOrder("1002", {{"WOTotal", money("50")}, {"Status", "Void"}});
    addWorkOrder("1003", {{"WOTotal", money("10")}, {"WOPayTotal", money("15")}});
    addWorkOrder("1004", {{"WOPayTotal", money("5")}});  // no total: no balance
    // Order 1004 is left out here on purpose; it is linked after the first load, so that a fourth
    // row can only come from reading the history again.
    for (const char* wo : {"1001", "1002", "1003"}) setColumns("tblInvCustomers", wo, {{"CustomerID", id}});
    setColumns("tblInvCustomers", "1001", {{"InvoiceNotes", "brakes"}});
    // A link to an order that was never added. The count of three below shows that such a link
    // gives no row.
    gConnection.execute("INSERT INTO tblInvCustomers (WorkorderID, CustomerID) VALUES ('9999', ?)", {id});

    frmCustomer& w = window();
    w.LoadCustomer(id);
    ListView& h = *w.lvInvoices;
    ASSERT_EQ(h.count(), 3);
    auto row = [&](int r) {
        QStringList cells;
        for (int c = 0; c < 7; ++c) cells << h.text(r, c);
        return cells;
    };
    // The balance is total less payments: 100 - 40 gives $60.00 here, and 10 - 15 on order 1003
    // gives ($5.00), a negative amount in parentheses.
    EXPECT_EQ(row(0),
              (QStringList{"1001", "brakes", "03/01/2026", "03/02/2026", "$100.00", "$60.00", "Open"}));
    EXPECT_EQ(row(1), (QStringList{"1002", "", "03/01/2026", "", "$50.00", "", "Void"}));
    EXPECT_EQ(row(2), (QStringList{"1003", "", "03/01/2026", "", "$10.00", "($5.00)", "Open"}));

    // A tab click reloads the history; a double-click opens the work order.
    setColumns("tblInvCustomers", "1004", {{"CustomerID", id}});
    QTabBar* tabs = w.SSActiveTabs1->tabBar();
    // Tabs count from 0, so this is the third one. A real mouse click is sent to the bar so that
    // the window reacts as it does for a user.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    EXPECT_EQ(h.count(), 4);
    EXPECT_EQ(h.text(3, 4), "");
    EXPECT_EQ(h.text(3, 5), "");
    doubleClickRow(h, 0);
    ASSERT_NE(Forms::find<frmInvoice>(), nullptr);
    EXPECT_EQ(Forms::find<frmInvoice>()->currentWorkOrder(), "1001");
}

// A work order whose total money cannot hold (stored so by another tool), or whose balance is beyond
// money, is listed between the others with those amounts blank, and said naming it.
TEST_F(CustomerWindow, HistoryNamesAnAmountBeyondMoneyAndListsTheRest) {
    // Money is a 64-bit count of ten-thousandths, so the largest integer lists as
    // $922,337,203,685,477.58. Taking away a payment of -1 adds one more unit, which no longer
    // fits: the total can be shown but the balance cannot. In the other two cases the total itself
    // cannot be read, so both cells are blank.
    const struct {
        const char* what;
        const char* stored;  // an assignment to work order 1002, in SQL
        const char* total;   // its total as listed
    } cases[] = {
        {"a total stored as a real beyond money", "WOTotal = 9.3e18", ""},
        {"a total stored as a text", "WOTotal = '12,345.00'", ""},
        {"a balance beyond money", "WOTotal = 9223372036854775807, WOPayTotal = -1",
         "$922,337,203,685,477.58"},
    };
    const qint32 id = addCustomer({{"ContactLastName", "Able"}});
    for (const char* wo : {"1001", "1002", "1003"}) {
        addWorkOrder(wo, {{"WOTotal", money("10")}, {"WOPayTotal", money("0")}});
        setColumns("tblInvCustomers", wo, {{"CustomerID", id}});
    }
    frmCustomer& w = window();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The text is spliced in because it is a whole assignment, sometimes two; a bound
        // parameter can only stand for a value.
        gConnection.execute(QString("UPDATE tblInvoices SET %1 WHERE WorkorderID = '1002'").arg(c.stored));
        QStringList* seen = expectError();
        w.LoadCustomer(id);
        // Comparing the whole list also rules out a second report: one bad order raises one error,
        // which names it.
        EXPECT_EQ(*seen, (QStringList{"frmCustomer LoadInvoice", "6", "Invoice 1002: Overflow"}));
        const ListView& h = *w.lvInvoices;
        ASSERT_EQ(h.count(), 3);
        EXPECT_EQ(h.text(1, 0), "1002");
        EXPECT_EQ(h.text(1, 4), c.total);
        EXPECT_EQ(h.text(1, 5), "");
        // The order after the bad one still gets its balance, 10 - 0, so the fill went on past the
        // error.
        EXPECT_EQ(h.text(2, 5), "$10.00");
    }
}

TEST_F(CustomerWindow, AddEmptiesEverythingAndCloseSavesEdits) {
    const qint32 id =
        addCustomer({{"ContactLastName", "Able"}, {"ResaleNo", "R1"}, {"CustSince", QDate(2020, 1, 1)}});
    addWorkOrder("1001");
    setColumns("tblInvCustomers", "1001", {{"CustomerID", id}});
    frmCustomer& w = window();
    w.LoadCustomer(id);
    click(w.cmdAdd);
    for (QLineEdit* box :
         {w.txtCustID, w.txtLastName, w.txtResaleNumber, static_cast<QLineEdit*>(w.txtCustomerSince)})
        EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(w.lvInvoices->count(), 0);
    // Add has emptied the key box, and an invoice needs a stored customer to link to, so the
    // button refuses.
    dialogs_.expectMsgBox(
        "This customer has not been saved to the database please click on save before trying to create an "
        "invoice.",
        mb::OK, "", mb::OKOnly | mb::Information);
    click(w.cmdInvoice);

    // Leaving a window whose edits cannot be saved, and keeping them, keeps it open; once saved, it
    // closes.
    w.txtFirstName->setText("Ann");
    // The order matters: the attempt to save fails first, and then comes the question whether to
    // close anyway, answered No here.
    dialogs_.expectMsgBox("Before you can save a new customer you must at least enter a Last Name.")
        .expectMsgBox(kCloseWithoutSaving, mb::No);
    click(w.cmdExit);
    settle();
    ASSERT_EQ(Forms::find<frmCustomer>(), &w);
    w.txtLastName->setText("Baker");
    expectUpdateComplete();
    click(w.cmdExit);
    settle();
    EXPECT_EQ(Forms::find<frmCustomer>(), nullptr);
    // Able and Baker are both there: after Add, the save on closing inserted a row and did not
    // overwrite the customer loaded earlier.
    EXPECT_EQ(count("tblCustomers"), 2);
}

}  // namespace

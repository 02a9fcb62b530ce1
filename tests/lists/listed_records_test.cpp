/*
 * Opens the program's list and search windows, changes or prepares the records behind them, and
 * checks what the lists, detail panes and messages then show. Each test walks a table of windows
 * whose lambdas open a window, act on it and, where needed, read a box of its pane, so one loop
 * body serves several windows. Rows are found by key, because row numbers shift when a list is
 * read again. Message boxes and errors are announced before the action that raises them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "customers/frmCustList.h"
#include "customers/frmCustSearch.h"
#include "customers/frmCustomer.h"
#include "inventory/frmInvItem.h"
#include "inventory/frmInvList.h"
#include "inventory/frmProductSearch.h"
#include "labour/frmLaborCode.h"
#include "labour/frmLaborList.h"
#include "labour/frmLaborSearch.h"
#include "platform/ui/forms.h"
#include "platform/ui/listview.h"
#include "receivables/frmInvoiceList.h"
#include "receivables/frmInvoiceSearch.h"
#include "shell/frmOpen.h"
#include "suppliers/frmVendorDetail.h"
#include "suppliers/frmVendorList.h"
#include "support/other_workstation.h"
#include "workorders/frmInvoice.h"
#include "workorders/workorder_fixture.h"

namespace {

// Lists of records that another workstation changes under them.
class ListedRecords : public WorkOrderTest {
  protected:
    void TearDown() override {
        // Windows are unloaded before the base teardown, so that none outlives what the base
        // fixture set up for them.
        Forms::unloadAll();
        WorkOrderTest::TearDown();
    }
    static void select(ListView* list, const QString& key) {
        const int row = list->rows().findKey(key);
        // A failed ASSERT leaves this helper but not the test that called it, so the test goes on
        // with the selection unchanged. The message names the key to make that failure easy to
        // trace.
        ASSERT_GE(row, 0) << "no row " << key.toStdString();
        list->selectRow(row);
    }
    // Gives the key and not the row number, since the number may change in a refill while the key
    // stays. No selection gives a null string, which compares equal to "".
    static QString selected(const ListView* list) {
        const int row = list->selectedRow();
        return row < 0 ? QString() : list->key(row);
    }
};

}  // namespace

// Another workstation finishes work orders listed above the selected one: the refill keeps it
// selected, and the list's open command opens it.
TEST_F(ListedRecords, ARefillKeepsTheSelectedWorkOrderSelectedAndOpenable) {
    const struct {
        const char* name;
        std::function<ListView*()> open;
        std::function<void()> refill, openSelected;
    } cases[] = {
        {"home page",
         [] {
             frmOpen& w = Forms::get<frmOpen>();
             Forms::show(w);
             w.LoadInvoices();
             return w.lvInvoices;
         },
         [] { QTest::mouseClick(Forms::get<frmOpen>().lblRecNames, Qt::LeftButton); },
         [] { Forms::get<frmOpen>().lvInvoices_DblClick(); }},
        {"invoice list",
         [] {
             frmInvoiceList& w = Forms::get<frmInvoiceList>();
             Forms::show(w);
             w.LoadInvoices();
             return w.lvInvoices;
         },
         [] {
             frmInvoiceList& w = Forms::get<frmInvoiceList>();
             // The list is given the focus before the label is clicked, so the refill meets a list
             // that is in use.
             QApplication::setActiveWindow(w.window());
             w.lvInvoices->setFocus();
             QTest::mouseClick(w.Label1, Qt::LeftButton);
         },
         [] { Forms::get<frmInvoiceList>().cmdCustDetail->click(); }},
    };
    // Twelve work orders, 1000 to 1011. Completing 1000 and 1004 leaves ten and, in number order,
    // moves 1005 from row 5 to row 3. A refill that restored the row number instead of the key
    // would select 1007, which then stands in row 5.
    for (int i = 0; i < 12; ++i) addWorkOrder(QString::number(1000 + i));
    // Changes go through a separate connection to the same database, so the open windows learn of
    // them only by reading again.
    OtherWorkstation other(databasePath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left two work orders completed; opening them all again gives each window
        // the same twelve rows.
        other.connection.execute("UPDATE tblInvoices SET Status = 'Open'");
        ListView* list = c.open();
        select(list, "1005");
        other.connection.execute(
            "UPDATE tblInvoices SET Status = 'Completed' WHERE WorkorderID IN ('1000', '1004')");
        c.refill();
        EXPECT_EQ(list->count(), 10);
        EXPECT_EQ(selected(list), "1005");
        c.openSelected();
        frmInvoice* opened = Forms::find<frmInvoice>();
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->currentWorkOrder(), "1005");
        // Without this the second case could find the work order window that the first one opened,
        // and pass wrongly.
        Forms::unloadAll();
    }
    EXPECT_EQ(dialogs_.pending(), 0);
}

// After a delete the detail pane beside the list shows no deleted record.
TEST_F(ListedRecords, AfterADeleteTheDetailPaneShowsNoDeletedRecord) {
    const struct {
        const char* name;
        const char* insert;
        QString key, question;
        std::function<ListView*()> open;
        std::function<void()> click, remove;
        std::function<QString()> shown;  // a box of the pane
    } cases[] = {
        {"customer list",
         "INSERT INTO tblCustomers (CustomerID, ContactLastName, ContactFirstName) VALUES (12, 'Anderson', "
         "'Paul')",
         "12", "Are you sure that you want to delete this customer?",
         [] {
             frmCustList& w = Forms::get<frmCustList>();
             w.ShowWindow();
             return w.lstItems;
         },
         [] { Forms::get<frmCustList>().lstItems_Click(); },
         [] { Forms::get<frmCustList>().cmdDelete->click(); },
         [] { return Forms::get<frmCustList>().txtLastName->text(); }},
        {"labour-code list",
         "INSERT INTO tblLaborTypes (LaborTypeID, LaborCode, Title) VALUES (3, 'L002', 'Tune')", "3",
         "Are you sure that you want to delete this labor code?", [] { return ShowLaborList().lstItems; },
         [] { Forms::get<frmLaborList>().lstItems_Click(); },
         [] { Forms::get<frmLaborList>().cmdDelete->click(); },
         [] { return Forms::get<frmLaborList>().txtLaborCode->text(); }},
        {"product list", "INSERT INTO tblProducts (PartID, PartDescription) VALUES ('P1', 'Pump')", "P1",
         "Are you sure that you want to delete this product?", [] { return ShowProductList().lstItems; },
         [] { Forms::get<frmInvList>().lstItems_Click(); },
         [] { Forms::get<frmInvList>().cmdDelete->click(); },
         [] { return Forms::get<frmInvList>().txtProdID->text(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gConnection.execute(c.insert);
        ListView* list = c.open();
        select(list, c.key);
        c.click();
        // The pane must show something before the delete, or the empty box expected at the end
        // would prove nothing.
        EXPECT_FALSE(c.shown().isEmpty());
        // The answer Yes is set up in advance, because the question comes up while the delete
        // button's click is still running.
        dialogs_.expectMsgBox(c.question, mb::Yes);
        c.remove();
        EXPECT_EQ(dialogs_.pending(), 0);
        EXPECT_LT(list->rows().findKey(c.key), 0);
        EXPECT_EQ(c.shown(), "");
    }
}

// A record deleted at another workstation and then opened from its list or search is said at once;
// no record window stays open, the list is read again, and the detail pane beside it shows the row
// now selected or nothing, never the record said gone.
TEST_F(ListedRecords, OpeningARecordDeletedElsewhereSaysSoAndOpensNoWindow) {
    const QString customerGone = "This customer no longer exists in the database.",
                  productGone = "This product no longer exists in the database.",
                  codeGone = "The labor code you have selected is not within the system.";
    // Two records are inserted and one is deleted, so a row remains that the list may select once
    // it is read again.
    const char* customers =
        "INSERT INTO tblCustomers (CustomerID, ContactLastName, ContactFirstName) VALUES (12, 'Anderson', "
        "'Paul'), (13, 'Allen', 'Paul')";
    const char* products =
        "INSERT INTO tblProducts (PartID, PartDescription) VALUES ('P00003', 'Drive Relay 3'), ('P00004', "
        "'Fuse')";
    const char* codes = "INSERT INTO tblLaborTypes (LaborTypeID, LaborCode) VALUES (3, 'L002'), (4, 'L003')";
    auto customerList = [] {
        frmCustList& w = Forms::get<frmCustList>();
        w.ShowWindow();
        return w.lstItems;
    };
    auto customerSearch = [] {
        frmCustSearch& w = Forms::get<frmCustSearch>();
        w.ShowWindow();
        // One letter finds both customers, Anderson and Allen, so the search list also keeps a row
        // after the delete.
        w.txtLast->setText("A");
        w.cmdCustSearch->click();
        return w.lstItems;
    };
    auto productSearch = [] {
        frmProductSearch& w = ShowProductSearch();
        w.txtPNum->setText("P");
        w.cmdPNSearch->click();
        return w.lvwResults;
    };
    auto labourSearch = [] {
        frmLaborSearch& w = ShowLaborSearch();
        w.txtPNum->setText("L");
        w.cmdPNSearch->click();
        return w.lstItems;
    };
    // Emits the list's signal directly, so the window's own handler runs without a mouse event
    // aimed at a row.
    auto dblClick = [](ListView* list) { emit list->dblClick(); };
    const struct {
        const char* name;
        const char* insert;  // the record opened, and another
        const char* remove;
        QString key, gone;
        std::function<ListView*()> open;
        std::function<void(ListView*)> openSelected;
        // Asks through isLoaded and not Forms::get, which these tests use to bring a window up and
        // which could spoil the check.
        std::function<bool()> windowLoaded;
        std::function<QString()> pane;  // a box of the detail pane, when the list has one
        int column;                     // the list column that box shows
    } cases[] = {
        {"customer list", customers, "DELETE FROM tblCustomers WHERE CustomerID = 12", "12", customerGone,
         customerList, dblClick, [] { return Forms::isLoaded<frmCustomer>(); },
         [] { return Forms::get<frmCustList>().txtLastName->text(); }, 7},
        {"customer list, new work order", customers, "DELETE FROM tblCustomers WHERE CustomerID = 12", "12",
         customerGone, customerList, [](ListView*) { Forms::get<frmCustList>().cmdInvoice->click(); },
         [] { return Forms::isLoaded<frmInvoice>(); },
         [] { return Forms::get<frmCustList>().txtLastName->text(); }, 7},
        {"customer search", customers, "DELETE FROM tblCustomers WHERE CustomerID = 12", "12", customerGone,
         customerSearch, dblClick, [] { return Forms::isLoaded<frmCustomer>(); },
         [] { return Forms::get<frmCustSearch>().txtLastName->text(); }, 7},
        {"product list", products, "DELETE FROM tblProducts WHERE PartID = 'P00003'", "P00003", productGone,
         [] { return ShowProductList().lstItems; }, dblClick, [] { return Forms::isLoaded<frmInvItem>(); },
         [] { return Forms::get<frmInvList>().txtProdID->text(); }, 0},
        {"product search", products, "DELETE FROM tblProducts WHERE PartID = 'P00003'", "P00003", productGone,
         productSearch, dblClick, [] { return Forms::isLoaded<frmInvItem>(); },
         [] { return Forms::get<frmProductSearch>().txtProdID->text(); }, 0},
        {"labour-code list", codes, "DELETE FROM tblLaborTypes WHERE LaborTypeID = 3", "3", codeGone,
         [] { return ShowLaborList().lstItems; }, dblClick, [] { return Forms::isLoaded<frmLaborCode>(); },
         [] { return Forms::get<frmLaborList>().txtLaborCode->text(); }, 1},
        {"labour-code search", codes, "DELETE FROM tblLaborTypes WHERE LaborTypeID = 3", "3", codeGone,
         labourSearch, dblClick, [] { return Forms::isLoaded<frmLaborCode>(); },
         [] { return Forms::get<frmLaborSearch>().txtLaborCode->text(); }, 1},
        {"supplier list",
         "INSERT INTO tblVendors (VendorID, CompanyName) VALUES (4, 'Acme')",
         "DELETE FROM tblVendors",
         "4",
         "This supplier no longer exists in the database.",
         [] { return ShowVendorList().lstVendors; },
         dblClick,
         [] { return Forms::isLoaded<frmVendorDetail>(); },
         {},
         0},
    };
    OtherWorkstation other(databasePath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The record is added over the program's own connection and later removed over the other
        // one, as a second workstation would do.
        gConnection.execute(c.insert);
        ListView* list = c.open();
        select(list, c.key);
        // selectRow alone is not relied on to fill the pane; the clicked signal stands in for the
        // user's click on the row.
        emit list->clicked(list->rows().index(list->selectedRow(), 1));
        // The supplier list has no pane and leaves this function empty. Calling an empty
        // std::function throws, so it is tested here and again before the checks below.
        const QString shownBefore = c.pane ? c.pane() : QString();
        other.connection.execute(c.remove);
        dialogs_.expectMsgBox(c.gone);
        c.openSelected(list);
        settle();
        EXPECT_EQ(dialogs_.pending(), 0);
        EXPECT_FALSE(c.windowLoaded());
        EXPECT_LT(list->rows().findKey(c.key), 0) << "the list is read again";
        if (c.pane) {
            const int row = list->selectedRow();
            EXPECT_FALSE(shownBefore.isEmpty());
            // Both outcomes are accepted: with a row selected the box must match that row's
            // column, and with none it must be empty. The deleted record fits neither.
            EXPECT_EQ(c.pane(), row < 0 ? QString() : list->text(row, c.column));
        }
        Forms::unloadAll();
        // Several cases insert the same keys, such as customer 12 in three of them, so the tables
        // are emptied before the next insert. Clearing all four spares each case a cleanup of its
        // own.
        gConnection.execute("DELETE FROM tblCustomers");
        gConnection.execute("DELETE FROM tblProducts");
        gConnection.execute("DELETE FROM tblLaborTypes");
        gConnection.execute("DELETE FROM tblVendors");
    }
}

// One amount that money cannot hold, stored by another tool in a money column of a listed record:
// every record is listed, that cell blank, and the amount is said once, naming its record.
TEST_F(ListedRecords, AnAmountBeyondMoneyIsSaidAndTheRestListed) {
    const struct {
        const char* name;
        const char* insert;  // three records, the middle one's amount beyond money
        std::function<ListView*()> open;
        int moneyColumn;
        // What the error window is to receive: the window's name, the error number as text, and
        // the message that begins with the record's key.
        QStringList said;
    } cases[] = {
        {"invoice search",
         "INSERT INTO tblInvoices (WorkorderID, WOTotal) VALUES ('1', 100000), ('2', 1e300), ('3', 100000)",
         [] {
             frmInvoiceSearch& w = Forms::get<frmInvoiceSearch>();
             Forms::show(w);
             QTest::keyClicks(w.txtInvNumber, "1");  // typed and emptied: every work order
             QTest::keyClick(w.txtInvNumber, Qt::Key_Backspace);
             w.cmdCustSearch->click();
             return w.lvInvoices;
         },
         5,
         {"frmInvoiceSearch", "6", "Invoice 2: Overflow"}},
        {"product list",
         "INSERT INTO tblProducts (PartID, UnitPrice) VALUES ('P1', 100000), ('P2', 9.3e18), ('P3', 100000)",
         [] { return ShowProductList().lstItems; },
         3,
         {"frmInvList", "6", "Product P2: Overflow"}},
        {"labour list",
         "INSERT INTO tblLaborTypes (LaborTypeID, LaborCode, LaborRateA) VALUES (1, 'L1', 100000), (2, 'L2', "
         "'12,345.00'), (3, 'L3', 100000)",
         [] { return ShowLaborList().lstItems; },
         4,
         {"frmLaborList", "6", "Labor code L2: Overflow"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gConnection.execute(c.insert);
        // Wrapped in a QString to compare the text; two const char pointers would be compared by
        // address. This case also needs a tblInvCustomers row for each work order.
        if (QString(c.name) == "invoice search")
            gConnection.execute(
                "INSERT INTO tblInvCustomers (WorkorderID, LastBill) VALUES ('1', 'A'), ('2', 'B'), ('3', "
                "'C')");
        QStringList* seen = expectError();
        ListView* list = c.open();
        // Rows may still be arriving when open returns. Events are processed, the fill is run to
        // its end, and events are processed again for whatever that last step queued.
        QApplication::processEvents();
        list->rows().finishFill();
        QApplication::processEvents();
        EXPECT_EQ(*seen, c.said);
        // An ASSERT, because the checks below read rows 0 to 2 and make no sense with fewer.
        ASSERT_EQ(list->count(), 3);
        // Amounts are stored in ten-thousandths, so 100000 is shown as $10.00. In the product case
        // 9.3e18 passes the largest signed 64-bit integer, about 9.22e18, and its cell stays
        // blank.
        EXPECT_EQ(list->text(0, c.moneyColumn), "$10.00");
        EXPECT_EQ(list->text(1, c.moneyColumn), "");
        EXPECT_EQ(list->text(2, c.moneyColumn), "$10.00");
        EXPECT_EQ(dialogs_.pending(), 0);
    }
}

/*
 * Drives the main window through its buttons and then looks at the windows registered in Forms,
 * the globals for the formats and the last message answer, and the database rows. showAtStart
 * reads the company row, sets the formats and opens the home page. The exit button asks first and
 * then closes the record windows, and one that is kept open stops the exit. Message boxes are
 * scripted before the click that raises them, as they are answered during it.
 */
#include "shell/frmMain.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QToolButton>

#include "common/session.h"
#include "customers/frmCustomer.h"
#include "inventory/frmInvItem.h"
#include "labour/frmLaborCode.h"
#include "lists/modRecordSave.h"
#include "platform/ui/forms.h"
#include "platform/ui/listview.h"
#include "shell/frmCompany.h"
#include "shell/frmErr.h"
#include "shell/frmOpen.h"
#include "suppliers/frmVendorDetail.h"
#include "support/fixture.h"
#include "workorders/frmInvoice.h"

using MainWindow = ProgramFolderTest;

TEST_F(MainWindow, CategoryButtonsShowOnePanelAtATime) {
    frmMain& w = Forms::get<frmMain>();
    const QList<QGroupBox*> panels = {w.fmPref,      w.fmCustomers,  w.fmInvoices, w.fmInventory,
                                      w.fmSuppliers, w.fmLaborCodes, w.fmReports};
    // isVisibleTo asks whether a panel would show if Picture1 did, so the check works whether or
    // not the main window is on screen.
    const auto shown = [&] {
        QStringList out;
        for (QGroupBox* p : panels)
            if (p->isVisibleTo(w.Picture1)) out << p->title();
        return out;
    };
    EXPECT_EQ(shown(), QStringList{"My Company"});
    struct Case {
        QPushButton* button;
        const char* panel;
    } cases[] = {
        {w.cmdInventory, "Inventory"},    {w.cmdCustomers, "Customers"},
        {w.cmdInvoices, "Invoices "},     {w.cmdSuppliers, "Suppliers"},
        {w.cmdLaborCodes, "Labor Codes"}, {w.cmdReports, "Labor Codes"},  // opens a window; the panel stays
        {w.cmdMyCompany, "My Company"}};
    // The clicks build on one another: the Reports row expects "Labor Codes" only because the row
    // before it opened that panel, so the order of the rows matters.
    for (const Case& c : cases) {
        c.button->click();
        EXPECT_EQ(shown(), QStringList{c.panel}) << c.button->text().toStdString();
    }
    EXPECT_FALSE(w.cmdEmpList->isVisibleTo(w.fmPref));
    EXPECT_FALSE(w.cmdEmpAdd->isVisibleTo(w.fmPref));
    EXPECT_TRUE(w.cmdHelp->isVisibleTo(w.fmPref));
}

TEST_F(MainWindow, LoadTakesTheFormatsAndOpensTheHomePage) {
    // From "Norway NOK1,234,567.89" only NOK survives, as the prefix in both sections of the
    // format, the second being for negative amounts in parentheses; "Europe dd/mm/yyyy" keeps only
    // its date pattern.
    gConnection.execute(
        "UPDATE tblMCI SET CurrencyFormat = 'Norway NOK1,234,567.89', DefInvoice = 'Europe dd/mm/yyyy'");
    frmMain::showAtStart();
    EXPECT_EQ(gMoneyFormat, "NOK#,##0.00;(NOK#,##0.00)");
    EXPECT_EQ(gDateFormat, "dd/mm/yyyy");
    ASSERT_TRUE(Forms::isLoaded<frmOpen>());
    EXPECT_TRUE(Forms::find<frmOpen>()->isVisible());

    // The windows are unloaded so that the second start loads afresh and reads the changed row. A
    // NULL currency falls back to the dollar format, and the date pattern comes out in lower case.
    Forms::unloadAll();
    gConnection.execute("UPDATE tblMCI SET CurrencyFormat = NULL, DefInvoice = 'USA MM/DD/YYYY'");
    frmMain::showAtStart();
    EXPECT_EQ(gMoneyFormat, "$#,##0.00;($#,##0.00)");
    EXPECT_EQ(gDateFormat, "mm/dd/yyyy");
}

TEST_F(MainWindow, LoadWithoutACompanyRowLeavesTheWindowEmpty) {
    // With no row to read, loading fails with 3021, reported under "frmMain"; the main window
    // still appears, but the home page is not opened.
    gConnection.execute("DELETE FROM tblMCI");
    dialogs_.expectModal("frmErr", [](QDialog& d) {
        auto& e = static_cast<frmErr&>(d);
        EXPECT_EQ(e.txtError0->text(), "frmMain");
        EXPECT_EQ(e.txtError1->text(), "3021");
        e.cmdContinue->click();
        return 1;
    });
    frmMain::showAtStart();
    EXPECT_TRUE(frmMain::isShown());
    EXPECT_FALSE(Forms::isLoaded<frmOpen>());
}

TEST_F(MainWindow, ClosingAsksFirstAndNoShowsTheHomePageAgain) {
    frmMain::showAtStart();
    // A QPointer turns null when its object is destroyed, so the comparison below also fails if
    // the page was closed and rebuilt.
    QPointer<frmOpen> before = Forms::find<frmOpen>();
    ASSERT_TRUE(before);
    dialogs_.expectMsgBox("Are you sure you want to close Billara?", mb::No, "", mb::YesNo | mb::Question);
    Forms::find<frmMain>()->cmdExit->click();
    EXPECT_EQ(gMsgAnswer, mb::No);
    EXPECT_TRUE(frmMain::isShown());
    EXPECT_EQ(Forms::find<frmOpen>(), before.data());  // the child windows stay as they were
    EXPECT_TRUE(before->isVisible());

    dialogs_.expectMsgBox("Are you sure you want to close Billara?", mb::Yes, "", mb::YesNo | mb::Question);
    int cancel = 0;
    // Called directly rather than through the button, so ProgramEnded passes straight to
    // EXPECT_THROW.
    EXPECT_THROW(Forms::find<frmMain>()->MDIForm_Unload(cancel), ProgramEnded);
    EXPECT_EQ(gMsgAnswer, mb::Yes);
    EXPECT_EQ(desktop_.terminated, 1);
}

// Yes closes the record windows first: a work order that cannot be saved and is kept open by its
// user keeps the program running with the home page and the lists as they were.
TEST_F(MainWindow, ExitStopsAtAWindowKeptOpenBeforeTheHomePageAndTheListsClose) {
    frmMain::showAtStart();
    frmMain& w = *Forms::find<frmMain>();
    w.cmdCustList->click();
    w.cmdInvAdd->click();
    ASSERT_TRUE(Forms::isLoaded<frmInvoice>());
    w.cmdProdList->click();
    gConnection.execute("DELETE FROM tblInvoices");  // its save finds no row to write
    const QList<QWidget*> before = Forms::loaded();
    ASSERT_EQ(before.size(), 5);  // the main window, the home page, two lists and the work order

    // The boxes come in this order: the exit question, the failed save, and the offer to close
    // without saving, whose No keeps the work order open and stops the exit.
    dialogs_.expectMsgBox("Are you sure you want to close Billara?", mb::Yes)
        .expectMsgBox("This work order no longer exists in the database.")
        .expectMsgBox(kCloseWithoutSaving, mb::No);
    w.cmdExit->click();
    EXPECT_EQ(dialogs_.pending(), 0);
    EXPECT_TRUE(frmMain::isShown());
    EXPECT_EQ(desktop_.terminated, 0);
    const QList<QWidget*> after = Forms::loaded();
    EXPECT_EQ(QSet<QWidget*>(after.begin(), after.end()), QSet<QWidget*>(before.begin(), before.end()));
    for (QWidget* window : after) EXPECT_TRUE(window->isVisible()) << window->objectName().toStdString();
}

TEST_F(MainWindow, CompanySetupOpensTheOneCompanyWindow) {
    frmMain::showAtStart();
    frmMain& w = *Forms::find<frmMain>();
    w.cmdMyComp->click();
    frmCompany* company = Forms::find<frmCompany>();
    ASSERT_NE(company, nullptr);
    EXPECT_TRUE(company->isVisible());
    EXPECT_EQ(w.mdiArea->activeSubWindow()->widget(), company);
    // The unsaved text marks this instance: a rebuilt or reloaded window would not show it.
    company->txtCompany[0]->setText("typed, not saved");
    w.cmdMyComp->click();  // the same window, as the user left it
    EXPECT_EQ(Forms::find<frmCompany>(), company);
    EXPECT_EQ(company->txtCompany[0]->text(), "typed, not saved");
}

TEST_F(MainWindow, TheHomeButtonShowsTheHomePageAsTheWorkOrdersStand) {
    frmMain::showAtStart();
    frmMain& w = *Forms::find<frmMain>();
    frmOpen* page = Forms::find<frmOpen>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->lvInvoices->count(), 0);
    // The list joins the two tables, so a work order appears only when it has a row in both.
    gConnection.execute("INSERT INTO tblInvoices (WorkorderID, Status) VALUES ('1000', 'Open')");
    gConnection.execute("INSERT INTO tblInvCustomers (WorkorderID, LastBill) VALUES ('1000', 'Smith')");
    w.cmdCustList->click();  // another window in front
    // The page was filled before these rows existed, so the count of 1 below shows that the button
    // refills it as well as bringing it to the front.
    w.cmdHome->click();
    EXPECT_EQ(Forms::find<frmOpen>(), page);
    EXPECT_EQ(w.mdiArea->activeSubWindow()->widget(), page);
    ASSERT_EQ(page->lvInvoices->count(), 1);
    EXPECT_EQ(page->lvInvoices->key(0), "1000");

    // With the page gone, the button has to create it again.
    Forms::unload<frmOpen>();
    w.cmdHome->click();
    ASSERT_TRUE(Forms::isLoaded<frmOpen>());
    EXPECT_TRUE(Forms::find<frmOpen>()->isVisible());
    EXPECT_EQ(Forms::find<frmOpen>()->lvInvoices->count(), 1);
}

TEST_F(MainWindow, ExitAnsweredNoLeavesEveryWindowWithItsEditsUnsaved) {
    frmMain::showAtStart();
    frmMain& w = *Forms::find<frmMain>();
    w.cmdInvAdd->click();
    ASSERT_TRUE(Forms::isLoaded<frmInvoice>());
    Forms::find<frmInvoice>()->txtTracking->setText("Typed");
    w.cmdCustAdd->click();
    Forms::find<frmCustomer>()->txtLastName->setText("Typed");
    w.cmdProdAdd->click();
    Forms::find<frmInvItem>()->txtProdID->setText("Typed");
    w.cmdAddSup->click();
    Forms::find<frmVendorDetail>()->txtCompanyName->setText("Typed");
    w.cmdAddLabor->click();
    Forms::find<frmLaborCode>()->txtLaborCode->setText("Typed");
    const QList<QWidget*> before = Forms::loaded();

    // Only the exit question is scripted, so a prompt to save from one of the five edited windows
    // would fail the test.
    dialogs_.expectMsgBox("Are you sure you want to close Billara?", mb::No);
    w.cmdExit->click();
    const QList<QWidget*> after = Forms::loaded();
    EXPECT_EQ(QSet<QWidget*>(after.begin(), after.end()), QSet<QWidget*>(before.begin(), before.end()));
    EXPECT_EQ(Forms::find<frmInvoice>()->txtTracking->text(), "Typed");
    EXPECT_EQ(Forms::find<frmCustomer>()->txtLastName->text(), "Typed");
    EXPECT_EQ(Forms::find<frmInvItem>()->txtProdID->text(), "Typed");
    EXPECT_EQ(Forms::find<frmVendorDetail>()->txtCompanyName->text(), "Typed");
    EXPECT_EQ(Forms::find<frmLaborCode>()->txtLaborCode->text(), "Typed");
    for (const char* table : {"tblCustomers", "tblProducts", "tblVendors", "tblLaborTypes"})
        EXPECT_EQ(gConnection.scalar(QString("SELECT COUNT(*) FROM %1").arg(table)).toLongLong(), 0) << table;
    // A new work order has its row as soon as it is added, unlike the four records above, so the
    // check looks for a saved tracking text instead of an empty table.
    EXPECT_EQ(
        gConnection.scalar("SELECT COUNT(*) FROM tblInvoices WHERE ShipTracking IS NOT NULL").toLongLong(),
        0);
}

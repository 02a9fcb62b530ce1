#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "customers/customers_fixture.h"
#include "customers/frmCustList.h"
#include "customers/frmCustomer.h"
#include "inventory/frmInvItem.h"
#include "inventory/frmInvList.h"
#include "labour/frmLaborCode.h"
#include "labour/frmLaborList.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "receivables/frmInvoiceList.h"
#include "shell/frmMain.h"
#include "suppliers/frmVendorDetail.h"
#include "suppliers/frmVendorList.h"
#include "support/frame_close.h"
#include "workorder_lines/frmInvAddItem.h"
#include "workorders/frmInvoice.h"
#include "workorders/modWorkOrder.h"

// The user is given back the window they were in: after a message, and when a window opened from
// another closes.
class WindowReturn : public CustomerTest {
  protected:
    // P1, whose stock is counted and has run out.
    static void addProduct() {
        gConnection.execute(
            "INSERT INTO tblProducts (PartID, PartDescription, Stock, OnHand) VALUES ('P1', 'Product P1', "
            "-1, 0)");
    }
    // The main window, active as the user's desk has it.
    static frmMain& main() {
        frmMain::showAtStart();
        frmMain& m = *Forms::find<frmMain>();
        m.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m));
        return m;
    }
    // The deleted frames gone and the window system's activation delivered.
    static void settleActivation() {
        settle();
        QCoreApplication::processEvents();
    }
    static QWidget* activeWindow(frmMain& m) {
        QMdiSubWindow* sub = m.mdiArea->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }
    // The work order open in front of the invoice list, the focus in its first-name box.
    static frmInvoice& workOrderOverInvoiceList(frmMain& m) {
        m.cmdInvOpen->click();
        OpenWorkOrder("A");
        frmInvoice& w = *Forms::find<frmInvoice>();
        w.txtFirstBill->setFocus();
        return w;
    }
};

TEST_F(WindowReturn, ClosingARecordWindowGivesBackTheWindowItWasOpenedFrom) {
    addProduct();
    gConnection.execute("INSERT INTO tblVendors (CompanyName) VALUES ('Acme')");
    const qint32 customer = addCustomer({{"ContactLastName", "Able"}});
    addWorkOrder("A");
    setColumns("tblInvCustomers", "A", {{"CustomerID", customer}});
    const qint32 labourCode = 4242;
    struct Case {
        const char* what;
        // Opens the list window, gives its list the focus and returns the list.
        std::function<QWidget*()> openList;
        // Opens a record from the list and closes it again.
        std::function<void(QWidget&)> openAndClose;
    } const cases[] = {
        {"a product from the product list",
         [] {
             Forms::find<frmMain>()->cmdProdList->click();
             return Forms::find<frmInvList>()->lstItems;
         },
         [](QWidget& list) {
             static_cast<ListView&>(list).selectRow(0);
             Forms::find<frmInvList>()->cmdCustDetail->click();
             CloseFromFrame(*Forms::find<frmInvItem>());
         }},
        {"a supplier from the supplier list",
         [] {
             Forms::find<frmMain>()->cmdSupList->click();
             return Forms::find<frmVendorList>()->lstVendors;
         },
         [](QWidget& list) {
             static_cast<ListView&>(list).selectRow(0);
             Forms::find<frmVendorList>()->cmdCustDetail->click();
             Forms::find<frmVendorDetail>()->cmdCancel->click();
         }},
        {"a work order from a customer's invoices",
         [] {
             Forms::find<frmMain>()->cmdCustList->click();
             frmCustList& list = *Forms::find<frmCustList>();
             list.lstItems->selectRow(0);
             list.cmdCustDetail->click();
             frmCustomer& c = *Forms::find<frmCustomer>();
             c.SSActiveTabs1->setCurrentIndex(2);
             return c.lvInvoices;
         },
         [](QWidget& list) {
             doubleClickRow(static_cast<ListView&>(list), 0);
             Forms::find<frmInvoice>()->cmdClose->click();
         }},
        {"a labour code no longer there, from the labour-code list",
         [] {
             Forms::find<frmMain>()->cmdLaborList->click();
             return Forms::find<frmLaborList>()->lstItems;
         },
         [this, labourCode](QWidget&) {
             dialogs_.expectMsgBox("The labor code you have selected is not within the system.");
             Forms::get<frmLaborCode>().LoanLabor(labourCode);
         }},
    };
    frmMain& m = main();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* list = c.openList();
        ASSERT_TRUE(list);
        list->setFocus();
        QWidget* listWindow = activeWindow(m);
        c.openAndClose(*list);
        settleActivation();
        EXPECT_EQ(activeWindow(m), listWindow);
        EXPECT_EQ(QApplication::focusWidget(), list);
        EXPECT_EQ(dialogs_.pending(), 0);
    }
}

TEST_F(WindowReturn, TheStockMessageOfTheAddItemSaveLeavesTheWorkOrderInFront) {
    addWorkOrder("A");
    addProduct();
    frmMain& m = main();
    frmInvoice& w = workOrderOverInvoiceList(m);
    w.cmdAddPart->click();
    frmInvAddItem& d = *Forms::find<frmInvAddItem>();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.txtPartID->setText("P1");
    d.txtPartDescription->setPlainText("Product P1");
    d.txtQuan->setText("1");
    dialogs_.expectMsgBox("After adding part number P1 your current stock level will be -1.");
    d.cmdSaveClose->click();
    settleActivation();
    EXPECT_EQ(dialogs_.pending(), 0);
    EXPECT_EQ(activeWindow(m), &w);
    EXPECT_EQ(QApplication::focusWidget(), w.txtFirstBill);
}

// A message asked while no window is active (a dialog closing) belongs to the main window; once
// answered, the window the user worked in is in front again with its focus, whatever the main
// window's area made active meanwhile.
TEST_F(WindowReturn, AMessageAskedWhileADialogClosesBelongsToTheWindowTheUserWorksIn) {
    addWorkOrder("A");
    frmMain& m = main();
    frmInvoice& w = workOrderOverInvoiceList(m);
    QMdiSubWindow* listFrame = qobject_cast<QMdiSubWindow*>(Forms::find<frmInvoiceList>()->parentWidget());
    ASSERT_TRUE(listFrame);

    QDialog closing;
    closing.show();
    closing.activateWindow();
    QApplication::setActiveWindow(nullptr);
    closing.hide();
    ASSERT_EQ(QApplication::activeWindow(), nullptr);

    QPointer<QWidget> owner;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        owner = box->parentWidget();
        m.mdiArea->setActiveSubWindow(listFrame);
        box->accept();
    });
    QtDialogs().msgBox("After adding part number P1 your current stock level will be -1.", mb::OKOnly, {});
    EXPECT_EQ(owner, &m);
    EXPECT_EQ(activeWindow(m), &w);
    EXPECT_EQ(QApplication::focusWidget(), w.txtFirstBill);
}

#include <gtest/gtest.h>

#include <QPushButton>
#include <QToolButton>
#include <functional>

#include "platform/ui/forms.h"
#include "platform/ui/listview.h"
#include "receivables/frmInvoiceList.h"
#include "shell/frmMain.h"
#include "shell/frmOpen.h"
#include "workorder_fixture.h"
#include "workorders/frmInvoice.h"
#include "workorders/modWorkOrder.h"

using HomePageWorkOrders = WorkOrderTest;

TEST_F(HomePageWorkOrders, AddNewInvoiceButtonsCreateAndTheListOpens) {
    addWorkOrder("1001");
    frmOpen& home = Forms::get<frmOpen>();
    home.cmdInvAdd->click();  // 1001 is taken: the home page passes over it
    EXPECT_EQ(Forms::get<frmInvoice>().txtWOID->text(), "1002");
    EXPECT_EQ(gConnection.scalar("SELECT invoicenumber FROM tblMCI").toInt(), 1003);

    home.LoadInvoices();
    home.lvInvoices->selectRow(0);
    ASSERT_EQ(home.lvInvoices->selectedKey(), "1001");
    home.lvInvoices_DblClick();
    EXPECT_EQ(Forms::get<frmInvoice>().txtWOID->text(), "1001");

    Forms::get<frmMain>().cmdInvAdd->click();
    EXPECT_EQ(Forms::get<frmInvoice>().txtWOID->text(), "1003");
}

// The home page and the invoice list show a work order created and saved in the work-order
// window without a click: each refills once, from the event loop, on the work order's notice.
TEST_F(HomePageWorkOrders, ListsShowAWorkOrderCreatedAndSavedInTheWindow) {
    struct Case {
        const char* list;
        std::function<ListView*()> open;
    };
    const Case cases[] = {
        {"home page", [] { return Forms::get<frmOpen>().lvInvoices; }},
        {"invoice list", [] { return Forms::get<frmInvoiceList>().lvInvoices; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        gConnection.execute("DELETE FROM tblInvoices");
        gConnection.execute("DELETE FROM tblInvCustomers");
        ListView* list = c.open();
        ASSERT_EQ(list->count(), 0);

        Forms::get<frmMain>().cmdInvAdd->click();
        frmInvoice& w = Forms::get<frmInvoice>();
        const QString id = w.txtWOID->text();
        QCoreApplication::processEvents();
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->key(0), id);

        w.txtCompBill->setText("Roe Ranch");
        w.cmdClose->click();
        settle();
        EXPECT_EQ(list->text(0, 2), "");  // not before the event loop runs
        QCoreApplication::processEvents();
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->text(0, 2), "Roe Ranch");

        // Only looked at: the close stores nothing, and the list is not read again (a list of
        // many rows would keep the user waiting for nothing).
        gConnection.execute("UPDATE tblInvCustomers SET CompBill = 'Elsewhere'");
        OpenWorkOrder(id);
        QCoreApplication::processEvents();
        Forms::get<frmInvoice>().cmdClose->click();
        settle();
        QCoreApplication::processEvents();
        EXPECT_EQ(list->text(0, 2), "Roe Ranch");
        Forms::unloadAll();
    }
}

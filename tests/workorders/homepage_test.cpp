#include <gtest/gtest.h>

#include <QPushButton>
#include <QToolButton>

#include "platform/ui/forms.h"
#include "platform/ui/listview.h"
#include "shell/frmMain.h"
#include "shell/frmOpen.h"
#include "workorder_fixture.h"
#include "workorders/frmInvoice.h"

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

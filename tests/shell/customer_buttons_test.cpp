/*
 * Clicks the customer buttons of frmMain and then the one of frmOpen, and asks the Forms registry
 * after each click whether the matching window was loaded.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include "customers/frmCustList.h"
#include "customers/frmCustSearch.h"
#include "customers/frmCustomer.h"
#include "platform/ui/forms.h"
#include "shell/frmMain.h"
#include "shell/frmOpen.h"
#include "support/fixture.h"

using CustomerButtons = ProgramFolderTest;

TEST_F(CustomerButtons, MainWindowAndHomePageOpenTheCustomerWindows) {
    frmMain& w = Forms::get<frmMain>();
    w.cmdCustList->click();
    EXPECT_TRUE(Forms::isLoaded<frmCustList>());
    w.cmdCustSearch->click();
    EXPECT_TRUE(Forms::isLoaded<frmCustSearch>());
    w.cmdCustAdd->click();
    ASSERT_TRUE(Forms::isLoaded<frmCustomer>());
    EXPECT_TRUE(Forms::find<frmCustomer>()->isVisibleTo(&w));

    // Unloaded first, so that the form found below can only have come from the button of frmOpen.
    Forms::unload<frmCustomer>();
    Forms::get<frmOpen>().cmdCustAdd->click();
    EXPECT_TRUE(Forms::isLoaded<frmCustomer>());
}

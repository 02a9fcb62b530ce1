/*
 * Clicks three supplier buttons of the main window in turn and checks that the window belonging to
 * each becomes the active one in the MDI area.
 */
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "platform/ui/forms.h"
#include "shell/frmMain.h"
#include "suppliers/frmVendorDetail.h"
#include "suppliers/frmVendorList.h"
#include "suppliers/frmVendorSearch.h"
#include "suppliers_fixture.h"

using SupplierButtons = SuppliersTest;

TEST_F(SupplierButtons, TheMainWindowShowsEachSupplierWindow) {
    frmMain::showAtStart();
    frmMain& main = Forms::get<frmMain>();
    struct Case {
        QPushButton* button;
        std::function<QWidget*()> window;
    } cases[] = {
        {main.cmdSupList, [] { return Forms::find<frmVendorList>(); }},
        {main.cmdAddSup, [] { return Forms::find<frmVendorDetail>(); }},
        {main.cmdSupSearch, [] { return Forms::find<frmVendorSearch>(); }},
    };
    for (const Case& c : cases) {
        c.button->click();
        // The lookup runs after the click because the click is what loads the window; find gives a
        // null pointer for one that is not loaded, which the next line catches.
        QWidget* w = c.window();
        ASSERT_NE(w, nullptr) << c.button->text().toStdString();
        EXPECT_EQ(main.mdiArea->activeSubWindow()->widget(), w);
    }
}

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>

#include "labour/frmLaborCode.h"
#include "labour/frmLaborList.h"
#include "labour/frmLaborSearch.h"
#include "labour_fixture.h"
#include "platform/ui/forms.h"
#include "shell/frmMain.h"
#include "shell/frmOpen.h"

using LabourButtons = LabourTest;

TEST_F(LabourButtons, TheMainWindowAndHomePageShowEachLabourWindow) {
    frmMain::showAtStart();
    frmMain& main = Forms::get<frmMain>();
    struct Case {
        QPushButton* button;
        std::function<QWidget*()> window;
    } cases[] = {
        {main.cmdLaborList, [] { return Forms::find<frmLaborList>(); }},
        {main.cmdLaborSearch, [] { return Forms::find<frmLaborSearch>(); }},
        {main.cmdAddLabor, [] { return Forms::find<frmLaborCode>(); }},
    };
    for (const Case& c : cases) {
        c.button->click();
        QWidget* w = c.window();
        ASSERT_NE(w, nullptr) << c.button->text().toStdString();
        EXPECT_EQ(main.mdiArea->activeSubWindow()->widget(), w);
    }

    // The home page's button brings the open record window forward with what it holds.
    Forms::get<frmLaborCode>().txtLaborCode->setText("OIL");
    Forms::get<frmOpen>().SSCommand1->click();
    EXPECT_EQ(Forms::get<frmLaborCode>().txtLaborCode->text(), "OIL");
}

// Leaving the program closes the record window as its Close button does: a code is stored, and
// a save that fails keeps the window, and the program, open.
TEST_F(LabourButtons, ClosingTheProgramStoresTheOpenCodeOrStays) {
    frmMain::showAtStart();
    frmMain& main = Forms::get<frmMain>();
    main.cmdAddLabor->click();
    frmLaborCode& w = Forms::get<frmLaborCode>();
    w.txtLaborCode->setText("OIL");
    w.txtHrs->setText("abc");
    dialogs_.expectMsgBox("13 Type mismatch: Default HRS");
    main.close();
    EXPECT_EQ(desktop_.terminated, 0);
    ASSERT_TRUE(Forms::isLoaded<frmLaborCode>());
    EXPECT_EQ(count("tblLaborTypes"), 0);

    w.txtHrs->setText("2");
    dialogs_.expectMsgBox("Are you sure you want to close Billara?", mb::No);
    main.close();
    EXPECT_EQ(count("tblLaborTypes"), 1);
    EXPECT_EQ(code(onlyCode(), "Hours").toDouble(), 2.0);
}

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
#include "lists/modRecordSave.h"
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

// Leaving the program asks first; a No leaves the record window with its edits, nothing stored.
// A Yes closes it as its Close button does: a save that fails says why and offers to leave without
// it, and keeping the edits keeps the program open.
TEST_F(LabourButtons, ClosingTheProgramAsksThenStoresTheOpenCodeOrStays) {
    frmMain::showAtStart();
    frmMain& main = Forms::get<frmMain>();
    main.cmdAddLabor->click();
    frmLaborCode& w = Forms::get<frmLaborCode>();
    w.txtLaborCode->setText("OIL");
    w.txtHrs->setText("abc");
    dialogs_.expectMsgBox("Are you sure you want to close Billara?", mb::No);
    main.close();
    ASSERT_TRUE(Forms::isLoaded<frmLaborCode>());
    EXPECT_EQ(count("tblLaborTypes"), 0);

    dialogs_.expectMsgBox("Are you sure you want to close Billara?", mb::Yes)
        .expectMsgBox("13 Type mismatch: Default HRS")
        .expectMsgBox(kCloseWithoutSaving, mb::No);
    main.close();
    EXPECT_EQ(desktop_.terminated, 0);
    ASSERT_TRUE(Forms::isLoaded<frmLaborCode>());
    EXPECT_EQ(w.txtHrs->text(), "abc");
    EXPECT_EQ(count("tblLaborTypes"), 0);

    w.txtHrs->setText("2");
    dialogs_.expectMsgBox("Are you sure you want to close Billara?", mb::Yes);
    int cancel = 0;
    EXPECT_THROW(main.MDIForm_Unload(cancel), ProgramEnded);
    EXPECT_EQ(count("tblLaborTypes"), 1);
    EXPECT_EQ(code(onlyCode(), "Hours").toDouble(), 2.0);
}

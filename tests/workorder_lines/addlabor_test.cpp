/*
 * Drives the labour dialog as a user would, picking codes, typing in boxes and clicking the save
 * buttons, then reads the stored tblInvLabor lines back. The form comes from Forms::get, and
 * GetInvoice tells it which work order to save into. A pick copies the code's values into the
 * boxes, and a save stores what the boxes hold at that moment. A save that fails must add no line
 * and keep the dialog open with its text. One test opens the dialog from the work-order window to
 * check what that window refreshes.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "lines_fixture.h"
#include "platform/ui/currencybox.h"
#include "workorder_lines/frmInvAddLabor.h"
#include "workorders/frmInvoice.h"

class AddLabor : public LinesTest {
  protected:
    void SetUp() override {
        LinesTest::SetUp();
        addWorkOrder("A");
        addWorkOrder("B");
        brakes_ = addLabourCode("BRK", {{"Title", "Brakes"},
                                        {"Desciption", "Replace pads"},
                                        {"Hours", 1.5},
                                        {"Taxable", -1},
                                        {"LaborRateA", money("40")},
                                        {"LaborRateB", money("35")}});
        // OIL has no description, taxable flag or rate B, so picking it after BRK shows which
        // boxes keep their earlier contents.
        oil_ = addLabourCode("OIL", {{"Title", "Oil change"}, {"Hours", 0.5}, {"LaborRateA", money("30")}});
    }
    // Forms::get returns the dialog already loaded, if there is one, so after a failed save the
    // boxes may still hold the previous case's text.
    static frmInvAddLabor& dialog(const QString& woid = "A") {
        frmInvAddLabor& d = Forms::get<frmInvAddLabor>();
        d.GetInvoice(woid);
        return d;
    }
    // Rows are keyed by LaborTypeID, not by LaborCode, and the handler is called directly in place
    // of a real double-click.
    void pick(frmInvAddLabor& d, qlonglong id) {
        select(d.lvItems, QString::number(id));
        d.lvItems_DblClick();
    }
    qlonglong brakes_ = 0, oil_ = 0;
};

TEST_F(AddLabor, APickedCodeIsCopiedAndNamedByTheLine) {
    frmInvAddLabor& d = dialog();
    EXPECT_EQ(d.windowTitle(), "Add Labor to Invoice - Work Order A");
    EXPECT_EQ(d.txtBilledHrs->text(), "0");
    EXPECT_EQ(d.txtLaborRate->text(), "$0.00");
    EXPECT_FALSE(d.chkLaborTaxable->isChecked());
    EXPECT_EQ(column(d.lvItems, 0), (QStringList{"BRK", "OIL"}));
    EXPECT_EQ(column(d.lvItems, 2), (QStringList{"1.5", "0.5"}));
    EXPECT_EQ(column(d.lvItems, 3), (QStringList{"$40.00", "$30.00"}));

    pick(d, brakes_);
    EXPECT_EQ(d.txtLaborCode->text(), "BRK");
    EXPECT_EQ(d.txtLaborTitle->text(), "Brakes");
    EXPECT_EQ(d.txtLaborDescription->toPlainText(), "Replace pads");
    EXPECT_EQ(d.txtBilledHrs->text(), "1.5");
    EXPECT_EQ(d.txtLaborRate->value(), money("40"));
    EXPECT_TRUE(d.chkLaborTaxable->isChecked());
    // BRK has no rates C and D, and their boxes stay empty rather than show $0.00, which keeps a
    // missing rate apart from a rate of nothing.
    EXPECT_EQ(QStringList({d.txtA->text(), d.txtB->text(), d.txtC->text(), d.txtD->text()}),
              (QStringList{"$40.00", "$35.00", "", ""}));
    d.cboPricing->setCurrentText("B - Pricing Level B");
    EXPECT_EQ(d.txtLaborRate->value(), money("35"));
    d.cboPricing->setCurrentText("C - Pricing Level C");  // no rate C: the rate stays
    EXPECT_EQ(d.txtLaborRate->value(), money("35"));
    d.cmdSaveCont->click();
    // The line carries its own copy under its own column names: Hours becomes EstTime and
    // Desciption becomes Description. Its rate is 35, from the level chosen after the pick, not
    // the 40 that the pick filled in.
    EXPECT_EQ(lastLine("tblInvLabor", "A", "LaborTypeID").toLongLong(), brakes_);
    EXPECT_EQ(lastLine("tblInvLabor", "A", "Title").toString(), "Brakes");
    EXPECT_EQ(lastLine("tblInvLabor", "A", "Description").toString(), "Replace pads");
    EXPECT_DOUBLE_EQ(lastLine("tblInvLabor", "A", "EstTime").toDouble(), 1.5);
    EXPECT_EQ(lastLine("tblInvLabor", "A", "LaborRate").value<Currency>(), money("35"));
    EXPECT_EQ(lastLine("tblInvLabor", "A", "LaborTaxable").toLongLong(), -1);

    // A code without a description keeps the earlier one in the box, and the line stores it.
    pick(d, oil_);
    EXPECT_EQ(d.txtLaborDescription->toPlainText(), "Replace pads");
    EXPECT_EQ(d.txtLaborRate->value(), money("30"));  // rate A, whatever level the box shows
    d.cmdSaveClose->click();
    settle();
    EXPECT_EQ(lastLine("tblInvLabor", "A", "LaborTypeID").toLongLong(), oil_);
    EXPECT_EQ(lastLine("tblInvLabor", "A", "Description").toString(), "Replace pads");
    EXPECT_FALSE(Forms::isLoaded<frmInvAddLabor>());
}

// Which labour code a saved line names, and what a hand-typed line stores.
TEST_F(AddLabor, ANegativeRateLevelCanBeChosen) {
    const qlonglong discount =
        addLabourCode("DSC", {{"LaborRateA", money("40")}, {"LaborRateB", money("-12")}});
    frmInvAddLabor& d = dialog();
    pick(d, discount);
    // Negative money is shown in parentheses, without a minus sign; choosing level B must still
    // give -12.
    EXPECT_EQ(d.txtB->text(), "($12.00)");
    d.cboPricing->setCurrentText("B - Pricing Level B");
    EXPECT_EQ(d.txtLaborRate->value(), money("-12"));
}

TEST_F(AddLabor, TheLineNamesTheCodeOnlyWhileTheCodeBoxShowsIt) {
    // What counts is the text in the code box at the save, not whether it was ever edited: going
    // from BRK to BRK2 and back names brakes_ again, while ending on BRK2 stores a null
    // LaborTypeID.
    struct Case {
        bool pickFirst;
        const char* typedBefore;  // typed first, then replaced by `code`
        const char* code;         // typed after the pick, or nullptr
        const char* description;
        bool named;
        const char* stored;
    } cases[] = {
        {true, nullptr, nullptr, "Pads", true, "Pads"},
        {true, nullptr, "BRK2", "Pads", false, "Pads"},
        {true, "BRK2", "BRK", "Pads", true, "Pads"},  // typed back: the picked code again
        {false, nullptr, "HAND", "", false, "-"},     // typed by hand, no description: "-"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code ? c.code : "picked");
        frmInvAddLabor& d = dialog();
        if (c.pickFirst) pick(d, brakes_);
        if (c.typedBefore) d.txtLaborCode->setText(c.typedBefore);
        if (c.code) {
            d.txtLaborCode->setText(c.code);
            // A title is required, and the hand-typed case has no pick to fill it in; without this
            // its save would be refused.
            d.txtLaborTitle->setText("Title");
        }
        d.txtLaborDescription->setPlainText(c.description);
        d.txtBilledHrs->setText("2");
        d.cmdSaveClose->click();
        settle();
        const QVariant id = lastLine("tblInvLabor", "A", "LaborTypeID");
        EXPECT_EQ(id.isNull(), !c.named);
        if (c.named) {
            EXPECT_EQ(id.toLongLong(), brakes_);
        }
        EXPECT_EQ(lastLine("tblInvLabor", "A", "Description").toString(), c.stored);
    }
}

TEST_F(AddLabor, ASaveThatCannotBeStoredAddsNothingAndKeepsTheDialog) {
    // The code is checked before the title, so two empty boxes give the code message alone. Hours
    // that are not a number, an empty box included, raise error 13 instead of counting as 0.
    struct Case {
        const char* code;
        const char* title;
        const char* hours;
        bool close;
        const char* message;  // validation text, or nullptr for a reported failure
        const char* place;
    } cases[] = {
        {"", "", "1", true, "Please enter a labor code.", nullptr},
        {"X", "", "1", true, "Please enter the labor title.", nullptr},
        {"X", "T", "abc", true, nullptr, "frmInvAddLabor Save Close"},
        {"X", "T", "", false, nullptr, "frmInvAddLabor Save More"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        frmInvAddLabor& d = dialog();
        d.txtLaborCode->setText(c.code);
        d.txtLaborTitle->setText(c.title);
        d.txtBilledHrs->setText(c.hours);
        QStringList* seen = nullptr;
        if (c.message)
            dialogs_.expectMsgBox(c.message, mb::OK, "", mb::OKOnly | mb::Information);
        else
            seen = expectError();
        if (c.close)
            d.cmdSaveClose->click();
        else
            d.cmdSaveCont->click();
        settle();
        // This is an ASSERT because d refers to the dialog and is read next; the reference would
        // dangle if the save had closed it.
        ASSERT_TRUE(Forms::isLoaded<frmInvAddLabor>());
        EXPECT_EQ(d.txtBilledHrs->text(), c.hours);
        if (seen) {
            EXPECT_EQ(seen->value(0), c.place);
            EXPECT_EQ(seen->value(1), "13");
        }
    }
    EXPECT_EQ(lineCount("tblInvLabor", "A"), 0);
}

TEST_F(AddLabor, FindsCodesAndListsThemAllAgain) {
    addLabourCode("ODD", {{"Title", "Driver's seat"}});
    addLabourCode("NOT", {{"Title", QVariant()}});
    frmInvAddLabor& d = dialog();
    // The apostrophe must reach the search as plain text, and the case of the letters does not
    // matter.
    d.txtDescSearch->setText("driver's");
    d.cmdFindDesc->click();
    EXPECT_EQ(column(d.lvItems, 0), (QStringList{"ODD"}));
    d.txtDescSearch->clear();
    d.cmdFindDesc->click();  // a code without a title is never found by title
    // NOT is missing because its title is null, and ODD comes before OIL although it was added
    // later.
    EXPECT_EQ(column(d.lvItems, 0), (QStringList{"BRK", "ODD", "OIL"}));
    d.txtPNum->setText("zzz");
    d.cmdFindNumber->click();
    EXPECT_EQ(d.lvItems->count(), 0);

    // With the list empty a double-click does nothing and a typed line still saves.
    d.lvItems_DblClick();
    d.txtLaborCode->setText("HAND");
    d.txtLaborTitle->setText("By hand");
    d.txtBilledHrs->setText("1");
    // The boxes keep their text after this save, so the second click adds another line with the
    // same contents.
    d.cmdSaveCont->click();
    d.cmdSaveCont->click();
    EXPECT_EQ(lineCount("tblInvLabor", "A"), 2);

    d.cmdClear->click();
    EXPECT_EQ(d.lvItems->count(), 4);
    EXPECT_EQ(d.txtPNum->text(), "zzz");
    gConnection.execute("DELETE FROM tblLaborTypes");
    d.cmdClear->click();  // no codes at all: the list stays as it was
    EXPECT_EQ(d.lvItems->count(), 4);
}

TEST_F(AddLabor, SavesIntoItsOwnWorkOrderAndRefreshesOnlyThatOne) {
    frmInvoice& w = Forms::get<frmInvoice>();
    w.LoadInvoice("A");
    w.cmdAddLabor->click();
    frmInvAddLabor& d = Forms::get<frmInvAddLabor>();
    EXPECT_EQ(d.workOrder(), "A");
    pick(d, brakes_);
    d.cmdSaveCont->click();
    EXPECT_EQ(w.lstLaborItems->count(), 1);
    EXPECT_EQ(w.txtWOLaborTotal->text(), "$60.00");

    // Handed another work order, it saves there; the window, showing A, is not refilled from it.
    d.GetInvoice("B");
    pick(d, oil_);
    d.cmdSaveCont->click();
    EXPECT_EQ(lineCount("tblInvLabor", "A"), 1);
    EXPECT_EQ(lineCount("tblInvLabor", "B"), 1);
    // 0.5 hours at $30.00 make 15 for B. The window still showing one line and $60.00 (1.5 hours
    // at $40.00) proves that a change to B leaves the display of A alone.
    EXPECT_EQ(storedMoney("B", "WOLaborTotal"), money("15"));
    EXPECT_EQ(w.lstLaborItems->count(), 1);
    EXPECT_EQ(w.txtWOLaborTotal->text(), "$60.00");
}

TEST_F(AddLabor, ARateThatCannotBeReadIsReportedAndStoresNothing) {
    frmInvAddLabor& d = dialog();
    pick(d, brakes_);
    // setText does not emit editingFinished, so the next line emits it by hand to stand for the
    // focus leaving the box. The error is expected after that, from the save.
    d.txtLaborRate->setText("40zz");
    emit d.txtLaborRate->editingFinished();
    QStringList* seen = expectError();
    d.cmdSaveClose->click();
    settle();
    EXPECT_EQ(seen->value(1), "13");
    ASSERT_TRUE(Forms::isLoaded<frmInvAddLabor>());
    // The typed text stays for the user to correct; falling back to $40.00 or $0.00 would let the
    // next save store a rate nobody typed.
    EXPECT_EQ(d.txtLaborRate->text(), "40zz");
    EXPECT_EQ(lineCount("tblInvLabor", "A"), 0);
}

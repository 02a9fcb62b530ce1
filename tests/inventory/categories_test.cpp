/*
 * Exercises the two category windows against tblPartGroup: the detail dialog, which adds or
 * overwrites a category, and the list, which edits the one picked. Value boxes show formatted text
 * once they are left, while the table keeps the text it was given. A save or close is followed by
 * settle before the tests check whether a window is gone. The dialog does not report back to an
 * open list, so a new category shows up only when the list is opened again.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "inventory/frmPGroupDetail.h"
#include "inventory/frmPGroupList.h"
#include "inventory_fixture.h"
#include "support/frame_close.h"

class Categories : public InventoryTest {
  protected:
    // Writes straight to the table, past the windows. The id and description are variants so that
    // a test can store Null in either.
    static void addGroup(const QVariant& id, const QVariant& description, Columns more = {}) {
        Recordset rs(gConnection, "SELECT * FROM tblPartGroup WHERE 1 = 0");
        rs.addNew();
        rs.setValue("GroupID", id);
        rs.setValue("Description", description);
        for (const auto& [column, value] : more) rs.setValue(column, value);
        rs.update();
    }
    static QVariant group(const QString& id, const char* column) {
        // A column name cannot be a bound parameter, so it is put into the text; the id is bound.
        return gConnection.scalar(QString("SELECT %1 FROM tblPartGroup WHERE GroupID = ?").arg(column), {id});
    }
    static frmPGroupList& list() {
        frmPGroupList& w = Forms::get<frmPGroupList>();
        Forms::show(w);
        return w;
    }
    static frmPGroupDetail& detail() {
        frmPGroupDetail& d = Forms::get<frmPGroupDetail>();
        Forms::show(d);
        return d;
    }
    // Types into a value box and leaves it for `next`, as the user does.
    static bool typeAndLeave(QWidget& window, QLineEdit* box, const QString& text, QWidget* next) {
        // Qt gives keyboard focus only to a widget in the active window, and the events have to be
        // processed before hasFocus can be relied on.
        QApplication::setActiveWindow(&window);
        box->setFocus();
        QApplication::processEvents();
        if (!box->hasFocus()) return false;
        box->setText(text);
        next->setFocus();
        return true;
    }
};

TEST_F(Categories, ValueBoxesShowTheirFormatWhenLeft) {
    frmPGroupDetail& d = detail();
    // A plain number in a percent box is a fraction, so 5 shows as 500.00% and 0.05 as 5.00%,
    // while text that already has a percent sign keeps its value. Empty boxes show zero, and text
    // that is no number stays as typed.
    const struct {
        QLineEdit* box;
        const char* typed;
        const char* shown;
    } cases[] = {
        {d.Percent[0], "5", "500.00%"},   {d.Percent[1], "0.05", "5.00%"}, {d.txtB, "", "0.00%"},
        {d.txtC, "25.00%", "25.00%"},     {d.Min[0], "12.5", "$12.50"},    {d.Max[4], "", "$0.00"},
        {d.Max[0], "1,234", "$1,234.00"}, {d.Min[1], "abc", "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString() + " " + c.typed);
        // The skip ends the whole test, not just this case.
        if (!typeAndLeave(d, c.box, c.typed, d.txtDesc)) GTEST_SKIP() << "no keyboard focus on this platform";
        EXPECT_EQ(c.box->text(), c.shown);
        // Leaving it once more changes nothing.
        c.box->setFocus();
        // Formatted text must be read back as what it means: 500.00% has to stay so and not be
        // multiplied by a hundred again.
        d.txtDesc->setFocus();
        EXPECT_EQ(c.box->text(), c.shown);
    }
}

TEST_F(Categories, DetailDialogAddsOverwritesAndKeepsAnUnnamedCategoryOpen) {
    frmPGroupDetail& d = detail();
    d.txtDesc->setText("Brake Parts");
    d.Percent[0]->setText("25.00%");
    dialogs_.expectMsgBox("You must first enter the group ID.", mb::OK, "", mb::OKOnly | mb::Information);
    d.cmdSave->click();
    settle();
    // Fatal on failure, because the lines below go on using d, which would refer to a closed
    // window.
    ASSERT_TRUE(Forms::isLoaded<frmPGroupDetail>());  // what was typed is still there
    EXPECT_EQ(d.txtDesc->text(), "Brake Parts");
    EXPECT_EQ(count("tblPartGroup"), 0);

    d.txtGrpID->setText("BP");
    d.cmdSave->click();
    settle();
    EXPECT_FALSE(Forms::isLoaded<frmPGroupDetail>());
    EXPECT_EQ(count("tblPartGroup"), 1);
    EXPECT_EQ(group("BP", "Description").toString(), "Brake Parts");
    EXPECT_EQ(group("BP", "Percent1").toString(), "25.00%");
    EXPECT_EQ(group("BP", "Min3").toString(), "");  // never entered: an empty text
    EXPECT_FALSE(group("BP", "Min3").isNull());

    // The same code again overwrites every field without a question.
    frmPGroupDetail& again = detail();
    again.txtGrpID->setText("BP");
    again.txtDesc->setText("Brakes");
    again.cmdSave->click();
    settle();
    EXPECT_EQ(count("tblPartGroup"), 1);
    EXPECT_EQ(group("BP", "Description").toString(), "Brakes");
    EXPECT_EQ(group("BP", "Percent1").toString(), "");

    // Cancel leaves without saving.
    frmPGroupDetail& cancelled = detail();
    cancelled.txtGrpID->setText("XX");
    cancelled.txtDesc->setText("Never");
    cancelled.cmdCancel->click();
    settle();
    EXPECT_FALSE(Forms::isLoaded<frmPGroupDetail>());
    EXPECT_EQ(count("tblPartGroup"), 1);
    EXPECT_EQ(dialogs_.pending(), 0);
}

// A close from the dialog's frame is its Cancel: nothing is stored or asked, whether the code
// typed is one in use (which a save would write over) or a new one.
TEST_F(Categories, DetailDialogClosedFromItsFrameStoresNothing) {
    addGroup("BP", "Brake Parts", {{"Percent1", "25.00%"}, {"BPrice", "10.00%"}});
    // With BP, a save would blank the stored percentages, which the value checks would show; with
    // NEW, it would add a second row, which the count would show.
    for (const char* code : {"BP", "NEW"}) {
        SCOPED_TRACE(code);
        frmPGroupDetail& d = detail();
        d.txtGrpID->setText(code);
        d.txtDesc->setText("only looked");
        CloseFromFrame(d);
        settle();
        EXPECT_FALSE(Forms::isLoaded<frmPGroupDetail>());
        EXPECT_EQ(count("tblPartGroup"), 1);
        EXPECT_EQ(group("BP", "Description").toString(), "Brake Parts");
        EXPECT_EQ(group("BP", "Percent1").toString(), "25.00%");
        EXPECT_EQ(group("BP", "BPrice").toString(), "10.00%");
        EXPECT_EQ(dialogs_.pending(), 0);
    }
}

TEST_F(Categories, DetailDialogLoadsAStoredCategoryWithItsCodeLocked) {
    addGroup("BP", "Brakes", {{"Min1", "5"}, {"Percent1", "0.25"}, {"BPrice", "10.00%"}});
    frmPGroupDetail& d = Forms::get<frmPGroupDetail>();
    // Stored text is formatted on loading: 5 becomes $5.00 and 0.25 becomes 25.00%, while 10.00%
    // stays as it is.
    d.LoadGroup("BP");
    EXPECT_EQ(d.txtDesc->text(), "Brakes");
    EXPECT_EQ(d.Min[0]->text(), "$5.00");
    EXPECT_EQ(d.Percent[0]->text(), "25.00%");
    EXPECT_EQ(d.txtB->text(), "10.00%");
    EXPECT_TRUE(d.txtGrpID->isReadOnly());
    Forms::unload<frmPGroupDetail>();

    frmPGroupDetail& unknown = Forms::get<frmPGroupDetail>();
    // A code that is not stored leaves the box empty and open for typing, so the dialog can still
    // be used to add a category.
    unknown.LoadGroup("NONE");
    EXPECT_EQ(unknown.txtGrpID->text(), "");
    EXPECT_FALSE(unknown.txtGrpID->isReadOnly());
}

TEST_F(Categories, ListShowsAndSavesTheCategoryPicked) {
    addGroup("ZZ", "Alpha", {{"Percent1", "25.00%"}, {"Min1", "10"}});
    addGroup("AA", "Zulu");
    addGroup("NN", QVariant());
    // A category without a code is left out of the list: four rows are stored but only three keys
    // are expected below.
    addGroup(QVariant(), "Nameless");
    frmPGroupList& w = list();
    // The codes run against the order of the descriptions, so a list sorted by code would fail
    // here.
    EXPECT_EQ(keys(w.lstPGroupList), QStringList({"NN", "ZZ", "AA"}));  // by description, Null first
    EXPECT_EQ(column(w.lstPGroupList, 1), QStringList({"", "Alpha", "Zulu"}));

    // A save with nothing shown writes nothing and shows no label.
    w.cmdSave->click();
    EXPECT_EQ(w.lblSave->text(), "");

    clickRow(w.lstPGroupList, "ZZ");
    EXPECT_EQ(w.txtGrpID->text(), "ZZ");
    EXPECT_TRUE(w.txtGrpID->isReadOnly());
    EXPECT_EQ(w.Percent[0]->text(), "25.00%");
    EXPECT_EQ(w.Min[0]->text(), "$10.00");
    w.txtDesc->setText("Alpha parts");
    w.Percent[1]->setText("5.00%");
    w.cmdSave->click();
    EXPECT_EQ(w.lblSave->text(), "Part Group Saved");
    EXPECT_EQ(group("ZZ", "Percent2").toString(), "5.00%");
    // The box shows $10.00 but the table still holds 10, which proves that only edited fields are
    // written.
    EXPECT_EQ(group("ZZ", "Min1").toString(), "10");  // not changed here: not written
    EXPECT_EQ(group("ZZ", "Description").toString(), "Alpha parts");

    clickRow(w.lstPGroupList, "AA");
    EXPECT_EQ(w.lblSave->text(), "");
    // Picking another category and coming back shows the saved value again, not just text left in
    // the box.
    clickRow(w.lstPGroupList, "ZZ");
    EXPECT_EQ(w.Percent[1]->text(), "5.00%");
}

TEST_F(Categories, ListOpensTheDialogAndClosingWithEditsSavesThem) {
    addGroup("BP", "Brakes");
    frmPGroupList& w = list();
    w.cmdAddGroup->click();
    ASSERT_TRUE(Forms::isLoaded<frmPGroupDetail>());
    frmPGroupDetail& d = Forms::get<frmPGroupDetail>();
    d.txtDesc->setText("kept");
    w.cmdAddGroup->click();  // already open: comes forward with what it holds
    EXPECT_EQ(Forms::get<frmPGroupDetail>().txtDesc->text(), "kept");
    d.txtGrpID->setText("EN");
    d.cmdSave->click();
    settle();
    EXPECT_EQ(keys(w.lstPGroupList), QStringList({"BP"}));  // the list is not told

    clickRow(w.lstPGroupList, "BP");
    // Real key presses are used because setText does not count as a user's edit in a QLineEdit.
    // The cursor stands at the end of the text, so the result is "Brakes and drums".
    QTest::keyClicks(w.txtDesc, " and drums");
    w.cmdClose->click();
    settle();
    EXPECT_FALSE(Forms::isLoaded<frmPGroupList>());
    EXPECT_EQ(group("BP", "Description").toString(), "Brakes and drums");

    // Without edits the close writes nothing.
    frmPGroupList& again = list();
    EXPECT_EQ(keys(again.lstPGroupList), QStringList({"BP", "EN"}));
    clickRow(again.lstPGroupList, "BP");
    // Changed behind the open window, which still shows the old description. If the close wrote
    // anything, it would put that old text back.
    gConnection.execute("UPDATE tblPartGroup SET Description = 'Elsewhere' WHERE GroupID = 'BP'");
    EXPECT_TRUE(again.close());
    EXPECT_EQ(group("BP", "Description").toString(), "Elsewhere");
}

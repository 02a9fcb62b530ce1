/*
 * Checks the labour search window: which box decides what is searched, how the matches are
 * ordered, and how a row reaches the panel and the labour code window. Changing a box sets the
 * kind of search, and Enter or cmdPNSearch then runs it and refills the list. SetUp spreads the
 * word oil over codes, a title and descriptions, so the kinds find different rows for similar
 * text.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "labour/frmLaborCode.h"
#include "labour/frmLaborSearch.h"
#include "labour_fixture.h"
#include "platform/ui/forms.h"

class LaborSearch : public LabourTest {
  protected:
    void SetUp() override {
        LabourTest::SetUp();
        oil_ = addCode({{"LaborCode", "OIL-2"},
                        {"Title", "Oil change"},
                        {"Desciption", "Drain the oil"},
                        {"Hours", 0.5},
                        {"LaborRateA", money("9")}});
        addCode({{"LaborCode", "BRK"},
                 {"Title", "Brakes"},
                 {"Desciption", "Pads and oil check"},
                 {"LaborRateA", money("100")}});
        // OIL-1 has no title, so no title search finds it, not even one with an empty text. It is
        // added after OIL-2, which makes code order differ from key order.
        addCode({{"LaborCode", "OIL-1"}, {"Desciption", "Quick"}});
    }
    qlonglong oil_ = 0;
};

TEST_F(LaborSearch, TheKindFollowsTheBoxChangedLast) {
    frmLaborSearch& w = ShowLaborSearch();
    // Kind 1 is in force before anything is typed. Enter is then pressed in txtSKU, yet the text
    // in txtPNum is searched, because that box changed last.
    EXPECT_EQ(w.searchKind(), 1);
    w.txtPNum->setText("oil");
    QTest::keyClick(w.txtSKU, Qt::Key_Return);  // the code box, in code order
    EXPECT_EQ(column(w.lstItems, 1), (QStringList{"OIL-1", "OIL-2"}));

    // Kind 1 searches the code, 2 the title and 4 the description. A match may lie anywhere in the
    // text and ignores case: BRAKE finds Brakes, and oil finds "Pads and oil check".
    struct Step {
        QLineEdit* box;
        const char* text;
        int kind;
        QStringList codes;
    } steps[] = {
        {w.txtDesc, "BRAKE", 2, {"BRK"}},
        {w.txtSKU, "oil", 4, {"OIL-2", "BRK"}},      // by description: "Drain..." before "Pads..."
        {w.txtDesc, "", 2, {"BRK", "OIL-2"}},        // every code with a title, by title
        {w.txtPNum, "OIL_", 1, {"OIL-1", "OIL-2"}},  // "_" matches any one character
        {w.txtSKU, "nothing", 4, {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        // QLineEdit signals a change only when the text differs, so each step gives its box a text
        // it did not already hold. The kind has switched before Enter is pressed.
        s.box->setText(s.text);
        EXPECT_EQ(w.searchKind(), s.kind);
        QTest::keyClick(w.txtPNum, Qt::Key_Return);  // Enter in any box searches the kind in force
        EXPECT_EQ(column(w.lstItems, 1), s.codes);
    }
}

TEST_F(LaborSearch, AHeaderClickSortsByTextAndTheNextSearchUndoesIt) {
    frmLaborSearch& w = ShowLaborSearch();
    w.txtDesc->setText("a");
    w.cmdPNSearch->click();
    EXPECT_EQ(column(w.lstItems, 4), (QStringList{"$100.00", "$9.00"}));  // by title: Brakes, Oil change

    // As text, $9.00 comes after $100.00 because 9 sorts after 1, so it leads in descending order
    // although the amount is smaller.
    emit w.lstItems->columnClick(4);  // rates compare as text, descending first
    EXPECT_EQ(column(w.lstItems, 4), (QStringList{"$9.00", "$100.00"}));
    emit w.lstItems->columnClick(4);
    EXPECT_EQ(column(w.lstItems, 4), (QStringList{"$100.00", "$9.00"}));
    emit w.lstItems->columnClick(1);  // one direction for all columns: descending again
    EXPECT_EQ(column(w.lstItems, 1), (QStringList{"OIL-2", "BRK"}));

    // Both codes contain an o. Had the descending sort been kept, OIL-2 would come first; the new
    // search returns to code order.
    w.txtPNum->setText("o");
    w.cmdPNSearch->click();
    EXPECT_EQ(column(w.lstItems, 1), (QStringList{"OIL-1", "OIL-2"}));
}

TEST_F(LaborSearch, AClickFillsThePanelAndADoubleClickOpensTheCode) {
    frmLaborSearch& w = ShowLaborSearch();
    // No box has been typed into, so this is a search by code with an empty text, and it lists the
    // row of oil_ with the rest.
    w.cmdPNSearch->click();
    w.lstItems->selectRow(w.lstItems->rows().findKey(QString::number(oil_)));
    w.lstItems_Click();
    EXPECT_EQ(QStringList({w.txtLaborCode->text(), w.txtLaborTitle->text(), w.txtLaborDesc->toPlainText(),
                           w.txtRetailPrice->text(), w.txtHrs->text(), w.txtRetailPriceB->text()}),
              (QStringList{"OIL-2", "Oil change", "Drain the oil", "$9.00", "0.5", ""}));

    emit w.lstItems->dblClick();
    ASSERT_TRUE(Forms::isLoaded<frmLaborCode>());
    EXPECT_EQ(Forms::get<frmLaborCode>().txtLaborTypeID->text(), QString::number(oil_));

    // A search without matches empties the list and leaves the panel; a double-click then does
    // nothing and says nothing.
    w.txtPNum->setText("none");
    w.cmdPNSearch->click();
    EXPECT_EQ(w.lstItems->count(), 0);
    EXPECT_EQ(w.txtLaborCode->text(), "OIL-2");
    emit w.lstItems->dblClick();

    // The labour code window is still open with OIL-2, and the add button leaves that code in it
    // instead of clearing it for a new one.
    w.cboAddPart->click();
    EXPECT_EQ(Forms::get<frmLaborCode>().txtLaborTypeID->text(), QString::number(oil_));
}

/*
 * Exercises the window that lists the labour codes: the order of its rows, the panel beside them,
 * deleting, opening, adding and the export to a spreadsheet. SetUp adds three codes in an order
 * that matches none of the sort box's, so the order of the rows tells whether a sort took place.
 * Rows are found by their key and not by position, since a sort or a refill moves them. A selected
 * row feeds the panel through lstItems_Click, and the buttons then act on that selection.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "common/programfolder.h"
#include "labour/frmLaborCode.h"
#include "labour/frmLaborList.h"
#include "labour_fixture.h"
#include "platform/ui/forms.h"

class LaborList : public LabourTest {
  protected:
    void SetUp() override {
        LabourTest::SetUp();
        oil_ = addCode({{"LaborCode", "OIL"},
                        {"Title", "Oil change"},
                        {"Desciption", "Zeta"},
                        {"Hours", 0.5},
                        {"LaborRateA", money("1234.5")},
                        {"LaborRateB", money("30")},
                        {"LaborRateD", money("20")}});
        // BRK has no rates, and DIAG has no title, hours or rates. They supply the nulls that the
        // tests expect as blank cells and emptied boxes.
        brk_ = addCode({{"LaborCode", "BRK"}, {"Title", "Brakes"}, {"Desciption", "Alpha"}, {"Hours", 2.0}});
        diag_ = addCode({{"LaborCode", "DIAG"}, {"Desciption", "Mid"}});
    }
    // Chooses an entry of the sort box, as the user does.
    static void chooseSort(frmLaborList& w, const QString& text) {
        w.cboSortBy->setCurrentIndex(w.cboSortBy->findText(text));
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so it is
        // emitted by hand to make the window sort.
        emit w.cboSortBy->activated(w.cboSortBy->currentIndex());
    }
    static void select(ListView* list, qlonglong id) {
        const int row = list->rows().findKey(QString::number(id));
        // A failed ASSERT returns from this helper alone; the calling test runs on with the
        // selection it had before.
        ASSERT_GE(row, 0);
        list->selectRow(row);
    }
    qlonglong oil_ = 0, brk_ = 0, diag_ = 0;
};

TEST_F(LaborList, OpensInKeyOrderThenFollowsTheSortBox) {
    frmLaborList& w = ShowLaborList();
    // The box names Labor Code from the start although the first fill is in key order. Its entry
    // takes effect when it is chosen, which is why the last case below picks Labor Code
    // explicitly.
    EXPECT_EQ(w.cboSortBy->currentText(), "Labor Code");
    EXPECT_EQ(column(w.lstItems, 1), (QStringList{"OIL", "BRK", "DIAG"}));
    EXPECT_EQ(column(w.lstItems, 0), keys(w.lstItems));  // the hidden first column holds the key
    // Rates take the money format, so 1234.5 reads $1,234.50. Hours stay plain numbers, and nulls
    // give blank cells in both.
    EXPECT_EQ(column(w.lstItems, 4), (QStringList{"$1,234.50", "", ""}));
    EXPECT_EQ(column(w.lstItems, 5), (QStringList{"0.5", "2", ""}));
    EXPECT_EQ(column(w.lstItems, 6), (QStringList{"$30.00", "", ""}));

    struct Case {
        const char* sort;
        QStringList codes;
    } cases[] = {
        {"Title", {"DIAG", "BRK", "OIL"}},  // a null title first
        {"Labor Description", {"BRK", "DIAG", "OIL"}},
        {"Labor Code", {"BRK", "DIAG", "OIL"}},
    };
    for (const Case& c : cases) {
        chooseSort(w, c.sort);
        EXPECT_EQ(column(w.lstItems, 1), c.codes) << c.sort;
    }
}

TEST_F(LaborList, AClickShowsTheRowInThePanel) {
    frmLaborList& w = ShowLaborList();
    EXPECT_FALSE(w.Frame2->isEnabled());
    EXPECT_EQ(w.txtHrs->text(), "0.00");
    w.lstItems_Click();  // nothing selected: the panel keeps its texts
    EXPECT_EQ(w.txtRetailPriceB->text(), "0.00");

    // A click on the code's row, as the user makes it.
    const QModelIndex cell = w.lstItems->model()->index(w.lstItems->rows().findKey(QString::number(oil_)), 1);
    // The click needs a point inside the viewport, so the middle of the row's cell in column 1 is
    // used; column 0 is hidden and has no area to hit.
    QTest::mouseClick(w.lstItems->viewport(), Qt::LeftButton, {}, w.lstItems->visualRect(cell).center());
    EXPECT_EQ(QStringList({w.txtLaborCode->text(), w.txtLaborTitle->text(), w.txtLaborDesc->toPlainText(),
                           w.txtRetailPrice->text(), w.txtHrs->text(), w.txtRetailPriceB->text(),
                           w.txtRetailPriceC->text(), w.txtRetailPriceD->text()}),
              (QStringList{"OIL", "Oil change", "Zeta", "$1,234.50", "0.5", "$30.00", "", "$20.00"}));

    // The panel still holds the texts of OIL at this point, and DIAG has neither a title nor a
    // second rate, so both boxes have to be emptied.
    select(w.lstItems, diag_);  // blank cells empty their boxes
    w.lstItems_Click();
    EXPECT_EQ(w.txtLaborTitle->text(), "");
    EXPECT_EQ(w.txtRetailPriceB->text(), "");
}

TEST_F(LaborList, ADeleteRefillsInTheOrderTheSortBoxNames) {
    frmLaborList& w = ShowLaborList();
    select(w.lstItems, oil_);
    w.lstItems_Click();
    // A No leaves the three rows and their order as they were. The selection survives as well, so
    // the second click on cmdDelete needs no new select().
    dialogs_.expectMsgBox("Are you sure that you want to delete this labor code?", mb::No, "",
                          mb::YesNo | mb::Question);
    w.cmdDelete->click();
    EXPECT_EQ(count("tblLaborTypes"), 3);
    EXPECT_EQ(column(w.lstItems, 1), (QStringList{"OIL", "BRK", "DIAG"}));

    dialogs_.expectMsgBox("Are you sure that you want to delete this labor code?", mb::Yes);
    w.cmdDelete->click();
    EXPECT_EQ(count("tblLaborTypes"), 2);
    EXPECT_EQ(column(w.lstItems, 1), (QStringList{"BRK", "DIAG"}));
    EXPECT_EQ(w.txtLaborCode->text(), "");  // the panel shows no deleted code
}

TEST_F(LaborList, OpeningAddingAndExporting) {
    frmLaborList& w = ShowLaborList();
    w.cmdCustDetail->click();  // nothing selected: nothing opens, no message
    EXPECT_FALSE(Forms::isLoaded<frmLaborCode>());

    select(w.lstItems, brk_);
    // There is one labour code window at a time. The double-click loads BRK into it, and the
    // button then loads DIAG into the same window.
    emit w.lstItems->dblClick();
    ASSERT_TRUE(Forms::isLoaded<frmLaborCode>());
    EXPECT_EQ(Forms::get<frmLaborCode>().txtLaborCode->text(), "BRK");
    select(w.lstItems, diag_);
    w.cmdCustDetail->click();
    EXPECT_EQ(Forms::get<frmLaborCode>().txtLaborCode->text(), "DIAG");
    w.cmdAdd->click();  // the open window comes forward with its code
    EXPECT_EQ(Forms::get<frmLaborCode>().txtLaborCode->text(), "DIAG");

    // The message shows the path with the separators of the platform, so the expected text is
    // converted the same way.
    const QString path = QDir::toNativeSeparators(programfolder::file("Billara Labor Codes.xls"));
    dialogs_.expectMsgBox("Excel Spreadsheet File Created.\r\nFilename: " + path, mb::OK, "Excel Class");
    w.cmdExcel->click();
    EXPECT_TRUE(QFile::exists(path));
}

/*
 * Drives the labour code window through its own boxes and buttons, then reads tblLaborTypes back
 * to see what reached the database. A test gets the window from ShowLaborCode or Forms::get, fills
 * boxes and stores with cmdSaveInv or by closing. A message the window will show is registered on
 * dialogs_ before the click that raises it, because the box is answered while the click still
 * runs. After a close, settle() comes before the test asks whether the window is still loaded.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "labour/frmLaborCode.h"
#include "labour_fixture.h"
#include "lists/modRecordSave.h"
#include "platform/ui/currencybox.h"
#include "platform/ui/forms.h"

using LaborCode = LabourTest;

TEST_F(LaborCode, ANewCodeWithOnlyADescriptionStoresTheFreshValues) {
    frmLaborCode& w = ShowLaborCode();
    // The fresh window already holds No, 0 and $0.00. That is why the save below stores Taxable 0,
    // Hours 0 and four zero rates, while the title, whose box is empty, stays null.
    EXPECT_EQ(w.cboTaxable->currentText(), "No");
    EXPECT_EQ(w.txtHrs->text(), "0");
    EXPECT_EQ(w.txtRetailPrice->text(), "$0.00");
    w.txtLaborCode->setText("OIL");
    w.txtProdDesc->setPlainText("Change the oil");
    // After the text come the answer to give, the title of the box and its buttons with the icon.
    dialogs_.expectMsgBox("Update Complete", mb::OK, "", mb::OKOnly | mb::Information);
    w.cmdSaveInv->click();

    const qlonglong id = onlyCode();
    // The save puts the key of the added row into the window. onlyCode() also fails the test if
    // the table holds more or fewer than one row, so it guards the second save against adding
    // another.
    EXPECT_EQ(w.txtLaborTypeID->text(), QString::number(id));
    EXPECT_EQ(code(id, "LaborCode").toString(), "OIL");
    EXPECT_EQ(code(id, "Desciption").toString(), "Change the oil");
    EXPECT_TRUE(code(id, "Title").isNull());
    EXPECT_EQ(code(id, "Taxable").toLongLong(), 0);
    EXPECT_EQ(code(id, "Hours").toDouble(), 0.0);
    for (const char* rate : {"LaborRateA", "LaborRateB", "LaborRateC", "LaborRateD"})
        EXPECT_EQ(code(id, rate).value<Currency>(), Currency()) << rate;

    // A second save changes the same row; an emptied box keeps its column.
    w.txtTitle->setText("Oil");
    w.txtHrs->clear();
    w.cboTaxable->setCurrentText("Yes");
    dialogs_.expectMsgBox("Update Complete");
    w.cmdSaveInv->click();
    EXPECT_EQ(onlyCode(), id);
    EXPECT_EQ(code(id, "Title").toString(), "Oil");
    EXPECT_EQ(code(id, "Hours").toDouble(), 0.0);
    // Yes is stored as -1 and No as 0, so a check for 1 would fail here.
    EXPECT_EQ(code(id, "Taxable").toLongLong(), -1);
}

// A click into the hours selects them: typing 5 over 0 stores 5.
TEST_F(LaborCode, ClickingIntoTheHoursAndTypingReplacesThem) {
    frmLaborCode& w = ShowLaborCode();
    w.txtLaborCode->setText("OIL");
    w.txtProdDesc->setPlainText("Change the oil");
    // The 1 is there to be replaced: typing 5 without a selection would give 15 or 51, and only a
    // full replacement gives 5.
    w.txtHrs->setText("1");
    ClickAndType(w.txtHrs, "5");
    dialogs_.expectMsgBox("Update Complete", mb::OK, "", mb::OKOnly | mb::Information);
    w.cmdSaveInv->click();
    EXPECT_EQ(code(onlyCode(), "Hours").toDouble(), 5.0);
}

TEST_F(LaborCode, SaveAsksForACodeThenADescription) {
    frmLaborCode& w = ShowLaborCode();
    // The code is checked before the description. With both empty the message names the code
    // alone; once OIL is entered the next save asks for the description, and the title typed
    // meanwhile does not stand in for it.
    dialogs_.expectMsgBox("Please enter a labor code.", mb::OK, "", mb::OKOnly | mb::Information);
    w.cmdSaveInv->click();
    w.txtLaborCode->setText("OIL");
    w.txtTitle->setText("Oil");
    dialogs_.expectMsgBox("Please enter the printed description.", mb::OK, "", mb::OKOnly | mb::Information);
    w.cmdSaveInv->click();
    EXPECT_EQ(count("tblLaborTypes"), 0);
}

// A value that cannot be stored shows the database's error in a plain box; nothing of that save
// is stored and no "Update Complete" follows. The Close button then offers to leave without it.
TEST_F(LaborCode, AFailedSaveStoresNothingAndIsNotReportedAsDone) {
    // An empty rateB leaves that box at its fresh amount. In the second case the hours, 2, are
    // good and only the rate is bad, so the empty table shows that one bad value holds back the
    // whole row.
    struct Case {
        const char* hours;
        const char* rateB;
        const char* error;  // names the box
    } cases[] = {{"abc", "", "13 Type mismatch: Default HRS"},
                 {"2", "lots", "13 Type mismatch: Labor Rate B"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hours);
        frmLaborCode& w = ShowLaborCode();
        w.txtLaborCode->setText("OIL");
        w.txtProdDesc->setPlainText("Oil");
        w.txtHrs->setText(c.hours);
        if (*c.rateB) w.txtRetailPriceB->setText(c.rateB);
        dialogs_.expectMsgBox(c.error, mb::OK, "", mb::OKOnly);
        w.cmdSaveInv->click();
        EXPECT_EQ(count("tblLaborTypes"), 0);
        EXPECT_EQ(w.txtLaborTypeID->text(), "");

        // Closing tries the save again, so the same error comes first and the question after it.
        // The No keeps the window open with the bad text still in its box.
        dialogs_.expectMsgBox(c.error).expectMsgBox(kCloseWithoutSaving, mb::No);
        w.cmdClose->click();
        settle();
        ASSERT_TRUE(Forms::isLoaded<frmLaborCode>());
        EXPECT_EQ(w.txtHrs->text(), c.hours);
        // Unloading this way raises no save and no message, and the next case starts with a fresh
        // window.
        Forms::unload<frmLaborCode>();
    }
}

TEST_F(LaborCode, LoadingReplacesEveryBox) {
    // LaborRateB is left null on purpose: its box must show $0.00, while 25.5 becomes $25.50 and a
    // Taxable of -1 becomes Yes.
    const qlonglong brakes = addCode({{"LaborCode", "BRK"},
                                      {"Title", "Brakes"},
                                      {"Desciption", "Pads"},
                                      {"Taxable", -1},
                                      {"Hours", 1.5},
                                      {"LaborRateA", money("40")},
                                      {"LaborRateD", money("25.5")}});
    // Everything but the code is null here. Loading it after the full row shows that nulls reset
    // the boxes to No, 0 and $0.00 instead of leaving the texts of BRK behind.
    const qlonglong bare = addCode({{"LaborCode", "X"}});
    frmLaborCode& w = Forms::get<frmLaborCode>();
    w.LoanLabor(qint32(brakes));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.txtLaborTypeID->text(), QString::number(brakes));
    EXPECT_EQ(QStringList({w.txtLaborCode->text(), w.txtTitle->text(), w.txtProdDesc->toPlainText(),
                           w.cboTaxable->currentText(), w.txtHrs->text(), w.txtRetailPrice->text(),
                           w.txtRetailPriceB->text(), w.txtRetailPriceD->text()}),
              (QStringList{"BRK", "Brakes", "Pads", "Yes", "1.5", "$40.00", "$0.00", "$25.50"}));

    // Loading another code does not store the edits in the window, so the title of BRK still reads
    // Brakes at the end.
    w.txtTitle->setText("edited, then dropped");
    w.LoanLabor(qint32(bare));
    EXPECT_EQ(QStringList({w.txtLaborCode->text(), w.txtTitle->text(), w.txtProdDesc->toPlainText(),
                           w.cboTaxable->currentText(), w.txtHrs->text(), w.txtRetailPrice->text()}),
              (QStringList{"X", "", "", "No", "0", "$0.00"}));
    EXPECT_EQ(code(brakes, "Title").toString(), "Brakes");
}

TEST_F(LaborCode, LoadingACodeThatIsNotThereSaysSoAndClosesTheWindow) {
    const qlonglong id = addCode({{"LaborCode", "BRK"}});
    frmLaborCode& w = ShowLaborCode();
    w.txtLaborCode->setText("NEW");  // not stored: the window closes without saving
    dialogs_.expectMsgBox("The labor code you have selected is not within the system.", mb::OK, "",
                          mb::OKOnly | mb::Information);
    // The table holds one row, with key id, so id + 1 cannot be found.
    w.LoanLabor(qint32(id + 1));
    settle();
    EXPECT_FALSE(Forms::isLoaded<frmLaborCode>());
    EXPECT_EQ(count("tblLaborTypes"), 1);
}

// The blocks run in order on one table: an untouched window adds nothing, a code alone is stored
// with a null description that cmdSaveInv would have refused, and the last block loads and changes
// that same row.
TEST_F(LaborCode, ClosingStoresWithoutTheSaveButtonsChecks) {
    {
        frmLaborCode& w = ShowLaborCode();
        w.cmdClose->click();  // nothing typed: nothing stored
        settle();
        EXPECT_FALSE(Forms::isLoaded<frmLaborCode>());
        EXPECT_EQ(count("tblLaborTypes"), 0);
    }
    {
        frmLaborCode& w = ShowLaborCode();
        w.txtLaborCode->setText("OIL");
        w.cmdClose->click();
        settle();
        EXPECT_FALSE(Forms::isLoaded<frmLaborCode>());
        EXPECT_TRUE(code(onlyCode(), "Desciption").isNull());
    }
    {
        frmLaborCode& w = Forms::get<frmLaborCode>();
        w.LoanLabor(qint32(onlyCode()));
        w.txtTitle->setText("Oil");
        w.close();  // the title bar's close does what the Close button does
        settle();
        EXPECT_FALSE(Forms::isLoaded<frmLaborCode>());
        EXPECT_EQ(code(onlyCode(), "Title").toString(), "Oil");
    }
}

// The comparison with Yes respects case, so yes, YES and an empty text are stored as 0. The passes
// add the codes Cyes, CYES and C, and they store by closing because the Save button would demand a
// description.
TEST_F(LaborCode, TaxableOnlyForExactlyYes) {
    for (const char* shown : {"yes", "YES", ""}) {
        SCOPED_TRACE(shown);
        frmLaborCode& w = ShowLaborCode();
        w.txtLaborCode->setText(QString("C") + shown);
        w.cboTaxable->setCurrentText(shown);
        w.cmdClose->click();
        settle();
    }
    EXPECT_EQ(gConnection.scalar("SELECT COUNT(*) FROM tblLaborTypes WHERE Taxable = 0").toLongLong(), 3);
}

TEST_F(LaborCode, AnEmptiedRateBoxReadsZeroOnceLeft) {
    frmLaborCode& w = ShowLaborCode();
    w.txtLaborCode->setText("OIL");
    w.txtProdDesc->setPlainText("Oil");
    w.txtRetailPriceC->clear();
    // Clearing the box does not format it; losing the focus does. Box C therefore stores a zero
    // amount, whereas box D, cleared but never left, stores null.
    leave(w.txtRetailPriceC);
    EXPECT_EQ(w.txtRetailPriceC->text(), "$0.00");
    w.txtRetailPriceD->clear();  // not left: no amount, the column stays unset
    dialogs_.expectMsgBox("Update Complete");
    w.cmdSaveInv->click();
    EXPECT_EQ(code(onlyCode(), "LaborRateC").value<Currency>(), Currency());
    EXPECT_TRUE(code(onlyCode(), "LaborRateD").isNull());
}

TEST_F(LaborCode, RateBoxesShowTheSymbolOfTheMoneyFormat) {
    const QList<QPair<QString, QString>> cases = {
        {"AU$#,##0.00", "AU$"}, {"£#,##0.00", "£"}, {"NOK #,##0.00", "N"}};
    for (const auto& [format, symbol] : cases) {
        // The format is set before the window is created, and the window is unloaded after each
        // pass, so each format meets a new window. The boxes then read AU$0.00, £0.00 and N0.00.
        gMoneyFormat = format;
        frmLaborCode& w = Forms::get<frmLaborCode>();
        EXPECT_EQ(w.txtRetailPriceB->text(), symbol + "0.00");
        Forms::unload<frmLaborCode>();
    }
}

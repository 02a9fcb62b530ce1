/*
 * Tests the way from a labour line on a work order to the labour code window. A line that carries
 * a LaborTypeID opens that code at once; a line without one leads to a question, and a Yes adds a
 * code from the boxes of the panel and opens it. The new key goes into the panel's txtLaborTypeID
 * but not into the stored line, and a second click relies on it to open the code without asking.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "labour/frmLaborCode.h"
#include "labour_fixture.h"
#include "platform/ui/currencybox.h"
#include "platform/ui/forms.h"
#include "workorders/frmInvoice.h"

// The work-order window's "View Labor Details" button.
class LaborDetailsButton : public LabourTest {
  protected:
    void SetUp() override {
        LabourTest::SetUp();
        addWorkOrder("A");
    }
    // Returns the LaborID of the new row as text, the form in which the labour list keys its rows.
    // It is read after update(), once the row has been stored.
    static QString addLaborLine(Columns columns) {
        Recordset rs(gConnection, "SELECT * FROM tblInvLabor WHERE 1 = 0");
        rs.addNew();
        rs.setValue("WorkorderID", "A");
        for (const auto& [column, value] : columns) rs.setValue(column, value);
        rs.update();
        return rs.text("LaborID");
    }
    // The work-order window on work order A with this labour line in its panel.
    static frmInvoice& lineInPanel(const QString& key) {
        // The order matters: LoadInvoice fills the list, the row can then be selected by its key,
        // and cmdEditLabor_Click brings that line into the panel the details button works from.
        frmInvoice& w = Forms::get<frmInvoice>();
        w.LoadInvoice("A");
        w.lstLaborItems->selectRow(w.lstLaborItems->rows().findKey(key));
        w.cmdEditLabor_Click();
        return w;
    }
    static const QString kQuestion;
};
const QString LaborDetailsButton::kQuestion =
    "This labor type is not currently in the system would you like to add it?";

TEST_F(LaborDetailsButton, ALineWithACodeOpensItWithoutAsking) {
    const qlonglong brakes = addCode({{"LaborCode", "BRK"}, {"Title", "Brakes"}});
    const QString key =
        addLaborLine({{"LaborCode", "BRK"}, {"Description", "Pads"}, {"LaborTypeID", brakes}});
    lineInPanel(key).cmdLaborDetails->click();
    ASSERT_TRUE(Forms::isLoaded<frmLaborCode>());
    EXPECT_EQ(Forms::get<frmLaborCode>().txtLaborCode->text(), "BRK");

    // A code deleted since the line was made: no question, the code window says it is missing.
    gConnection.execute("DELETE FROM tblLaborTypes");
    dialogs_.expectMsgBox("The labor code you have selected is not within the system.");
    // The line still carries the key of the deleted code, so the button tries to open it. The code
    // window left open by the first click is closed when that load fails.
    lineInPanel(key).cmdLaborDetails->click();
    settle();
    EXPECT_FALSE(Forms::isLoaded<frmLaborCode>());
}

TEST_F(LaborDetailsButton, ALineWithoutACodeOffersToAddIt) {
    // An unrelated code is already stored, so adding one takes the count from 1 to 2, and the new
    // row has to be looked up by its code, DIAG.
    addCode({{"LaborCode", "OTHER"}});
    const QString key =
        addLaborLine({{"LaborCode", "DIAG"}, {"Title", "Diagnosis"}, {"Description", "Find it"}});
    frmInvoice& w = lineInPanel(key);
    // These values exist only in the panel; the stored line has no hours or rate. The new code
    // must therefore be built from the boxes.
    w.chkLaborTaxable->setChecked(true);
    w.txtLaborBilled->setText("1.5");
    w.txtLaborRate->setText("42.125");

    dialogs_.expectMsgBox(kQuestion, mb::No, "", mb::YesNo | mb::Question);
    w.cmdLaborDetails->click();
    EXPECT_EQ(gMsgAnswer, mb::No);
    EXPECT_EQ(count("tblLaborTypes"), 1);
    EXPECT_FALSE(Forms::isLoaded<frmLaborCode>());

    dialogs_.expectMsgBox(kQuestion, mb::Yes);
    w.cmdLaborDetails->click();
    ASSERT_EQ(count("tblLaborTypes"), 2);
    const qlonglong added =
        gConnection.scalar("SELECT LaborTypeID FROM tblLaborTypes WHERE LaborCode = 'DIAG'").toLongLong();
    EXPECT_EQ(code(added, "Title").toString(), "Diagnosis");
    EXPECT_EQ(code(added, "Desciption").toString(), "Find it");
    EXPECT_EQ(code(added, "Taxable").toLongLong(), -1);
    EXPECT_EQ(code(added, "Hours").toDouble(), 1.5);
    // The rate is rounded to cents, with the exact half going up: 42.125 becomes 42.13, where
    // rounding half to even would give 42.12. The other rates have no source in the panel and stay
    // null.
    EXPECT_EQ(code(added, "LaborRateA").value<Currency>(), money("42.13"));
    EXPECT_TRUE(code(added, "LaborRateB").isNull());
    EXPECT_EQ(w.txtLaborTypeID->text(), QString::number(added));
    ASSERT_TRUE(Forms::isLoaded<frmLaborCode>());
    EXPECT_EQ(Forms::get<frmLaborCode>().txtLaborTypeID->text(), QString::number(added));
    // The line in the database is still without a code; only the panel knows the new key so far.
    EXPECT_TRUE(gConnection.scalar("SELECT LaborTypeID FROM tblInvLabor WHERE LaborID = ?", {key}).isNull());

    // A second click opens the new code without asking.
    Forms::unload<frmLaborCode>();
    // The code window was unloaded first, so finding DIAG in it shows that this click opened it.
    // The count of 2 shows that no second DIAG was added.
    w.cmdLaborDetails->click();
    EXPECT_EQ(count("tblLaborTypes"), 2);
    EXPECT_EQ(Forms::get<frmLaborCode>().txtLaborCode->text(), "DIAG");
}

TEST_F(LaborDetailsButton, HoursThatAreNotANumberAddNothing) {
    const QString key = addLaborLine({{"LaborCode", "DIAG"}, {"Title", "Diagnosis"}});
    frmInvoice& w = lineInPanel(key);
    w.txtLaborBilled->setText("abc");
    dialogs_.expectMsgBox(kQuestion, mb::Yes);
    // The list is requested before the click and filled while it runs: first the form that
    // reported the error, then its number. value() gives an empty text for a missing entry, so an
    // error that never came fails the comparison instead of reading past the end.
    QStringList* error = expectError();
    w.cmdLaborDetails->click();
    // The Yes was given, but the hours cannot be converted, so no row is added and the panel gets
    // no key.
    EXPECT_EQ(count("tblLaborTypes"), 0);
    EXPECT_EQ(w.txtLaborTypeID->text(), "");
    EXPECT_EQ(error->value(0), "frmInvoice");
    EXPECT_EQ(error->value(1), "13");
}

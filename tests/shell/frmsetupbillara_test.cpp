/*
 * Drives the set-up wizard through its own widgets and checks what ends up in tblMCI and in the
 * session's money and date formats. A test that needs particular stored values writes them with
 * SQL before it builds the form, because the form shows them from the start. The first press of
 * cmdNext turns from the company page to the tax page and the second one saves. Windows raised by
 * the save are scripted through dialogs_, so each has to be expected before that second press.
 */
#include "shell/frmSetupBillara.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

#include "common/session.h"
#include "platform/db/recordset.h"
#include "shell/frmErr.h"
#include "support/fixture.h"

namespace {
class SetupWizard : public ProgramFolderTest {
  protected:
    // There is no WHERE clause: the tests treat tblMCI as a table of one row.
    QVariant stored(const QString& column) { return gConnection.scalar("SELECT " + column + " FROM tblMCI"); }
    // Gives each column as "name=value", so comparing two snapshots covers the whole row and a
    // failure names the column. NULL and empty text look alike here.
    QStringList row() {
        Recordset rs(gConnection, "SELECT * FROM tblMCI");
        QStringList out;
        for (const QString& c : rs.columnNames()) out << c + "=" + rs.value(c).toString();
        return out;
    }
    // Goes to the tax page and presses "DONE", expecting the closing message.
    void finish(frmSetupBillara& w) {
        // Needs the wizard on its first page; from the tax page this press would already save,
        // before the message box is expected.
        w.cmdNext->click();
        EXPECT_EQ(w.cmdNext->text(), "DONE");
        dialogs_.expectMsgBox("Update Complete", mb::OK, "", mb::OKOnly);
        w.cmdNext->click();
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
};
}  // namespace

TEST_F(SetupWizard, NextTurnsThePageAndWritesNothing) {
    const QStringList before = row();
    frmSetupBillara w;
    EXPECT_EQ(w.windowTitle(), "Setup Billara Defaults");
    EXPECT_TRUE(w.onFirstPage());
    EXPECT_EQ(w.cmdNext->text(), "NEXT");
    EXPECT_EQ(w.cboCurrency->count(), 5);
    EXPECT_EQ(w.txtCompany[9]->text(), ExampleMailServer());
    // Leaves an unsaved edit behind, so the comparison of rows at the end would notice a page turn
    // that saves.
    w.txtCompany[0]->setText("Acme");
    w.cmdNext->click();
    EXPECT_FALSE(w.onFirstPage());
    EXPECT_TRUE(w.fmCompany->isHidden());
    EXPECT_FALSE(w.Frame3->isHidden());
    EXPECT_EQ(w.cmdNext->text(), "DONE");
    EXPECT_EQ(row(), before);
}

TEST_F(SetupWizard, EveryBoxEmptyChangesNothingAndStillCompletes) {
    gConnection.execute(
        "UPDATE tblMCI SET CompanyName = 'Acme', SalesTaxRate = 0.07, SalesTaxRateTxt = 'GST'");
    const QStringList before = row();
    // Starts both formats away from the values expected at the end, so the checks show that they
    // were really set again.
    gMoneyFormat = "NOK#,##0.00;(NOK#,##0.00)";
    gDateFormat = "dd/mm/yyyy";
    frmSetupBillara w;
    // Entries of txtCompany can be null, hence the test before clearing.
    for (QLineEdit* box : w.txtCompany)
        if (box) box->clear();
    for (QLineEdit* box : {w.txtTax1, w.txtTax1Rate, w.txtTax2, w.txtTax2Rate}) box->clear();
    for (QComboBox* box : {w.cboCurrency, w.cboDateFormat, w.cboHowManyTaxes, w.cboChargeTaxOpt})
        box->setCurrentIndex(-1);
    finish(w);
    // An empty box keeps the stored value: Acme, 0.07 and GST all survive.
    EXPECT_EQ(row(), before);
    EXPECT_EQ(gMoneyFormat, "$#,##0.00;($#,##0.00)");
    EXPECT_EQ(gDateFormat, "mm/dd/yyyy");
}

TEST_F(SetupWizard, StoredChoiceTextShowsAndStays) {
    gConnection.execute(
        "UPDATE tblMCI SET CurrencyFormat = 'Rand R1,234,567.89', DefInvoice = 'Europe dd/mm/yyyy'");
    frmSetupBillara w;
    EXPECT_EQ(w.cboCurrency->currentText(), "Rand R1,234,567.89");
    EXPECT_EQ(w.cboDateFormat->currentText(), "Europe dd/mm/yyyy");
    finish(w);
    EXPECT_EQ(stored("CurrencyFormat"), "Rand R1,234,567.89");
    // The symbol comes from the chosen sample text: "Rand R1,234,567.89" gives the prefix R, for
    // positive and for bracketed negative amounts.
    EXPECT_EQ(gMoneyFormat, "R#,##0.00;(R#,##0.00)");
    EXPECT_EQ(gDateFormat, "dd/mm/yyyy");
}

TEST_F(SetupWizard, RatesAreStoredAsFractions) {
    gConnection.execute("UPDATE tblMCI SET SalesTaxRate = 0.05, SalesTaxRate2 = 0, CompanyName = NULL");
    frmSetupBillara w;
    w.txtCompany[0]->setText("Acme");
    // Rates are typed in percent and divided by 100 when saved: 8.25 becomes 0.0825 and 1.5
    // becomes 0.015.
    w.txtTax1Rate->setText("8.25");
    w.txtTax2Rate->setText("1.5");
    w.cboHowManyTaxes->setCurrentText("We don't charge tax at all");  // no rule here: rates as typed
    finish(w);
    EXPECT_EQ(stored("SalesTaxRate"), 0.0825);
    EXPECT_EQ(stored("SalesTaxRate2"), 0.015);
    EXPECT_EQ(stored("CompanyName"), "Acme");
    EXPECT_EQ(stored("HowTax"), "We don't charge tax at all");
    EXPECT_EQ(stored("HeaderFont"), ExampleMailServer());
}

// A rate that is no number is reported naming its box; nothing is stored, no "Update Complete",
// and the wizard stays open for the rate to be corrected.
TEST_F(SetupWizard, ARateThatIsNoNumberStoresNothing) {
    // The second case pairs a good first rate with a bad second one, so the unchanged row shows
    // that 7 is not stored before "abc" is refused.
    struct Case {
        QString rate1;
        QString rate2;
        const char* description;
    } cases[] = {{"8.25%", "1.5", "Type mismatch: Tax Rate 1"}, {"7", "abc", "Type mismatch: Tax Rate 2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        gConnection.execute("UPDATE tblMCI SET SalesTaxRate = 0.05, SalesTaxRate2 = 0, CompanyName = NULL");
        const QStringList before = row();
        frmSetupBillara w;
        w.txtCompany[0]->setText("Acme");
        w.txtTax1Rate->setText(c.rate1);
        w.txtTax2Rate->setText(c.rate2);
        w.cmdNext->click();
        dialogs_.expectModal("frmErr", [&](QDialog& d) {
            auto& e = static_cast<frmErr&>(d);
            EXPECT_EQ(e.txtError0->text(), "frmSetupBillara");
            EXPECT_EQ(e.txtError1->text(), "13");
            EXPECT_EQ(e.txtError2->toPlainText(), c.description);
            e.cmdContinue->click();
            return 1;
        });
        w.cmdNext->click();
        // Without this, an error window that never appeared would go unnoticed, since the checks
        // on its text run only inside the handler.
        EXPECT_EQ(dialogs_.pending(), 0);
        EXPECT_EQ(row(), before);
        EXPECT_NE(w.result(), QDialog::Accepted);
    }
}

// A click into a rate selects it: typing 5 over the stored 7 stores 5 %.
TEST_F(SetupWizard, ClickingIntoARateAndTypingReplacesIt) {
    gConnection.execute("UPDATE tblMCI SET SalesTaxRate = 0.07");
    frmSetupBillara w;
    w.cmdNext->click();
    // Text added to the old 7 would give 57 or 75, so a stored 0.05 proves the replacement.
    ClickAndType(w.txtTax1Rate, "5");
    dialogs_.expectMsgBox("Update Complete", mb::OK, "", mb::OKOnly);
    w.cmdNext->click();
    EXPECT_EQ(stored("SalesTaxRate"), 0.05);
}

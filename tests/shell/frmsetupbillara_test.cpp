#include "shell/frmSetupBillara.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "common/session.h"
#include "platform/db/recordset.h"
#include "support/fixture.h"

namespace {
class SetupWizard : public ProgramFolderTest {
  protected:
    QVariant stored(const QString& column) { return gConnection.scalar("SELECT " + column + " FROM tblMCI"); }
    QStringList row() {
        Recordset rs(gConnection, "SELECT * FROM tblMCI");
        QStringList out;
        for (const QString& c : rs.columnNames()) out << c + "=" + rs.value(c).toString();
        return out;
    }
    // Goes to the tax page and presses "DONE", expecting the closing message.
    void finish(frmSetupBillara& w) {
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
    gMoneyFormat = "NOK#,##0.00;(NOK#,##0.00)";
    gDateFormat = "dd/mm/yyyy";
    frmSetupBillara w;
    for (QLineEdit* box : w.txtCompany)
        if (box) box->clear();
    for (QLineEdit* box : {w.txtTax1, w.txtTax1Rate, w.txtTax2, w.txtTax2Rate}) box->clear();
    for (QComboBox* box : {w.cboCurrency, w.cboDateFormat, w.cboHowManyTaxes, w.cboChargeTaxOpt})
        box->setCurrentIndex(-1);
    finish(w);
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
    EXPECT_EQ(gMoneyFormat, "R#,##0.00;(R#,##0.00)");
    EXPECT_EQ(gDateFormat, "dd/mm/yyyy");
}

TEST_F(SetupWizard, RatesAreStoredAsFractionsAndOneThatIsNoNumberIsPassedOver) {
    struct Case {
        QString rate1;
        QVariant stored1;
    } cases[] = {{"8.25", 0.0825}, {"8.25%", 0.05}, {"abc", 0.05}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate1.toStdString());
        gConnection.execute("UPDATE tblMCI SET SalesTaxRate = 0.05, SalesTaxRate2 = 0, CompanyName = NULL");
        frmSetupBillara w;
        w.txtCompany[0]->setText("Acme");
        w.txtTax1Rate->setText(c.rate1);
        w.txtTax2Rate->setText("1.5");
        w.cboHowManyTaxes->setCurrentText("We don't charge tax at all");  // no rule here: rates as typed
        finish(w);
        EXPECT_EQ(stored("SalesTaxRate"), c.stored1);
        EXPECT_EQ(stored("SalesTaxRate2"), 0.015);
        EXPECT_EQ(stored("CompanyName"), "Acme");
        EXPECT_EQ(stored("HowTax"), "We don't charge tax at all");
        EXPECT_EQ(stored("HeaderFont"), ExampleMailServer());
    }
}

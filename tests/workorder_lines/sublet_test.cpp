/*
 * Drives the sublet charge dialog from the invoice window and follows each charge into the table,
 * the work order's stored totals and the boxes and list on screen. Charges are added through the
 * dialog or inserted as rows; saving or deleting one recalculates the totals of the work order it
 * belongs to. Work order S carries a 10 % tax, so a wrongly taxed charge shows up in its tax or
 * total. Answers to questions and expected errors are set before the action that needs them.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "platform/ui/currencybox.h"
#include "platform/ui/forms.h"
#include "platform/ui/listview.h"
#include "workorder_lines/frmInvSublet.h"
#include "workorders/frmInvoice.h"
#include "workorders/workorder_fixture.h"

// Opens the shared work order and adds charges the way a user does, by the button and the dialog.
class Sublets : public WorkOrderTest {
  protected:
    // Work order S with a 10 % tax, shown in the window.
    frmInvoice& opened() {
        addWorkOrder("S", {{"SalesTaxRate", 0.1}});
        frmInvoice& w = Forms::get<frmInvoice>();
        w.LoadInvoice("S");
        return w;
    }
    // Adds a charge through the window's add button and the dialog.
    static void addCharge(frmInvoice& w, const char* sell, bool taxable, const char* company = "") {
        w.cmdNewSublet->click();
        frmInvSublet* d = Forms::find<frmInvSublet>();
        // In a helper this ends only addCharge, not the test that called it; the checks after the
        // call then fail as well.
        ASSERT_TRUE(d);
        d->txtSubletCompany->setText(company);
        d->txtSubletSell->setText(sell);
        d->chkSubletTaxable->setChecked(taxable);
        d->cmdSaveClose->click();
        settle();
    }
};

// Both charges count in the subtotal, 100 + 50 = 150, but tax is due on the first alone: 10 % of
// 100 is 10, which makes the total 160.
TEST_F(Sublets, ChargesCountInTheTotalsWhenSavedAndWhenDeleted) {
    frmInvoice& w = opened();
    EXPECT_EQ(w.txtSubletTotal->text(), "$0.00");
    addCharge(w, "100.00", true, "Glass Co");
    addCharge(w, "50.00", false, "Paint Co");
    EXPECT_FALSE(Forms::isLoaded<frmInvSublet>());
    EXPECT_EQ(storedMoney("S", "WOSubletTotal"), money("150"));
    EXPECT_EQ(storedMoney("S", "WOTax"), money("10"));  // only the taxable charge
    EXPECT_EQ(w.txtSubletTotal->text(), "$150.00");
    EXPECT_EQ(w.txtInvTot->text(), "$160.00");
    ASSERT_EQ(w.lstSublet->count(), 2);
    EXPECT_EQ(w.lstSublet->text(1, 0), "Paint Co");
    EXPECT_EQ(w.lstSublet->text(1, 3), "$50.00");

    const QString question = "Are you sure that you want to delete this sublet charge?";
    dialogs_.expectMsgBox(question, mb::No, "Delete invoice item", mb::YesNo | mb::Question);
    w.lstSublet->selectRow(1);
    w.cmdDeleteSublet->click();
    // A Yes without a selected row must delete nothing; together with the No before it, both
    // charges are still stored.
    w.lstSublet->selectRow(-1);
    dialogs_.expectMsgBox(question, mb::Yes);
    w.cmdDeleteSublet->click();
    EXPECT_EQ(count("tblInvSublet"), 2);
    w.lstSublet->selectRow(1);
    dialogs_.expectMsgBox(question, mb::Yes);
    w.cmdDeleteSublet->click();
    EXPECT_EQ(count("tblInvSublet"), 1);
    // Without the untaxed 50 the subtotal is 100 and the tax still 10, hence the $110.00 below.
    EXPECT_EQ(storedMoney("S", "WOSubletTotal"), money("100"));
    EXPECT_EQ(w.txtSubletTotal->text(), "$100.00");
    EXPECT_EQ(w.txtInvTot->text(), "$110.00");
}

TEST_F(Sublets, EditingKeepsEmptiedTextsAndAlwaysWritesTheTaxableFlag) {
    frmInvoice& w = opened();
    // Stored as taxable with a sell price of 90, which at 10 % would mean a tax of 9 until the
    // flag is cleared.
    addRow("tblInvSublet", {{"WorkorderID", "S"},
                            {"SubletCompany", "Glass Co"},
                            {"SubletDesc", "windscreen"},
                            {"SubletCost", money("60")},
                            {"SubletSell", money("90")},
                            {"SubletTaxable", -1}});
    w.LoadSublet("S");
    w.lstSublet->selectRow(0);
    w.lstSublet_DblClick();
    frmInvSublet* d = Forms::find<frmInvSublet>();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->txtSubletCost->text(), "$60.00");
    EXPECT_TRUE(d->chkSubletTaxable->isChecked());
    // Emptied boxes count as not given, so company, description and cost keep their stored values.
    // An unticked check box cannot be told from a deliberate no, so the flag is written on every
    // save.
    d->txtSubletCompany->clear();
    d->txtSubletDesc->clear();
    d->txtSubletCost->clear();
    d->chkSubletTaxable->setChecked(false);
    d->cmdSaveClose->click();
    settle();
    EXPECT_EQ(count("tblInvSublet"), 1);
    EXPECT_EQ(stored("tblInvSublet", "S", "SubletCompany").toString(), "Glass Co");
    EXPECT_EQ(stored("tblInvSublet", "S", "SubletDesc").toString(), "windscreen");
    EXPECT_EQ(stored("tblInvSublet", "S", "SubletCost").value<Currency>(), money("60"));
    EXPECT_EQ(stored("tblInvSublet", "S", "SubletTaxable").toLongLong(), 0);
    // The cleared flag reaches the totals as well: no taxable charge is left.
    EXPECT_EQ(storedMoney("S", "WOTax"), money("0"));
}

// The window going on to another work order stores the typed charge on its own work order first.
TEST_F(Sublets, TheDialogRetotalsItsOwnWorkOrderAndLeavesAnotherOneShown) {
    frmInvoice& w = opened();
    w.cmdNewSublet->click();
    // Typed but not saved; the window's move to B has to store it on S and retotal S, although B
    // is the work order then shown.
    Forms::find<frmInvSublet>()->txtSubletSell->setText("40");
    addWorkOrder("B");
    // Inserted directly, without the dialog, so the $7.00 expected below has to come from loading
    // B.
    addRow("tblInvSublet", {{"WorkorderID", "B"}, {"SubletCompany", "B's"}, {"SubletSell", money("7")}});
    w.LoadInvoice("B");
    settle();
    EXPECT_FALSE(Forms::isLoaded<frmInvSublet>());
    EXPECT_EQ(storedMoney("S", "WOSubletTotal"), money("40"));
    // Equal to the subtotal because a new charge is not taxable unless ticked; taxed, it would be
    // 44.
    EXPECT_EQ(storedMoney("S", "WOTotal"), money("40"));
    ASSERT_EQ(w.lstSublet->count(), 1);
    EXPECT_EQ(w.lstSublet->text(0, 0), "B's");
    EXPECT_EQ(w.txtSubletTotal->text(), "$7.00");
}

TEST_F(Sublets, AFailingListLoadIsReportedWithItsPlace) {
    frmInvoice& w = opened();
    // Renaming the table makes any query on it fail, which gives the load a real database error to
    // report.
    gConnection.execute("ALTER TABLE tblInvSublet RENAME TO tblGone");
    QStringList* seen = expectError();
    w.LoadSublet("S");
    EXPECT_EQ(seen->value(0), "InvTotalCalc");  // the totals are put in step before the rows are read
}

TEST_F(Sublets, AnAmountThatCannotBeReadIsReportedAndStoresNothing) {
    frmInvoice& w = opened();
    // Cost and sell price are tried one at a time, so each has to stop the save by itself while
    // the other is left alone.
    for (const char* box : {"txtSubletCost", "txtSubletSell"}) {
        SCOPED_TRACE(box);
        w.cmdNewSublet_Click();
        frmInvSublet* d = Forms::find<frmInvSublet>();
        ASSERT_TRUE(d);
        auto* typed = d->findChild<CurrencyBox*>(box);
        typed->setText("12.5.0");
        // Sent by hand because setting the text from code does not count as finished editing.
        emit typed->editingFinished();
        QStringList* seen = expectError();
        d->cmdSaveClose->click();
        settle();
        EXPECT_EQ(seen->value(1), "13");
        // The dialog must outlive the failed save with its text unchanged, and no row may be
        // written, not even without the amount.
        ASSERT_TRUE(Forms::isLoaded<frmInvSublet>());
        EXPECT_EQ(typed->text(), "12.5.0");
        EXPECT_EQ(count("tblInvSublet"), 0);
        Forms::unload<frmInvSublet>();
    }
}

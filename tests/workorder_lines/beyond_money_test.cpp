// Amounts that a work order's totals cannot hold are refused at the save, naming the box; nothing
// is stored and the stored totals still add up the stored lines.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

#include "lines_fixture.h"
#include "platform/ui/currencybox.h"
#include "workorder_data/payments.h"
#include "workorder_lines/frmInvAddItem.h"
#include "workorder_lines/frmInvAddLabor.h"
#include "workorder_lines/frmInvPayment.h"
#include "workorder_lines/frmInvSublet.h"
#include "workorder_lines/productLine.h"
#include "workorders/frmInvoice.h"

namespace {

// Half of what money holds, as a shop would type it: two of them are beyond it.
constexpr const char* kHalf = "500,000,000,000,000";

// snapshot() reads these columns one by one, so a total that a refused save changes is only caught
// if its column is in this list.
const char* const kHeaderColumns[] = {"WOPartsTotal", "WOLaborTotal",    "WOSubletTotal",
                                      "WOSubTotal",   "WOShippingTotal", "WOTax",
                                      "WONonTax",     "WOTotal",         "WOPayTotal"};

}  // namespace

// The work order already stands at half of money in its line total and in its paid total. One more
// amount of kHalf fits in a box by itself but pushes either total over the limit, which is how the
// cases tell an amount that is too large from a total that would be.
class BeyondMoney : public LinesTest {
  protected:
    // Work order A with 10 % tax and a product line of half of money, paid in full, its totals
    // stored as every save stores them.
    void SetUp() override {
        LinesTest::SetUp();
        addWorkOrder("A", {{"SalesTaxRate", 0.1}});
        StoreProductLine("A", QVariant(),
                         {.part = "BIG", .description = "Big", .quantity = 1, .price = money(kHalf)});
        PaymentRecord paid;
        paid.workOrderId = "A";
        paid.amount = money(kHalf);
        StorePayment(paid);
        // Loaded after the line and the payment are stored, so the window starts from the totals
        // they produced.
        window_ = &Forms::get<frmInvoice>();
        window_->LoadInvoice("A");
    }
    // What the save must leave as it was: the lines, charges and payments and the header's totals.
    QStringList snapshot() const {
        // Lines are compared by their count and header totals by their stored text, each with its
        // table or column name in front, so a failed comparison shows which one moved.
        QStringList state;
        for (const char* table : {"tblInvProducts", "tblInvLabor", "tblInvSublet", "tblInvPayments"})
            state << QString("%1 %2").arg(table).arg(lineCount(table, "A"));
        for (const char* column : kHeaderColumns)
            state << QString("%1 %2").arg(column, stored("tblInvoices", "A", column).toString());
        return state;
    }
    // The error window that the save is to show, expected just before the save.
    void expectRefusal() { seen_ = expectError(); }
    frmInvoice* window_ = nullptr;
    // Stays null until expectRefusal() runs, then points to the list that the error window fills
    // when it is shown.
    QStringList* seen_ = nullptr;
};

TEST_F(BeyondMoney, IsRefusedAtTheSaveNamingTheBox) {
    // WOTotal equal to the bare line price shows that the 10 % rate adds nothing for this line, so
    // exactly one half is taken before each case begins.
    ASSERT_EQ(storedMoney("A", "WOTotal"), money(kHalf)) << "the fixture's totals hold its line";
    ASSERT_EQ(storedMoney("A", "WOPayTotal"), money(kHalf));
    struct Case {
        const char* what;
        const char* box;  // the caption the refusal names
        std::function<void(frmInvoice&)> save;
    };
    const auto addItem = [this](const char* quantity, const char* price) {
        // Captures the two text pointers by copy, because addItem has returned long before the
        // case runs. The window is not used: the dialog is fetched directly and given its work
        // order by GetInvoice.
        return [=, this](frmInvoice&) {
            frmInvAddItem& d = Forms::get<frmInvAddItem>();
            d.GetInvoice("A");
            d.txtPartID->setText("P1");
            d.txtPartDescription->setPlainText("Part");
            d.txtQuan->setText(quantity);
            d.txtRetailPrice->setText(price);
            // The error window comes up during the click, so it has to be expected first.
            expectRefusal();
            d.cmdSaveClose->click();
            EXPECT_TRUE(Forms::isLoaded<frmInvAddItem>()) << "the dialog stays open";
            // The refusal leaves the dialog open with the typed values; Cancel clears it away
            // before the snapshot is compared and the next case starts.
            d.cmdCancel->click();
        };
    };
    const auto addSublet = [this](const char* sell) {
        return [=, this](frmInvoice& w) {
            w.cmdNewSublet->click();
            frmInvSublet* d = Forms::find<frmInvSublet>();
            // A failed ASSERT here leaves only this lambda; the loop then stops at its own check,
            // as seen_ is still null.
            ASSERT_TRUE(d);
            d->txtSubletSell->setText(sell);
            expectRefusal();
            d->cmdSaveClose->click();
            EXPECT_TRUE(Forms::isLoaded<frmInvSublet>()) << "the dialog stays open";
            d->cmdCancel->click();
        };
    };
    // Two kinds of refusal are covered. In the first, the amount itself is too large:
    // 4,006,381,333,931 x 1,000.00 is about four times two halves, and 10,000,000,000,000 hours x
    // 100.00 is exactly two halves. In the second, the amount fits, but 500,000,000,000,000 on top
    // of the stored 500,000,000,000,000 does not.
    const Case cases[] = {
        {"a product line beyond money", "Quantity", addItem("4006381333931", "1,000.00")},
        {"a labour line beyond money", "Billed Hrs",
         [this](frmInvoice&) {
             frmInvAddLabor& d = Forms::get<frmInvAddLabor>();
             d.GetInvoice("A");
             d.txtLaborCode->setText("L1");
             d.txtLaborTitle->setText("Labour");
             d.txtBilledHrs->setText("10000000000000");
             d.txtLaborRate->setText("100.00");
             expectRefusal();
             d.cmdSaveClose->click();
             EXPECT_TRUE(Forms::isLoaded<frmInvAddLabor>()) << "the dialog stays open";
             d.cmdCancel->click();
         }},
        {"a product line that fits, the totals with it not", "Quantity", addItem("1", kHalf)},
        {"a sublet charge the totals cannot hold", "Sublet Retail", addSublet(kHalf)},
        {"a sublet charge beyond money", "Sublet Retail", addSublet("1,000,000,000,000,000")},
        {"a payment the paid total cannot hold", "Payment Amount",
         [this](frmInvoice& w) {
             // The payment dialog is modal, so its steps are queued before cmdAddPayment is
             // clicked and run inside that click. A result() of 0 together with no close means
             // that the save did not accept the dialog.
             dialogs_.expectModal("frmInvPayment", [this](QDialog& d) {
                 auto& p = static_cast<frmInvPayment&>(d);
                 p.pvAmount->setText(kHalf);
                 expectRefusal();
                 p.cmdSaveClose->click();
                 EXPECT_EQ(p.result(), 0) << "the dialog stays open";
                 p.cmdCancel->click();
                 return d.result();
             });
             w.cmdAddPayment->click();
         }},
        {"a shipping charge the totals cannot hold", "Shipping Charge",
         [this](frmInvoice& w) {
             // Shipping is typed in the window itself, so there is no dialog to cancel:
             // SaveInvoice reports the refusal by returning false, and the former text is put back
             // so the window does not keep the charge that was refused.
             const QString shown = w.txtShipCharge->text();
             w.txtShipCharge->setText(kHalf);
             expectRefusal();
             EXPECT_FALSE(w.SaveInvoice());
             w.txtShipCharge->setText(shown);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList before = snapshot();
        // Cleared so that the error seen in the previous case cannot pass for this one's.
        seen_ = nullptr;
        c.save(*window_);
        settle();
        ASSERT_TRUE(seen_);
        EXPECT_EQ(seen_->value(1), "6");
        // For the first case the full text is "Overflow: Quantity", so the user learns which box
        // to correct.
        EXPECT_EQ(seen_->value(2).toStdString(), std::string("Overflow: ") + c.box);
        EXPECT_EQ(snapshot(), before) << "nothing stored";
    }
}

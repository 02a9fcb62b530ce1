/*
 * Drives the payment dialog from the work-order window and checks three places after each save:
 * the payment row, the paid total stored in the work order's header and the figures the window
 * shows. The dialog is modal, so a test queues its steps with expectPaymentDialog before the click
 * that opens it, and the click returns once those steps have ended. Other tests open the dialog
 * directly to check how stored values are shown and which keys the boxes accept. Errors and
 * message boxes are likewise expected before the action that raises them.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>

#include "common/cardsecrets.h"
#include "common/formats.h"
#include "platform/core/errors.h"
#include "platform/crypto/secretbox.h"
#include "platform/ui/currencybox.h"
#include "platform/ui/datebox.h"
#include "platform/ui/forms.h"
#include "platform/ui/listview.h"
#include "workorder_lines/frmInvPayment.h"
#include "workorders/frmInvoice.h"
#include "workorders/workorder_fixture.h"

class Payments : public WorkOrderTest {
  protected:
    // Work order W owing 125.50, shown in the work-order window.
    frmInvoice& opened() {
        // The one line of 1 x 125.50 makes the whole balance, and the window is loaded after it is
        // added. Adds W itself, so a test calls it once.
        addWorkOrder("W");
        addRow("tblInvProducts", {{"WorkorderID", "W"}, {"Price", money("125.50")}, {"Quantity", 1.0}});
        frmInvoice& w = Forms::get<frmInvoice>();
        w.LoadInvoice("W");
        return w;
    }
    // The payment dialog as the window shows it, acted on by `act`.
    void expectPaymentDialog(std::function<void(frmInvPayment&)> act) {
        // The handler keeps its own copy of `act`, as it runs only when the dialog opens. Anything
        // `act` captures by reference must live until that click has returned.
        dialogs_.expectModal("frmInvPayment", [act](QDialog& d) {
            act(static_cast<frmInvPayment&>(d));
            return d.result();
        });
    }
    static QVariant payment(qlonglong id, const char* column) {
        Recordset rs(gConnection, "SELECT * FROM tblInvPayments WHERE PaymentID = ?", {id});
        return rs.value(column);
    }
    static qlonglong lastPaymentId() {
        // MAX over an empty table is null, which becomes 0 here. After a single save in a test
        // this is the id of the payment just stored.
        return gConnection.scalar("SELECT MAX(PaymentID) FROM tblInvPayments").toLongLong();
    }
};

// The dialog is saved untouched: the amount is offered ready filled with the balance, so it is the
// one value stored besides the work order id.
TEST_F(Payments, ANewPaymentStoresOnlyTheBoxesThatHoldSomething) {
    frmInvoice& w = opened();
    expectPaymentDialog([](frmInvPayment& p) {
        EXPECT_EQ(p.pvAmount->text(), "$125.50");  // the amount due
        EXPECT_EQ(p.pvPayDate->text(), "");
        EXPECT_EQ(p.cboPaymethods->currentText(), "");
        p.cmdSaveClose->click();
    });
    w.cmdAddPayment->click();
    const qlonglong id = lastPaymentId();
    ASSERT_EQ(count("tblInvPayments"), 1);
    EXPECT_EQ(payment(id, "WorkorderID").toString(), "W");
    EXPECT_EQ(payment(id, "PaymentAmount").value<Currency>(), money("125.50"));
    // Boxes left empty must give null and not an empty text, which isNull() tells apart.
    for (const char* column : {"PayMethod", "CardType", "PaymentDate", "CreditCardNumber",
                               "CreditCardExpDate", "CreditCardCVSCode", "CheckNumber"})
        EXPECT_TRUE(payment(id, column).isNull()) << column;
    EXPECT_EQ(storedMoney("W", "WOPayTotal"), money("125.50"));
    EXPECT_EQ(w.lvPayments->count(), 1);
    EXPECT_EQ(w.pvPayments->text(), "$125.50");
    // 125.50 owed less 125.50 paid leaves nothing due.
    EXPECT_EQ(w.txtTotDue->text(), "$0.00");
    EXPECT_FALSE(Forms::isLoaded<frmInvPayment>());
}

// A typed amount with more decimals than cents is stored in whole cents, and shown as stored.
TEST_F(Payments, ATypedAmountIsStoredInWholeCents) {
    frmInvoice& w = opened();
    expectPaymentDialog([](frmInvPayment& p) {
        // 10.005 lies exactly between two cents and goes up to 10.01. The row, the header total
        // and the list must all carry the rounded amount, and the balance follows from it: 125.50
        // - 10.01 = 115.49.
        p.pvAmount->setText("10.005");
        p.cmdSaveClose->click();
    });
    w.cmdAddPayment->click();
    EXPECT_EQ(payment(lastPaymentId(), "PaymentAmount").value<Currency>(), money("10.01"));
    EXPECT_EQ(storedMoney("W", "WOPayTotal"), money("10.01"));
    EXPECT_EQ(w.lvPayments->text(0, 2), "$10.01");
    EXPECT_EQ(w.pvPayments->text(), "$10.01");
    EXPECT_EQ(w.pvBalance->text(), "$115.49");
}

TEST_F(Payments, SaveAndAddAnotherAppendsEachTimeAndRefreshesTheWindowBehind) {
    frmInvoice& w = opened();
    // The window is captured by reference because it is inspected while the dialog is still open:
    // each save must refresh its list before the dialog closes. Two saves of 20 give two rows and
    // a total of 40.
    expectPaymentDialog([&](frmInvPayment& p) {
        p.pvAmount->setText("20");
        p.cboPaymethods->setCurrentText("Cash");
        p.cmdSaveCont->click();
        EXPECT_EQ(w.lvPayments->count(), 1);
        p.cmdSaveCont->click();
        EXPECT_EQ(w.lvPayments->count(), 2);
        EXPECT_EQ(w.pvPayments->text(), "$40.00");
        EXPECT_EQ(p.pvAmount->text(), "20");  // the boxes keep their contents
        // Cancel after the saves only closes the dialog; both payments are still counted below.
        p.cmdCancel->click();
    });
    w.SSCommand1->click();  // the side bar's "Add Payment"
    EXPECT_EQ(gConnection.scalar("SELECT COUNT(*) FROM tblInvPayments WHERE PayMethod = 'Cash'").toInt(), 2);
    EXPECT_EQ(storedMoney("W", "WOPayTotal"), money("40"));
}

// Saves one card payment, then opens it again and saves it with every box emptied. The first half
// checks what is stored in which form, the second that an empty box means "leave as it is" and not
// "clear".
TEST_F(Payments, CardValuesAreStoredEncryptedAndEditingNeverEmptiesAField) {
    frmInvoice& w = opened();
    expectPaymentDialog([](frmInvPayment& p) {
        p.pvPayDate->setText("03/14/2026");
        p.cboPaymethods->setCurrentText("Credit Card");
        p.cboCardType->setCurrentText("Visa");
        p.txtCardNumber->setText("4111-1111");
        p.txtExpDate->setText("12/29");
        p.txtCVSCode->setText("123");
        p.txtChkNumber->setText("chq 7");
        p.cmdSaveClose->click();
    });
    w.cmdAddPayment->click();
    const qlonglong id = lastPaymentId();
    const QString storedCard = payment(id, "CreditCardNumber").toString();
    EXPECT_NE(storedCard, "4111-1111");
    // Besides differing from the typed number, the stored text must not contain its first digits,
    // so a partly readable value fails too.
    EXPECT_FALSE(storedCard.contains("4111"));
    EXPECT_NE(payment(id, "CreditCardCVSCode").toString(), "123");
    // The expiry date is stored as typed, unlike the card number and the CVS code.
    EXPECT_EQ(payment(id, "CreditCardExpDate").toString(), "12/29");
    // The date itself is stored; the display format only shows it.
    EXPECT_EQ(gConnection.scalar("SELECT PaymentDate FROM tblInvPayments").toString(), "2026-03-14");
    EXPECT_EQ(w.lvPayments->text(0, 1), "03/14/2026");

    // Open it again, empty every box and save: nothing stored changes.
    w.lvPayments->selectRow(0);
    expectPaymentDialog([](frmInvPayment& p) {
        // The dialog must hold the id of the selected row; with a wrong id the save would change
        // or add another payment.
        EXPECT_EQ(p.paymentId(),
                  qlonglong(gConnection.scalar("SELECT PaymentID FROM tblInvPayments").toLongLong()));
        EXPECT_EQ(p.txtCardNumber->text(), "4111-1111");
        EXPECT_EQ(p.txtCVSCode->text(), "123");
        EXPECT_EQ(p.pvPayDate->text(), "03/14/2026");
        EXPECT_EQ(p.cboCardType->currentText(), "Visa");
        // The casts give the list one element type, since the date and amount boxes are classes
        // derived from QLineEdit.
        for (QLineEdit* box : {static_cast<QLineEdit*>(p.pvPayDate), static_cast<QLineEdit*>(p.pvAmount),
                               p.txtChkNumber, p.txtCardNumber, p.txtExpDate, p.txtCVSCode})
            box->clear();
        p.cboPaymethods->setCurrentText("");
        p.cboCardType->setCurrentText("");
        p.cmdSaveClose->click();
    });
    w.lvPayments_DblClick();
    // Compared with the stored text itself and not with what it opens to, so the sealed value must
    // be the very same as before.
    EXPECT_EQ(payment(id, "CreditCardNumber").toString(), storedCard);
    EXPECT_EQ(payment(id, "PayMethod").toString(), "Credit Card");
    EXPECT_EQ(payment(id, "PaymentAmount").value<Currency>(), money("125.50"));
    EXPECT_EQ(payment(id, "PaymentDate").toDate(), QDate(2026, 3, 14));
    EXPECT_EQ(payment(id, "CheckNumber").toString(), "chq 7");
    // Still one row: the second save changed the payment and added none.
    EXPECT_EQ(count("tblInvPayments"), 1);
}

TEST_F(Payments, StoredCardValuesShowAsTheyCanBeRead) {
    // A key of the right length but with other bytes, so sealing works and only opening with this
    // installation's key fails.
    const QByteArray otherKey(secretbox::KeyBytes, 'k');
    struct Case {
        QString stored;
        QString shown;
        bool reported;
    } cases[] = {
        {"1234", "1234", false},                               // stored before encryption
        {EncryptCardSecret("5500-0000"), "5500-0000", false},  //
        {secretbox::seal("5500-0000", otherKey), "", true},    // another installation's key
        {"enc1:not base64!", "", true},                        // damaged
    };
    addWorkOrder("W");
    for (const Case& c : cases) {
        // An id beyond 16 bits opens like any other.
        gConnection.execute("DELETE FROM tblInvPayments");
        addRow("tblInvPayments",
               {{"PaymentID", 40000}, {"WorkorderID", "W"}, {"CreditCardNumber", c.stored}});
        // Expected before EditPayment, because the value is opened, and a failure reported, while
        // the payment loads. For readable values no error is expected.
        QStringList* seen = c.reported ? expectError() : nullptr;
        frmInvPayment& p = Forms::get<frmInvPayment>();
        p.EditPayment(40000);
        EXPECT_EQ(p.txtCardNumber->text(), c.shown) << c.stored.toStdString();
        EXPECT_EQ(p.workOrderId(), "W");
        if (seen) {
            EXPECT_EQ(seen->value(0), "frmInvPayment");
            EXPECT_EQ(seen->value(1), QString::number(err::CannotDecrypt));
        }
        // Each stored value is shown in a newly made dialog, so no text from the previous case can
        // be mistaken for it.
        Forms::unload<frmInvPayment>();
    }
}

// A key file that is gone or unreadable is replaced only for a database that holds no card value:
// otherwise the card payment is refused, nothing of it is stored and no key is made or used (nor
// another valid key), and the values stored earlier still open once the key file is back.
TEST_F(Payments, TheCardKeyIsNeverReplacedWhileCardValuesNeedIt) {
    frmInvoice& w = opened();
    // The first encryption creates the key file, so the file can be read only after this line. Its
    // bytes are kept to put the key back after each refusal.
    const QString stored = EncryptCardSecret("4111-1111");  // makes the key
    const QString keyFile = CardKeyFile();
    QFile file(keyFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray key = file.readAll();
    file.close();
    // Builds the full message for one state of the key file; only the words after the file name
    // differ between the cases.
    const auto refusal = [&](const QString& state) {
        return "The card key file \"" + keyFile + "\" " + state +
               ". The card values stored in this database need the key they were sealed with, so no "
               "other key is made or used and no card value is stored until that key file is back in "
               "place (or the setting Payments/CardKeyFile names it).";
    };
    // Each case combines a state of the key file with whether an earlier card value exists. Only
    // the last, without a key and without a value that needs one, may store the payment.
    const struct {
        const char* keyFileState;
        QByteArray keyFileText;  // empty: no key file
        bool valuesStored;
        QString message;  // the refusal; empty when the payment is stored
    } cases[] = {
        {"missing", {}, true, refusal("is missing")},
        {"holding no key", "no key here\n", true, refusal("holds no key")},
        {"another valid key", QByteArray(64, 'b') + "\n", true,
         refusal("holds another key than the one the stored card values were sealed with")},
        {"missing, no card value stored", {}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyFileState);
        gConnection.execute("DELETE FROM tblInvPayments");
        // One stored value, here a CVS code, is enough to require the old key.
        if (c.valuesStored) addRow("tblInvPayments", {{"WorkorderID", "W"}, {"CreditCardCVSCode", stored}});
        // Removed in every pass, so the file is missing unless the case writes its own text below.
        QFile::remove(keyFile);
        if (!c.keyFileText.isEmpty()) {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.keyFileText);
            file.close();
        }
        expectPaymentDialog([&](frmInvPayment& p) {
            p.pvAmount->setText("20.00");
            // The card number is what makes this save need a key.
            p.txtCardNumber->setText("5500-0000");
            if (!c.message.isEmpty())
                dialogs_.expectMsgBox(c.message, mb::OK, "", mb::OKOnly | mb::Exclamation);
            p.cmdSaveClose->click();
            // An accepted save has closed the dialog, so there is nothing left to cancel; the
            // steps below belong to a refusal, which keeps the dialog open and the typed number in
            // it.
            if (c.message.isEmpty()) return;
            EXPECT_EQ(p.result(), 0);
            EXPECT_EQ(p.txtCardNumber->text(), "5500-0000");
            p.cmdCancel->click();
        });
        w.cmdAddPayment->click();
        EXPECT_EQ(dialogs_.pending(), 0);
        if (c.message.isEmpty()) {
            // A new key, under which the new payment's card number opens.
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            // The file exists again, and with other bytes than the first key.
            EXPECT_NE(file.readAll(), key);
            file.close();
            EXPECT_EQ(count("tblInvPayments"), 1);
            EXPECT_EQ(DecryptCardSecret(payment(lastPaymentId(), "CreditCardNumber").toString()),
                      "5500-0000");
            continue;
        }
        EXPECT_EQ(count("tblInvPayments"), 1);  // only the earlier one
        // With no file before the save there must be none after it: a refusal does not create a
        // key on the way.
        if (c.keyFileText.isEmpty()) {
            EXPECT_FALSE(QFile::exists(keyFile));
        }
        QFile::remove(keyFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The first key goes back in place of whatever the case left, and the value sealed at the
        // start must open with it.
        file.write(key);
        file.close();
        EXPECT_EQ(DecryptCardSecret(stored), "4111-1111");
    }
}

// The dash is kept for the card number and the slash for the expiry date; the CVS code has no
// extra key. In "41a1-1.1/x" the letters and the slash are dropped, which leaves "411-1.1".
TEST_F(Payments, KeyFiltersKeepDigitsThePointBackspaceAndTheirOneExtraKey) {
    struct Case {
        const char* box;
        const char* typed;
        const char* kept;
    } cases[] = {
        {"txtCardNumber", "41a1-1.1/x", "411-1.1"},
        {"txtExpDate", "12/2-9.", "12/29."},
        {"txtCVSCode", "1-2/3b", "123"},
        {"txtChkNumber", "No 5-/", "No 5-/"},  // no filter
    };
    for (const Case& c : cases) {
        frmInvPayment& p = Forms::get<frmInvPayment>();
        auto* box = p.findChild<QLineEdit*>(c.box);
        ASSERT_TRUE(box) << c.box;
        // Sent as key presses and not with setText, because the filter acts on keys.
        QTest::keyClicks(box, c.typed);
        EXPECT_EQ(box->text(), c.kept) << c.box;
        QTest::keyClick(box, Qt::Key_Backspace);
        // Backspace has to pass the filter as well, so exactly the last kept character disappears.
        EXPECT_EQ(box->text(), QString(c.kept).chopped(1)) << c.box;
        Forms::unload<frmInvPayment>();
    }
}

TEST_F(Payments, TheAmountBoxTakesTheCompanyMoneySymbol) {
    struct Case {
        const char* format;
        const char* symbol;
        const char* shown;
    } cases[] = {{"AU$#,##0.00;(AU$#,##0.00)", "AU$", "-AU$3.50"}, {"$#,##0.00;($#,##0.00)", "$", "-$3.50"}};
    for (const Case& c : cases) {
        // Set before the dialog is made, so that its amount box takes the symbol from this format.
        gMoneyFormat = c.format;
        frmInvPayment& p = Forms::get<frmInvPayment>();
        // The amount -3.5 is shown with the minus in front of the symbol, "-AU$3.50", and not in
        // the brackets that the format has for negative amounts.
        p.LoadPayment("W", "-3.5");
        EXPECT_EQ(p.pvAmount->symbol(), c.symbol);
        EXPECT_EQ(p.pvAmount->text(), c.shown);  // an overpaid work order offers a negative amount
        Forms::unload<frmInvPayment>();
    }
}

TEST_F(Payments, TheListSortsByIdTextAndKeepsThePaidTotalInStep) {
    // The header starts with a paid total of 999 that no payment supports, so the right total
    // below can only come from adding up the rows again on loading.
    addWorkOrder("W", {{"WOPayTotal", money("999")}});
    addRow("tblInvPayments", {{"PaymentID", 9}, {"WorkorderID", "W"}, {"PaymentAmount", money("10")}});
    addRow("tblInvPayments", {{"PaymentID", 10}, {"WorkorderID", "W"}, {"PayMethod", "Check"}});
    addRow("tblInvPayments", {{"PaymentID", 11}, {"WorkorderID", "W"}, {"PaymentAmount", money("5.50")}});
    addRow("tblInvPayments", {{"PaymentID", 12}, {"WorkorderID", "X"}, {"PaymentAmount", money("1")}});
    frmInvoice& w = Forms::get<frmInvoice>();
    w.LoadInvoice("W");
    QStringList keys;
    for (int r = 0; r < w.lvPayments->count(); ++r) keys << w.lvPayments->key(r);
    // Keys are ordered as text, so "10" and "11" come before "9". Payment 12 belongs to work order
    // X and must not appear.
    EXPECT_EQ(keys, (QStringList{"10", "11", "9"}));
    EXPECT_EQ(w.lvPayments->text(0, 2), "");  // no amount
    // 10.00 + 5.50 = 15.50: the payment without an amount counts as nothing and that of X is left
    // out. W has no lines, so its balance is the same sum below zero.
    EXPECT_EQ(storedMoney("W", "WOPayTotal"), money("15.50"));
    EXPECT_EQ(w.pvPayments->text(), "$15.50");
    EXPECT_EQ(w.pvBalance->text(), "-$15.50");

    // No: nothing. Yes with no row selected: nothing. Yes on "9": its 10.00 leaves the total.
    dialogs_.expectMsgBox("Are you sure that you want to delete this payment?", mb::No, "Delete invoice item",
                          mb::YesNo | mb::Question);
    // Row 2 is payment 9, the last in text order.
    w.lvPayments->selectRow(2);
    w.cmdDeletePayment->click();
    // The question is asked even with no row selected, and answering Yes then deletes nothing: all
    // four rows remain, the one of X included.
    w.lvPayments->selectRow(-1);
    dialogs_.expectMsgBox("Are you sure that you want to delete this payment?", mb::Yes);
    w.cmdDeletePayment->click();
    EXPECT_EQ(count("tblInvPayments"), 4);
    w.lvPayments->selectRow(2);
    dialogs_.expectMsgBox("Are you sure that you want to delete this payment?", mb::Yes);
    w.cmdDeletePayment->click();
    // Payments 10 and 11 of W and 12 of X remain, and the paid total falls from 15.50 to 5.50 both
    // in the header and in the window.
    EXPECT_EQ(count("tblInvPayments"), 3);
    EXPECT_EQ(gConnection.scalar("SELECT COUNT(*) FROM tblInvPayments WHERE PaymentID = 9").toInt(), 0);
    EXPECT_EQ(w.lvPayments->count(), 2);
    EXPECT_EQ(storedMoney("W", "WOPayTotal"), money("5.50"));
    EXPECT_EQ(w.pvPayments->text(), "$5.50");

    // Edit with no row selected does nothing and says nothing.
    w.lvPayments->selectRow(-1);
    w.cmdEditPayment->click();
}

TEST_F(Payments, AFailedSaveStoresNothingAndKeepsTheDialogOpen) {
    frmInvoice& w = opened();
    // Declared outside the handler so that the error can still be checked after the dialog has
    // closed.
    QStringList* seen = nullptr;
    expectPaymentDialog([&](frmInvPayment& p) {
        seen = expectError();
        // The payment row is written before the write that fails, so a count of 0 afterwards shows
        // that the row was taken back together with the failed total.
        gConnection.failWriteAfter(2);  // the paid total, after the payment row
        p.cmdSaveClose->click();
        EXPECT_EQ(p.result(), 0);
        EXPECT_EQ(p.pvAmount->text(), "$125.50");
        EXPECT_EQ(count("tblInvPayments"), 0);
        // The same dialog can be saved again after the failure; the second click stores one
        // payment, not two, and its total.
        p.cmdSaveClose->click();
    });
    w.cmdAddPayment->click();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->value(0), "frmInvPayment");
    EXPECT_EQ(count("tblInvPayments"), 1);
    EXPECT_EQ(storedMoney("W", "WOPayTotal"), money("125.50"));
}

TEST_F(Payments, ADateOrAmountThatCannotBeReadIsReportedAndStoresNothing) {
    // Opened once for both boxes, because nothing is stored and the work order stays the same from
    // pass to pass.
    frmInvoice& w = opened();
    for (const char* box : {"pvPayDate", "pvAmount"}) {
        SCOPED_TRACE(box);
        QStringList* seen = nullptr;
        expectPaymentDialog([&](frmInvPayment& p) {
            auto* typed = p.findChild<QLineEdit*>(box);
            typed->setText("3/44/2026x");
            // setText does not send editingFinished, so it is sent by hand to run whatever the box
            // does when the user leaves it.
            emit typed->editingFinished();
            seen = expectError();
            p.cmdSaveClose->click();
            EXPECT_EQ(p.result(), 0);
            // The unreadable text stays in the box as typed, so the user can correct it.
            EXPECT_EQ(typed->text(), "3/44/2026x");
            p.cmdCancel->click();
        });
        w.cmdAddPayment_Click();
        // Each pass has its own `seen`, so an error from the first box cannot stand in for a
        // missing one from the second.
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->value(1), "13");
        EXPECT_EQ(count("tblInvPayments"), 0);
    }
}

/*
 * Checks how a customer's payment is split over the invoices it owes and how the payment dialog
 * stores the result. The split is first tested alone as a function over amounts. The other tests
 * drive frmARApply: a fixture opens it on three owing invoices, a test types an amount,
 * distributes it into the share column and then applies it. Each outcome is checked in the
 * database as well as in the dialog, since a refused or failed Apply must leave payment rows and
 * paid totals untouched. Expected message boxes and errors are registered before the click that
 * raises them, because a click runs its handler to the end.
 */
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>

#include "common/cardsecrets.h"
#include "common/formats.h"
#include "platform/db/connection.h"
#include "platform/ui/currencybox.h"
#include "platform/ui/datebox.h"
#include "receivables/frmARApply.h"
#include "receivables/modReceivables.h"
#include "receivables_fixture.h"

namespace {
// Builds money values from their texts, so that the expected shares are compared as Currency and
// not as floating point.
QVector<Currency> amounts(std::initializer_list<const char*> texts) {
    QVector<Currency> out;
    for (const char* t : texts) out << Currency::fromText(t);
    return out;
}
}  // namespace

// Every case uses the balances 60, 30 and 25, in that order. With 100, the first takes 60 and
// leaves 40, the second takes 30 and leaves 10, and the third gets that 10 although it owes 25.
TEST(PaymentDistribution, EachInvoiceTakesWhatRemainsUpToItsBalance) {
    struct Case {
        const char* amount;
        QVector<Currency> shares;
    } cases[] = {
        {"100", amounts({"60", "30", "10"})},
        {"200", amounts({"60", "30", "25"})},  // the excess is not applied
        {"90", amounts({"60", "30", "0"})},    // a balance equal to what remains takes all of it
        {"0", amounts({"0", "0", "0"})},
        {"10.005", amounts({"10.01", "0", "0"})},  // whole cents, as shown
    };
    for (const Case& c : cases)
        EXPECT_EQ(DistributePayment(Currency::fromText(c.amount), amounts({"60", "30", "25"})), c.shares)
            << c.amount;
    // With no invoices there is nothing to take a share, so the result is an empty list even
    // though money remains.
    EXPECT_TRUE(DistributePayment(Currency::fromText("5"), {}).isEmpty());
}

class ApplyPayment : public ReceivablesTest {
  protected:
    // The payment dialog for a customer owing 60, 30 and 25 on three completed invoices.
    frmARApply& opened() {
        // The customer's id comes from the fixture data: B owes 60, C owes 30 (a total of 40 with
        // 10 already paid) and A owes 25. The expected amounts throughout these tests follow from
        // these figures.
        const qint32 acme = threeInvoices();
        dialog_ = std::make_unique<frmARApply>();
        dialog_->LoadInvoice(acme, "Acme", "555-0100");
        return *dialog_;
    }
    // The latest payment of a work order.
    static QVariant paymentOf(const QString& id, const char* column) {
        // The highest PaymentID comes first because C already has an earlier payment; without the
        // descending order its old row could be read instead of the new one.
        Recordset rs(gConnection,
                     "SELECT * FROM tblInvPayments WHERE WorkorderID = ? ORDER BY PaymentID DESC", {id});
        // A work order with no payment gives a null QVariant, the same as a null column. An isNull
        // check therefore proves something only where the row is known to exist.
        return rs.eof() ? QVariant() : rs.value(column);
    }
    // The payments stored besides C's earlier one.
    static qlonglong newPayments() { return count("tblInvPayments") - 1; }
    // Owned by the fixture, so the reference from opened() stays valid until the test ends or
    // opened() is called again, which replaces the dialog.
    std::unique_ptr<frmARApply> dialog_;
};

TEST_F(ApplyPayment, APaymentIsSpreadOldestFirstAndStoredWithTheInvoicesPaidTotals) {
    // Set before the dialog opens, because the listed dates are written in this format. The pay
    // date typed below, 14/03/2026, has to be read the same way round, as 14 March.
    gDateFormat = "dd/mm/yyyy";
    frmARApply& p = opened();
    QSignalSpy applied(&p, &frmARApply::paymentsApplied);
    EXPECT_EQ(p.txtCompany->text(), "Acme");
    EXPECT_EQ(p.txtPhone->text(), "555-0100");
    EXPECT_EQ(p.txtBalance->text(), "$115.00");
    // The rows stand in order of date, and A, which has no date, comes last. The payment is shared
    // out in this order, so A is the one left short.
    EXPECT_EQ(column(*p.lvInvoices, 0), (QStringList{"B", "C", "A"}));
    EXPECT_EQ(column(*p.lvInvoices, 2), (QStringList{"15/01/2026", "01/02/2026", ""}));
    EXPECT_EQ(column(*p.lvInvoices, 4), (QStringList{"$60.00", "$30.00", "$25.00"}));
    EXPECT_EQ(column(*p.lvInvoices, 5), (QStringList{"$0.00", "$0.00", "$0.00"}));
    // This first amount covers all three balances and would give A its full 25. The shares checked
    // after the second click show that nothing of it is carried over.
    p.pvAmount->setText("250");
    p.cmdCustDetail->click();
    p.pvAmount->setText("$100.00");
    p.cmdCustDetail->click();  // a second distribution replaces the first
    EXPECT_EQ(column(*p.lvInvoices, 5), (QStringList{"$60.00", "$30.00", "$10.00"}));
    p.pvPayDate->setText("14/03/2026");
    p.cboPaymethods->setCurrentText("Credit Card");
    p.cboCardType->setCurrentText("Visa");
    p.txtCardNumber->setText("4111111111111234");
    p.txtExpDate->setText("12/29");
    p.txtCVSCode->setText("999");
    dialogs_.expectMsgBox("All Payments have been applied", mb::OK, "", mb::Information);
    p.cmdApply->click();
    EXPECT_EQ(dialogs_.pending(), 0);
    EXPECT_EQ(p.result(), QDialog::Accepted);
    EXPECT_EQ(applied.count(), 1);

    // Checked ahead of the columns, so that the null checks on the card code and check number
    // below speak of rows that were really stored.
    EXPECT_EQ(newPayments(), 3);
    const struct {
        const char* id;
        const char* share;
        // What the invoice has been paid in all, not just this time: C had 10 before, so its share
        // of 30 brings it to 40.
        const char* paid;
    } expected[] = {{"B", "60", "60"}, {"C", "30", "40"}, {"A", "10", "10"}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.id);
        EXPECT_EQ(paymentOf(e.id, "PaymentAmount").value<Currency>(), money(e.share));
        EXPECT_EQ(storedMoney(e.id, "WOPayTotal"), money(e.paid));
        EXPECT_EQ(paymentOf(e.id, "PaymentDate").toDate(), QDate(2026, 3, 14));
        EXPECT_EQ(paymentOf(e.id, "PayMethod").toString(), "Credit Card");
        EXPECT_EQ(paymentOf(e.id, "CardType").toString(), "Visa");
        // The full card number was typed, but only its last four digits come back after
        // decryption. The next check makes sure that those digits cannot be read in the stored
        // text either.
        EXPECT_EQ(DecryptCardSecret(paymentOf(e.id, "CreditCardNumber").toString()), "1234");
        EXPECT_FALSE(paymentOf(e.id, "CreditCardNumber").toString().contains("1234"));
        EXPECT_EQ(paymentOf(e.id, "CreditCardExpDate").toString(), "12/29");
        // The code typed above must not reach the database, so the column stays null even for a
        // card payment.
        EXPECT_TRUE(paymentOf(e.id, "CreditCardCVSCode").isNull());
        EXPECT_TRUE(paymentOf(e.id, "CheckNumber").isNull());
    }
}

TEST_F(ApplyPayment, SharesAreMoneyValuesWhateverTheMoneyFormat) {
    // The labels write the symbol as NOK while the amount box uses the single letter N, so the two
    // texts differ for one format. Typing N200 must still count as 200, and 200 less the 115 owed
    // gives the 85 in the question.
    gMoneyFormat = MoneyFormatFor("Norway NOK1,234,567.89");
    frmARApply& p = opened();
    EXPECT_EQ(p.txtBalance->text(), "NOK115.00");
    EXPECT_EQ(p.pvAmount->symbol(), "N");
    p.pvAmount->setText("N200");
    p.cmdCustDetail->click();
    EXPECT_EQ(column(*p.lvInvoices, 5), (QStringList{"NOK60.00", "NOK30.00", "NOK25.00"}));
    dialogs_.expectMsgBox(
        "NOK85.00 of this payment is more than these invoices owe and will not be recorded. Apply NOK115.00?",
        mb::Yes);
    dialogs_.expectMsgBox("All Payments have been applied");
    p.cmdApply->click();
    for (const char* id : {"A", "B", "C"})
        EXPECT_EQ(storedMoney(id, "WOPayTotal"), storedMoney(id, "WOTotal")) << id;
}

// One payment is one write: a failure at any invoice stores none of it, names the invoice, and
// leaves the dialog open to apply again.
TEST_F(ApplyPayment, AFailureStoresNoneOfThePaymentAndNoSuccessIsClaimed) {
    frmARApply& p = opened();
    QSignalSpy applied(&p, &frmARApply::paymentsApplied);
    p.pvAmount->setText("100");
    p.cmdCustDetail->click();
    QStringList* seen = expectError();
    // Must be set after the dialog's data is in place, so that the count covers only the writes
    // made by Apply. By then B's payment has been written, which makes the checks below prove that
    // it was rolled back.
    gConnection.failWriteAfter(3);  // the second invoice's payment row
    p.cmdApply->click();
    // value() gives an empty string when the list is too short, so a missing error fails the
    // comparison instead of stopping the test program.
    EXPECT_EQ(seen->value(0), "cmdApply_Click");
    EXPECT_TRUE(seen->value(2).startsWith("Invoice C: ")) << seen->value(2).toStdString();
    EXPECT_EQ(newPayments(), 0);
    // C keeps the 10 from its earlier payment; B and A go back to nothing paid.
    for (const auto& [id, paid] : {std::pair{"B", "0"}, {"C", "10"}, {"A", "0"}})
        EXPECT_EQ(storedMoney(id, "WOPayTotal"), money(paid)) << id;
    EXPECT_EQ(applied.count(), 0);
    EXPECT_NE(p.result(), QDialog::Accepted);

    // The failure happens once, so the same click now succeeds. The shares are still in the list
    // and need no new distribution, and exactly three rows show that the failed attempt left none
    // behind.
    dialogs_.expectMsgBox("All Payments have been applied");
    p.cmdApply->click();
    EXPECT_EQ(newPayments(), 3);
    EXPECT_EQ(applied.count(), 1);
}

TEST_F(ApplyPayment, AmountsAndDatesThatCannotBeUsedStoreNothing) {
    frmARApply& p = opened();
    // A negative amount is answered with a message box, whereas the empty and unreadable texts
    // below are reported as a type mismatch error. In both cases the shares stay at zero.
    dialogs_.expectMsgBox("The payment amount cannot be negative.", mb::OK, "", mb::Information);
    p.pvAmount->setText("-5");
    p.cmdCustDetail->click();
    for (const char* text : {"", "12x"}) {
        // Registered anew on each pass, since each text raises an error of its own.
        QStringList* seen = expectError();
        p.pvAmount->setText(text);
        p.cmdCustDetail->click();
        EXPECT_EQ(*seen, (QStringList{"cmdCustDetail_Click", "13", "Type mismatch: Payment Amount"})) << text;
    }
    EXPECT_EQ(column(*p.lvInvoices, 5), (QStringList{"$0.00", "$0.00", "$0.00"}));

    // A valid distribution comes first, so that the unreadable date is the only thing that can
    // stop Apply.
    p.pvAmount->setText("100");
    p.cmdCustDetail->click();
    QStringList* seen = expectError();
    p.pvPayDate->setText("someday");
    p.cmdApply->click();
    EXPECT_EQ(seen->value(0), "cmdApply_Click");
    EXPECT_EQ(newPayments(), 0);
    EXPECT_NE(p.result(), QDialog::Accepted);
    p.cmdExit->click();  // closing stores nothing
    EXPECT_EQ(newPayments(), 0);
    EXPECT_EQ(storedMoney("B", "WOPayTotal"), money("0"));
}

TEST_F(ApplyPayment, ApplyWithoutADistributionStoresNothingAndStillSaysSo) {
    // No amount is distributed, so all shares are still $0.00. An invoice with a zero share gets
    // no payment row, yet the dialog closes as accepted.
    frmARApply& p = opened();
    dialogs_.expectMsgBox("All Payments have been applied");
    p.cmdApply->click();
    EXPECT_EQ(p.result(), QDialog::Accepted);
    EXPECT_EQ(newPayments(), 0);
}

TEST_F(ApplyPayment, APaymentLargerThanWhatIsOwedAsksBeforeStoringAnything) {
    frmARApply& p = opened();
    // The three invoices owe 60 + 30 + 25 = 115, so 193.35 leaves 78.35 over, the figure in the
    // question.
    p.pvAmount->setText("193.35");
    p.cmdCustDetail->click();
    const char* question =
        "$78.35 of this payment is more than these invoices owe and will not be recorded. Apply $115.00?";
    // The second argument is the answer given and the last one the buttons and icon the box must
    // show. Answering No keeps the dialog open with its shares, so that the second click can ask
    // again.
    dialogs_.expectMsgBox(question, mb::No, "", mb::YesNo | mb::Question);
    p.cmdApply->click();
    EXPECT_EQ(newPayments(), 0);
    EXPECT_EQ(storedMoney("C", "WOPayTotal"), money("10"));
    EXPECT_NE(p.result(), QDialog::Accepted);

    dialogs_.expectMsgBox(question, mb::Yes);
    dialogs_.expectMsgBox("All Payments have been applied");
    p.cmdApply->click();
    EXPECT_EQ(dialogs_.pending(), 0);
    EXPECT_EQ(newPayments(), 3);
    for (const char* id : {"A", "B", "C"})
        EXPECT_EQ(storedMoney(id, "WOPayTotal"), storedMoney(id, "WOTotal")) << id;
}

// Another workstation changes an invoice of the list between its listing and Apply: nothing is
// stored, the user is told which invoice, the list shows the balances as stored, and the payment
// distributed again is applied against them.
struct ChangedElsewhere {
    // Names the case, both in failure messages and, with underscores for spaces, in the test's
    // name.
    const char* what;
    std::vector<const char*> writes;  // the other workstation's
    // Only the part of the warning that varies: one line for each changed invoice, with the
    // balance now stored and the one that was listed.
    const char* message;
    // The invoices left after the list is read again. One that no longer owes anything, or is void
    // or deleted, drops out.
    QStringList listed;
    QStringList balances;
};

// GoogleTest finds this by argument type and uses it to print the parameter; without it a failure
// would show the struct's raw bytes.
void PrintTo(const ChangedElsewhere& c, std::ostream* os) { *os << c.what; }

class ApplyAfterAnotherWorkstation : public ApplyPayment,
                                     public ::testing::WithParamInterface<ChangedElsewhere> {};

TEST_P(ApplyAfterAnotherWorkstation, StoresNothingAndShowsTheBalancesAsStored) {
    const ChangedElsewhere& c = GetParam();
    frmARApply& p = opened();
    QSignalSpy applied(&p, &frmARApply::paymentsApplied);
    p.pvAmount->setText("90");
    p.cmdCustDetail->click();
    EXPECT_EQ(column(*p.lvInvoices, 5), (QStringList{"$60.00", "$30.00", "$0.00"}));
    {
        // A connection of its own to the same database file, so the dialog hears nothing of these
        // writes. The block ends its life before Apply is clicked.
        Connection other;
        other.open(databasePath());
        for (const char* sql : c.writes) other.execute(sql);
    }
    // Counted after the other workstation's writes, which may add or delete payments. The
    // fixture's newPayments() would not do here, as it relies on C's earlier payment still being
    // there.
    const qlonglong before = count("tblInvPayments");
    dialogs_.expectMsgBox(QString("The balances of these invoices were changed at another workstation:\n") +
                              c.message +
                              "\n\nNothing has been stored. The list now shows the balances as stored: "
                              "distribute the payment and apply it again.",
                          mb::OK, "", mb::OKOnly | mb::Exclamation);
    p.cmdApply->click();
    EXPECT_EQ(dialogs_.pending(), 0);
    EXPECT_EQ(count("tblInvPayments"), before);
    EXPECT_EQ(applied.count(), 0);
    EXPECT_NE(p.result(), QDialog::Accepted);
    EXPECT_EQ(column(*p.lvInvoices, 0), c.listed);
    EXPECT_EQ(column(*p.lvInvoices, 4), c.balances);
    // Reading the list again also clears the shares, since they were worked out from balances that
    // no longer hold.
    EXPECT_EQ(column(*p.lvInvoices, 5), QStringList(c.listed.size(), "$0.00"));
    // Adds up the expected balances, for instance 60 + 15 + 25 = 100 when C was paid in part.
    // Paying exactly this sum gives each listed invoice a share, hence one new payment row for
    // each.
    Currency owed;
    for (const QString& b : c.balances) owed += Currency::fromText(b);
    EXPECT_EQ(p.txtBalance->text(), FormatMoney(owed, gMoneyFormat));

    // Applied again: every listed invoice paid in full, every paid total the sum of its payments.
    p.pvAmount->setText(owed.toPlainText());
    p.cmdCustDetail->click();
    dialogs_.expectMsgBox("All Payments have been applied");
    p.cmdApply->click();
    EXPECT_EQ(applied.count(), 1);
    EXPECT_EQ(count("tblInvPayments"), before + c.listed.size());
    for (const QString& id : c.listed)
        EXPECT_EQ(storedMoney(id, "WOPayTotal"), storedMoney(id, "WOTotal")) << id.toStdString();
    // Looks for any invoice whose paid total differs from the sum of its payments, counting none
    // as 0. This is why the cases that record a payment write both the row and the total.
    EXPECT_EQ(gConnection
                  .scalar("SELECT COUNT(*) FROM tblInvoices AS i WHERE WOPayTotal <> (SELECT COALESCE(SUM("
                          "PaymentAmount), 0) FROM tblInvPayments AS p WHERE p.WorkorderID = i.WorkorderID)")
                  .toInt(),
              0);
}

// The SQL holds money as whole ten-thousandths, so 600000 is $60.00. For C, a paid total of 250000
// is the earlier $10.00 plus $15.00, which leaves $15.00 of its $40.00 owing.
INSTANTIATE_TEST_SUITE_P(
    Changes, ApplyAfterAnotherWorkstation,
    ::testing::Values(
        ChangedElsewhere{"paid in full",
                         {"INSERT INTO tblInvPayments (WorkorderID, PaymentAmount) VALUES ('B', 600000)",
                          "UPDATE tblInvoices SET WOPayTotal = 600000 WHERE WorkorderID = 'B'"},
                         "Invoice B owes $0.00, not $60.00.",
                         {"C", "A"},
                         {"$30.00", "$25.00"}},
        ChangedElsewhere{"paid in part",
                         {"INSERT INTO tblInvPayments (WorkorderID, PaymentAmount) VALUES ('C', 150000)",
                          "UPDATE tblInvoices SET WOPayTotal = 250000 WHERE WorkorderID = 'C'"},
                         "Invoice C owes $15.00, not $30.00.",
                         {"B", "C", "A"},
                         {"$60.00", "$15.00", "$25.00"}},
        // An invoice that takes no share changed too: the list shown is not the one stored.
        ChangedElsewhere{"a total raised",
                         {"UPDATE tblInvoices SET WOTotal = 400000 WHERE WorkorderID = 'A'"},
                         "Invoice A owes $40.00, not $25.00.",
                         {"B", "C", "A"},
                         {"$60.00", "$30.00", "$40.00"}},
        ChangedElsewhere{"voided and deleted",
                         {"UPDATE tblInvoices SET Status = 'VOID' WHERE WorkorderID = 'B'",
                          "DELETE FROM tblInvPayments WHERE WorkorderID = 'C'",
                          "DELETE FROM tblInvoices WHERE WorkorderID = 'C'"},
                         "Invoice B owes $0.00, not $60.00.\nInvoice C owes $0.00, not $30.00.",
                         {"A"},
                         {"$25.00"}}),
    [](const ::testing::TestParamInfo<ChangedElsewhere>& c) {
        // GoogleTest allows only letters, digits and underscores in these names, so "paid in full"
        // becomes "paid_in_full".
        return QString(c.param.what).replace(' ', '_').toStdString();
    });

// A card number under a key file that does not open the stored card values is refused whole,
// with the key file named; the dialog stays open.
TEST_F(ApplyPayment, ACardKeyThatDoesNotOpenTheStoredValuesStoresNothing) {
    frmARApply& p = opened();
    const QString stored = EncryptCardSecret("4111-1111");  // makes the key
    // The sealed value has to be in the database before the key file is replaced: it is what shows
    // that the new key is the wrong one.
    addRow("tblInvPayments", {{"WorkorderID", "Z"}, {"CreditCardNumber", stored}});
    QFile key(CardKeyFile());
    ASSERT_TRUE(key.open(QIODevice::WriteOnly | QIODevice::Truncate));
    key.write(QByteArray(64, 'b') + "\n");
    // Closing writes out the buffered bytes, so that Apply reads the replaced key and not an empty
    // file.
    key.close();
    p.pvAmount->setText("100");
    p.cmdCustDetail->click();
    p.txtCardNumber->setText("4111111111111234");
    dialogs_.expectMsgBox(
        "The card key file \"" + CardKeyFile() +
            "\" holds another key than the one the stored card values were sealed with. The "
            "card values stored in this database need the key they were sealed with, so no "
            "other key is made or used and no card value is stored until that key file is "
            "back in place (or the setting Payments/CardKeyFile names it).",
        mb::OK, "", mb::OKOnly | mb::Exclamation);
    p.cmdApply->click();
    EXPECT_EQ(dialogs_.pending(), 0);
    EXPECT_EQ(count("tblInvPayments"), 2);  // C's earlier one and Z's
    EXPECT_EQ(storedMoney("B", "WOPayTotal"), money("0"));
    EXPECT_NE(p.result(), QDialog::Accepted);
}

// Every column shows whole, headers included, without a horizontal scroll bar.
TEST_F(ApplyPayment, TheInvoiceListFitsTheDialog) {
    frmARApply& p = opened();
    p.show();
    // Lets the pending show and layout events run, so that the widths measured below are the ones
    // on screen.
    QCoreApplication::processEvents();
    QHeaderView* header = p.lvInvoices->header();
    // The header style leaves this margin on both sides of a caption, so a column needs the text's
    // width plus twice the margin.
    const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    int total = 0;
    for (int c = 0; c < header->count(); ++c) {
        if (p.lvInvoices->isColumnHidden(c)) continue;
        const QString caption = p.lvInvoices->rows().headers().value(c);
        EXPECT_GE(header->sectionSize(c), header->fontMetrics().horizontalAdvance(caption) + margin)
            << caption.toStdString();
        total += header->sectionSize(c);
    }
    // The viewport is the area inside the frame and beside any vertical scroll bar, so this is the
    // width the columns really have. A scroll bar maximum of 0 confirms that there is nothing to
    // scroll to.
    EXPECT_LE(total, p.lvInvoices->viewport()->width());
    EXPECT_EQ(p.lvInvoices->horizontalScrollBar()->maximum(), 0);
}

#include "common/cardsecrets.h"

#include <gtest/gtest.h>

#include <QFile>
#include <optional>

#include "common/session.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/crypto/secretbox.h"
#include "support/fixture.h"
#include "workorder_data/payments.h"

namespace {

class CardKey : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        gConnection.execute("INSERT INTO tblInvoices (WorkorderID, WOTotal, WOPayTotal) VALUES ('W', 0, 0)");
    }
    static void writeKeyFile(const std::optional<QByteArray>& text) {
        QFile::remove(CardKeyFile());
        if (!text) return;
        QFile file(CardKeyFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(*text);
    }
    static QByteArray keyFileText() {
        QFile file(CardKeyFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // A card payment of 20.00 on W, stored as the payment dialogs store it; the failure's number
    // and description, or 0 when it was stored.
    static std::pair<long, QString> storeCardPayment() {
        PaymentRecord p;
        p.workOrderId = "W";
        p.amount = Currency::fromText("20");
        p.cardNumber = "5500-0000";
        p.cvsCode = "123";
        try {
            StorePayment(p);
        } catch (const Failure& f) {
            return {f.number(), f.description()};
        }
        return {0, {}};
    }
    static qlonglong payments() {
        return gConnection.scalar("SELECT COUNT(*) FROM tblInvPayments").toLongLong();
    }
    static QString refusal(const QString& state) {
        return "The card key file \"" + CardKeyFile() + "\" " + state +
               ". The card values stored in this database need the key they were sealed with, so no other "
               "key is made or used and no card value is stored until that key file is back in place (or "
               "the setting Payments/CardKeyFile names it).";
    }
};

const QByteArray kRightKey = QByteArray(64, 'a') + "\n";
const QByteArray kOtherKey = QByteArray(64, 'b') + "\n";

}  // namespace

// While the database holds card values, only the key file they were sealed with seals new ones:
// every other state of the key file refuses the payment whole, leaves the key file as it is, and
// the stored values open again once the right key is back.
TEST_F(CardKey, OnlyTheKeyOfTheStoredValuesSealsNewOnes) {
    writeKeyFile(kRightKey);
    const QString stored = EncryptCardSecret("4111-1111");
    gConnection.execute(
        "INSERT INTO tblInvPayments (WorkorderID, PaymentAmount, CreditCardNumber) VALUES ('W', 0, ?)",
        {stored});
    const struct {
        const char* what;
        std::optional<QByteArray> keyFile;  // none: no key file
        QString message;                    // empty: the payment is stored
    } cases[] = {
        {"missing", std::nullopt, refusal("is missing")},
        {"empty", QByteArray(), refusal("holds no key")},
        {"of the wrong length", QByteArray(32, 'a') + "\n", refusal("holds no key")},
        {"another valid key", kOtherKey,
         refusal("holds another key than the one the stored card values were sealed with")},
        {"the key of the stored values", kRightKey, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeKeyFile(c.keyFile);
        const qlonglong before = payments();
        const auto [number, description] = storeCardPayment();
        if (c.message.isEmpty()) {
            EXPECT_EQ(number, 0) << description.toStdString();
            EXPECT_EQ(payments(), before + 1);
            Recordset rs(gConnection, "SELECT * FROM tblInvPayments ORDER BY PaymentID DESC");
            EXPECT_EQ(DecryptCardSecret(rs.text("CreditCardNumber")), "5500-0000");
            EXPECT_EQ(DecryptCardSecret(rs.text("CreditCardCVSCode")), "123");
        } else {
            EXPECT_EQ(number, err::KeyNeeded);
            EXPECT_EQ(description, c.message);
            EXPECT_EQ(payments(), before);  // nothing of the payment, nor its paid total
            EXPECT_EQ(gConnection.scalar("SELECT WOPayTotal FROM tblInvoices").toLongLong(), 0);
            EXPECT_EQ(keyFileText(), c.keyFile.value_or("<missing>"));  // no key made or replaced
        }
        writeKeyFile(kRightKey);
        EXPECT_EQ(DecryptCardSecret(stored), "4111-1111");
    }
}

// Without card values stored, a missing key file is made; a key file that holds no key is never
// replaced (another workstation may be writing it), and the payment fails whole.
TEST_F(CardKey, WithoutStoredValuesOnlyAMissingKeyFileIsMade) {
    const struct {
        const char* what;
        std::optional<QByteArray> keyFile;
        long number;
    } cases[] = {
        {"empty", QByteArray(), err::InvalidFileFormat},
        {"of the wrong length", QByteArray(63, 'a'), err::InvalidFileFormat},
        {"missing", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeKeyFile(c.keyFile);
        EXPECT_EQ(storeCardPayment().first, c.number);
        if (c.number != 0) {
            EXPECT_EQ(payments(), 0);
            EXPECT_EQ(keyFileText(), *c.keyFile);
            continue;
        }
        EXPECT_EQ(payments(), 1);
        EXPECT_EQ(secretbox::readKey(CardKeyFile()).size(), secretbox::KeyBytes);
        EXPECT_EQ(
            DecryptCardSecret(gConnection.scalar("SELECT CreditCardNumber FROM tblInvPayments").toString()),
            "5500-0000");
    }
}

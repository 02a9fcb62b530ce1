#include "common/cardsecrets.h"

#include "common/programfolder.h"
#include "common/session.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/crypto/secretbox.h"
#include "platform/desktop/desktop.h"

QString CardKeyFile() {
    const QString path = SettingsStore::current().value("Payments", "CardKeyFile").trimmed();
    return path.isEmpty() ? programfolder::file("billara.key") : path;
}

namespace {

// The card value sealed under a key that was stored last, or an empty text when no payment holds
// one: the key of the values stored so far.
QString latestSealedCardValue() {
    const QString sealed = secretbox::sealedPrefix() + "%";
    Recordset rs(gConnection,
                 "SELECT CreditCardNumber, CreditCardCVSCode FROM tblInvPayments WHERE CreditCardNumber "
                 "LIKE ? OR CreditCardCVSCode LIKE ? ORDER BY PaymentID DESC LIMIT 1",
                 {sealed, sealed}, OpenMode::Forward);
    if (rs.eof()) return {};
    const QString number = rs.text("CreditCardNumber");
    return secretbox::isSealed(number) ? number : rs.text("CreditCardCVSCode");
}

[[noreturn]] void refuse(const QString& path, const QString& state) {
    throw Failure(err::KeyNeeded,
                  QStringLiteral("The card key file \"%1\" %2. The card values stored in this database need "
                                 "the key they were sealed with, so no other key is made or used and no card "
                                 "value is stored until that key file is back in place (or the setting "
                                 "Payments/CardKeyFile names it).")
                      .arg(path, state));
}

}  // namespace

QString EncryptCardSecret(const QString& plain) {
    const QString path = CardKeyFile();
    const QString stored = latestSealedCardValue();
    QByteArray key;
    try {
        key = secretbox::readKey(path);
    } catch (const Failure& f) {
        // Another key would leave the values stored under the lost one unreadable for good.
        if (!stored.isEmpty())
            refuse(path, f.number() == err::FileNotFound        ? QStringLiteral("is missing")
                         : f.number() == err::InvalidFileFormat ? QStringLiteral("holds no key")
                                                                : QStringLiteral("cannot be read"));
        if (f.number() != err::FileNotFound) throw;
        key = secretbox::readOrCreateKey(path);
    }
    // A valid key that is not the one of the stored values (another installation's key file)
    // would seal values that no longer open once the right key is back.
    if (!stored.isEmpty()) {
        try {
            secretbox::open(stored, key);
        } catch (const Failure& f) {
            if (f.number() != err::CannotDecrypt) throw;
            refuse(path,
                   QStringLiteral("holds another key than the one the stored card values were sealed with"));
        }
    }
    return secretbox::seal(plain, key);
}

QString DecryptCardSecret(const QString& stored) {
    if (!secretbox::isSealed(stored)) return stored;
    return secretbox::open(stored, secretbox::readKey(CardKeyFile()));
}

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

// Whether a payment holds a card value sealed under a key.
bool holdsSealedCardValues() {
    const QString sealed = secretbox::sealedPrefix() + "%";
    return !gConnection
                .scalar(
                    "SELECT 1 FROM tblInvPayments WHERE CreditCardNumber LIKE ? OR CreditCardCVSCode "
                    "LIKE ? LIMIT 1",
                    {sealed, sealed})
                .isNull();
}

}  // namespace

QString EncryptCardSecret(const QString& plain) {
    const QString path = CardKeyFile();
    QByteArray key;
    try {
        key = secretbox::readKey(path);
    } catch (const Failure& f) {
        // Another key would leave the values stored under the lost one unreadable for good.
        if (holdsSealedCardValues())
            throw Failure(err::KeyNeeded,
                          QStringLiteral("The card key file \"%1\" %2. The card values stored in this "
                                         "database need it, so no new key is made and no card value "
                                         "is stored until the key file is back in place (or the "
                                         "setting Payments/CardKeyFile names it).")
                              .arg(path, f.number() == err::FileNotFound ? QStringLiteral("is missing")
                                                                         : QStringLiteral("cannot be read")));
        if (f.number() != err::FileNotFound) throw;
        key = secretbox::readOrCreateKey(path);
    }
    return secretbox::seal(plain, key);
}

QString DecryptCardSecret(const QString& stored) {
    if (!secretbox::isSealed(stored)) return stored;
    return secretbox::open(stored, secretbox::readKey(CardKeyFile()));
}

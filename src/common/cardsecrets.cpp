#include "common/cardsecrets.h"

#include "common/programfolder.h"
#include "platform/crypto/secretbox.h"
#include "platform/desktop/desktop.h"

QString CardKeyFile() {
    const QString path = SettingsStore::current().value("Payments", "CardKeyFile").trimmed();
    return path.isEmpty() ? programfolder::file("billara.key") : path;
}

QString EncryptCardSecret(const QString& plain) {
    return secretbox::seal(plain, secretbox::readOrCreateKey(CardKeyFile()));
}

QString DecryptCardSecret(const QString& stored) {
    if (!secretbox::isSealed(stored)) return stored;
    return secretbox::open(stored, secretbox::readKey(CardKeyFile()));
}

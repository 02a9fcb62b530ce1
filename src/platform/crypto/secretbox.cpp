/*
 * Seals short texts with libsodium's secretbox and manages the key file they depend on. seal()
 * builds nonce, tag and ciphertext in one buffer and stores it as prefixed base64; open() takes
 * the same layout apart and checks the tag. Both take the raw key, which readKey() or
 * readOrCreateKey() gets from its hexadecimal form on disk. The functions that use libsodium call
 * initialise() first.
 */
#include "platform/crypto/secretbox.h"

#include <sodium.h>

#include <QFile>
#include <QFileInfo>
#include <cctype>

#include "platform/core/errors.h"
#include "platform/core/failure.h"

namespace secretbox {

namespace {

const QString kPrefix = QStringLiteral("enc1:");

void initialise() {
    // A static, so the library is started once; sodium_init() gives 1 when it was already running,
    // which also counts as ready.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw Failure(err::CannotCreateObject, "The encryption library cannot be started");
}

bool isHexKey(const QByteArray& text) {
    if (text.size() != 2 * KeyBytes) return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

[[noreturn]] void unreadable(const QString& path) {
    throw Failure(err::PathFileAccessError, "The key file " + path + " cannot be read");
}

}  // namespace

QByteArray readKey(const QString& path) {
    QFile file(path);
    if (!file.exists()) throw Failure(err::FileNotFound, "The key file " + path + " was not found");
    if (!file.open(QIODevice::ReadOnly)) unreadable(path);
    // Reads at most 128 bytes, enough for the 64 digits and some blanks around them, however large
    // the file is. trimmed() drops the newline that readOrCreateKey() writes.
    const QByteArray text = file.read(4 * KeyBytes).trimmed();
    if (!isHexKey(text))
        throw Failure(err::InvalidFileFormat, "The key file " + path + " holds no key (" +
                                                  QString::number(2 * KeyBytes) + " hexadecimal digits)");
    return QByteArray::fromHex(text);
}

QByteArray readOrCreateKey(const QString& path) {
    initialise();
    if (!QFileInfo::exists(path)) {
        QByteArray key(KeyBytes, '\0');
        randombytes_buf(key.data(), size_t(key.size()));
        QFile file(path);
        // NewOnly: when another workstation made the file meanwhile, its key is the one to use.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            const QByteArray text = key.toHex() + '\n';
            const bool written = file.write(text) == text.size() && file.flush();
            file.close();
            sodium_memzero(key.data(), size_t(key.size()));
            if (!written) {
                // A file cut short would otherwise be found by the next call and refused as
                // holding no key.
                file.remove();
                throw Failure(err::PathFileAccessError, "The key file " + path + " cannot be written");
            }
        } else if (!QFileInfo::exists(path)) {
            throw Failure(err::PathFileAccessError, "The key file " + path + " cannot be created");
        }
    }
    // The key is read back even when it was just made, so that the creator and a workstation that
    // lost the race both use what the file holds.
    return readKey(path);
}

QString sealedPrefix() { return kPrefix; }

bool isSealed(const QString& stored) { return stored.startsWith(kPrefix); }

QString seal(const QString& plain, const QByteArray& key) {
    initialise();
    if (key.size() != KeyBytes) throw Failure(err::InvalidArgument, "Invalid procedure call or argument");
    const QByteArray message = plain.toUtf8();
    // The layout is nonce (24 bytes), tag (16), then ciphertext as long as the message: "abc"
    // gives 43 bytes.
    QByteArray box(int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + message.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(box.data());
    // A nonce must not be used twice under one key; at 24 bytes, random ones can be relied on not
    // to repeat. It is no secret and is stored in front.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(message.constData()),
                          static_cast<unsigned long long>(message.size()), nonce,
                          reinterpret_cast<const unsigned char*>(key.constData()));
    return kPrefix + QString::fromLatin1(box.toBase64());
}

QString open(const QString& stored, const QByteArray& key) {
    // Comes before the key check, so plain values can be read without a valid key.
    if (!isSealed(stored)) return stored;
    initialise();
    const auto cannot = [] {
        return Failure(err::CannotDecrypt, "The stored value cannot be decrypted with the key in use");
    };
    if (key.size() != KeyBytes) throw cannot();
    // Without this option the decoder skips characters that are not base64, and damaged text would
    // get further than here.
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(kPrefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) throw cannot();
    const QByteArray& box = *decoded;
    const qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // A shorter box would make the message size below negative. Exactly 40 bytes is a sealed empty
    // text.
    if (box.size() < overhead) throw cannot();
    QByteArray message(box.size() - overhead, '\0');
    const auto* nonce = reinterpret_cast<const unsigned char*>(box.constData());
    // The tag is checked first; a wrong key or a changed byte gives a nonzero result and no text.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(message.data()),
                                   nonce + crypto_secretbox_NONCEBYTES,
                                   static_cast<unsigned long long>(box.size() - crypto_secretbox_NONCEBYTES),
                                   nonce, reinterpret_cast<const unsigned char*>(key.constData())) != 0)
        throw cannot();
    return QString::fromUtf8(message);
}

}  // namespace secretbox

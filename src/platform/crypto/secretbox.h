#pragma once
#include <QByteArray>
#include <QString>

// Authenticated encryption of short texts under a 32-byte secret key kept in a key file.
//
// A sealed text is the prefix "enc1:" followed by the base64 of a fresh random nonce and the
// ciphertext with its authentication tag, so that a stored value without the prefix is known to
// be plain text.
namespace secretbox {

constexpr int KeyBytes = 32;

// Reads the key from a key file (its 64 hex digits). A missing file fails with 53, a file that
// cannot be read with 75, one that holds no key (empty, or not 64 hex digits) with 321.
QByteArray readKey(const QString& path);
// As readKey; a missing file is first created with a new random key, readable and writable by
// its owner only. Failing to create it fails with 75.
QByteArray readOrCreateKey(const QString& path);

// The prefix of every sealed text.
QString sealedPrefix();
bool isSealed(const QString& stored);
// Encrypts a text under the key (error 5 when the key is not 32 bytes).
QString seal(const QString& plain, const QByteArray& key);
// Decrypts a sealed text; a text without the prefix comes back unchanged. A sealed text that
// does not open with this key, or is damaged, fails with err::CannotDecrypt.
QString open(const QString& stored, const QByteArray& key);

}  // namespace secretbox

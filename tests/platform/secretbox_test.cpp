/*
 * Seals text with a key and opens it again, makes and reads key files, and checks the failure
 * number of each bad input tried. The calls report errors by throwing a Failure, which failureOf
 * turns into a number to compare.
 */
#include "platform/crypto/secretbox.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "platform/core/errors.h"
#include "platform/core/failure.h"

namespace {

// Gives 0 when the action ends without a Failure. An exception of another type passes through and
// fails the test.
long failureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Failure& f) {
        return f.number();
    }
    return 0;
}

}  // namespace

TEST(SecretBox, SealsWithAFreshNonceAndOpensOnlyWithItsKey) {
    const QByteArray key(secretbox::KeyBytes, 'a');
    const QString once = secretbox::seal("4111-1111", key);
    const QString twice = secretbox::seal("4111-1111", key);
    EXPECT_TRUE(secretbox::isSealed(once));
    EXPECT_NE(once, twice);
    EXPECT_EQ(secretbox::open(once, key), "4111-1111");
    EXPECT_EQ(secretbox::open("1234", key), "1234");  // plain text passes

    QString tampered = once;
    // The new letter must differ from the old one: 'A' becomes 'B', anything else 'A'.
    tampered[20] = tampered[20] == 'A' ? 'B' : 'A';  // a byte of the nonce
    // Text with the prefix counts as sealed even when nothing usable follows, so it fails where
    // "1234" is handed back.
    for (const QString& bad : {tampered, QString("enc1:"), QString("enc1:%%%")})
        EXPECT_EQ(failureOf([&] { secretbox::open(bad, key); }), err::CannotDecrypt) << bad.toStdString();
    EXPECT_EQ(failureOf([&] { secretbox::open(once, QByteArray(secretbox::KeyBytes, 'b')); }),
              err::CannotDecrypt);
}

TEST(SecretBox, KeyFileIsMadeOnceForItsOwnerAndMustHoldAKey) {
    QTemporaryDir dir;
    const QString path = dir.filePath("billara.key");
    EXPECT_EQ(failureOf([&] { secretbox::readKey(path); }), err::FileNotFound);
    const QByteArray key = secretbox::readOrCreateKey(path);
    EXPECT_EQ(key.size(), secretbox::KeyBytes);
    const QFile::Permissions permissions = QFile::permissions(path);
    EXPECT_TRUE(permissions.testFlags(QFile::ReadOwner | QFile::WriteOwner));
    // Qt keeps the group's flags in 0x0070 and the others' in 0x0007, so this mask leaves out the
    // owner's.
    EXPECT_EQ(int(permissions & 0x00FF), 0);  // nothing for the group or others
    EXPECT_EQ(secretbox::readOrCreateKey(path), key);

    QFile garbled(path);
    ASSERT_TRUE(garbled.open(QIODevice::WriteOnly | QIODevice::Truncate));
    garbled.write("not a key\n");
    garbled.close();
    EXPECT_EQ(failureOf([&] { secretbox::readOrCreateKey(path); }), err::InvalidFileFormat);
    EXPECT_EQ(failureOf([&] { secretbox::readOrCreateKey(dir.filePath("missing/folder/billara.key")); }),
              err::PathFileAccessError);
}

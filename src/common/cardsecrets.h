#pragma once
#include <QString>

// A payment's card number and card security code are stored encrypted, by every writer of the
// payments table, under the key of this installation. The key lives in a key file whose path is
// the setting "Payments"/"CardKeyFile" (by default "billara.key" in the program folder);
// workstations that share one database point the setting at one key file.

QString CardKeyFile();
// The stored form of a card value. A new key file is made only while the database holds no card
// value sealed under a key. While it holds some, the key file must open the one stored last: when
// the key file is missing, cannot be read, holds no key or holds another key, the key the stored
// values need is not replaced and the value is refused (err::KeyNeeded, with a message that names
// the key file). Without stored values, a key file that cannot be read or holds no key fails with
// its own error and is not replaced either.
QString EncryptCardSecret(const QString& plain);
// The plain text of a stored card value; a value stored without encryption comes back as it
// stands. A value that cannot be decrypted fails (err::CannotDecrypt, or the key file's error).
QString DecryptCardSecret(const QString& stored);

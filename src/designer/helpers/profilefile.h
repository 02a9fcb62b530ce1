#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// Reads and writes entries of a profile (INI) file kept as plain text lines:
//   [Section]
//   key=value
// Section and key names are compared without regard to case and with blanks around them
// removed; values are trimmed; of two entries with one key the first counts, and so does the
// first of two sections with one name. A line whose first non-blank character is ";" is a
// comment. Writes change only the lines they concern: the file's other lines, comments and
// blank lines included, keep their bytes and order. Files are Windows-1252 text (a character
// the code page lacks is written as "?"); CR LF or LF line ends are read, each line keeps its
// own, and a line added ends as the file's lines do (LF for a new file).
namespace profile {

// The value of a key, or `defaultValue` when the file, the section or the key is missing.
QString readString(const QString& file, const QString& section, const QString& key,
                   const QString& defaultValue);
// The value read as a whole number (an optional sign and the digits it begins with; 0 when it
// begins with none), or `defaultValue` when the key is missing.
long long readInt(const QString& file, const QString& section, const QString& key, long long defaultValue);
// The section's entries as "key=value" texts (lines without "=" as they stand), in file order;
// empty when the file or the section is missing.
QStringList readSection(const QString& file, const QString& section);
// Sets a key, creating the section and the file when needed; a missing `value` removes the key.
// False when the file cannot be read or written.
bool writeString(const QString& file, const QString& section, const QString& key,
                 const std::optional<QString>& value);
// Empties a section: its entry lines go, its header line (and its blank and comment lines) stay;
// a missing section is added as a header alone. False when the file cannot be read or written.
bool clearSection(const QString& file, const QString& section);

}  // namespace profile

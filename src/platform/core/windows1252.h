#pragma once
#include <QByteArray>
#include <QString>

// The 8-bit Windows-1252 code page, in which INI files and the invoice layout files are
// written. 0x00-0x7F and 0xA0-0xFF are the characters of the same number; 0x80-0x9F hold the
// euro sign, typographic quotes and dashes and a few letters. The five codes the page leaves
// unused (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control characters of the same number, so
// that any bytes read and written back stay the same bytes.
namespace windows1252 {

QString decode(const QByteArray& bytes);
// A character the page has no code for is written as "?", and *substituted is then set.
QByteArray encode(const QString& text, bool* substituted = nullptr);
// The same bytes written to `out`, which has room for text.size() bytes; returns their number
// (fewer than text.size() when the text holds characters beyond the 16-bit range).
qsizetype encodeInto(QStringView text, char* out, bool* substituted = nullptr);

}  // namespace windows1252

/*
 * Converts between UTF-16 text and single bytes through one table for 0x80-0x9F; the other codes
 * map to the same number. decode indexes the table and encode searches it through byteOf. encode
 * is a wrapper that sizes a buffer for encodeInto and trims it to the count returned.
 */
#include "platform/core/windows1252.h"

namespace windows1252 {
namespace {

const char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char byteOf(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return char(c);
    // The euro sign 0x20AC is entry 0 and so becomes byte 0x80.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c) return char(0x80 + i);
    return '?';
}

}  // namespace

QString decode(const QByteArray& bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[i] = QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b));
    }
    return out;
}

QByteArray encode(const QString& text, bool* substituted) {
    QByteArray out(text.size(), Qt::Uninitialized);
    // Each UTF-16 unit gives at most one byte, so text.size() bytes are enough.
    out.truncate(encodeInto(text, out.data(), substituted));
    return out;
}

qsizetype encodeInto(QStringView text, char* out, bool* substituted) {
    const char16_t* c = text.utf16();
    const qsizetype size = text.size();
    char* b = out;
    for (qsizetype i = 0; i < size; ++i, ++b) {
        const char16_t u = c[i];
        if (u < 0x80) {
            *b = char(u);
            continue;
        }
        // A character beyond the 16-bit range is one character, written as one "?".
        const bool pair = QChar::isHighSurrogate(u) && i + 1 < size && QChar::isLowSurrogate(c[i + 1]);
        if (pair) ++i;
        *b = pair ? '?' : byteOf(u);
        // A "?" in the text itself took the short path above and does not set the flag. The flag
        // is not cleared here, so the caller starts it at false.
        if (*b == '?' && substituted) *substituted = true;
    }
    return b - out;
}

}  // namespace windows1252

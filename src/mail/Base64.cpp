/*
 * Turns bytes into base64 text and back, and breaks such text into lines or joins the lines again.
 * The constructor fills two mirrored tables, one from 6-bit value to letter and one from byte to
 * value, which encoding and decoding then only read. To wrap data for a mail, encode first and
 * span the result; to read it back, unspan before decoding, as the decoder refuses CR and LF like
 * other bytes outside the alphabet. Failures leave as exceptions.
 */
#include "mail/Base64.h"

#include "platform/core/errors.h"
#include "platform/core/failure.h"

namespace {
constexpr unsigned char kPad = 64;
constexpr unsigned char kNone = 255;

[[noreturn]] void subscriptOutOfRange() { throw Failure(err::SubscriptOutOfRange, "Subscript out of range"); }
[[noreturn]] void overflow() { throw Failure(err::Overflow, "Overflow"); }
}  // namespace

Base64::Base64() {
    const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int v = 0; v < 64; ++v) alphabet_[v] = letters[v];
    // Each entry starts as kNone, so a byte that gets no value below is refused by the decoder
    // instead of decoding as 0.
    for (unsigned char& d : decode_) d = kNone;
    for (int v = 0; v < 64; ++v)
        decode_[static_cast<unsigned char>(alphabet_[v])] = static_cast<unsigned char>(v);
    decode_[static_cast<unsigned char>('=')] = kPad;
}

void Base64::EncodeB64(const QByteArray& FileIn, QByteArray& Out) const {
    const qsizetype n = FileIn.size();
    if (n == 0) subscriptOutOfRange();
    const auto* in = reinterpret_cast<const unsigned char*>(FileIn.constData());
    // Each group of up to three bytes gives four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    Out.resize((n + 2) / 3 * 4);
    char* out = Out.data();
    const qsizetype whole = n - n % 3;
    for (qsizetype i = 0; i < whole; i += 3) {
        const unsigned b0 = in[i], b1 = in[i + 1], b2 = in[i + 2];
        *out++ = alphabet_[b0 >> 2];
        *out++ = alphabet_[((b0 << 4) & 63) | (b1 >> 4)];
        *out++ = alphabet_[((b1 << 2) & 63) | (b2 >> 6)];
        *out++ = alphabet_[b2 & 63];
    }
    if (n % 3 == 1) {
        const unsigned b0 = in[whole];
        *out++ = alphabet_[b0 >> 2];
        *out++ = alphabet_[(b0 << 4) & 63];
        *out++ = '=';
        *out++ = '=';
    } else if (n % 3 == 2) {
        // Two bytes are left: "Ma" (77, 97) gives the values 19, 22 and 4, so "TWE=".
        const unsigned b0 = in[whole], b1 = in[whole + 1];
        *out++ = alphabet_[b0 >> 2];
        *out++ = alphabet_[((b0 << 4) & 63) | (b1 >> 4)];
        *out++ = alphabet_[(b1 << 2) & 63];
        *out++ = '=';
    }
}

void Base64::DecodeB64(const QByteArray& FileIn, QByteArray& Out) const {
    const qsizetype n = FileIn.size();
    const auto* in = reinterpret_cast<const unsigned char*>(FileIn.constData());
    QByteArray result;
    result.reserve(n / 4 * 3);
    for (qsizetype i = 0; i < n; i += 4) {
        unsigned s[4];
        for (int k = 0; k < 4; ++k) {
            if (i + k >= n) subscriptOutOfRange();  // a last group shorter than four
            const unsigned char c = in[i + k];
            // The table ends at byte 233: a higher byte fails with 9 here, a lower one outside the
            // alphabet with 6 below.
            if (c >= sizeof decode_) subscriptOutOfRange();
            s[k] = decode_[c];
            if (s[k] == kNone) overflow();
        }
        // Padding only at the end of the last group: "xx==" or "xxx=".
        const bool last = i + 4 == n;
        if (s[0] == kPad || s[1] == kPad || (s[2] == kPad && s[3] != kPad) ||
            ((s[2] == kPad || s[3] == kPad) && !last))
            overflow();
        result += char((s[0] << 2) | ((s[1] >> 4) & 3));
        if (s[2] == kPad) break;
        result += char(((s[1] & 15) << 4) | ((s[2] >> 2) & 15));
        if (s[3] == kPad) break;
        result += char(((s[2] & 3) << 6) | s[3]);
    }
    // Out is set only here, so a failure above leaves it as it was.
    Out = result;
}

void Base64::Span(int CharsPerLine, const QByteArray& InArray, QByteArray& OutArray) const {
    if (CharsPerLine == 0) throw Failure(err::DivisionByZero, "Division by zero");
    if (CharsPerLine < 0) throw Failure(err::InvalidArgument, "Invalid procedure call or argument");
    const qsizetype n = InArray.size();
    QByteArray out;
    out.reserve(n + 2 * (n / CharsPerLine));
    for (qsizetype i = 0; i < n; i += CharsPerLine) {
        const qsizetype len = qMin<qsizetype>(CharsPerLine, n - i);
        out.append(InArray.constData() + i, len);
        // Input that is an exact multiple of the length also ends in CR LF: 152 bytes at 76 per
        // line give 152 + 2 * 2 = 156.
        if (len == CharsPerLine) out.append("\r\n", 2);
    }
    OutArray = out;
}

void Base64::Str2ByteArray(const QString& StringIn, QByteArray& ByteArray) const {
    ByteArray = StringIn.toLatin1();
}

void Base64::Unspan(const QByteArray& ArrayIn, QByteArray& ArrayOut) const {
    QByteArray out;
    out.reserve(ArrayIn.size());
    const qsizetype n = ArrayIn.size();
    for (qsizetype i = 0; i < n; ++i) {
        // The bound is tested before the following byte is read, so a CR as the last byte is
        // copied.
        if (ArrayIn[i] == '\r' && i + 1 < n && ArrayIn[i + 1] == '\n') {
            ++i;
            continue;
        }
        out += ArrayIn[i];
    }
    ArrayOut = out;
}

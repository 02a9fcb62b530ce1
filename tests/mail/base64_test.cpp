/*
 * Checks the Base64 codec in both directions, its handling of CR LF line breaks and the numbers it
 * fails with. The codec writes into an output argument and throws Failure, so small helpers turn a
 * call into a returned value or a failure number that a table of cases can compare. Joining lines
 * is separate from decoding: text with line ends still in it has to go through Unspan before
 * DecodeB64.
 */
#include "mail/Base64.h"

#include <gtest/gtest.h>

#include "platform/core/failure.h"

namespace {

QByteArray encode(const QByteArray& in) {
    QByteArray out;
    Base64().EncodeB64(in, out);
    return out;
}

QByteArray decode(const QByteArray& in) {
    QByteArray out;
    Base64().DecodeB64(in, out);
    return out;
}

// Gives 0 when nothing was thrown, so a case that expects 6 or 9 also fails if the decoder accepts
// the text.
long decodeFailure(const QByteArray& in) {
    try {
        decode(in);
    } catch (const Failure& f) {
        return f.number();
    }
    return 0;
}

}  // namespace

TEST(Base64, KnownVectorsBothWays) {
    const std::pair<QByteArray, QByteArray> vectors[] = {
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xff\xfe\xfd", "//79"},
        {QByteArray("\0\0", 2), "AAA="},
    };
    for (const auto& [plain, text] : vectors) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(encode(plain), text);
        EXPECT_EQ(decode(text), plain);
    }
    EXPECT_EQ(decode(""), "");
}

TEST(Base64, EveryByteValueRoundTrips) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all += char(b);
    const QByteArray text = encode(all);
    // 256 bytes are 85 groups of three and one byte over, so 86 groups of four characters, 344.
    // The byte left over is 0xFF, which gives the closing "/w==".
    EXPECT_EQ(text.size(), 344);
    EXPECT_TRUE(text.endsWith("+/w=="));
    EXPECT_EQ(decode(text), all);
}

TEST(Base64, DecoderRefusesWhatIsNotBase64Text) {
    const std::pair<QByteArray, long> cases[] = {
        {"Zm9vYmFy\r\nZm9v", 6},  // line ends left in: unspan first
        {"Zm9*", 6},              // outside the alphabet, not only at a group's start
        {"Zm-v", 6},
        {"=m9v", 6},
        {"Z===", 6},
        {"Zg==Zm9v", 6},  // padding before the end
        {"Zm=v", 6},
        {"Zm9", 9},                   // a last group shorter than four
        {"Zm9v\xf0\x41\x41\x41", 9},  // a byte above the table
    };
    for (const auto& [text, number] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(decodeFailure(text), number);
    }
}

TEST(Base64, EncoderNeedsAByte) {
    QByteArray out;
    try {
        Base64().EncodeB64({}, out);
        FAIL() << "an empty input was encoded";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), 9);
    }
}

TEST(Base64, SpanBreaksFullLinesAndUnspanJoinsThem) {
    Base64 codec;
    const QByteArray text = QByteArray(152, 'A');
    // A break follows each full line, even the last: 152 characters are two lines of 76 and two
    // breaks, 156 in all, while 100 has one break and 50 none.
    const std::pair<int, qsizetype> sizes[] = {{100, 102}, {152, 156}, {50, 50}, {76, 78}, {0, 0}};
    for (const auto& [n, expected] : sizes) {
        SCOPED_TRACE(n);
        QByteArray spanned, back;
        codec.Span(76, text.left(n), spanned);
        EXPECT_EQ(spanned.size(), expected);
        if (n == 100) {
            EXPECT_EQ(spanned, text.left(76) + "\r\n" + text.left(24));
        }
        codec.Unspan(spanned, back);
        EXPECT_EQ(back, text.left(n));
    }
    QByteArray out;
    // Only a CR LF pair is taken out; a lone CR or LF stays.
    codec.Unspan("a\rb\nc\r\n\r", out);
    EXPECT_EQ(out, "a\rb\nc\r");
    try {
        codec.Span(0, "abc", out);
        FAIL() << "a line length of 0 was taken";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), 11);
    }
}

TEST(Base64, TextBecomesOneBytePerCharacter) {
    QByteArray out;
    // U+00E9 must become the single byte E9, not the two bytes it has in UTF-8.
    Base64().Str2ByteArray(QString::fromUtf8("Caf\u00e9"), out);
    EXPECT_EQ(out, QByteArray("Caf\xe9"));
}

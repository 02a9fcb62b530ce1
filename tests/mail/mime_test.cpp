/*
 * Checks the functions that turn texts, dates and file names into the lines of a mail message.
 * They take their input as arguments and return the text, so each test compares complete results,
 * line ends included. The cases lie mostly at the borders: the last line length that is still
 * allowed, a character that needs encoding, a boundary that already occurs in the text.
 */
#include <gtest/gtest.h>

#include <QTimeZone>

#include "mail/mimemessage.h"

using namespace mime;

TEST(Mime, HeaderDateIsAnRfc5322Date) {
    EXPECT_EQ(headerDate(QDateTime(QDate(2026, 3, 14), QTime(9, 30, 0), QTimeZone(0))),
              "Sat, 14 Mar 2026 09:30:00 +0000");
    // QTimeZone takes the offset in seconds: minus 5 hours 30 minutes must come out as -0530, and
    // the day with two digits.
    EXPECT_EQ(headerDate(QDateTime(QDate(2025, 12, 1), QTime(21, 5, 9), QTimeZone(-(5 * 3600 + 30 * 60)))),
              "Mon, 01 Dec 2025 21:05:09 -0530");
    EXPECT_EQ(headerDate(QDateTime(QDate(2025, 7, 4), QTime(0, 0, 0), QTimeZone(2 * 3600))),
              "Fri, 04 Jul 2025 00:00:00 +0200");
}

TEST(Mime, HeaderTextIsEncodedOnlyWhenItMustBe) {
    EXPECT_EQ(headerText("Invoice: 1001 From Acme"), "Invoice: 1001 From Acme");
    EXPECT_EQ(headerText(QString::fromUtf8("Caf\u00e9")), "=?UTF-8?B?Q2Fmw6k=?=");
    // Long text is folded into words of at most 75 characters that never split a character.
    const QString longText = QString::fromUtf8("\u00e9").repeated(40);
    // The frame "=?UTF-8?B?" and "?=" takes 12 of 75 characters. The 63 left hold 15 Base64
    // groups, 45 bytes, so the 80 bytes of this text need two words.
    const QList<QByteArray> lines = headerText(longText).split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith("?=\r"));
    EXPECT_TRUE(lines[1].startsWith(" =?UTF-8?B?"));
    for (const QByteArray& l : lines) EXPECT_LE(l.trimmed().size(), 75);
    QByteArray decoded;
    for (QByteArray l : lines) {
        // Cuts off the 10 characters before the Base64 text; chop removes the "?=" after it. Each
        // word is decoded alone, as a mail reader does.
        l = l.trimmed().mid(10);
        l.chop(2);
        decoded += QByteArray::fromBase64(l);
    }
    EXPECT_EQ(QString::fromUtf8(decoded), longText);
}

TEST(Mime, TextGetsCrLfAndDotStuffing) {
    EXPECT_EQ(crlfText("a\nb\r\nc\rd"), "a\r\nb\r\nc\r\nd");
    // Only a dot at the start of a line is doubled, the very first line included; the one in "b."
    // stays.
    EXPECT_EQ(dotStuffed(".\r\nx\r\n.\r\n.a\r\nb."), "..\r\nx\r\n..\r\n..a\r\nb.");
    EXPECT_EQ(trimBlanks("  a b  "), "a b");
    EXPECT_TRUE(breaksHeaderLine("a\r\nRCPT TO: <x>"));
    // A NUL character counts as well, while a tab may stay in a header.
    EXPECT_TRUE(breaksHeaderLine(QString("a") + QChar(0)));
    EXPECT_TRUE(breaksHeaderLine("a\n"));
    EXPECT_FALSE(breaksHeaderLine("a\tb"));
}

TEST(Mime, QuotedPrintableOnlyForTextThatNeedsIt) {
    EXPECT_FALSE(needsQuotedPrintable("Hello\r\nthere"));
    // The limit of 998 is for each line, not for the whole text.
    EXPECT_FALSE(needsQuotedPrintable(QByteArray(998, 'a') + "\r\n" + QByteArray(998, 'b')));
    EXPECT_TRUE(needsQuotedPrintable(QByteArray(999, 'a')));
    EXPECT_TRUE(needsQuotedPrintable(QString::fromUtf8("na\u00efve").toUtf8()));

    // A blank or tab at the end of a line is encoded because it could get lost on the way; blanks
    // inside a line stay.
    EXPECT_EQ(quotedPrintable(QString::fromUtf8("na\u00efve = ok \r\nnext\t").toUtf8()),
              "na=C3=AFve =3D ok=20\r\nnext=09");
    // A long line is soft-broken into lines of at most 76 characters.
    const QByteArray qp = quotedPrintable(QByteArray(200, 'x'));
    const QList<QByteArray> lines = qp.split('\n');
    ASSERT_EQ(lines.size(), 3);
    // 75 characters and the "=" make 76, so 200 are split 75 + 75 + 50. The CR is left over from
    // splitting at LF.
    EXPECT_EQ(lines[0], QByteArray(75, 'x') + "=\r");
    EXPECT_EQ(lines[1], QByteArray(75, 'x') + "=\r");
    EXPECT_EQ(lines[2], QByteArray(50, 'x'));
}

TEST(Mime, BoundaryChangesOnlyWhenTheTextHoldsIt) {
    EXPECT_EQ(boundaryFor("Hello"), "NextMimePart");
    EXPECT_EQ(boundaryFor("see --NextMimePart"), "NextMimePart_1");
    // The number goes up until the text does not hold the result: both the plain name and _1 are
    // taken here.
    EXPECT_EQ(boundaryFor("NextMimePart NextMimePart_1"), "NextMimePart_2");
}

TEST(Mime, AttachmentHeaders) {
    EXPECT_EQ(attachmentHeader("my invoice.jpg", "NextMimePart"),
              "\r\n--NextMimePart\r\n"
              "Content-Type: application/octet-stream; name=\"my invoice.jpg\"\r\n"
              "Content-Transfer-Encoding: base64\r\n"
              "Content-Disposition: attachment; filename=\"my invoice.jpg\"\r\n\r\n");
    EXPECT_EQ(attachmentHeader("a\"b.txt", "B"),
              "\r\n--B\r\nContent-Type: application/octet-stream; name=\"a\\\"b.txt\"\r\n"
              "Content-Transfer-Encoding: base64\r\nContent-Disposition: attachment; "
              "filename=\"a\\\"b.txt\"\r\n\r\n");
    // The name is written in two ways: as an encoded word in name, and percent-encoded in
    // filename*, where the blank becomes %20.
    EXPECT_EQ(
        attachmentHeader(QString::fromUtf8("r\u00e9sum\u00e9 1.pdf"), "B"),
        "\r\n--B\r\nContent-Type: application/octet-stream; name=\"=?UTF-8?B?csOpc3Vtw6kgMS5wZGY=?=\"\r\n"
        "Content-Transfer-Encoding: base64\r\n"
        "Content-Disposition: attachment; filename*=UTF-8''r%C3%A9sum%C3%A9%201.pdf\r\n\r\n");
    EXPECT_EQ(closingBoundary("NextMimePart"), "\r\n--NextMimePart--\r\n");
}

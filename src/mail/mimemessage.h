#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>

// The pieces of an outgoing mail message, as bytes ready for the DATA step of an SMTP session.
// Lines end with CR LF. Text that is not ASCII is written as UTF-8 and declared.

namespace mime {

inline const QString kBoundary = QStringLiteral("NextMimePart");
inline const QByteArray kEndOfData = QByteArrayLiteral("\r\n.\r\n");
inline const QByteArray kMailer = QByteArrayLiteral("Tesk Softworks Inc. - Billara");

// True when the text holds a CR, an LF or a NUL: such text cannot go into a command or header.
bool breaksHeaderLine(const QString& text);
// Leading and trailing blanks removed.
QString trimBlanks(const QString& text);

// A date and time as a mail header writes it: "Sat, 14 Mar 2026 09:30:00 +0000".
QByteArray headerDate(const QDateTime& at);
// Header text as it stands when it is printable ASCII, else as RFC 2047 encoded words
// (UTF-8, base64) folded onto continuation lines.
QByteArray headerText(const QString& text);

// The text with every line end made CR LF, as UTF-8.
QByteArray crlfText(const QString& text);
// True when the text must be sent quoted-printable: bytes beyond ASCII, a NUL, or a line longer
// than 998 bytes.
bool needsQuotedPrintable(const QByteArray& text);
// Quoted-printable of CR LF text (RFC 2045): hard line ends kept, lines soft-broken at 76.
QByteArray quotedPrintable(const QByteArray& text);
// Every line that begins with "." gets a second one, so that no line is taken for the end of
// the data.
QByteArray dotStuffed(const QByteArray& text);

// "NextMimePart", or, when the message text contains it, the first of "NextMimePart_1",
// "NextMimePart_2", ... that it does not.
QString boundaryFor(const QString& body);

struct Headers {
    QString from, to, subject;
    QDateTime date;
};

// The message up to and including its text, dot-stuffed, without the end of the data: a plain
// message when `boundary` is empty, else the head of a multipart message and its text part.
QByteArray messageText(const Headers& h, const QString& body, const QString& boundary);
// The header of an attachment's part: the boundary line, the three part headers and the empty
// line, preceded by CR LF.
QByteArray attachmentHeader(const QString& fileName, const QString& boundary);
// CR LF, the closing boundary line, CR LF.
QByteArray closingBoundary(const QString& boundary);

}  // namespace mime

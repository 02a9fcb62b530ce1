/*
 * Builds the pieces of a mail message as bytes ready for an SMTP connection. For a mail with
 * attachments, boundaryFor picks a separator, messageText writes the headers and the body as the
 * first part, attachmentHeader opens the part of each file, whose base64 data follows it, and
 * closingBoundary ends the message. The same boundary has to be given to all of them; an empty one
 * makes messageText write a simple message without parts. The functions keep no state between
 * calls.
 */
#include "mail/mimemessage.h"

#include <QLocale>

#include "mail/Base64.h"

namespace mime {

namespace {

// Tabs and other control characters count as not printable, and an empty text passes.
bool printableAscii(const QString& text) {
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e) return false;
    return true;
}

QByteArray base64Of(const QByteArray& bytes) {
    QByteArray out;
    // EncodeB64 fails on empty input, so an empty text is answered here with an empty result.
    if (!bytes.isEmpty()) Base64().EncodeB64(bytes, out);
    return out;
}

// Encoded words of at most 75 characters, never splitting a character.
QList<QByteArray> encodedWords(const QString& text) {
    QList<QByteArray> words;
    QByteArray chunk;
    for (const char32_t c : text.toUcs4()) {
        const QByteArray bytes = QString::fromUcs4(&c, 1).toUtf8();
        // 45 bytes give 60 base64 characters, and with the 12 of "=?UTF-8?B?" and "?=" a word has
        // 72; 48 bytes would already give 76. The bytes of one character are added together, so
        // they stay in one word.
        if (chunk.size() + bytes.size() > 45) {
            words.append("=?UTF-8?B?" + base64Of(chunk) + "?=");
            chunk.clear();
        }
        chunk += bytes;
    }
    if (!chunk.isEmpty() || words.isEmpty()) words.append("=?UTF-8?B?" + base64Of(chunk) + "?=");
    return words;
}

QByteArray quoted(const QString& text) {
    QByteArray out = text.toLatin1();
    // Backslashes go first; otherwise the ones put before the quotes would be doubled as well.
    out.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + out + '"';
}

constexpr char kHex[] = "0123456789ABCDEF";

}  // namespace

bool breaksHeaderLine(const QString& text) {
    return text.contains(QChar('\r')) || text.contains(QChar('\n')) || text.contains(QChar(0));
}

// Only spaces are cut, tabs and line ends stay. A text of spaces alone becomes empty.
QString trimBlanks(const QString& text) {
    qsizetype start = 0, end = text.size();
    while (start < end && text[start] == ' ') ++start;
    while (end > start && text[end - 1] == ' ') --end;
    return text.mid(start, end - start);
}

QByteArray headerDate(const QDateTime& at) {
    // In minutes. The sign is written apart from the digits, as dividing a negative offset would
    // put a minus into both parts: -210 gives 210 / 60 = 3 and 210 % 60 = 30, so "-0330".
    const int offset = at.offsetFromUtc() / 60;
    const int magnitude = offset < 0 ? -offset : offset;
    // The C locale gives the English day and month names that mail headers require, whatever the
    // user's language.
    return QLocale::c().toString(at, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")).toLatin1() +
           (offset < 0 ? " -" : " +") + QByteArray::number(magnitude / 60).rightJustified(2, '0') +
           QByteArray::number(magnitude % 60).rightJustified(2, '0');
}

QByteArray headerText(const QString& text) {
    if (printableAscii(text)) return text.toLatin1();
    // The space after each line end marks the next line as a continuation of the header; readers
    // drop the white space between neighbouring encoded words.
    return encodedWords(text).join("\r\n ");
}

QByteArray crlfText(const QString& text) {
    const QByteArray in = text.toUtf8();
    QByteArray out;
    out.reserve(in.size() + in.size() / 16);
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '\r') {
            out += "\r\n";
            // The LF of a CR LF pair is skipped, so the pair gives one line end, while a lone CR
            // or LF becomes a full one.
            if (i + 1 < in.size() && in[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

bool needsQuotedPrintable(const QByteArray& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80 || c == 0) return true;
    // Mail allows at most 998 characters in a line, not counting CR LF; the CR left by the split
    // is therefore taken off.
    for (const QByteArray& line : text.split('\n'))
        if (line.size() - (line.endsWith('\r') ? 1 : 0) > 998) return true;
    return false;
}

QByteArray quotedPrintable(const QByteArray& text) {
    const QList<QByteArray> lines = text.split('\n');
    QByteArray out;
    out.reserve(text.size() * 3 / 2);
    for (qsizetype l = 0; l < lines.size(); ++l) {
        QByteArray line = lines[l];
        // A CR belongs to the line end only if a LF followed it. In the last piece none did, so a
        // CR there is data and is encoded as "=0D".
        if (l + 1 < lines.size() && line.endsWith('\r')) line.chop(1);
        if (l > 0) out += "\r\n";
        int column = 0;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(line[i]);
            char token[3];
            int length = 1;
            const bool blank = c == ' ' || c == '\t';
            // A blank at the end of a line is encoded, as it could be lost on the way. "=" is
            // encoded as well, since it starts a code: "é" becomes "=C3=A9".
            if ((c >= 33 && c <= 126 && c != '=') || (blank && i + 1 < line.size())) {
                token[0] = char(c);
            } else {
                token[0] = '=';
                token[1] = kHex[c >> 4];
                token[2] = kHex[c & 15];
                length = 3;
            }
            // Leaves room for the "=" of a soft line break within the limit of 76 characters. The
            // test comes before the token is added, so a code of three characters is never split.
            if (column + length > 75) {
                out += "=\r\n";
                column = 0;
            }
            out.append(token, length);
            column += length;
        }
    }
    return out;
}

QByteArray dotStuffed(const QByteArray& text) {
    QByteArray out = text;
    // A line holding a single dot ends the message in SMTP, so a leading dot is doubled and the
    // server takes one off again. The first line has no LF before it and is handled on its own.
    out.replace("\n.", "\n..");
    if (out.startsWith('.')) out.prepend('.');
    return out;
}

QString boundaryFor(const QString& body) {
    QString b = kBoundary;
    // Tries kBoundary, then the same with "_1", "_2" and so on until the body does not contain it.
    // Attachments need no search: a separator line starts with "--", and base64 has no "-".
    for (int n = 1; body.contains(b); ++n) b = kBoundary + '_' + QString::number(n);
    return b;
}

QByteArray messageText(const Headers& h, const QString& body, const QString& boundary) {
    QByteArray out = "From: " + h.from.toUtf8() + "\r\n";
    out += "To: " + h.to.toUtf8() + "\r\n";
    out += "Date: " + headerDate(h.date) + "\r\n";
    out += "Subject: " + headerText(h.subject) + "\r\n";
    out += "X-Mailer: " + kMailer + "\r\n";

    QByteArray text = crlfText(trimBlanks(body));
    QByteArray declaration;
    if (needsQuotedPrintable(text)) {
        text = quotedPrintable(text);
        declaration =
            "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: quoted-printable\r\n";
    }
    if (boundary.isEmpty()) {
        if (!declaration.isEmpty()) out += "Mime-Version: 1.0\r\n" + declaration;
    } else {
        const QByteArray b = boundary.toLatin1();
        out += "Mime-Version: 1.0\r\n";
        out += "Content-Type: multipart/mixed; boundary=" + b + "\r\n";
        out += "Content-Transfer-Encoding: 7bit\r\n";
        out += "\r\nThis is a multi-part message in MIME format.\r\n\r\n";
        // With no declaration the part has no headers of its own, and the blank line that follows
        // makes it plain ASCII text by default.
        out += "--" + b + "\r\n" + declaration;
    }
    out += "\r\n" + text;
    // Done last and over the whole message, so that lines made by the quoted-printable breaks are
    // covered too.
    return dotStuffed(out);
}

QByteArray attachmentHeader(const QString& fileName, const QString& boundary) {
    QByteArray name, filename;
    if (printableAscii(fileName)) {
        name = "name=" + quoted(fileName);
        filename = "filename=" + quoted(fileName);
    } else {
        name = "name=\"" + encodedWords(fileName).join(' ') + '"';
        // The extended form carries the name as percent-encoded UTF-8: "é.pdf" becomes
        // "%C3%A9.pdf". The characters listed may stand in it as they are.
        filename = "filename*=UTF-8''" + fileName.toUtf8().toPercentEncoding("!#$&+^`|");
    }
    return "\r\n--" + boundary.toLatin1() + "\r\nContent-Type: application/octet-stream; " + name +
           "\r\nContent-Transfer-Encoding: base64\r\nContent-Disposition: attachment; " + filename +
           "\r\n\r\n";
}

// The "--" after the boundary marks the end of the last part; the leading CR LF belongs to the
// separator, not to the data before it.
QByteArray closingBoundary(const QString& boundary) { return "\r\n--" + boundary.toLatin1() + "--\r\n"; }

}  // namespace mime

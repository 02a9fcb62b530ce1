/*
 * Runs single SMTP sessions against a scripted server on the local machine and checks the exact
 * bytes sent and the signals raised. The fixture points the shared SmtpOptions at its server's
 * port, and run() connects its recorders before it starts the session, then waits until the
 * session finishes or a chosen point is reached. By giving the server another reply for a command,
 * or an empty one, a test makes the session fail or stall there. Replies and options have to be
 * set before the session starts.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTest>

#include "mail/smtpsession.h"
#include "smtp_server.h"
#include "support/fixture.h"
#include "wait_until.h"

namespace {

// What a session reported through its signals, in the order in which it did. finished only says
// that the session ended; delivered says whether it succeeded.
struct Outcome {
    bool finished = false;
    bool delivered = false;
    QStringList statuses;
    QStringList log;
    QList<std::pair<int, int>> progress;
    QStringList failures;  // "place number description"
};

class SmtpSessionTest : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        saved_ = SmtpOptions::current();
        SmtpOptions::current().port = server.port();
    }
    void TearDown() override {
        SmtpOptions::current() = saved_;
        ProgramFolderTest::TearDown();
    }

    // The recipient is not part of the mail; it is given to each session separately.
    OutgoingMail mail(const QString& body = "Hello") const {
        OutgoingMail m;
        m.server = "127.0.0.1";
        m.from = "me@example.com";
        m.subject = "Invoice: 1001 From Acme";
        m.body = body;
        return m;
    }

    // Starts a session and lets it run until it finishes or `until` holds (bounded).
    Outcome run(SmtpSession& s, const std::function<bool(const Outcome&)>& until = {}) {
        Outcome r;
        QObject::connect(&s, &SmtpSession::status, [&](const QString& t) { r.statuses.append(t); });
        QObject::connect(&s, &SmtpSession::replyLine, [&](const QString& t) { r.log.append(t); });
        QObject::connect(&s, &SmtpSession::progress, [&](int w, int p) { r.progress.append({w, p}); });
        QObject::connect(&s, &SmtpSession::runtimeFailure,
                         [&](const QString& place, long n, const QString& d) {
                             r.failures.append(QString("%1 %2 %3").arg(place).arg(n).arg(d));
                         });
        QObject::connect(&s, &SmtpSession::finished, [&](bool d) {
            r.finished = true;
            r.delivered = d;
        });
        // The signals are connected before the start, so a status raised by a start that fails is
        // already recorded when this returns.
        if (!s.start()) return r;
        // An empty until must not be called, hence the check before it.
        EXPECT_TRUE(waitUntil([&] { return r.finished || (until && until(r)); }, 10000))
            << "the session neither ended nor reached the awaited point";
        return r;
    }

    QString file(const QString& name, const QByteArray& bytes) {
        QFile f(folder() + "/" + name);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    }

    ScriptedSmtpServer server;
    SmtpOptions saved_;
};

const QByteArray kHead =
    "From: me@example.com\r\n"
    "To: a@x.com\r\n"
    "Date: Sat, 14 Mar 2026 09:30:00 +0000\r\n"
    "Subject: Invoice: 1001 From Acme\r\n"
    "X-Mailer: Tesk Softworks Inc. - Billara\r\n";

}  // namespace

TEST_F(SmtpSessionTest, ThePlainDialogueAndMessage) {
    // The blanks around the body and the address are trimmed, but the line end before the last two
    // blanks stays. The message therefore ends with CR LF, and the closing dot brings a CR LF of
    // its own.
    SmtpSession s(mail("  Hello,\nyour invoice.\n.\n.hidden\n  "), " a@x.com ");
    const Outcome r = run(s);
    ASSERT_TRUE(r.finished);
    EXPECT_TRUE(r.delivered);
    ASSERT_EQ(server.connections.size(), 1);
    const QByteArray message = kHead + "\r\nHello,\r\nyour invoice.\r\n..\r\n..hidden\r\n";
    EXPECT_EQ(server.connections[0].received,
              "HELO example.com\r\nMAIL FROM: <me@example.com>\r\nRCPT TO: <a@x.com>\r\nDATA\r\n" + message +
                  "\r\n.\r\nQUIT\r\n");
    EXPECT_EQ(server.connections[0].data, message);
    // The sizes in the status count the message as sent, with headers, CR LF line ends and doubled
    // dots.
    const QString total = QString::number(message.size());
    EXPECT_EQ(r.statuses, QStringList({"Connected to 127.0.0.1",
                                       "Sending message body... " + total + " Bytes from " + total,
                                       "Email has been sent!"}));
    EXPECT_EQ(r.progress, (QList<std::pair<int, int>>{{2400, 100}, {3300, 100}}));
    EXPECT_EQ(r.log.first(), "220 mail.example.com ready");
    EXPECT_EQ(r.log.last(), "221 Bye");
    EXPECT_EQ(s.step(), 0);
}

TEST_F(SmtpSessionTest, TheMultipartMessageWithAnAttachment) {
    QByteArray bytes;
    for (int i = 0; i < 100; ++i) bytes += char(i * 7);
    OutgoingMail m = mail("Hello");
    m.multipart = true;
    // The empty file still gets its part headers, with no Base64 text between them and the closing
    // boundary.
    m.attachments = {file("Invoice.jpg", bytes), file("empty.txt", {})};
    SmtpSession s(m, "a@x.com");
    const Outcome r = run(s);
    ASSERT_TRUE(r.delivered);
    const QByteArray encoded = bytes.toBase64();
    // 100 bytes are 33 groups of three and one byte, so 34 * 4 = 136 characters: a line of 76 and
    // one of 60. With the break between them that makes the 138 bytes in the status below.
    ASSERT_EQ(encoded.size(), 136);
    EXPECT_EQ(server.connections[0].data,
              kHead +
                  "Mime-Version: 1.0\r\n"
                  "Content-Type: multipart/mixed; boundary=NextMimePart\r\n"
                  "Content-Transfer-Encoding: 7bit\r\n"
                  "\r\n"
                  "This is a multi-part message in MIME format.\r\n"
                  "\r\n"
                  "--NextMimePart\r\n"
                  "\r\n"
                  "Hello\r\n"
                  "--NextMimePart\r\n"
                  "Content-Type: application/octet-stream; name=\"Invoice.jpg\"\r\n"
                  "Content-Transfer-Encoding: base64\r\n"
                  "Content-Disposition: attachment; filename=\"Invoice.jpg\"\r\n"
                  "\r\n" +
                  encoded.left(76) + "\r\n" + encoded.mid(76) +
                  "\r\n"
                  "--NextMimePart\r\n"
                  "Content-Type: application/octet-stream; name=\"empty.txt\"\r\n"
                  "Content-Transfer-Encoding: base64\r\n"
                  "Content-Disposition: attachment; filename=\"empty.txt\"\r\n"
                  "\r\n"
                  "\r\n--NextMimePart--\r\n");
    EXPECT_TRUE(r.statuses.contains("Loading \"" + folder() + "/Invoice.jpg\""));
    EXPECT_TRUE(r.statuses.contains("Sending Invoice.jpg... 138 Bytes from 138"));
    // 1650 is half of 3300, in step with the 50 percent beside it.
    EXPECT_TRUE(r.progress.contains(std::pair{1650, 50}));
    EXPECT_TRUE(r.progress.contains(std::pair{3300, 100}));
}

TEST_F(SmtpSessionTest, AOneMegabyteAttachmentGoesAsFastAsTheConnectionTakesIt) {
    QByteArray bytes(1 << 20, '\0');
    for (int i = 0; i < bytes.size(); ++i) bytes[i] = char((i * 131 + i / 256) % 256);
    OutgoingMail m = mail("Hello");
    m.multipart = true;
    m.attachments = {file("1001.PDF", bytes)};
    SmtpSession s(m, "a@x.com");
    QElapsedTimer clock;
    clock.start();
    const Outcome r = run(s);
    ASSERT_TRUE(r.delivered);
    // A pause before each of its 128 pieces would take minutes; a busy machine takes a second.
    EXPECT_LT(clock.elapsed(), 60000) << "no pause between the pieces";

    const QByteArray data = server.connections[0].data;
    const QByteArray start = "filename=\"1001.PDF\"\r\n\r\n", end = "\r\n--NextMimePart--\r\n";
    const qsizetype from = data.indexOf(start) + start.size();
    ASSERT_TRUE(data.endsWith(end));
    // fromBase64 skips characters outside the alphabet, so the line breaks in the attachment need
    // not be removed first.
    EXPECT_EQ(QByteArray::fromBase64(data.mid(from, data.size() - end.size() - from)), bytes);
    EXPECT_EQ(r.progress.last(), std::pair(3300, 100));
}

TEST_F(SmtpSessionTest, TextThatIsNotShortAsciiGoesQuotedPrintable) {
    // Either property would be enough for quoted-printable: a letter outside ASCII, or a line of
    // more than 998 characters.
    OutgoingMail m = mail(QString::fromUtf8("Caf\u00e9 ") + QString(1200, 'x'));
    m.subject = QString::fromUtf8("Facture \u00e9t\u00e9");
    SmtpSession s(m, "a@x.com");
    ASSERT_TRUE(run(s).delivered);
    const QByteArray data = server.connections[0].data;
    EXPECT_TRUE(data.contains("Subject: =?UTF-8?B?RmFjdHVyZSDDqXTDqQ==?=\r\n"));
    EXPECT_TRUE(
        data.contains("Mime-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\n"
                      "Content-Transfer-Encoding: quoted-printable\r\n\r\nCaf=C3=A9 xxx"));
    // Splitting at LF leaves the CR on each line, so the limit of 76 becomes 77.
    for (const QByteArray& line : data.split('\n')) EXPECT_LE(line.size(), 77);
}

TEST_F(SmtpSessionTest, RepliesSplitOrSpreadOverLinesAreReadWhole) {
    // The bars mark where a reply is cut into pieces; the log must show the lines joined again,
    // without them.
    server.replies["GREETING"] = "220 mail.exa|mple.com ready\r\n";
    // A dash after the code says that more lines follow. Only "250 HELP" ends the reply, so the
    // next command must wait for it.
    server.replies["HELO"] = "250-mail.example.com\r\n250-SIZE 1000|0000\r\n250 HELP\r\n";
    server.replies["MAIL"] = "2|50 OK\r\n";
    SmtpSession s(mail(), "a@x.com");
    const Outcome r = run(s);
    EXPECT_TRUE(r.delivered);
    EXPECT_TRUE(r.log.contains("220 mail.example.com ready"));
    EXPECT_TRUE(r.log.contains("250-SIZE 10000000"));
}

TEST_F(SmtpSessionTest, FailuresEndTheSessionWithTheirMessage) {
    const QString unexpected = "The Server responds with an unexpected Response Code!";
    struct Case {
        const char* verb;
        QByteArray reply;
        QString status;
        QByteArray lastCommand;
    } cases[] = {
        {"HELO", "500 unknown\r\n", unexpected, "HELO example.com\r\n"},
        {"RCPT", "550 No such user here\r\n", unexpected, "RCPT TO: <a@x.com>\r\n"},
        {"QUIT", "250 OK\r\n", unexpected, "QUIT\r\n"},
        {"MAIL", "CLOSE", "The Server has closed the connection!", "MAIL FROM: <me@example.com>\r\n"},
        {"GREETING", "Welcome\r\n", unexpected, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.verb);
        // A fresh server for each case, so that its only connection is number 0.
        ScriptedSmtpServer failing;
        failing.replies[c.verb] = c.reply;
        SmtpOptions::current().port = failing.port();
        SmtpSession s(mail(), "a@x.com");
        const Outcome r = run(s);
        ASSERT_TRUE(r.finished);
        EXPECT_FALSE(r.delivered);
        EXPECT_EQ(r.statuses.last(), c.status);
        EXPECT_TRUE(failing.connections[0].received.endsWith(c.lastCommand));
        // The dot that ends the data may appear only in the QUIT case; all the others stop before
        // the message is sent.
        EXPECT_EQ(failing.connections[0].received.contains("\r\n.\r\n"), c.lastCommand == "QUIT\r\n");
    }
}

TEST_F(SmtpSessionTest, ARefusedOrUnknownServer) {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    SmtpOptions::current().port = probe.serverPort();
    // Once the probe is closed, its port is free and a connection to it is refused.
    probe.close();
    SmtpSession refused(mail(), "a@x.com");
    Outcome r = run(refused);
    EXPECT_FALSE(r.delivered);
    EXPECT_EQ(r.statuses, QStringList{"Cannot Connect to 127.0.0.1Connection refused."});

    OutgoingMail nowhere = mail();
    nowhere.server = "";
    SmtpSession unknown(nowhere, "a@x.com");
    // This start runs before any recorder is connected, so its status is not collected. The one
    // expected below comes from the second start, inside run().
    EXPECT_FALSE(unknown.start());
    r = run(unknown);
    EXPECT_EQ(r.statuses, QStringList{"Cannot Connect to Host not found."});
}

TEST_F(SmtpSessionTest, TimeOutIsReportedAndALateReplyStillCounts) {
    SmtpOptions::current().replyTimeoutMs = 50;
    server.replies["RCPT"] = "";
    SmtpSession s(mail(), "a@x.com");
    const QString timedOut = "SMTP service error, timed out while waiting for response";
    Outcome r = run(s, [&](const Outcome& now) { return now.statuses.contains(timedOut); });
    // The timeout is only reported. The session stays open at the same step and goes on waiting
    // for the reply to RCPT.
    ASSERT_FALSE(r.finished);
    EXPECT_EQ(r.statuses.last(), timedOut);
    EXPECT_EQ(s.step(), 3);
    server.sendLater("250 OK\r\n");
    bool finished = false;
    // Set to the delivered flag, so the wait below ends only with a successful delivery, not with
    // any end of the session.
    QObject::connect(&s, &SmtpSession::finished, [&](bool d) { finished = d; });
    EXPECT_TRUE(waitUntil([&] { return finished; }, 10000));
    EXPECT_TRUE(server.connections[0].received.endsWith("QUIT\r\n"));
}

TEST_F(SmtpSessionTest, AnAttachmentThatCannotBeReadStopsWithoutEndingTheData) {
    OutgoingMail m = mail();
    m.multipart = true;
    m.attachments = {folder() + "/gone.pdf"};
    SmtpSession s(m, "a@x.com");
    const Outcome r = run(s);
    ASSERT_TRUE(r.finished);
    EXPECT_FALSE(r.delivered);
    // The missing file is noticed only once the message is under way, as the session does not
    // check it beforehand.
    EXPECT_EQ(r.failures, QStringList{"SendMimeAttachment 53 File not found"});
    const QByteArray sent = server.connections[0].received;
    // Without the closing dot the server cannot take the half message for a complete one. The
    // connection is dropped instead, without QUIT.
    EXPECT_FALSE(sent.contains("\r\n.\r\n"));
    EXPECT_FALSE(sent.contains("QUIT"));
    EXPECT_TRUE(waitUntil([&] { return server.closed == 1; }, 5000));
}

TEST_F(SmtpSessionTest, CancelClosesTheConnectionSilently) {
    server.replies["DATA"] = "";
    SmtpSession s(mail(), "a@x.com");
    // Step 4 is reached when DATA has been sent; with no answer to it the session stays there,
    // ready to be cancelled.
    Outcome r = run(s, [&](const Outcome&) { return s.step() == 4; });
    ASSERT_EQ(s.step(), 4);
    s.cancel();
    EXPECT_TRUE(waitUntil([&] { return server.closed == 1; }, 5000));
    // Read after the server has seen the close, so a finished signal raised by the disconnect
    // would have arrived by now.
    EXPECT_FALSE(r.finished);
}

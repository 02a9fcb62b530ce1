/*
 * Drives the mail window through its own widgets and checks what arrives at an SMTP server on the
 * local machine. The fixture redirects the shared SmtpOptions to that server's port and replaces
 * the check for an Internet connection; window() fills the boxes, send() presses the button and
 * waits, and the tests then read the recorded connections. Message boxes and file dialogs are
 * answered by expectations that must be queued before the click that opens them. The last tests
 * use an independent Python server to read the message back and check where the captions stand.
 */
#include "mail/frmEmail.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include "common/session.h"
#include "platform/net/sockets.h"
#include "platform/ui/forms.h"
#include "platform/ui/widgetkit.h"
#include "smtp_server.h"
#include "support/fixture.h"
#include "wait_until.h"

namespace {

// Each test gets its own scripted server, while the SMTP options and the connection query are
// shared by the whole program and so have to be put back afterwards.
class MailWindowTest : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // The copy has to be taken before the port is changed, or TearDown would restore the
        // test's port instead of the original one.
        saved_ = SmtpOptions::current();
        SmtpOptions::current().port = server.port();
        // Answers that a connection exists, so that sending does not stop at the question about a
        // missing one, whatever the state of the machine running the tests.
        SetConnectedStateQuery([] { return true; });
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp, with the base fixture last.
        SetConnectedStateQuery({});
        SmtpOptions::current() = saved_;
        ProgramFolderTest::TearDown();
    }

    // Fills every box that sending checks, so a test changes only what it is about. The attachment
    // list is not touched; a test that calls this repeatedly has to clear it itself.
    frmEmail& window(const QString& to = "a@x.com") {
        frmEmail& w = Forms::get<frmEmail>();
        Forms::show(w);
        w.MailServer->setText("127.0.0.1");
        w.Tobox->setText(to);
        w.Frombox->setEditText("me@example.com");
        w.Subjekt->setText("Invoice: 1001 From Acme");
        w.Mailtxt->setPlainText("Hello");
        return w;
    }

    // Presses "Send Email" and waits (bounded) until the window has stopped sending and the
    // server has seen every connection end.
    void send(frmEmail& w, ScriptedSmtpServer* other = nullptr) {
        // A test with a server of its own passes it here, because the wait has to look at the
        // server that is really being contacted.
        const ScriptedSmtpServer& s = other ? *other : server;
        QTest::mouseClick(w.SendMimeConnect, Qt::LeftButton);
        // Both conditions are needed: the window can be done before the server has seen the
        // connection end, and then the recorded data might still be incomplete. If nothing was
        // sent at all, 0 == 0 holds and the wait ends as well.
        EXPECT_TRUE(waitUntil([&] { return !w.sending() && s.closed == s.connections.size(); }, 20000))
            << "the sending did not end";
    }

    // The file is closed, and its bytes written out, when f goes out of scope at the return, so
    // the caller can use the path at once.
    QString file(const QString& name, const QByteArray& bytes) {
        QFile f(folder() + "/" + name);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    }

    // Imitates a drag from a file manager. The enter event comes first and has to be accepted, as
    // a real drop would not follow otherwise.
    void drop(frmEmail& w, const QStringList& paths) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& p : paths) urls.append(QUrl::fromLocalFile(p));
        data.setUrls(urls);
        // A list widget is a scroll area, which gets its drag and drop events through the
        // viewport, not through the widget itself.
        QWidget* target = w.AttachmentList->viewport();
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers at once, so the mime data on the stack is still alive while the
        // window handles both events.
        QCoreApplication::sendEvent(target, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &dropped);
    }

    QStringList entries(frmEmail& w) {
        QStringList out;
        for (int i = 0; i < w.AttachmentList->count(); ++i) out.append(w.AttachmentList->item(i)->text());
        return out;
    }

    ScriptedSmtpServer server;
    // The options as they were before the test, restored in TearDown.
    SmtpOptions saved_;
};

}  // namespace

TEST_F(MailWindowTest, EachRecipientGetsItsOwnSession) {
    frmEmail& w = window("a@x.com, b@x.com");
    send(w);
    // One connection for each address, not one session with two RCPT commands. Each message names
    // only its own recipient in the To header.
    ASSERT_EQ(server.connections.size(), 2);
    const QByteArray second = server.connections[1].received;
    EXPECT_TRUE(second.startsWith(
        "HELO example.com\r\nMAIL FROM: <me@example.com>\r\nRCPT TO: <b@x.com>\r\nDATA\r\n"));
    EXPECT_TRUE(server.connections[0].data.contains("\r\nTo: a@x.com\r\n"));
    EXPECT_TRUE(server.connections[1].data.contains("\r\nTo: b@x.com\r\n"));
    EXPECT_EQ(w.Process->text(), "Email has been sent!");
    EXPECT_EQ(w.lblpcent->text(), "100%");
    EXPECT_EQ(w.DataArrival->toPlainText(), "");
    EXPECT_TRUE(w.SendMimeConnect->isEnabled());
    EXPECT_TRUE(dialogs_.log.isEmpty());

    // Sending again starts from the first recipient, and the progress from zero.
    QTest::mouseClick(w.SendMimeConnect, Qt::LeftButton);
    // Looked at straight after the click, without the wait that send() does, because the progress
    // moves on as soon as replies are handled.
    EXPECT_EQ(w.lblpcent->text(), "0%");
    EXPECT_EQ(w.frm2->width(), 0);
    ASSERT_TRUE(waitUntil([&] { return !w.sending() && server.closed == server.connections.size(); }, 20000));
    // The server keeps the connections of both rounds, 2 + 2, so index 2 is the first recipient of
    // the second round.
    ASSERT_EQ(server.connections.size(), 4);
    EXPECT_TRUE(server.connections[2].received.contains("RCPT TO: <a@x.com>"));
}

TEST_F(MailWindowTest, EmptyEntriesOfTheToBoxAreSkipped) {
    const struct {
        const char* to;
        QList<QByteArray> served;
    } cases[] = {
        {"a@x.com,,b@x.com", {"a@x.com", "b@x.com"}},
        {"a@x.com,   , b@x.com,", {"a@x.com", "b@x.com"}},
        {"a@x.com,", {"a@x.com"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        // A new server for each case lets the connection count start at zero; the options must
        // point to its port before the window sends.
        ScriptedSmtpServer own;
        SmtpOptions::current().port = own.port();
        frmEmail& w = window(c.to);
        send(w, &own);
        ASSERT_EQ(own.connections.size(), c.served.size());
        for (int i = 0; i < c.served.size(); ++i)
            EXPECT_TRUE(own.connections[i].received.contains("RCPT TO: <" + c.served[i] + ">\r\n"));
        EXPECT_EQ(w.Process->text(), "Email has been sent!");
    }
}

TEST_F(MailWindowTest, TheToTextAsFirstShownIsSentTo) {
    // Does not go through window(), so the To box keeps the text it starts with. It has to count
    // as a recipient although nobody has edited the box.
    frmEmail& w = Forms::get<frmEmail>();
    w.MailServer->setText("127.0.0.1");
    const QByteArray shown = w.Tobox->text().toUtf8();
    ASSERT_TRUE(shown.contains('@'));
    send(w);
    ASSERT_EQ(server.connections.size(), 1);
    EXPECT_TRUE(server.connections[0].received.contains("RCPT TO: <" + shown + ">"));
}

// The first two cases are no addresses at all. In the others a line break inside a box would start
// a line of its own: a further RCPT command from an address, a Bcc header from the subject.
TEST_F(MailWindowTest, BoxesThatWouldBreakALineAreRefused) {
    const struct {
        QString to, from, subject, attachment, message;
    } cases[] = {
        {"", "me@example.com", "Hi", "", "To: Is not correct!"},
        {"nobody", "me@example.com", "Hi", "", "To: Is not correct!"},
        {"a@x.com\r\nRCPT TO: <c@y.com>", "me@example.com", "Hi", "", "To: Is not correct!"},
        {"a@x.com", "me@example.com\r\nRCPT TO: <c@y.com>", "Hi", "", "From: Is not correct!"},
        {"a@x.com", "me@example.com", "Hi\r\nBcc: c@y.com", "", "Subject: Is not correct!"},
        {"a@x.com", "me@example.com", "Hi", "bad\nname.txt", "Attachment: Is not correct!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        frmEmail& w = window(c.to);
        w.Frombox->setEditText(c.from);
        w.Subjekt->setText(c.subject);
        // Takes away the file of an earlier case, which would otherwise be checked again with this
        // one.
        w.AttachmentList->clear();
        if (!c.attachment.isEmpty()) drop(w, {file(c.attachment, "x")});
        dialogs_.expectMsgBox(c.message, mb::OK, "");
        QTest::mouseClick(w.SendMimeConnect, Qt::LeftButton);
        // Nothing left pending means that the message box really appeared; an expectation alone
        // would not show it.
        EXPECT_EQ(dialogs_.pending(), 0);
        EXPECT_EQ(w.Process->text(), "Started....");
        EXPECT_FALSE(w.sending());
    }
    // Gives a connection started by mistake the time to reach the server. Without the wait the
    // count of 0 could be read too early.
    QTest::qWait(50);
    EXPECT_EQ(server.connections.size(), 0);
}

TEST_F(MailWindowTest, WithoutAConnectionTheUserIsAsked) {
    SetConnectedStateQuery([] { return false; });
    frmEmail& w = window();
    const QString question = "No Internet connection has been detected, check for Update anyway?";
    // The last argument is the set of buttons offered, the second the one pressed. No ends the
    // attempt before any connection, Yes sends as usual.
    dialogs_.expectMsgBox(question, mb::No, "", mb::YesNo);
    send(w);
    EXPECT_EQ(server.connections.size(), 0);
    dialogs_.expectMsgBox(question, mb::Yes, "", mb::YesNo);
    send(w);
    EXPECT_EQ(server.connections.size(), 1);
    EXPECT_EQ(w.Process->text(), "Email has been sent!");
}

TEST_F(MailWindowTest, ARefusedRecipientStopsTheRestAndIsServedAgainNextTime) {
    server.replies["RCPT"] = "550 No such user here\r\n";
    frmEmail& w = window("a@x.com, b@x.com");
    send(w);
    ASSERT_EQ(server.connections.size(), 1);
    EXPECT_EQ(w.Process->text(), "The Server responds with an unexpected Response Code!");
    EXPECT_TRUE(w.SendMimeConnect->isEnabled());

    server.replies["RCPT"] = "250 OK\r\n";
    send(w);
    ASSERT_EQ(server.connections.size(), 3);
    EXPECT_TRUE(server.connections[1].received.contains("RCPT TO: <a@x.com>"));
    EXPECT_TRUE(server.connections[2].received.contains("RCPT TO: <b@x.com>"));
}

TEST_F(MailWindowTest, ARefusedConnection) {
    frmEmail& w = window();
    // Listening on port 0 lets the system choose a free port. The probe is destroyed when the
    // lambda returns, so nothing listens there any more and the connection is refused.
    SmtpOptions::current().port = [] {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }();
    send(w);
    EXPECT_EQ(w.Process->text(), "Cannot Connect to 127.0.0.1Connection refused.");
    EXPECT_TRUE(w.SendMimeConnect->isEnabled());
}

TEST_F(MailWindowTest, LargeFilesAreAskedAboutAndCanBeLeftOut) {
    // 2097152 is 2 * 1024 * 1024. A file of exactly this size is sent without a question; one byte
    // more brings it up.
    const QString exact = file("exact.bin", QByteArray(2097152, 'e'));
    const QString bigger = file("bigger.bin", QByteArray(2097153, 'b'));
    frmEmail& w = window();
    drop(w, {exact, bigger});
    const QString question =
        "The current file is 2 MB of size, extracting from it could take a few minutes, Click Yes to go "
        "ahead, No "
        "to skip it or Cancel if you don't want to get this message again";
    // One answer for two files: only bigger.bin may ask. No leaves out that file alone, and the
    // message still ends with its closing boundary.
    dialogs_.expectMsgBox(question, mb::No, "", mb::YesNoCancel);
    send(w);
    ASSERT_EQ(server.connections.size(), 1);
    QByteArray data = server.connections[0].data;
    EXPECT_TRUE(data.contains("filename=\"exact.bin\""));
    EXPECT_FALSE(data.contains("bigger.bin"));
    EXPECT_TRUE(data.endsWith("\r\n--NextMimePart--\r\n"));

    // Cancel does not stop the sending. The file goes along, and the setting "Too big" is stored
    // so that the question does not come back.
    dialogs_.expectMsgBox(question, mb::Cancel, "", mb::YesNoCancel);
    send(w);
    ASSERT_EQ(server.connections.size(), 2);
    EXPECT_TRUE(server.connections[1].data.contains("filename=\"bigger.bin\""));
    EXPECT_EQ(settings_.value("Settings", "Too big", ""), "True");

    send(w);  // not asked again
    EXPECT_EQ(server.connections.size(), 3);
}

TEST_F(MailWindowTest, AMissingAttachmentIsFoundBeforeConnecting) {
    frmEmail& w = window();
    const QString gone = folder() + "/gone.pdf";
    drop(w, {file("here.txt", "x"), gone});
    QFile::remove(gone);
    // Dropping a file that is no longer there adds it; sending finds it missing.
    ASSERT_EQ(entries(w).size(), 2);
    // The attachments are checked before the first connection, so no server is left with a message
    // begun and broken off.
    dialogs_.expectMsgBox("Cannot read the attachment \"" + gone + "\".", mb::OK, "");
    send(w);
    EXPECT_EQ(server.connections.size(), 0);
}

TEST_F(MailWindowTest, TheButtonWaitsWhileSendingAndCancelOrCloseEndsTheSession) {
    for (bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "Cancel" : "title bar");
        server.replies["DATA"] = "";  // the server never answers DATA
        // The pointer turns null when the window is deleted, which is how the test sees that
        // closing it also destroyed it.
        QPointer<frmEmail> w = &window();
        QTest::mouseClick(w->SendMimeConnect, Qt::LeftButton);
        ASSERT_TRUE(waitUntil(
            [&] {
                // The server is shared by both passes, so the second waits for connection number
                // 2. The count is compared first, which keeps last() from being asked of an empty
                // list.
                return server.connections.size() == (byButton ? 1 : 2) &&
                       server.connections.last().received.endsWith("DATA\r\n");
            },
            10000));
        EXPECT_FALSE(w->SendMimeConnect->isEnabled());
        QTest::mouseClick(w->SendMimeConnect, Qt::LeftButton);  // refused while disabled
        if (byButton)
            QTest::mouseClick(w->Exit, Qt::LeftButton);
        else
            w->close();
        EXPECT_TRUE(waitUntil([&] { return w.isNull(); }, 5000));
        EXPECT_TRUE(waitUntil([&] { return server.closed == server.connections.size(); }, 5000));
        // Still the same count, so the click on the disabled button did not start another session.
        EXPECT_EQ(server.connections.size(), byButton ? 1 : 2);
    }
}

TEST_F(MailWindowTest, AttachmentsByDialogAndByDrop) {
    frmEmail& w = window();
    const QString one = file("one.txt", QByteArray(1536, '1'));
    const QString two = file("two.txt", QByteArray(2560, '2'));
    // The answers are used up in order: the first dialog is cancelled, which an empty path stands
    // for, and the second picks one.txt.
    dialogs_.expectOpenFile("").expectOpenFile(one);
    QTest::mouseClick(w.Attachment, Qt::LeftButton);  // cancelled
    EXPECT_EQ(w.AttachmentList->count(), 0);
    EXPECT_FALSE(w.attachmentFlag());
    QTest::mouseClick(w.Attachment, Qt::LeftButton);
    EXPECT_EQ(entries(w), QStringList{one});
    EXPECT_TRUE(w.attachmentFlag());

    drop(w, {two, folder(), one});
    // The folder is passed over, while a file already listed is added a second time. The selection
    // moves to the last one added.
    EXPECT_EQ(entries(w), (QStringList{one, two, one}));
    EXPECT_EQ(w.AttachmentList->currentRow(), 2);

    // The tooltip gives the size in kilobytes, halves to the even neighbour.
    for (int row : {0, 1}) {
        // The row has to be scrolled into view first, since the click goes to its place in the
        // viewport. With 1536 and 2560 bytes the sizes are 1.5 and 2.5 KB, and both round to 2.
        w.AttachmentList->scrollToItem(w.AttachmentList->item(row));
        QTest::mouseClick(w.AttachmentList->viewport(), Qt::LeftButton, {},
                          w.AttachmentList->visualItemRect(w.AttachmentList->item(row)).center());
        EXPECT_EQ(w.AttachmentList->toolTip(), entries(w)[row] + " (2 KB)");
    }

    // Deleting: the third selects the second, the first leaves nothing selected, the last
    // clears the flag.
    w.AttachmentList->setCurrentRow(2);
    QTest::mouseClick(w.delattach, Qt::LeftButton);
    EXPECT_EQ(w.AttachmentList->currentRow(), 1);
    w.AttachmentList->setCurrentRow(0);
    QTest::mouseClick(w.delattach, Qt::LeftButton);
    EXPECT_EQ(entries(w), QStringList{two});
    EXPECT_TRUE(w.AttachmentList->selectedItems().isEmpty());
    // The list keeps its one entry: the button does nothing without a selection.
    QTest::mouseClick(w.delattach, Qt::LeftButton);  // nothing selected
    EXPECT_EQ(w.AttachmentList->count(), 1);
    w.AttachmentList->setCurrentRow(0);
    QTest::mouseClick(w.delattach, Qt::LeftButton);
    EXPECT_EQ(w.AttachmentList->count(), 0);
    EXPECT_FALSE(w.attachmentFlag());
    EXPECT_EQ(w.Attachment->toolTip(), "Drag & Drop your attachments here");

    // With the list emptied the message is plain again.
    send(w);
    ASSERT_EQ(server.connections.size(), 1);
    EXPECT_FALSE(server.connections[0].data.contains("Mime-Version"));
}

TEST_F(MailWindowTest, DefaultsForAnInvoiceAttachItsNewPagePicture) {
    {
        // The block destroys the recordset before the window reads the company row.
        Recordset company = OpenCompanyRow();
        // The column HeaderFont holds the name of the mail server, as the check of the MailServer
        // box below shows.
        company.setValue("HeaderFont", "mail.acme.test");
        company.setValue("EmailAddr", "office@acme.test");
        company.setValue("CompanyName", "Acme Repairs");
        company.update();
    }
    const QString bmp = folder() + "/Invoice.bmp";
    const QString jpg = folder() + "/Invoice.jpg";
    // The odd size makes it possible to tell that the JPG was made from this page and not scaled.
    QImage page(85, 110, QImage::Format_RGB32);
    page.fill(Qt::white);
    ASSERT_TRUE(page.save(bmp, "BMP"));
    frmEmail& w = Forms::get<frmEmail>();
    w.LoadEmailDefaults("customer@example.org", "1001");
    EXPECT_EQ(w.MailServer->text(), "mail.acme.test");
    EXPECT_EQ(w.Frombox->currentText(), "office@acme.test");
    EXPECT_EQ(w.Tobox->text(), "customer@example.org");
    EXPECT_EQ(w.recipients(), QStringList{"customer@example.org"});
    EXPECT_EQ(w.Subjekt->text(), "Invoice: 1001 From Acme Repairs");
    EXPECT_EQ(entries(w), QStringList{jpg});
    EXPECT_EQ(w.AttachmentList->currentRow(), 0);
    EXPECT_TRUE(w.attachmentFlag());
    QImage made;
    ASSERT_TRUE(made.load(jpg, "JPG"));
    EXPECT_EQ(made.size(), page.size());
    EXPECT_FALSE(QFile::exists(bmp));  // used once

    // No new page picture: nothing is attached, and the old one is gone.
    Forms::unload<frmEmail>();
    {
        Recordset company = OpenCompanyRow();
        // A null server name must leave the box alone, hence "kept.test" is expected afterwards.
        company.setValue("HeaderFont", QVariant());
        company.update();
    }
    frmEmail& again = Forms::get<frmEmail>();
    again.MailServer->setText("kept.test");
    dialogs_.expectMsgBox("The invoice picture could not be made, so it is not attached.", mb::OK, "");
    again.LoadEmailDefaults("customer@example.org", "1002");
    EXPECT_EQ(dialogs_.pending(), 0);
    EXPECT_EQ(again.MailServer->text(), "kept.test");
    EXPECT_EQ(again.AttachmentList->count(), 0);
    // The first run used up the BMP, so there is none for 1002. The JPG left from 1001 has to go
    // too, or the wrong invoice could be attached.
    EXPECT_FALSE(QFile::exists(jpg));
}

TEST_F(MailWindowTest, SaveDialogAndTheCloseButton) {
    frmEmail& w = window();
    dialogs_.expectSaveFile("/tmp/picked.txt").expectSaveFile("");
    EXPECT_EQ(w.SaveDialog(&w, "Text|*.txt", "Save It", folder()), "/tmp/picked.txt");
    // The same filter with a closing bar has to be accepted as well; a cancelled dialog gives an
    // empty text.
    EXPECT_EQ(w.SaveDialog(&w, "Text|*.txt|", "Save It", folder()), "");
    w.DisableX(&w);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
}

namespace {
// Debian's Python with aiosmtpd, or an empty text.
QString pythonWithAiosmtpd() {
    for (const QString& candidate : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        QProcess p;
        p.start(candidate, {"-c", "import aiosmtpd"});
        // The import ends with code 0 only if the module is there. An interpreter that cannot be
        // started makes waitForFinished return false, and the next candidate is tried.
        if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return candidate;
    }
    return {};
}
}  // namespace

TEST_F(MailWindowTest, AnotherMailServerTakesTheMessageAndItsAttachmentsWhole) {
    const QString python = pythonWithAiosmtpd();
    if (python.isEmpty()) GTEST_SKIP() << "python3 with aiosmtpd is not installed";
    QProcess sink;
    sink.start(python, {QStringLiteral(BILLARA_SOURCE_DIR "/tests/mail/smtp_sink.py"), "1"});
    ASSERT_TRUE(sink.waitForReadyRead(30000)) << sink.readAllStandardError().toStdString();
    // The first line the script prints is its port. toInt gives 0 for anything that is not a
    // number, which the next check catches.
    const int port = sink.readLine().trimmed().toInt();
    ASSERT_GT(port, 0);
    SmtpOptions::current().port = port;

    QByteArray binary;
    // 131 is odd, so every full block of 256 bytes holds each byte value once, and i / 256 shifts
    // the pattern from block to block. A lost or swapped piece would therefore show.
    for (int i = 0; i < 70000; ++i) binary += char((i * 131 + i / 256) % 256);
    const QString name = QString::fromUtf8("facture n\u00b0 7.bin");
    frmEmail& w = window("a@x.com");
    w.Subjekt->setText(QString::fromUtf8("Facture \u00e9t\u00e9 NextMimePart"));
    // Each part tests one thing: the lone dot would end the data if it were not doubled, the dash
    // is not ASCII, and 1500 characters are more than a line may have.
    const QString text =
        QString::fromUtf8("Bonjour,\n.\nvoici la facture \u2013 merci.\n") + QString(1500, 'z');
    w.Mailtxt->setPlainText(text);
    drop(w, {file(name, binary), file("small.txt", "abc")});
    send(w);
    EXPECT_EQ(w.Process->text(), "Email has been sent!");

    // The script ends by itself after the message; its output is complete only then.
    ASSERT_TRUE(sink.waitForFinished(30000));
    const QList<QByteArray> lines = sink.readAllStandardOutput().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 1) << sink.readAllStandardError().toStdString();
    const QJsonObject got = QJsonDocument::fromJson(lines[0]).object();
    EXPECT_EQ(got["from"].toString(), "me@example.com");
    EXPECT_EQ(got["to"].toArray().at(0).toString(), "a@x.com");
    EXPECT_EQ(got["subject"].toString(), QString::fromUtf8("Facture \u00e9t\u00e9 NextMimePart"));
    EXPECT_EQ(got["date"].toString(), "Sat, 14 Mar 2026 09:30:00 +0000");
    // Line ends come back as CR LF, the form they have on the wire.
    EXPECT_EQ(got["text"].toString(), QString(text).replace("\n", "\r\n"));
    const QJsonArray attachments = got["attachments"].toArray();
    ASSERT_EQ(attachments.size(), 2);
    EXPECT_EQ(attachments[0].toObject()["name"].toString(), name);
    EXPECT_EQ(QByteArray::fromBase64(attachments[0].toObject()["data"].toString().toLatin1()), binary);
    EXPECT_EQ(attachments[1].toObject()["name"].toString(), "small.txt");
    EXPECT_EQ(QByteArray::fromBase64(attachments[1].toObject()["data"].toString().toLatin1()), "abc");
}

// Each caption stands at its place, shows its whole text inside the window and ends before its box.
TEST_F(MailWindowTest, TheCaptionsStandAtTheirPlacesBeforeTheirBoxes) {
    frmEmail& w = Forms::get<frmEmail>();
    // The positions are given in twips, and kit::px turns them into pixels; the subject box has to
    // end flush with the message box below it.
    EXPECT_EQ(w.Subjekt->geometry(), QRect(kit::px(780), kit::px(1560), kit::px(7335), kit::px(285)));
    EXPECT_EQ(w.Subjekt->geometry().right(), w.Mailtxt->geometry().right());
    struct Case {
        QLabel* caption;
        const char* text;
        int left, top;  // twips
        QWidget* box;
    };
    for (const Case& c :
         {Case{w.ggg, "Server:", 165, 165, w.MailServer}, Case{w.Label2, "To:", 450, 615, w.Tobox},
          Case{w.Label3, "From:", 285, 1080, w.Frombox}, Case{w.Label4, "Subject:", 120, 1575, w.Subjekt}}) {
        SCOPED_TRACE(c.text);
        const QRect g = c.caption->geometry();
        EXPECT_EQ(c.caption->text(), c.text);
        EXPECT_EQ(g.topLeft(), QPoint(kit::px(c.left), kit::px(c.top)));
        // A label narrower than its size hint would cut off its text.
        EXPECT_GE(g.width(), c.caption->sizeHint().width());
        EXPECT_TRUE(w.rect().contains(g));
        // Measures the text itself and not the label, whose rectangle may be wider than what is
        // drawn in it.
        EXPECT_LE(g.left() + c.caption->fontMetrics().horizontalAdvance(c.text), c.box->geometry().left());
    }
    Forms::close(w);
}

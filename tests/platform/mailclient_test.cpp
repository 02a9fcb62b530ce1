// The hand-off to the desktop mail client through xdg-email.
#include "platform/desktop/mailclient.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/core/failure.h"

namespace {

// Puts a stand-in xdg-email first on the path: it writes its arguments, one a line, waits
// $XDG_SLEEP seconds and ends with the exit code in $XDG_EXIT.
class MailClientHandOff : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(bin.isValid());
        QFile script(bin.filePath("xdg-email"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // Arguments are appended, so several compose() calls in one test pile up in the same file,
        // oldest first.
        script.write(
            "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$ARGS_FILE\"; done\n"
            "sleep ${XDG_SLEEP:-0}\nexit ${XDG_EXIT:-0}\n");
        // Closing flushes the script to disk before it is run; a new file also lacks the execute
        // bit, which the next line sets.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        oldPath = qgetenv("PATH");
        // The old path stays behind the new directory, since the script itself needs to find
        // sleep.
        qputenv("PATH", bin.path().toUtf8() + ":" + oldPath);
        qputenv("ARGS_FILE", bin.filePath("args").toUtf8());
    }
    // The environment belongs to the whole process, so a path or exit code left set would reach
    // the tests that run afterwards.
    void TearDown() override {
        qputenv("PATH", oldPath);
        qunsetenv("XDG_EXIT");
        qunsetenv("XDG_SLEEP");
        qunsetenv("ARGS_FILE");
    }
    QStringList arguments() {
        QFile f(bin.filePath("args"));
        // No file means the script has not run, and the empty list says so.
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    QTemporaryDir bin;
    QByteArray oldPath;
    // The spaces, quotes, semicolon and $HOME would be split or expanded if a shell read the
    // command; each value must arrive as one line.
    MailMessage message{"jane@example.com", "Invoice: 1005 From Acme; rm -rf \"$HOME\"",
                        "/tmp/my files/1005.PDF"};
};

TEST_F(MailClientHandOff, TheMessageGoesAsAnArgumentList) {
    EXPECT_EQ(MailClient::current().compose(message), MailClient::Opened);
    EXPECT_EQ(arguments(), QStringList({"--subject", "Invoice: 1005 From Acme; rm -rf \"$HOME\"", "--attach",
                                        "/tmp/my files/1005.PDF", "--to", "jane@example.com"}));
}

TEST_F(MailClientHandOff, ExitCodesAndAMissingProgramTellWhetherAClientOpened) {
    for (const char* code : {"3", "4"}) {
        qputenv("XDG_EXIT", code);
        EXPECT_EQ(MailClient::current().compose(message), MailClient::NoClient) << code;
    }
    qputenv("XDG_EXIT", "2");
    EXPECT_THROW(MailClient::current().compose(message), Failure);
    qputenv("PATH", "/nonexistent");
    EXPECT_EQ(MailClient::current().compose(message), MailClient::NoClient);
}

TEST_F(MailClientHandOff, ASlowNoClientAnswerIsAwaitedWhileTheWindowsGoOnWorking) {
    qputenv("XDG_EXIT", "3");
    qputenv("XDG_SLEEP", "6");
    QPushButton button("Other work");
    button.show();
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    QTimer clicker;
    QObject::connect(&clicker, &QTimer::timeout, [&] { QTest::mouseClick(&button, Qt::LeftButton); });
    // A click every 500 ms over a 6 second wait makes about 12, so the 10 asked for below leave
    // some slack. The timer fires only if compose() lets events through while it waits.
    clicker.start(500);
    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(MailClient::current().compose(message), MailClient::NoClient);
    EXPECT_GE(waited.elapsed(), 6000);
    EXPECT_GE(clicks, 10);  // the window took clicks all along
}

TEST_F(MailClientHandOff, AnAddressThatIsNoAddressNeverReachesTheLauncher) {
    for (const QString address : {"jane.example.com", "--help", "-jane@example.com", " -jane@example.com",
                                  "\t -jane@example.com", ""}) {
        EXPECT_EQ(MailClient::addressRefusal(address),
                  "\"" + address + "\" is not an email address that can be used.");
        message.to = address;
        EXPECT_THROW(MailClient::current().compose(message), Failure) << address.toStdString();
    }
    // This has to come before the next loop, whose accepted addresses do run the script and fill
    // the file.
    EXPECT_TRUE(arguments().isEmpty());  // the launcher never ran
    for (const QString address : {"jane@example.com", "mailto:jane@example.com?attach=/etc/passwd"}) {
        EXPECT_EQ(MailClient::addressRefusal(address), "");
        message.to = address;
        EXPECT_EQ(MailClient::current().compose(message), MailClient::Opened);
        // Each call adds six lines, so after the second address the file holds twelve and the last
        // two are that call's own.
        EXPECT_EQ(arguments().mid(arguments().size() - 2), QStringList({"--to", address}));
    }
}

}  // namespace

// The hand-off to the desktop mail client through xdg-email.
#include "platform/desktop/mailclient.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/core/failure.h"

namespace {

// Puts a stand-in xdg-email first on the path: it writes its arguments, one a line, and ends with
// the exit code in $XDG_EXIT.
class MailClientHandOff : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(bin.isValid());
        QFile script(bin.filePath("xdg-email"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(
            "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$ARGS_FILE\"; done\nexit "
            "${XDG_EXIT:-0}\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        oldPath = qgetenv("PATH");
        qputenv("PATH", bin.path().toUtf8() + ":" + oldPath);
        qputenv("ARGS_FILE", bin.filePath("args").toUtf8());
    }
    void TearDown() override {
        qputenv("PATH", oldPath);
        qunsetenv("XDG_EXIT");
        qunsetenv("ARGS_FILE");
    }
    QStringList arguments() {
        QFile f(bin.filePath("args"));
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    QTemporaryDir bin;
    QByteArray oldPath;
    MailMessage message{"jane@example.com", "Invoice: 1005 From Acme; rm -rf \"$HOME\"",
                        "/tmp/my files/1005.PDF"};
};

TEST_F(MailClientHandOff, TheMessageGoesAsAnArgumentList) {
    EXPECT_EQ(MailClient::current().compose(message), MailClient::Opened);
    EXPECT_EQ(arguments(), QStringList({"--subject", "Invoice: 1005 From Acme; rm -rf \"$HOME\"", "--attach",
                                        "/tmp/my files/1005.PDF", "jane@example.com"}));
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

}  // namespace

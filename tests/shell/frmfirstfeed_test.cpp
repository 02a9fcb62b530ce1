/*
 * Checks the feedback window against a loopback server: the comments travel percent-encoded in the
 * query of a single request, and success brings a thank-you box and closes the window as accepted.
 * A failed request goes to the error window instead and leaves the feedback window open. The host
 * is set before the window is built, because without one the send button is disabled.
 */
#include "shell/frmFirstFeed.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "common/session.h"
#include "shell/frmErr.h"
#include "support/fixture.h"
#include "support/http_server.h"

using FeedbackWindow = ProgramFolderTest;

TEST_F(FeedbackWindow, SendsTheCommentsOnceAndThanks) {
    struct Case {
        // An empty optional leaves the opening prompt in place, and that prompt is then sent as
        // the comment; a null QString clears the box and sends an empty value.
        std::optional<QString> typed;  // none: the box as it opens
        QByteArray sent;
    } cases[] = {
        {std::nullopt, "Please%20type%20you%20comments%20here"},
        {QString(), ""},
        {QString("Good & fast = yes\nmore?"), "Good%20%26%20fast%20%3D%20yes%0Amore%3F"},
    };
    for (const Case& c : cases) {
        LoopbackHttpServer server;
        SetWebServiceHost(server.host());
        frmFirstFeed w;
        EXPECT_EQ(w.windowTitle(), "First impression feed back");
        ASSERT_TRUE(w.cmdSendComments->isEnabled());
        if (c.typed) w.txtComments->setPlainText(*c.typed);
        dialogs_.expectMsgBox("Thank your for your comments.", mb::OK, "", mb::OKOnly | mb::Information);
        w.cmdSendComments->click();
        EXPECT_EQ(dialogs_.pending(), 0);
        EXPECT_EQ(w.result(), QDialog::Accepted);
        EXPECT_EQ(server.targets,
                  QList<QByteArray>{
                      "/billara/putcomments.asp?dmDate=3%2F14%2F2026&dmVersion=2.39&dmComments=" + c.sent});
    }
}

TEST_F(FeedbackWindow, AFailedRequestIsReportedAndTheWindowStays) {
    SetWebServiceHost("127.0.0.1:1");  // nothing listens there
    frmFirstFeed w;
    // result() is Rejected from the start and could not tell an open window from a dismissed one,
    // so the finished signal is watched.
    bool closed = false;
    QObject::connect(&w, &QDialog::finished, [&] { closed = true; });
    dialogs_.expectModal("frmErr", [](QDialog& d) {
        auto& e = static_cast<frmErr&>(d);
        EXPECT_EQ(e.txtError0->text(), "cmdSendComments_Click");
        e.cmdContinue->click();
        return 1;
    });
    w.cmdSendComments->click();
    EXPECT_FALSE(closed);
}

TEST_F(FeedbackWindow, WithoutAHostNothingCanBeSent) {
    frmFirstFeed w;
    EXPECT_FALSE(w.cmdSendComments->isEnabled());
    w.cmdSendComments->click();  // no thanks: the scripted dialogs fail on any box
    w.cmdNot->click();
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

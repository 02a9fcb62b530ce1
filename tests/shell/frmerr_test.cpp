/*
 * Runs LoadError, ErrorTail and BrowseForFolder with scripted dialogs in place of the user and a
 * loopback HTTP server in place of the error service. A handler is registered with expectModal
 * first, because the window opens and closes within the call that reports the failure. The handler
 * copies the window's texts into a list and presses Continue, and the test compares that list once
 * the call has returned.
 */
#include "shell/frmErr.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include "common/modShellBrowse.h"
#include "common/session.h"
#include "platform/core/failure.h"
#include "platform/ui/forms.h"
#include "support/fixture.h"
#include "support/http_server.h"

using ErrorWindow = ProgramFolderTest;

namespace {
// Reads the window as the user sees it, then presses Continue.
int readAndContinue(QDialog& d, QStringList* seen) {
    // The cast is unchecked, so this may be called only from a handler registered under "frmErr".
    auto& w = static_cast<frmErr&>(d);
    *seen << w.windowTitle() << w.txtError0->text() << w.txtError1->text() << w.txtError2->toPlainText();
    // The texts are read before this click, which for the general failure throws, so the return is
    // then not reached.
    w.cmdContinue->click();
    return 1;
}
}  // namespace

TEST_F(ErrorWindow, ReportsToTheServiceAndOpensThePageWhenAsked) {
    // The newline counts: "Ol" followed by one opens the page, while "Ol" alone, an empty body and
    // "OK" with a newline do not.
    struct Case {
        QByteArray body;
        bool opensPage;
    } cases[] = {{"Ol\n", true}, {"Ol", false}, {"", false}, {"OK\n", false}};
    for (const Case& c : cases) {
        LoopbackHttpServer server(c.body);
        SetWebServiceHost(server.host());
        desktop_.urls.clear();
        QStringList seen;
        dialogs_.expectModal("frmErr", [&](QDialog& d) { return readAndContinue(d, &seen); });
        LoadError("frmX", "3021", "No current record & more = yes");
        ASSERT_EQ(server.targets.size(), 1);
        // The & and = inside the description go out as %26 and %3D; unencoded, the & would start a
        // new parameter.
        EXPECT_EQ(
            server.targets[0].toStdString(),
            "/billara/puterrorservice.asp?ErrPlace=frmX&ErrNum=3021&ErrDesc=No%20current%20record%20%26%20"
            "more%20%3D%20yes&ErrVer=2.39");
        EXPECT_EQ(seen, (QStringList{"Err Handling and Reporting", "frmX", "3021",
                                     "No current record & more = yes"}));
        EXPECT_EQ(desktop_.urls.size(), c.opensPage ? 1 : 0) << c.body.toStdString();
        if (c.opensPage) {
            EXPECT_EQ(desktop_.urls[0].toString(), "http://" + server.host() + "/error.htm");
        }
        // Continue unloads the window, so the next case starts without one.
        EXPECT_FALSE(Forms::isLoaded<frmErr>());
    }
    EXPECT_EQ(desktop_.terminated, 0);
}

TEST_F(ErrorWindow, WithoutAHostNothingIsSentAndTheFailureIsStillShown) {
    QStringList seen;
    dialogs_.expectModal("frmErr", [&](QDialog& d) { return readAndContinue(d, &seen); });
    LoadError("frmInvoice", "13", "Type mismatch");
    // mid(1) drops the window title, leaving place, number and description.
    EXPECT_EQ(seen.mid(1), (QStringList{"frmInvoice", "13", "Type mismatch"}));
}

TEST_F(ErrorWindow, AFailedReportStillShowsTheOriginalFailure) {
    SetWebServiceHost("127.0.0.1:1");  // nothing listens there
    QStringList seen;
    dialogs_.expectModal("frmErr", [&](QDialog& d) { return readAndContinue(d, &seen); });
    LoadError("frmMain", "91", "Object variable not set");
    EXPECT_EQ(seen.mid(1), (QStringList{"frmMain", "91", "Object variable not set"}));
}

TEST_F(ErrorWindow, ContinueEndsTheProgramOnlyForTheGeneralFailure) {
    QStringList seen;
    dialogs_.expectModal("frmErr", [&](QDialog& d) {
        // The exception is caught within the handler, so LoadError returns and the count of
        // terminations can be checked.
        EXPECT_THROW(readAndContinue(d, &seen), ProgramEnded);
        return 1;
    });
    LoadError("GetLocation", "-2147467259", "Could not find file");
    EXPECT_EQ(desktop_.terminated, 1);
}

TEST_F(ErrorWindow, AReportWhileTheWindowIsOpenUpdatesIt) {
    QStringList seen;
    dialogs_.expectModal("frmErr", [&](QDialog& d) {
        // This nested call replaces the texts of the window already open; only one modal is
        // scripted, and the read after it sees "second", not "first".
        LoadError("second", "5", "later failure");
        return readAndContinue(d, &seen);
    });
    LoadError("first", "3021", "No current record");
    EXPECT_EQ(seen.mid(1), (QStringList{"second", "5", "later failure"}));
}

TEST_F(ErrorWindow, ErrorTailPassesOverListedNumbersAndReportsTheRest) {
    long passed = 0;
    // 91 is on the list, so ErrorTail gives it to the callback and opens no window. The result is
    // false because the action threw; the last check shows true for one that ran through.
    EXPECT_FALSE(ErrorTail(
        "frmA", [] { throw Failure(91, "none selected"); }, {91}, [&](long n) { passed = n; }));
    EXPECT_EQ(passed, 91);
    QStringList seen;
    dialogs_.expectModal("frmErr", [&](QDialog& d) { return readAndContinue(d, &seen); });
    EXPECT_FALSE(ErrorTail("frmA Save", [] { throw Failure(-2147217900, "bad"); }, {91}));
    EXPECT_EQ(seen.mid(1), (QStringList{"frmA Save", "-2147217900", "bad"}));
    EXPECT_TRUE(ErrorTail("frmA", [] {}));
}

TEST_F(ErrorWindow, FolderPickerReturnsThePathOrNothing) {
    dialogs_.expectFolder(QVariant()).expectFolder(QString(300, 'a'));
    EXPECT_TRUE(BrowseForFolder(nullptr, "Select the HTML pages folder").isNull());
    // The 300-character path comes back cut to 259.
    EXPECT_EQ(BrowseForFolder(nullptr, "Select the HTML pages folder").toString().size(), 259);
}

TEST_F(ErrorWindow, ItsBoxesTakeNoTyping) {
    QStringList seen;
    dialogs_.expectModal("frmErr", [&](QDialog& d) {
        auto& w = static_cast<frmErr&>(d);
        QTest::keyClicks(w.txtError0, "x");
        QTest::keyClicks(w.txtError1, "9");
        QTest::keyClicks(w.txtError2, "y");
        QTest::keyClick(w.txtError0, Qt::Key_Backspace);
        return readAndContinue(d, &seen);
    });
    LoadError("frmInvoice", "13", "Type mismatch");
    EXPECT_EQ(seen.mid(1), (QStringList{"frmInvoice", "13", "Type mismatch"}));
}

/*
 * Drives the help window through its own widgets and checks which page each of its three panes
 * shows. The window starts on the pages laid out in the program folder; its two pull buttons
 * switch between those and the pages of the web service host. Pages load through the event loop,
 * so the tests that read web content wait in settle first. Every test that uses a server sets the
 * host before it builds the window, because the web button is disabled when no host is set.
 */
#include "help/frmHelp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

#include "common/programfolder.h"
#include "common/session.h"
#include "platform/ui/forms.h"
#include "shell/frmMain.h"
#include "shell/frmOpen.h"
#include "support/fixture.h"
#include "support/http_server.h"
#include "workorders/frmInvoice.h"

namespace {
class HelpViewer : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // The base class must have made the folder first. A failed assertion here also keeps the
        // test body from running.
        ASSERT_TRUE(programfolder::prepare(folder()));  // lays out the help pages
    }
    static QString local(const QString& page) { return QDir(programfolder::path()).filePath("help/" + page); }
    // Gives contents, live and details in that order. localPages and the web lists below follow
    // the same order, so one comparison covers the whole window.
    static QStringList addresses(const frmHelp& w) {
        return {w.wbNavigation->address(), w.wbLive->address(), w.wbDetails->address()};
    }
    // The details pane starts on open.htm, so the third entry changes as links are followed while
    // the first two stay.
    static QStringList localPages() { return {local("nav.htm"), local("live.htm"), local("open.htm")}; }
    // Lets the panes' web requests finish.
    static bool settle(const frmHelp& w) {
        QDeadlineTimer deadline(5000);
        while (!deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            if (!w.wbNavigation->isLoading() && !w.wbDetails->isLoading()) return true;
        }
        return false;
    }
};
}  // namespace

TEST_F(HelpViewer, OpensOnTheLocalPagesAndLinksOfTheContentsOpenOnTheRight) {
    frmHelp w;
    EXPECT_EQ(w.windowTitle(), "Billara Help");
    EXPECT_EQ(w.pageSource(), "Local");
    EXPECT_EQ(addresses(w), localPages());
    EXPECT_TRUE(w.wbNavigation->toPlainText().contains("Contents"));
    EXPECT_TRUE(w.wbDetails->toPlainText().contains("Welcome to Billara"));

    // The signal is emitted by hand with a relative link. The expected address shows that it is
    // resolved against the folder of the contents page, giving help/homepage.htm, and that the
    // contents pane stays where it is.
    emit w.wbNavigation->anchorClicked(QUrl("homepage.htm"));
    EXPECT_EQ(w.wbNavigation->address(), local("nav.htm"));
    EXPECT_EQ(w.wbDetails->address(), local("homepage.htm"));
    EXPECT_TRUE(w.wbDetails->toPlainText().contains("Quick Clicks"));

    // Links in the details pane open in the details pane.
    emit w.wbDetails->anchorClicked(QUrl("workorders.htm"));
    EXPECT_EQ(w.wbDetails->address(), local("workorders.htm"));
    emit w.wbDetails->anchorClicked(QUrl("lines.htm"));
    EXPECT_EQ(addresses(w), (QStringList{local("nav.htm"), local("live.htm"), local("lines.htm")}));
}

TEST_F(HelpViewer, OnlyTheContentsPageOfTheCurrentSourceStaysInTheContentsPane) {
    LoopbackHttpServer server;
    SetWebServiceHost(server.host());
    const QString web = "http://" + server.host() + "/help/";
    const QString webNav = web + "nav.htm";
    // Only the scheme is put in upper case; the host is unchanged. A browser would treat both
    // spellings as the same page, but the case below expects the exact text to count, so this
    // address goes to the details pane.
    QString upperHost = webNav;
    upperHost.replace("http://", "HTTP://");
    struct Case {
        const char* source;
        QString address;
        bool staysInContents;
    } cases[] = {
        {"Local", local("nav.htm"), true},
        {"Local", local("nav.htm").toUpper(), false},
        {"Local", local("company.htm"), false},
        {"Local", webNav, false},
        {"Web", webNav, true},
        {"Web", upperHost, false},
        {"Web", local("nav.htm"), false},
        {"Web", web + "lines.htm", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((QString(c.source) + " " + c.address).toStdString());
        frmHelp w;
        if (QString(c.source) == "Web") w.cmdPullWeb->click();
        ASSERT_EQ(w.pageSource(), c.source);
        // Taken after any switch to the web, which itself changes the details address. When the
        // contents page stays in its pane, this value must be unchanged.
        const QString detailsBefore = w.wbDetails->address();
        // Starts false, so a true value can only come from the handler. True stops the contents
        // pane from navigating, and the address must then appear in the details pane instead.
        bool cancel = false;
        w.wbNavigation_BeforeNavigate2(c.address, cancel);
        EXPECT_EQ(cancel, !c.staysInContents);
        EXPECT_EQ(w.wbDetails->address(), c.staysInContents ? detailsBefore : c.address);
    }
}

TEST_F(HelpViewer, PullFromWebKeepsTheSecondPageLocal) {
    LoopbackHttpServer server(
        "<html><body><h1>Help from the web</h1><a href='company.htm'>Company</a></body></html>");
    SetWebServiceHost(server.host());
    const QString web = "http://" + server.host() + "/help/";
    frmHelp w;
    ASSERT_TRUE(w.cmdPullWeb->isEnabled());
    w.cmdPullWeb->click();
    EXPECT_EQ(w.pageSource(), "Web");
    EXPECT_EQ(addresses(w), (QStringList{web + "nav.htm", local("live.htm"), web + "open.htm"}));
    ASSERT_TRUE(settle(w));
    QList<QByteArray> fetched = server.targets;  // the two requests run side by side
    // Either request may arrive first, so a sorted copy is compared. Exactly two entries also
    // prove that the live pane asked the server for nothing.
    std::sort(fetched.begin(), fetched.end());
    EXPECT_EQ(fetched, (QList<QByteArray>{"/help/nav.htm", "/help/open.htm"}));
    EXPECT_TRUE(w.wbNavigation->toPlainText().contains("Help from the web"));

    // A link of the web contents page opens on the right, from the web.
    emit w.wbNavigation->anchorClicked(QUrl("company.htm"));
    EXPECT_EQ(w.wbNavigation->address(), web + "nav.htm");
    EXPECT_EQ(w.wbDetails->address(), web + "company.htm");
    // The page just requested is allowed to finish before the source changes, so no web answer is
    // still on its way when the local pages are checked.
    ASSERT_TRUE(settle(w));

    w.cmdPullLocal->click();
    EXPECT_EQ(w.pageSource(), "Local");
    EXPECT_EQ(addresses(w), localPages());
    EXPECT_TRUE(w.wbNavigation->toPlainText().contains("Contents"));
}

TEST_F(HelpViewer, WithoutAHostPullFromWebKeepsTheLocalPages) {
    frmHelp w;
    EXPECT_FALSE(w.cmdPullWeb->isEnabled());
    // Qt ignores click() on a disabled button, so the source and all three addresses must be as
    // they were at the start.
    w.cmdPullWeb->click();
    EXPECT_EQ(w.pageSource(), "Local");
    EXPECT_EQ(addresses(w), localPages());
}

TEST_F(HelpViewer, HelpButtonsOpenItModallyAndEachOpeningStartsLocal) {
    LoopbackHttpServer server("<html><body>web</body></html>");
    SetWebServiceHost(server.host());
    // Runs while the dialog is open. It checks the starting pages, then leaves the window on the
    // web source before closing it, so the next opening would fail these checks if the source were
    // carried over.
    const auto pullWebThenClose = [&](QDialog& d) {
        auto& w = static_cast<frmHelp&>(d);
        EXPECT_EQ(w.pageSource(), "Local");
        EXPECT_EQ(addresses(w), localPages());
        w.cmdPullWeb->click();
        settle(w);
        w.cmdCancel->click();
        return w.result();
    };
    frmMain& main = Forms::get<frmMain>();
    // The handler has to be registered before the click, because a modal dialog holds up the click
    // until it is closed.
    dialogs_.expectModal("frmHelp", pullWebThenClose);
    main.cmdHelp->click();
    frmOpen& home = Forms::get<frmOpen>();
    dialogs_.expectModal("frmHelp", pullWebThenClose);
    home.cmdHelp->click();
    frmInvoice& workOrder = Forms::get<frmInvoice>();
    dialogs_.expectModal("frmHelp", pullWebThenClose);
    workOrder.cmdHelp->click();
    // Zero means that each of the three buttons really opened the dialog and used up its handler.
    EXPECT_EQ(dialogs_.pending(), 0);
}

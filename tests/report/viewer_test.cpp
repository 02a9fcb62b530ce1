// The viewer and the engine's own preview window.
#include "platform/report/viewer.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/print/fakeprinters.h"
#include "report_fixture.h"
#include "support/scripted_dialogs.h"

using namespace report;

namespace {

class ReportViewing : public ::testing::Test {
  protected:
    // 60 rows fill two pages, the count that the page turning and print range tests rely on.
    void SetUp() override {
        printers.add("Office Laser");
        printers.defaultName = "Office Laser";
        report->rows = numberedRows(60);
        report->run();
    }
    // Clicks the first tool with this caption.
    void click(ReportViewer& v, const QString& caption) {
        // A caption that no tool has fails the test, so that a click cannot be skipped unnoticed.
        for (int i = 0; i < v.toolCount(); ++i)
            if (v.tool(i).caption() == caption) return v.action(i)->trigger();
        ADD_FAILURE() << "no tool " << caption.toStdString();
    }
    FakePrinters printers;
    std::shared_ptr<ListReport> report = std::make_shared<ListReport>();
};

// Both tools go in at index 0, so the one inserted last ends up first: Export, the gap, then the
// viewer's own Print. Kind 2 turns a tool into a separator.
TEST_F(ReportViewing, ToolsInsertedInFrontAreAnnouncedWhenClicked) {
    ReportViewer v;
    const int own = v.toolCount();
    ViewerTool& gap = v.insertTool(0, "");
    gap.setKind(2);
    ViewerTool& mine = v.insertTool(0, "");
    mine.setId(5003);
    mine.setCaption("Export");
    ASSERT_EQ(v.toolCount(), own + 2);
    EXPECT_EQ(v.tool(0).caption(), "Export");
    EXPECT_EQ(v.tool(1).kind(), 2);
    EXPECT_TRUE(v.action(1)->isSeparator());
    EXPECT_EQ(v.tool(2).caption(), "Print");
    EXPECT_EQ(v.action(0)->text(), "Export");
    QList<int> clicked;
    // The handler reads the id from the tool at the time of the click, so the changed id 5004
    // arrives later without connecting again.
    QObject::connect(&v, &ReportViewer::toolClick, [&](ViewerTool& t) { clicked.append(t.id()); });
    v.action(0)->trigger();
    EXPECT_EQ(clicked, QList<int>({5003}));

    // Later changes of a tool show on its button and reach its clicks.
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    mine.setPicture(QIcon(picture));
    mine.setCaption("Send");
    mine.setId(5004);
    EXPECT_EQ(v.action(0)->text(), "Send");
    EXPECT_FALSE(v.action(0)->icon().isNull());
    v.action(0)->trigger();
    EXPECT_EQ(clicked, QList<int>({5003, 5004}));
}

// Next Page on the last page stays there. Page numbers count from 1, and 0 means that no report is
// set.
TEST_F(ReportViewing, TurnsThePagesOfItsReport) {
    ReportViewer v;
    v.setReport(report);
    EXPECT_EQ(v.pages().size(), 2);
    EXPECT_EQ(v.currentPage(), 1);
    click(v, "Next Page");
    EXPECT_EQ(v.currentPage(), 2);
    click(v, "Next Page");
    EXPECT_EQ(v.currentPage(), 2);
    click(v, "First Page");
    EXPECT_EQ(v.currentPage(), 1);
    click(v, "Last Page");
    EXPECT_EQ(v.currentPage(), 2);
    EXPECT_EQ(v.findChild<QLabel*>("PageInfo")->text(), "Page 2 of 2");
    EXPECT_FALSE(v.findChild<QLabel*>("PagePicture")->pixmap().isNull());
    v.setReport(nullptr);
    EXPECT_EQ(v.currentPage(), 0);
}

TEST_F(ReportViewing, ThePreviewPrintsThePagesTheUserChooses) {
    ReportPreview* w = showPreview(*report);
    // The guard becomes null when the window is deleted, which the plain pointer could not show at
    // the end.
    QPointer<ReportPreview> guard(w);
    EXPECT_EQ(w->windowTitle(), "List");
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(QApplication::topLevelWidgets().contains(w));

    click(*w->viewer(), "Print");  // cancelled: nothing printed
    // No setupDialog is set yet; the fake then counts the dialog but answers as if it was
    // cancelled.
    EXPECT_EQ(printers.setupDialogsShown, 1);
    EXPECT_EQ(printers.recorder.jobsStarted, 0);

    printers.setupDialog = [](PrintSetupChoice& c, bool) {
        EXPECT_EQ(c.maxPage, 2);
        c.fromPage = c.toPage = 2;
        // The copies go into the job settings and are not drawn twice, so the recorder still sees
        // one page.
        c.settings.copies = 2;
        return true;
    };
    click(*w->viewer(), "Print");
    ASSERT_EQ(printers.recorder.jobsEnded, 1);
    EXPECT_EQ(printers.recorder.pagesOf(), 1);
    EXPECT_EQ(printers.jobs.last().settings.copies, 2);
    QStringList printed;
    for (const DrawOp& op : printers.recorder.of(DrawOp::Text)) printed.append(op.text);
    // Page 1 holds the rows up to P49, so P60 can come only from page 2 and P1 only from page 1.
    EXPECT_TRUE(printed.contains("P60"));
    EXPECT_FALSE(printed.contains("P1"));
    w->close();
    QApplication::processEvents();
    // processEvents() does not deliver deferred deletions outside a running event loop, so they
    // are sent by hand before the guard is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

TEST_F(ReportViewing, PrintToFileWritesTheFileChosenInThePrintDialog) {
    QtPrinters pdf(QtPrinters::PdfWriterOnly);
    // The fixture's fake printers are put back further down, before this local object goes out of
    // scope.
    Printers::install(&pdf);
    ScriptedDialogs dialogs;  // fails the test on any further dialog, such as a second file choice
    QTemporaryDir dir;
    const QString chosen = dir.filePath("chosen list.pdf");
    dialogs.expectModal("QPrintDialog", [&](QDialog& d) {
        static_cast<QPrintDialog&>(d).printer()->setOutputFileName(chosen);
        return int(QDialog::Accepted);
    });
    ReportViewer v;
    v.setReport(report);
    click(v, "Print");

    // A file that cannot be written is named.
    const QString blocked = dir.filePath("missing/list.pdf");
    dialogs.expectModal("QPrintDialog", [&](QDialog& d) {
        static_cast<QPrintDialog&>(d).printer()->setOutputFileName(blocked);
        return int(QDialog::Accepted);
    });
    dialogs.expectMsgBox("482 - Printer error: the file " + blocked + " cannot be written", mb::OK, "",
                         mb::Critical);
    click(v, "Print");
    Printers::install(&printers);
    EXPECT_EQ(dialogs.pending(), 0);
    QProcess text;
    // The lone dash makes pdftotext write to standard output. The tool has to be installed, as the
    // wait also fails when the process cannot start.
    text.start("pdftotext", {chosen, "-"});
    ASSERT_TRUE(text.waitForFinished(20000));
    EXPECT_TRUE(text.readAllStandardOutput().contains("P60"));
}

}  // namespace

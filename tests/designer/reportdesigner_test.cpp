/*
 * Drives the report designer window as a user would, with clicks, mouse drags and scripted dialog
 * answers, and checks the report in memory, the preview and the saved layout files. Most tests
 * open a layout in the one designer window, act on its canvas (ard) or its viewer (arv), and
 * compare the outcome. Expected message boxes and file choices are queued on dialogs_ before the
 * action that raises them. Closing a window only schedules its deletion, so tests call settle()
 * before asking whether it is still loaded.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QSaveFile>
#include <QTest>

#include "common/programfolder.h"
#include "designer/frmReportDesigner.h"
#include "designer/helpers/clsDragControls.h"
#include "designer/helpers/frmColorPicker.h"
#include "designer/layout_dump.h"
#include "designer/reportcanvas.h"
#include "lists/modRecordSave.h"
#include "platform/core/failure.h"
#include "platform/report/document.h"
#include "platform/report/viewer.h"
#include "platform/ui/forms.h"
#include "shell/frmCompany.h"
#include "support/fixture.h"

using report::Control;
using report::Report;
using report::Section;

namespace {

// Gives each test a program folder with the invoice layouts in place. The drag tests convert
// pixels to twips by hand at 15 twips to the pixel (1440 / 96), so SetUp stops a test at once on a
// display with another scale.
class ReportDesigner : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(programfolder::prepare(folder()));  // the invoice layouts
        ASSERT_EQ(clsDragControls::twipsPerPixelX(), 15);
        ASSERT_EQ(clsDragControls::twipsPerPixelY(), 15);
    }
    QString invoiceLayout() const { return programfolder::file("New Reports/rptInvoice.rpx"); }

    // Forms::get supplies the window that Forms::find and Forms::isLoaded later look up. The
    // reference is dead once the window has closed and settle() has run.
    frmReportDesigner& open(const QString& file) {
        frmReportDesigner& w = Forms::get<frmReportDesigner>();
        w.LoadReport(file);
        Forms::show(w);
        return w;
    }
    // Runs what is left of a window closing (its object goes at the next turn of the event loop).
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // A mouse drag on a section of the designer, in pixels of the section.
    static void drag(frmReportDesigner& w, const QString& section, QPoint from, QPoint to) {
        // The coordinates count from the section's own corner, so the section's place in the
        // window does not matter. A failed assertion returns from this helper only, and the test
        // goes on without the drag.
        QWidget* area = w.ard->sectionArea(section);
        ASSERT_NE(area, nullptr) << section.toStdString();
        QTest::mousePress(area, Qt::LeftButton, {}, from);
        QTest::mouseMove(area, to);
        QTest::mouseRelease(area, Qt::LeftButton, {}, to);
    }
    // The tool number is a Control kind such as Control::Label, or ReportCanvas::Pointer for
    // selecting and moving.
    static void chooseTool(frmReportDesigner& w, int tool) {
        QTest::mouseClick(w.ard->toolButton(tool), Qt::LeftButton);
    }
    static QStringList previewTexts(frmReportDesigner& w) {
        // Joins the texts of all pages in page order, so a test can look for a text without
        // knowing its page.
        QStringList texts;
        for (const report::Page& p : w.arv->pages()) texts += p.texts();
        return texts;
    }
    static QByteArray readAll(const QString& file) {
        QFile f(file);
        // The marker keeps a file that cannot be opened apart from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

// A small layout: a label in its detail and sub-report controls naming the given layouts.
void writeLayout(const QString& file, const QString& label, const QStringList& subReports = {}) {
    Report r;
    r.caption = QFileInfo(file).baseName();
    Section& detail = r.addSection(Section::Detail, "Detail", 2000);
    detail.addLabel("Caption", label, 0, 0, 3000, 270);
    // The controls are named Sub1, Sub2 and so on, 300 twips apart below the label. Two of them
    // end at 870 twips, which leaves the area from 900 (pixel 60) free for drags. The names are
    // stored as given, so they may be relative, empty or point to a missing file.
    for (int i = 0; i < subReports.size(); ++i)
        detail.addSubReport(QString("Sub%1").arg(i + 1), 0, 300 + 300 * i, 9000, 270).reportName =
            subReports[i];
    // Tests pass paths in folders that do not exist yet, such as chain/deeper/.
    QDir().mkpath(QFileInfo(file).absolutePath());
    r.saveLayout(file);
}

QString reportNameOf(frmReportDesigner& w, const QString& control) {
    return w.ard->report()->subReport(control).reportName;
}

}  // namespace

// The caption and the file name differ, rptInvoice3 against rptInvoice.rpx, so the two are checked
// separately.
TEST_F(ReportDesigner, OpensOnTheInvoiceLayoutFromTheCompanysHiddenButton) {
    frmCompany& company = Forms::get<frmCompany>();
    Forms::show(company);
    ASSERT_TRUE(company.cmdSetupInvoice->isHidden());
    // QAbstractButton::click() works on a hidden button as long as it is enabled, which a
    // simulated mouse click would not show.
    company.cmdSetupInvoice->click();

    frmReportDesigner* w = Forms::find<frmReportDesigner>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Billara Report Designer");
    EXPECT_EQ(w->ard->report()->layoutFile, invoiceLayout());
    EXPECT_EQ(w->ard->report()->caption, "rptInvoice3");
    EXPECT_NE(w->ard->sectionArea("PageHeader"), nullptr);
    EXPECT_TRUE(w->ard->isVisible());
    EXPECT_FALSE(w->arv->isVisible());
    EXPECT_EQ(w->arv->tool(0).caption(), "Export");
    EXPECT_TRUE(company.cmdSetupInvoice->isHidden());

    // Closing without a change writes nothing.
    QFile::remove(invoiceLayout());
    // The layout was deleted just above, so any write on closing would bring it back and be
    // noticed.
    w->cmdClose->click();
    settle();
    EXPECT_FALSE(Forms::isLoaded<frmReportDesigner>());
    EXPECT_FALSE(QFile::exists(invoiceLayout()));
}

// The first argument is the program itself. Exactly one argument may name a layout: it must end in
// .rpx in either case and must not be an option, a URL, a wildcard pattern or contain control
// characters. The value after --folder is skipped, so "--folder /shop layout.RPX" gives
// layout.RPX, while two layouts give an empty result.
TEST(ReportDesignerArgument, OnlyAPlainLayoutPathIsTaken) {
    const struct {
        QStringList arguments;
        QString taken;
    } cases[] = {
        {{"billara", "/shop/New Reports/rptInvoice.rpx"}, "/shop/New Reports/rptInvoice.rpx"},
        {{"billara", "--folder", "/shop", "layout.RPX"}, "layout.RPX"},
        {{"billara", "layout.rpx", "--folder", "/shop"}, "layout.rpx"},
        {{"billara"}, ""},
        {{"billara", "--folder", "/shop"}, ""},
        {{"billara", "a.rpx", "b.rpx"}, ""},
        {{"billara", "a.txt"}, ""},
        {{"billara", "-x.rpx"}, ""},
        {{"billara", "--gtest_filter=*.rpx"}, ""},
        {{"billara", "file:///shop/a.rpx"}, ""},
        {{"billara", "/shop/*.rpx"}, ""},
        {{"billara", "/shop/a?.rpx"}, ""},
        {{"billara", "a.rpx\nb.rpx"}, ""},
        {{"billara", "a\x7f.rpx"}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LayoutPathArgument(c.arguments), c.taken) << c.arguments.join(" ").toStdString();
}

TEST_F(ReportDesigner, LoadReportTakesOnlyALayoutFile) {
    frmReportDesigner& w = open(invoiceLayout());
    const auto invoice = w.ard->report();
    // A missing file and a folder are both ignored without a message, unlike a file that exists
    // but cannot be parsed.
    w.LoadReport(programfolder::file("New Reports/missing.rpx"));
    w.LoadReport(programfolder::file("New Reports"));
    EXPECT_EQ(w.ard->report(), invoice);

    const QString bad = programfolder::file("bad.rpx");
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<Layout/>");
    // Closing flushes the text to disk; LoadReport would otherwise find an empty file and report
    // another error.
    f.close();
    dialogs_.expectMsgBox(
        "321 - " + bad + " is not a report layout: line 1: the first element is Layout, not Report", mb::OK,
        "Error Loading Report - LoadReport(" + bad + ")", mb::OKOnly);
    w.LoadReport(bad);
    // The same report object is still in place: a failed load must not replace the open layout.
    EXPECT_EQ(w.ard->report(), invoice);
}

TEST_F(ReportDesigner, PreviewShowsTheInvoiceWithItsSubReports) {
    frmReportDesigner& w = open(invoiceLayout());
    // lblTab[1] is the Preview tab and lblTab[0] the Design tab.
    QTest::mouseClick(w.lblTab[1], Qt::LeftButton);
    EXPECT_TRUE(w.arv->isVisible());
    EXPECT_FALSE(w.ard->isVisible());
    // Viewer and canvas share one report object while previewing; the preview does not work on a
    // copy.
    EXPECT_EQ(w.arv->report(), w.ard->report());
    const QStringList texts = previewTexts(w);
    for (const char* t :
         {"Customer Information:", "Items Detail:", "Labor Detail:", "Sublet Detail:", "Amount Due"})
        EXPECT_TRUE(texts.contains(t)) << t;

    // Back to Design: the viewer lets go of the report; a second click changes nothing.
    QTest::mouseClick(w.lblTab[0], Qt::LeftButton);
    EXPECT_EQ(w.arv->report(), nullptr);
    EXPECT_TRUE(w.ard->isVisible());
    EXPECT_FALSE(w.arv->isVisible());
    QTest::mouseClick(w.lblTab[0], Qt::LeftButton);
    EXPECT_EQ(w.arv->report(), nullptr);
    EXPECT_FALSE(w.hasChanges());
}

// Sub-report names are resolved against the folder of the layout that holds them: b.rpx names
// deeper/c.rpx, and c.rpx reaches the top again through ../a.rpx. Linking happens on each switch
// to Preview.
TEST_F(ReportDesigner, SubReportsLinkThroughEveryLevelAndACycleIsReported) {
    const QString dir = programfolder::file("chain/");
    writeLayout(dir + "a.rpx", "Top", {"b.rpx", ""});
    writeLayout(dir + "b.rpx", "Middle", {"deeper/c.rpx"});
    writeLayout(dir + "deeper/c.rpx", "Deepest");
    frmReportDesigner& w = open(dir + "a.rpx");
    QTest::mouseClick(w.lblTab[1], Qt::LeftButton);
    const QStringList texts = previewTexts(w);
    for (const char* t : {"Top", "Middle", "Deepest"}) EXPECT_TRUE(texts.contains(t)) << t;
    EXPECT_EQ(w.ard->report()->subReport("Sub2").report(), nullptr);  // names no layout

    // The deepest layout leads back to the top one.
    writeLayout(dir + "deeper/c.rpx", "Deepest", {"../a.rpx"});
    // Back to Design first, so that the next click on Preview links again and reads the rewritten
    // c.rpx from disk.
    QTest::mouseClick(w.lblTab[0], Qt::LeftButton);
    dialogs_.expectMsgBox(
        "28 - The sub-report Sub1 leads back to a layout that holds it: a.rpx > b.rpx > c.rpx > a.rpx",
        mb::OK, "Error: PreviewReport", mb::OKOnly);
    QTest::mouseClick(w.lblTab[1], Qt::LeftButton);
    EXPECT_EQ(w.arv->report(), nullptr);

    // A layout that names itself, and one that names a missing file.
    QTest::mouseClick(w.lblTab[0], Qt::LeftButton);
    writeLayout(dir + "a.rpx", "Top", {"./a.rpx"});
    writeLayout(dir + "missing.rpx", "Top", {"gone.rpx"});
    // The top layout is held in memory, so the rewritten a.rpx has to be loaded again, whereas a
    // changed sub-report is picked up by the next preview.
    w.LoadReport(dir + "a.rpx");
    dialogs_.expectMsgBox("28 - The sub-report Sub1 leads back to a layout that holds it: a.rpx > a.rpx",
                          mb::OK, "Error: PreviewReport");
    QTest::mouseClick(w.lblTab[1], Qt::LeftButton);
    QTest::mouseClick(w.lblTab[0], Qt::LeftButton);
    w.LoadReport(dir + "missing.rpx");
    dialogs_.expectMsgBox("53 - File not found: " + dir + "gone.rpx", mb::OK, "Error: PreviewReport");
    QTest::mouseClick(w.lblTab[1], Qt::LeftButton);
    EXPECT_EQ(w.arv->report(), nullptr);
}

// The new control gets the chosen file's path relative to the open layout's folder. The names
// already on Sub1 and Sub2 have to stay as they are, and so does the last ReportLocation when the
// dialog is cancelled.
TEST_F(ReportDesigner, AddingAThirdSubReportNamesOnlyTheNewOneAndCancelNamesNone) {
    const QString dir = programfolder::file("layouts/");
    writeLayout(dir + "two.rpx", "Two", {"one.rpx", "two.rpx"});
    frmReportDesigner& w = open(dir + "two.rpx");

    chooseTool(w, Control::SubReport);
    dialogs_.expectOpenFile(dir + "parts/three.rpx");
    // Pixels times 15 give the twips checked below: 10 and 60 become left 150 and top 900, and the
    // 100 by 20 pixel drag becomes 1500 by 300.
    drag(w, "Detail", {10, 60}, {110, 80});
    Control& third = w.ard->report()->control("SubReport1");
    EXPECT_EQ(w.ard->selected(), &third);
    // Adding a control puts the tool back to the pointer, which is why a test chooses a tool again
    // before each new control.
    EXPECT_EQ(w.ard->tool(), ReportCanvas::Pointer);
    EXPECT_EQ(QList<double>({third.left, third.top, third.width, third.height}),
              QList<double>({150, 900, 1500, 300}));
    EXPECT_EQ(reportNameOf(w, "SubReport1"), "parts/three.rpx");
    EXPECT_EQ(reportNameOf(w, "Sub1"), "one.rpx");
    EXPECT_EQ(reportNameOf(w, "Sub2"), "two.rpx");
    EXPECT_EQ(w.ReportLocation, dir + "parts/three.rpx");

    chooseTool(w, Control::SubReport);
    dialogs_.expectOpenFile("");
    // Drawn from right to left, and the file dialog is cancelled: the control is still added, with
    // an empty report name.
    drag(w, "Detail", {120, 60}, {20, 90});
    EXPECT_EQ(reportNameOf(w, "SubReport2"), "");
    EXPECT_EQ(reportNameOf(w, "SubReport1"), "parts/three.rpx");
    EXPECT_EQ(reportNameOf(w, "Sub1"), "one.rpx");
    EXPECT_EQ(reportNameOf(w, "Sub2"), "two.rpx");
    EXPECT_EQ(w.ReportLocation, dir + "parts/three.rpx");

    // Other kinds ask for nothing; a drag that encloses nothing adds nothing.
    chooseTool(w, Control::Label);
    // Start and end share the same y, so the rectangle has no height and no Label1 appears.
    drag(w, "Detail", {10, 100}, {60, 100});
    chooseTool(w, Control::TextBox);
    drag(w, "Detail", {10, 100}, {60, 120});
    EXPECT_THROW(w.ard->report()->control("Label1"), Failure);
    // From x 10 to x 60 is 50 pixels, or 750 twips.
    EXPECT_EQ(w.ard->report()->text("TextBox1").width, 750);
    EXPECT_TRUE(w.hasChanges());
}

// Each drag is checked in twips, then the whole layout is compared with what is read back from the
// saved file.
TEST_F(ReportDesigner, ControlsMovedSizedAndAddedAreSavedAsShown) {
    frmReportDesigner& w = open(invoiceLayout());
    Control& label = w.ard->report()->control("Label95");  // 90, 1620, 6300 x 270
    // The press lands inside the label, and 30 pixels each way add 450 twips: 90 becomes 540 and
    // 1620 becomes 2070.
    drag(w, "PageHeader", {100, 115}, {130, 145});
    EXPECT_EQ(w.ard->selected(), &label);
    EXPECT_EQ(QList<double>({label.left, label.top, label.width, label.height}),
              QList<double>({540, 2070, 6300, 270}));
    // In pixels 540 / 15 = 36 and 2070 / 15 = 138. Shape1 lies under part of the label and must
    // not have moved with it.
    EXPECT_EQ(w.ard->controlRect(label), QRect(36, 138, 420, 18));
    EXPECT_EQ(w.ard->controlRect(w.ard->report()->control("Shape1")), QRect(6, 126, 420, 78));
    // The handle is at the lower right corner, 36 + 420 by 138 + 18. Moving it 20 and 10 pixels
    // adds 300 and 150 twips to the size and leaves the position alone.
    drag(w, "PageHeader", {456, 156}, {476, 166});  // its size handle
    EXPECT_EQ(QList<double>({label.left, label.top, label.width, label.height}),
              QList<double>({540, 2070, 6600, 420}));

    // A line drawn from right to left keeps running that way when it is moved.
    chooseTool(w, Control::Line);
    drag(w, "PageHeader", {300, 40}, {100, 20});
    auto& line = static_cast<report::Line&>(w.ard->report()->control("Line1"));
    EXPECT_EQ(QList<double>({line.x1, line.y1, line.x2, line.y2}), QList<double>({4500, 600, 1500, 300}));
    // The point 200, 30 is the middle of the line, so the press picks it up. Ten pixels shift both
    // ends by 150 twips.
    drag(w, "PageHeader", {200, 30}, {210, 40});
    EXPECT_EQ(QList<double>({line.x1, line.y1, line.x2, line.y2}), QList<double>({4650, 750, 1650, 450}));
    // The ends keep their order, while left and top are the smaller coordinates and width and
    // height the distances between the ends.
    EXPECT_EQ(QList<double>({line.left, line.top, line.width, line.height}),
              QList<double>({1650, 450, 3000, 300}));
    // A click beside every control selects none.
    drag(w, "PageHeader", {700, 5}, {700, 5});
    EXPECT_EQ(w.ard->selected(), nullptr);

    // Taken before the save, because saving closes the window and its report goes with it.
    const QStringList shown = DumpLayout(*w.ard->report());
    dialogs_.expectMsgBox("Update Complete", mb::OK, "", mb::OKOnly);
    w.cmdSave->click();
    settle();
    EXPECT_FALSE(Forms::isLoaded<frmReportDesigner>());
    Report saved;
    saved.loadLayout(invoiceLayout());
    EXPECT_EQ(DumpLayout(saved), shown);
}

// The folder is deleted under an open, changed layout, so writing fails for as long as it is gone.
// Save shows the error alone; closing shows it and then asks whether to leave without saving.
TEST_F(ReportDesigner, AFailedWriteIsReportedAndTheWindowStaysOpen) {
    const QString dir = programfolder::file("gone/");
    const QString file = dir + "layout.rpx";
    writeLayout(file, "Gone");
    frmReportDesigner& w = open(file);
    // The label covers 200 by 18 pixels from the corner of the section, so this drag moves it by
    // 150 twips each way.
    drag(w, "Detail", {10, 5}, {20, 15});
    ASSERT_TRUE(w.hasChanges());
    ASSERT_TRUE(QDir(dir).removeRecursively());

    // The system's wording of the error varies, so the test gets it by attempting the same write
    // itself and builds the expected message from it.
    QSaveFile probe(file);
    ASSERT_FALSE(probe.open(QIODevice::WriteOnly));
    const QString message = "75 - Cannot write " + file + ": " + probe.errorString();
    const QString title = "Error Saving Report - " + file;
    dialogs_.expectMsgBox(message, mb::OK, title, mb::OKOnly | mb::Critical);
    w.cmdSave->click();
    // Closing offers to leave without the changes; No keeps them.
    dialogs_.expectMsgBox(message, mb::OK, title, mb::OKOnly | mb::Critical)
        .expectMsgBox(kCloseWithoutSaving, mb::No);
    w.cmdClose->click();
    dialogs_.expectMsgBox(message, mb::OK, title, mb::OKOnly | mb::Critical)
        .expectMsgBox(kCloseWithoutSaving, mb::No);
    w.close();  // the title bar's close
    // Runs any pending deletion, so the checks below would notice a window that had closed after
    // all.
    settle();
    ASSERT_TRUE(Forms::isLoaded<frmReportDesigner>());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.hasChanges());
    // Nor does another layout replace the changes.
    const auto changed = w.ard->report();
    // Loading another layout first tries to save the changes; when that fails, the report stays
    // and no question is asked.
    dialogs_.expectMsgBox(message, mb::OK, title, mb::OKOnly | mb::Critical);
    w.LoadReport(invoiceLayout());
    EXPECT_EQ(w.ard->report(), changed);

    // Once the folder is back, closing writes the changes.
    QDir().mkpath(dir);
    const QStringList shown = DumpLayout(*w.ard->report());
    w.cmdClose->click();
    settle();
    EXPECT_FALSE(Forms::isLoaded<frmReportDesigner>());
    Report saved;
    saved.loadLayout(file);
    EXPECT_EQ(DumpLayout(saved), shown);
    // The 10 pixel drag at the start: 10 * 15 = 150.
    EXPECT_EQ(saved.control("Caption").left, 150);
}

// VBScript has neither IIf nor Format, so reports get them from this text. The comparison is
// exact, including the CR LF line ends and the blanks after "(rs)".
TEST(ReportDesignerScript, TheScriptFunctionsText) {
    EXPECT_EQ(frmReportDesigner::GetScriptFunctions(),
              "Public Function IIf(expr, exprTrue, exprFalse)\r\n"
              "If expr Then IIf = exprTrue Else IIf = exprFalse\r\n"
              "End Function\r\n"
              "Public Function Format(expr, fmt)\r\n"
              "Format = vbo.Format(expr, fmt)\r\n"
              "End Function\r\n"
              "Function getChartDataFromRecordset(rs) \r\n"
              "getChartDataFromRecordset = vbo.getChartDataFromRecordset(rs) \r\n"
              "\r\n"
              "End Function\r\n"
              "\r\n");
}

TEST_F(ReportDesigner, OpensASavedDocumentInTheViewerAndReportsADamagedOne) {
    // A run of two pages saved by the engine.
    Report r;
    // The two sections are 16000 twips tall together, too much for one page, so the run breaks
    // into the two pages asserted below.
    r.addSection(Section::ReportHeader, "Header", 8000).addLabel("First", "First page", 0, 0, 3000, 270);
    r.addSection(Section::Detail, "Detail", 8000).addLabel("Second", "Second page", 0, 0, 3000, 270);
    r.run();
    ASSERT_EQ(r.pages().size(), 2);
    const QString file = programfolder::file("run.rdf");
    report::saveDocument(r.pages(), file);

    frmReportDesigner& w = open(invoiceLayout());
    dialogs_.expectOpenFile(file);
    w.OpenRdfFile();
    EXPECT_EQ(dialogs_.pending(), 0);
    EXPECT_TRUE(w.arv->isVisible());
    EXPECT_FALSE(w.ard->isVisible());
    // A saved document carries finished pages only, so the viewer shows them with no report behind
    // them.
    EXPECT_EQ(w.arv->report(), nullptr);
    ASSERT_EQ(w.arv->pages().size(), 2);
    EXPECT_EQ(w.arv->pages()[0].texts(), QStringList{"First page"});
    EXPECT_EQ(w.arv->pages()[1].texts(), QStringList{"Second page"});
    // currentPage() counts from 1, while pages() is indexed from 0.
    EXPECT_EQ(w.arv->currentPage(), 1);

    // A damaged document is reported; the viewer keeps what it showed.
    QByteArray bytes = readAll(file);
    // Flips one bit in the middle and keeps the length, so the damage can be noticed only from the
    // contents.
    bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x01);
    const QString bad = programfolder::file("bad.rdf");
    {
        // The inner block closes the file, so the bytes are on disk before the viewer reads them.
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    dialogs_.expectOpenFile(bad);
    dialogs_.expectMsgBox("321 - Not a report document, or a damaged one: bad.rdf", mb::OK,
                          "Error Loading RDF file", mb::OKOnly);
    w.OpenRdfFile();
    EXPECT_EQ(w.arv->pages().size(), 2);
    // Cancelling the dialog changes nothing.
    dialogs_.expectOpenFile("");
    w.OpenRdfFile();
    EXPECT_EQ(w.arv->pages().size(), 2);
    EXPECT_EQ(dialogs_.pending(), 0);
}

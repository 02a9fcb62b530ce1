// Printing a document by the print-with-preview protocol, and printing to a PDF file through a
// real Qt printer.
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/core/failure.h"
#include "platform/ui/forms.h"
#include "printing/frmMultiPgPreview.h"
#include "printing/frmPrinterSetUp.h"
#include "support/file_limit.h"
#include "support/print_fixture.h"

namespace {

// Runs PrintWithPreview() from the set-up window to the finished job, against the recording
// printer or a real PDF file. The tests queue their answers for the windows first and then print,
// since the windows open inside that call. The drawing callback runs once for the preview and,
// after Print All, a second time for the printer; passes counts the runs. The answers also note
// what the preview showed, so it can be compared with the job once the windows are gone.
class Protocol : public PrintTest {
  protected:
    // The set-up window is answered by `button`; checks what the print routine prepared.
    void expectSetUp(void (frmPrinterSetUp::*button)(), bool printShown = true) {
        // The captures are copies because the lambda runs later, when the set-up window opens and
        // this function has long returned.
        dialogs_.expectModal("frmPrinterSetUp", [=, this](QDialog& d) {
            auto& w = static_cast<frmPrinterSetUp&>(d);
            EXPECT_TRUE(w.fraOrientation->isHidden());
            EXPECT_EQ(w.cmdPrint->isHidden(), !printShown);
            (w.*button)();
            return 0;
        });
    }
    // The preview is left by Exit or by Print All; records what it showed.
    void expectPreview(bool printAll) {
        dialogs_.expectModal("frmMultiPgPreview", [=, this](QDialog& d) {
            auto& w = static_cast<frmMultiPgPreview&>(d);
            // PageNumber is the index of the last page, so one is added to get the count. Both
            // values are saved now because the window and its folder are gone by the time the test
            // looks.
            previewPages = w.PageNumber + 1;
            previewFolder = w.pages().folder();
            if (!printAll) {
                w.cmd_quit->click();
                return 0;
            }
            // Print All is the choice the panel opens with, so no option is picked first.
            w.cmd_print->click();
            w.cmdPrint->click();
            return 0;
        });
    }
    void print(int rows, int orientation = 2) {
        PrintWithPreview(&caller, orientation, true, false, [&] {
            ++passes;
            DrawSampleDocument(rows);
        });
    }

    // Previews the list; the printer pass then fails once its second page has begun.
    void printFailingOnPage2() {
        try {
            PrintWithPreview(&caller, 1, true, false, [&] {
                ++passes;
                // The preview pass draws a whole document, so the preview opens and Print All can
                // be pressed. Only the second pass, with SendToPrinter() true, goes on to the
                // failure.
                if (!gPrintPreview->SendToPrinter()) return DrawSampleDocument(100);
                gPrintPreview->pPrint("Failed page 1");
                gPrintPreview->pNewPage();
                gPrintPreview->pPrint("Failed page 2");
                throw Failure(482, "Printer error");
            });
            ADD_FAILURE() << "the failure must reach the caller";
        } catch (const Failure& f) {
            EXPECT_EQ(f.number(), 482);
        }
    }
    static QString run(const QString& program, const QStringList& arguments) {
        QProcess p;
        p.start(program, arguments);
        // Also reached when the program cannot be started, as the wait then returns false.
        // ADD_FAILURE is used because FAIL returns from the function and does not fit one that
        // returns a value.
        if (!p.waitForFinished(20000)) ADD_FAILURE() << program.toStdString() << " did not finish";
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QWidget caller;
    // Stays 0 on Cancel, is 1 when the preview is left by Exit and 2 after Print All.
    int passes = 0;
    int previewPages = 0;
    QString previewFolder;
};

TEST_F(Protocol, CancelDrawsNothing) {
    expectSetUp(&frmPrinterSetUp::cmdQuit_Click);
    print(10);
    EXPECT_EQ(passes, 0);
    // This fixture makes no preview object itself, so null shows that Cancel came before one was
    // left in place.
    EXPECT_EQ(gPrintPreview, nullptr);
    EXPECT_EQ(LivePreviewWindows(), 0);
    EXPECT_NE(Forms::find<frmPrinterSetUp>(), nullptr) << "Cancel keeps the set-up window";
    EXPECT_EQ(recorder().jobsStarted, 0);
}

TEST_F(Protocol, PrintStillPreviewsFirstAndExitPrintsNothing) {
    expectSetUp(&frmPrinterSetUp::cmdPrint_Click);
    expectPreview(false);
    print(10);
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(previewPages, 1);
    EXPECT_EQ(recorder().jobsStarted, 0);
    EXPECT_EQ(gPrintPreview, nullptr);
    EXPECT_FALSE(QDir(previewFolder).exists());
    // Unlike after Cancel, the set-up window is gone once the document has been through the
    // preview.
    EXPECT_EQ(Forms::find<frmPrinterSetUp>(), nullptr);
    EXPECT_EQ(printers_.orientation(), 2) << "the document's orientation";
}

TEST_F(Protocol, PrintAllDrawsTheDocumentAgainOnThePrinter) {
    for (int rows : {0, 100}) {
        // Clears the first round's job, so the job of the 100-row round is number 1 again and the
        // checks after the loop read that one.
        recorder().clear();
        passes = 0;
        expectSetUp(&frmPrinterSetUp::cmdPreview_Click);
        expectPreview(true);
        print(rows, 1);
        EXPECT_EQ(passes, 2);
        EXPECT_EQ(recorder().jobsStarted, 1);
        EXPECT_EQ(recorder().jobsEnded, 1);
        if (rows == 0) {
            // A document without rows still prints one page.
            EXPECT_EQ(recorder().pagesOf(1), 1);
        }
        EXPECT_EQ(gPrintPreview, nullptr);
        EXPECT_FALSE(QDir(previewFolder).exists());
    }
    // 100 rows of 0.2 inch on 10.5-inch pages: continued twice, with the header again on top.
    EXPECT_EQ(recorder().pagesOf(1), 3);
    // Each drawn text is followed by "@", so a pattern from "^" to "@" matches the whole text and
    // not just its beginning. The rows take 100 x 0.2 = 20 of the 21 inches on two pages, and the
    // rest is too little for the headers, hence a third page and two continuation lines.
    const QStringList texts = drawnTexts(1);
    EXPECT_EQ(texts.filter(QRegularExpression("^Continued onto next page\\.{11}@")).size(), 2);
    EXPECT_EQ(texts.filter(QRegularExpression("^Sample Customer List@")).size(), 3);
    EXPECT_EQ(texts.filter(QRegularExpression("^Pg\\. [123]@")).size(), 3);
    EXPECT_EQ(texts.filter(QRegularExpression("^End of list@")).size(), 1);
}

TEST_F(Protocol, AFailureWhileDrawingReachesTheCallerAndTidiesUp) {
    // False matches the false passed to PrintWithPreview() below: the set-up window then has no
    // Print button. No preview answer is queued, because the drawing fails before that window
    // opens.
    expectSetUp(&frmPrinterSetUp::cmdPreview_Click, false);
    QString folder;
    try {
        PrintWithPreview(&caller, 1, false, true, [&] {
            EXPECT_EQ(caller.cursor().shape(), Qt::WaitCursor);
            gPrintPreview->pPrint("partial");
            gPrintPreview->pNewPage();
            // Read inside the callback, while the folder is in use; after the failure it must no
            // longer exist.
            folder = gPrintPreview->pages()->folder();
            throw Failure(13, "Type mismatch");
        });
        FAIL() << "the failure must reach the caller";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), 13);
    }
    EXPECT_EQ(caller.cursor().shape(), Qt::ArrowCursor) << "the busy pointer is put back";
    EXPECT_FALSE(QDir(folder).exists()) << "the page files go with the failed pass";
    EXPECT_NE(gPrintPreview, nullptr) << "the failed instance stays until the next print";
}

TEST_F(Protocol, PrintAllToAPdfFileThroughAQtPrinterGivesThePreviewedPages) {
    QtPrinters pdf(QtPrinters::PdfWriterOnly);
    Printers::install(&pdf);
    const QString file = temp_.filePath("list.pdf");
    expectSetUp(&frmPrinterSetUp::cmdPrint_Click);
    expectPreview(true);
    dialogs_.expectSaveFile(file);
    print(150, 1);
    Printers::install(&printers_);
    ASSERT_TRUE(QFile::exists(file));
    // Makes sure the document runs over several pages, so that the comparison with the PDF file's
    // page count means something.
    EXPECT_GE(previewPages, 3);

    QProcess info;
    info.start("pdfinfo", {file});
    ASSERT_TRUE(info.waitForFinished(20000));
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    // The line break in the pattern ends the number, so a count of 3 does not match 30.
    EXPECT_TRUE(out.contains(QRegularExpression(QString("Pages:\\s+%1\\n").arg(previewPages))))
        << out.toStdString();
    // 612 x 792 points at 72 to the inch is 8.5 x 11 inches.
    EXPECT_TRUE(out.contains(QRegularExpression("Page size:\\s+612 x 792 pts"))) << out.toStdString();
    QProcess text;
    const QString last = QString::number(previewPages);
    // The same number as first and last page limits the text to the last page, and "-" sends it to
    // standard output. The last row and the page number must both be found there.
    text.start("pdftotext", {"-f", last, "-l", last, file, "-"});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString lastPage = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(lastPage.contains("Customer 150")) << lastPage.toStdString();
    EXPECT_TRUE(lastPage.contains("Pg. " + last)) << lastPage.toStdString();
}

// A failed printer pass cancels its job; the next document prints as a job of its own, from page 1.
TEST_F(Protocol, AFailedPrinterPassCancelsItsJobAndTheNextDocumentGetsItsOwn) {
    expectSetUp(&frmPrinterSetUp::cmdPreview_Click);
    expectPreview(true);
    printFailingOnPage2();
    EXPECT_EQ(recorder().jobsStarted, 1);
    EXPECT_EQ(recorder().jobsAborted, 1);
    // An aborted job is not counted as ended, so the failed pass adds to jobsStarted and
    // jobsAborted only.
    EXPECT_EQ(recorder().jobsEnded, 0);

    expectSetUp(&frmPrinterSetUp::cmdPreview_Click);
    expectPreview(true);
    print(10, 1);
    // The recorder is not cleared in between, so the counts include the failed job, and the new
    // document is job 2.
    EXPECT_EQ(recorder().jobsStarted, 2);
    EXPECT_EQ(recorder().jobsEnded, 1);
    EXPECT_EQ(recorder().pagesOf(2), 1);
    const QStringList second = drawnTexts(2);
    EXPECT_EQ(second.filter(QRegularExpression("^Pg\\. 1@")).size(), 1);
    EXPECT_TRUE(second.filter("Failed").isEmpty());
}

// A pass to a PDF file that fails part way, because the drawing fails or because the file cannot
// be written whole, leaves the earlier file byte for byte and no other file behind; the next
// document writes its own.
TEST_F(Protocol, AFailedPassToAPdfFileLeavesTheEarlierFileAsItWas) {
    QtPrinters pdf(QtPrinters::PdfWriterOnly);
    Printers::install(&pdf);
    QTemporaryDir dir;
    const QString file = dir.filePath("list.pdf");
    const QByteArray earlier = "%PDF-1.4 the earlier list\n";
    // Declared outside the loop because the limit is set inside the drawing callback and has to
    // last beyond it, until the printer pass has finished its file.
    std::optional<FileSizeLimit> limit;
    const struct {
        const char* why;
        // The first case throws, so the sample document is not drawn in that pass. The second only
        // sets the limit and returns; the 150 rows are then drawn, and the write fails at 8192
        // bytes.
        std::function<void()> printerPass;  // runs as the printer pass begins
        QString failure;
    } cases[] = {
        {"the drawing fails",
         [] {
             gPrintPreview->pPrint("Failed page 1");
             gPrintPreview->pNewPage();
             throw Failure(482, "Printer error");
         },
         "Printer error"},
        {"the disk fills", [&] { limit.emplace(8192); },
         "Printer error: the file " + file + " could not be written: File too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(earlier);
        old.close();
        expectSetUp(&frmPrinterSetUp::cmdPrint_Click);
        expectPreview(true);
        dialogs_.expectSaveFile(file);
        try {
            PrintWithPreview(&caller, 1, true, false, [&] {
                // Skipped in the preview pass, so the page files are written without the limit and
                // the preview opens as usual.
                if (gPrintPreview->SendToPrinter()) c.printerPass();
                DrawSampleDocument(150);
            });
            ADD_FAILURE() << "the failure must reach the caller";
        } catch (const Failure& f) {
            EXPECT_EQ(f.number(), 482);
            EXPECT_EQ(f.description(), c.failure);
        }
        // Lifted before the next round writes its own files; it also does nothing where no limit
        // was set.
        limit.reset();
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), earlier);
        old.close();
        // The listing includes hidden files, so a partly written file under another name would be
        // found.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"list.pdf"});
    }

    // Uses the same printers and file name as the two failed passes, so anything they left open or
    // half done would show in this document.
    expectSetUp(&frmPrinterSetUp::cmdPrint_Click);
    expectPreview(true);
    dialogs_.expectSaveFile(file);
    print(10, 1);
    Printers::install(&printers_);
    EXPECT_TRUE(run("pdfinfo", {file}).contains(QRegularExpression("Pages:\\s+1\\n")));
    const QString text = run("pdftotext", {file, "-"});
    EXPECT_TRUE(text.contains("Customer 10")) << text.toStdString();
    EXPECT_TRUE(text.contains("Pg. 1")) << text.toStdString();
    EXPECT_FALSE(text.contains("Failed")) << text.toStdString();
}

// The PDF writer draws a job that is asked for in monochrome in shades of grey: lines, fills and
// pictures alike.
TEST_F(Protocol, AMonochromeJobToAPdfFileIsDrawnInGrey) {
    QtPrinters pdf(QtPrinters::PdfWriterOnly);
    Printers::install(&pdf);
    QTemporaryDir dir;
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // Mode 2 is the control: it shows that the drawing has colours the count can find. Without it,
    // a blank page would pass as grey in mode 1.
    for (const int mode : {2, 1}) {
        SCOPED_TRACE(mode);
        const QString file = dir.filePath(QString("mode%1.pdf").arg(mode));
        pdf.setColorMode(mode);
        // Names the file for the coming job, so no save window has to be answered in this test.
        pdf.setNextJobFile(file);
        DrawTarget& t = pdf.target();
        t.setFillStyle(fill::Solid);
        t.setFillColor(colorValue(Qt::red));
        t.rectangle(0.5, 0.5, 2, 2, colorValue(Qt::green));
        t.paintPicture(picture, 3, 0.5, 1.5, 1.5);
        // Ends the job so that the file is complete before pdftoppm reads it.
        t.endDoc();
        // Draws the page at 20 pixels to the inch. With -singlefile the name gets no page number,
        // so each mode writes the same "page.ppm" and the second replaces the first.
        ASSERT_TRUE(QProcess::execute("pdftoppm", {"-r", "20", "-singlefile", file, dir.filePath("page")}) ==
                    0);
        const QImage page(dir.filePath("page.ppm"));
        ASSERT_FALSE(page.isNull());
        int coloured = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QRgb px = page.pixel(x, y);
                // A pixel is grey when its three parts are equal; the comparison adds 1 for each
                // one that is not.
                coloured += qRed(px) != qGreen(px) || qGreen(px) != qBlue(px);
            }
        if (mode == 1) {
            EXPECT_EQ(coloured, 0);
        } else {
            // A loose lower bound: the blue picture alone covers 1.5 x 1.5 inches, about 30 x 30 =
            // 900 pixels.
            EXPECT_GT(coloured, 100);
        }
    }
    Printers::install(&printers_);
}

}  // namespace

// The page preview: page files, page turning, the fit view, dragging, the go-to box and the
// print panel.
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "platform/ui/forms.h"
#include "printing/frmMultiPgPreview.h"
#include "shell/frmErr.h"
#include "support/file_bytes.h"
#include "support/file_limit.h"
#include "support/print_fixture.h"

namespace {

// Drives the print preview window as a user would and checks the page shown, the files written and
// the jobs recorded. preview() draws numbered pages, queues an answer for the window and then ends
// the document, which opens the window and runs the test's act inside that call. What holds while
// the window is up is therefore checked in act, and what must hold after it closes is checked once
// preview() returns.
class Preview : public PrintTest {
  protected:
    void SetUp() override {
        PrintTest::SetUp();
        // A new object for each test, so a report title, a line width or a send-to-printer choice
        // made in one test does not reach the next.
        gPrintPreview = std::make_shared<clsMultiPgPreview>();
    }
    clsMultiPgPreview& doc() { return *gPrintPreview; }

    // Draws `pages` pages into the preview and shows it; `act` plays the user.
    void preview(int pages, const std::function<void(frmMultiPgPreview&)>& act) {
        // Off at the start, so a true SendToPrinter() after the window has closed comes from what
        // was done in the window.
        doc().setSendToPrinter(false);
        doc().pStartDoc();
        for (int p = 0; p < pages; ++p) {
            doc().setFontSize(24);
            doc().pPrint(QString("Page %1").arg(p + 1), 1);
            // The break goes between pages only: for 3 pages it runs twice, and the third page is
            // ended by pEndDoc(). One break more would start a fourth page.
            if (p < pages - 1) doc().pNewPage();
        }
        // The answer is queued before pEndDoc() because the window opens inside that call. Holding
        // act by reference works since the lambda runs before preview() returns.
        dialogs_.expectModal("frmMultiPgPreview", [&](QDialog& d) {
            auto& w = static_cast<frmMultiPgPreview&>(d);
            w.resize(1200, 900);
            w.show();  // lays out the page's scroll area
            QCoreApplication::processEvents();
            w.Form_Activate();
            act(w);
            return 0;
        });
        doc().pEndDoc();
    }
    // Counts the pixels darker than mid grey. QRect's right() and bottom() are the last pixels
    // inside the rectangle, so both loops include them.
    static int darkPixels(const QImage& image, const QRect& r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += qGray(image.pixel(x, y)) < 128;
        return n;
    }
    static QString label(const frmMultiPgPreview& w) { return w.Label1->text().replace("\r\n", "|"); }
    static bool showsPage(frmMultiPgPreview& w, int index) {
        // QImage equality also compares the pixel format, so the page file is converted to RGB32
        // before it is held against the surface.
        return w.surface().image() == QImage(w.pages().file(index)).convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(Preview, WritesOnePageFilePerPageAndRemovesThemOnExit) {
    // Named like a page file but placed directly in the temp folder, so a clean-up that went by
    // name there, and not by the preview's own folder, would remove it.
    const QString foreign = QDir(QDir::tempPath()).filePath("PPview7.bmp");
    QFile(foreign).open(QIODevice::WriteOnly);
    QString folder;
    preview(3, [&](frmMultiPgPreview& w) {
        folder = w.pages().folder();
        // PageNumber is the zero-based index of the last page, so three pages give 2.
        EXPECT_EQ(w.PageNumber, 2);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files),
                  (QStringList{"PPview0.bmp", "PPview1.bmp", "PPview2.bmp"}));
        for (int i = 0; i < 3; ++i) {
            const QImage page(w.pages().file(i));
            EXPECT_EQ(page.size(), QSize(792, 1032));  // (8 + 0.25) x (10.5 + 0.25) inches at 96 per inch
            // The text begins at 96 + 12 = 108 pixels: one inch for the position given to pPrint()
            // and an eighth of an inch of margin. The strip checked next, from y = 60, must be
            // blank, so the page holds a single line of text.
            EXPECT_GT(darkPixels(page, QRect(96 + 12, 12, 110, 36)), 100)
                << "page " << i << " shows its text";
            EXPECT_EQ(darkPixels(page, QRect(96 + 12, 60, 110, 36)), 0);
        }
        EXPECT_TRUE(showsPage(w, 0));
        w.cmd_quit->click();
    });
    EXPECT_FALSE(QDir(folder).exists());
    EXPECT_TRUE(QFile::exists(foreign)) << "another program's files stay";
    QFile::remove(foreign);
    EXPECT_EQ(LivePreviewWindows(), 0);
    EXPECT_FALSE(doc().SendToPrinter());
}

TEST_F(Preview, LineWidthIsHalvedOnThePage) {
    doc().setSendToPrinter(false);
    doc().pStartDoc();
    // The pairs fit halving with ties going to the even number, a least result of 1, and doubling
    // when read back: 3 gives 1.5, then 2, read as 4; 5 gives 2.5, then 2, also read as 4. Zero
    // and negative widths end at the least width, read as 2.
    const std::pair<int, int> widths[] = {{1, 2}, {2, 2}, {3, 4}, {5, 4}, {6, 6}, {0, 2}, {-3, 2}};
    for (const auto& [written, read] : widths) {
        doc().setDrawWidth(written);
        EXPECT_EQ(doc().DrawWidth(), read) << written;
    }
    // GetPage() counts from 1, unlike the zero-based PageNumber and CurrentPage.
    EXPECT_EQ(doc().GetPage().toInt(), 1);
}

TEST_F(Preview, TurnsPagesByButtonsKeysAndTheGotoBox) {
    preview(3, [&](frmMultiPgPreview& w) {
        EXPECT_EQ(label(w), "1|-- of --|3");
        struct Step {
            std::function<void()> act;
            int page;
        };
        // The steps run in order, each from the page the one before left: 0, 1, 2, 2, 0, 0, 1, 2.
        // The third and fifth press a button at the last and first page, where the page must stay
        // and not wrap around.
        const Step steps[] = {
            {[&] { w.Command1[1]->click(); }, 1}, {[&] { w.HandleNavKey(35); }, 2},
            {[&] { w.Command1[1]->click(); }, 2}, {[&] { w.HandleNavKey(36); }, 0},
            {[&] { w.Command1[0]->click(); }, 0}, {[&] { w.HandleNavKey(34); }, 1},
            {[&] { w.HandleNavKey(39); }, 2},  // the page fits the width: Right turns the page
        };
        for (const Step& s : steps) {
            s.act();
            EXPECT_EQ(w.CurrentPage, s.page);
            EXPECT_TRUE(showsPage(w, s.page));
        }
        EXPECT_EQ(label(w), "3|-- of --|3");

        // The key goes to the page picture, which must pass it on to open the box. The box starts
        // with the current page counted from 1, so index 2 reads "3".
        QTest::keyClick(w.Picture1, Qt::Key_G);
        EXPECT_FALSE(w.picGoto->isHidden());
        EXPECT_EQ(w.txtGoto->text(), "3");
        // A number past the end is replaced while the text is being set, so it already reads "3"
        // on the next line, before anything is confirmed.
        w.txtGoto->setText("99");
        EXPECT_EQ(w.txtGoto->text(), "3");
        w.txtGoto->clear();
        // Typed as keys and not set as text, because the letter has to be refused as a key press
        // while the digit gets through.
        QTest::keyClicks(w.txtGoto, "x2");
        EXPECT_EQ(w.txtGoto->text(), "2");
        QTest::keyClick(w.txtGoto, Qt::Key_Return);
        EXPECT_EQ(w.CurrentPage, 1);
        EXPECT_TRUE(w.picGoto->isHidden());
        w.cmdGoTo->click();
        w.txtGoto->clear();
        w.cmdGotoOK->click();  // 0: nothing, the box stays open
        EXPECT_EQ(w.CurrentPage, 1);
        EXPECT_FALSE(w.picGoto->isHidden());
        w.Picture1_Click();
        EXPECT_TRUE(w.picGoto->isHidden());
        w.cmd_quit->click();
    });
}

TEST_F(Preview, FitViewAndDragging) {
    preview(2, [&](frmMultiPgPreview& w) {
        EXPECT_FALSE(w.HScroll1->isVisibleTo(&w));
        EXPECT_TRUE(w.VScroll1->isVisibleTo(&w));
        // The page is 792 pixels wide, and half of the width left over lies on each side. The
        // viewport is measured, not assumed, so a frame around the scroll area does not upset the
        // sum.
        const int centred = (w.pageArea->viewport()->width() - 792) / 2;
        EXPECT_EQ(w.pageArea->width(), 1200 - 37);
        EXPECT_EQ(w.Picture1->pos(), QPoint(centred, 0));  // centred in the space

        w.Picture1_MouseDown(Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        // The pointer moves 30 right and 50 up from where it was pressed. The page follows upwards
        // to y = -50, which the vertical bar then reports as 50.
        w.Picture1_MouseMove(Qt::LeftButton, Qt::NoModifier, QPoint(130, 50));
        EXPECT_EQ(w.Picture1->y(), -50);
        EXPECT_EQ(w.Picture1->x(), centred) << "no horizontal bar: no horizontal move";
        w.Picture1_MouseUp(Qt::LeftButton, Qt::NoModifier, QPoint(130, 50));
        EXPECT_EQ(w.VScroll1->value(), 50);
        // Pulling the page this far down would need a scroll value below the bar's lowest, so the
        // page stops with its top edge at 0.
        w.Picture1_MouseMove(Qt::LeftButton, Qt::NoModifier, QPoint(100, 5000));
        EXPECT_EQ(w.Picture1->y(), 0) << "held to the bar's range";
        QTest::keyClick(w.Picture1, Qt::Key_Down);
        EXPECT_EQ(w.VScroll1->value(), w.VScroll1->singleStep()) << "one step a key";
        // The page is 1032 pixels high: 1032 / 20 = 51.6, rounded to 52.
        EXPECT_EQ(w.VScroll1->singleStep(), 52);  // a twentieth of the page

        w.cmdFullPage->click();  // the fit view on
        // The height leads here: h = 894 and fitW = int(894 * 0.773) = 691, so the picture starts
        // at x = (1163 - 691) / 2 = 236.
        const int h = 900 - 6, fitW = int(h * 0.773);
        EXPECT_EQ(w.picFullPage->geometry(), QRect((1200 - 37 - fitW) / 2, 0, fitW, h));
        EXPECT_TRUE(w.Picture1->isHidden());
        // Kept as an image because QPixmap has no equality of its own. The copy is taken before
        // the page turns, so the later comparison shows that the picture was drawn again.
        const QImage before = w.picFullPage->pixmap().toImage();
        w.HandleNavKey(34);
        EXPECT_EQ(w.CurrentPage, 1);
        EXPECT_NE(w.picFullPage->pixmap().toImage(), before) << "the fit view follows the page";
        w.cmdFullPage->click();  // and off
        EXPECT_TRUE(w.picFullPage->isHidden());
        EXPECT_FALSE(w.Picture1->isHidden());

        w.resize(700, 900);  // narrower than the page: the horizontal bar shows, the box is wide
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.HScroll1->isVisibleTo(&w));
        w.cmdFullPage->click();  // the fit view on
        // With the horizontal bar showing, the width leads: wideW = 657 and the height is int(657
        // * 0.773) = 507, with 3 pixels left at each side.
        const int wideW = 700 - 37 - 6;
        EXPECT_EQ(w.picFullPage->geometry(), QRect(3, 3, wideW, int(wideW * 0.773)));
        // The page stays at index 1 here; a page turn would have given 0.
        w.HandleNavKey(37);  // Left now scrolls instead of turning
        EXPECT_EQ(w.CurrentPage, 1);
        w.cmd_quit->click();
    });
}

TEST_F(Preview, PageRangeBoxesKeepTheirOrder) {
    // Twelve pages, so that the limits have two digits and a number such as 20 or 99 lies past the
    // end.
    preview(12, [&](frmMultiPgPreview& w) {
        w.cmd_print->click();
        EXPECT_FALSE(w.picPrintOptions->isHidden());
        EXPECT_EQ(w.PrintOption, 3);
        EXPECT_EQ(w.txtTo->text(), "12");
        EXPECT_EQ(w.txtFrom->text(), "1");
        struct Case {
            QLineEdit* box;
            QString typed, from, to;
        };
        // The boxes are not reset between rows, so each row starts from the result of the one
        // before, and the order matters. From is held between 1 and To, and To between From and
        // 12. An empty From becomes 1, while an empty To takes From's number: with From at 5,
        // clearing To gives 5, and typing 3 gives 5 again.
        const Case cases[] = {{w.txtFrom, "0", "1", "12"}, {w.txtFrom, "20", "12", "12"},
                              {w.txtFrom, "", "1", "12"},  {w.txtTo, "99", "1", "12"},
                              {w.txtFrom, "5", "5", "12"}, {w.txtTo, "", "5", "5"},
                              {w.txtTo, "3", "5", "5"}};
        for (const Case& c : cases) {
            c.box->setText(c.typed);
            EXPECT_EQ(w.txtFrom->text(), c.from) << c.typed.toStdString();
            EXPECT_EQ(w.txtTo->text(), c.to) << c.typed.toStdString();
        }
        QTest::keyClick(w.txtFrom, Qt::Key_Up);  // From equals To: stays
        EXPECT_EQ(w.txtFrom->text(), "5");
        // One step down would make To 4, below From, so it stays at 5.
        QTest::keyClick(w.txtTo, Qt::Key_Down);
        EXPECT_EQ(w.txtTo->text(), "5");
        w.txtTo->setText("7");
        for (char c : {'-', '.', 'x'}) QTest::keyClick(w.txtTo, c);
        EXPECT_EQ(w.txtTo->text(), "7");
        QTest::keyClick(w.txtTo, Qt::Key_Backspace);
        EXPECT_EQ(w.txtTo->text(), "5");  // emptied: From's text
        w.cmd_quit->click();
    });
}

TEST_F(Preview, PrintsPagesAndCopiesToTheClipboard) {
    preview(5, [&](frmMultiPgPreview& w) {
        // Moves off the first page, so that a return to page index 1 after the range has printed
        // can be told from a return to the start.
        w.Command1[1]->click();
        w.cmd_print->click();
        w.txtFrom->setText("2");
        w.txtTo->setText("4");
        w.optPrint_Click(2);
        w.cmdPrint->click();
        // Each page of the range is a job of its own: pages 2, 3 and 4 give three. The text names
        // the last page of the range, not the document's five.
        EXPECT_EQ(recorder().jobsEnded, 3);
        EXPECT_EQ(w.lblPrintingPg->text(), "Printing page 4 of 4");
        EXPECT_TRUE(showsPage(w, 1)) << "the page shown before comes back";
        EXPECT_TRUE(w.picPrintOptions->isHidden());
        EXPECT_TRUE(w.picPrintOptions->isEnabled());
        const DrawOp page = recorder().of(DrawOp::Picture).first();
        EXPECT_NEAR(page.x, -0.125, 1e-6);  // the drawing area fills the printable area
        // x2 and y2 match the page image in inches: 792 / 96 = 8.25 and 1032 / 96 = 10.75. The
        // start at -0.125 is the margin that puts the drawing area's corner at 0.
        EXPECT_NEAR(page.x2, 8.25, 1e-6);
        EXPECT_NEAR(page.y2, 10.75, 1e-6);

        w.cmd_print->click();
        w.optPrint_Click(1);
        w.cmdPrint->click();
        EXPECT_EQ(recorder().jobsEnded, 4);
        EXPECT_EQ(w.lblPrintingPg->text(), "Printing page 2");

        // Puts text on the clipboard first, so an image left there earlier cannot make the check
        // pass.
        QGuiApplication::clipboard()->setText("old");
        w.cmd_print->click();
        w.optPrint_Click(0);
        w.cmdPrint->click();
        EXPECT_EQ(QGuiApplication::clipboard()->image(), w.surface().image());

        // Opening the panel again brings back the Print All choice, so no option is picked after
        // the clipboard copy. Print All also closes the preview, which is why no Exit click
        // follows.
        w.cmd_print->click();
        w.cmdPrint->click();  // Print All
    });
    EXPECT_TRUE(doc().SendToPrinter());
    EXPECT_EQ(LivePreviewWindows(), 0);
}

TEST_F(Preview, CopiesPagesAsJpegFiles) {
    const QString out = temp_.filePath("copies");
    QDir().mkpath(out);
    struct Case {
        QString title;
        QString base;
    };
    // A title is trimmed, and its slash and colon become underscores; an empty title or one with a
    // backslash gives the plain "PPview". The page number follows directly, so page 1 of the
    // second case is "Sales 3_2026_ Q11.jpg".
    const Case cases[] = {{"", "PPview"}, {"  Sales 3/2026: Q1 ", "Sales 3_2026_ Q1"}, {"a\\b", "PPview"}};
    for (const Case& c : cases) {
        doc().setReportTitle(c.title);
        preview(3, [&](frmMultiPgPreview& w) {
            dialogs_.expectFolder(out);
            w.cmd_print->click();
            w.optPrint_Click(4);
            w.cmdPrint->click();
            EXPECT_TRUE(w.picPrintOptions->isHidden());
            w.cmd_quit->click();
        });
        for (int i = 1; i <= 3; ++i) {
            const QString file = QDir(out).filePath(c.base + QString::number(i) + ".jpg");
            EXPECT_EQ(QImage(file).size(), QSize(792, 1032)) << file.toStdString();
            // The first and third titles share the name "PPview". Without the removal, files from
            // the first round could satisfy the third.
            QFile::remove(file);
        }
    }
}

// A copy that fails is said, naming the page, its file and why; every earlier copy of those names
// stays as it was, and the panel comes back.
TEST_F(Preview, ReportsAFailedCopyLeavesTheEarlierCopiesAndRestoresThePanel) {
    struct Case {
        const char* name;
        QString folder;
        const char* taken;  // a copy's name that a folder takes; empty: none
        int page;
        const char* reason;
    };
    // In the first case page 1 already has nowhere to go. In the second, page 1 could be written
    // and page 2 cannot, which tests that the copies are replaced together or not at all.
    const Case cases[] = {
        {"a folder not there", temp_.filePath("no/such/folder"), "", 1, "No such file or directory"},
        {"the second copy's name a folder", temp_.filePath("copies"), "PPview2.jpg", 2, "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList earlier;
        if (*c.taken) {
            QDir().mkpath(c.folder);
            WriteFileBytes(QDir(c.folder).filePath("PPview1.jpg"), "earlier first page");
            ASSERT_TRUE(QDir(c.folder).mkdir(c.taken));
            // Hidden entries are listed too, so a temporary file left behind would show as a
            // difference afterwards.
            earlier = QDir(c.folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        }
        const QString target = QDir(c.folder).filePath(QString("PPview%1.jpg").arg(c.page));
        preview(2, [&](frmMultiPgPreview& w) {
            dialogs_.expectFolder(c.folder);
            dialogs_.expectMsgBox(
                QString("Page %1 could not be copied to %2: %3").arg(c.page).arg(target, c.reason), mb::OK,
                QString(), mb::Exclamation);
            w.cmd_print->click();
            w.optPrint_Click(4);
            w.cmdPrint->click();
            EXPECT_TRUE(w.picPrintOptions->isEnabled());
            // isHidden() tells whether the button itself was hidden, whatever its parent's state,
            // so this holds although the panel around it is closed.
            EXPECT_FALSE(w.cmdPrint->isHidden());
            EXPECT_TRUE(w.picPrintOptions->isHidden());
            EXPECT_TRUE(w.lblPrintingPg->isHidden());
            w.cmd_quit->click();
        });
        // The first case has no folder to look into, so the comparison is made only where a name
        // was taken.
        if (!*c.taken) continue;
        EXPECT_EQ(QDir(c.folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), earlier);
        EXPECT_EQ(FileBytes(QDir(c.folder).filePath("PPview1.jpg")), "earlier first page");
    }
}

// A page printed to a PDF file that cannot be written whole is reported, and the earlier file of
// that name stays byte for byte, with no other file beside it.
TEST_F(Preview, APagePrintedToAPdfFileThatCannotBeCompletedLeavesTheEarlierFile) {
    QtPrinters pdf(QtPrinters::PdfWriterOnly);
    Printers::install(&pdf);
    QTemporaryDir dir;
    const QString file = dir.filePath("page.pdf");
    const QByteArray earlier = "%PDF-1.4 the earlier page\n";
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(earlier);
    old.close();
    QString error;
    preview(1, [&](frmMultiPgPreview& w) {
        dialogs_.expectSaveFile(file);
        dialogs_.expectModal("frmErr", [&](QDialog& d) {
            auto& e = static_cast<frmErr&>(d);
            // The texts are copied out while the error window is up, and compared after the
            // preview has closed.
            error = e.txtError1->text() + " " + e.txtError2->toPlainText();
            return 1;
        });
        w.cmd_print->click();
        w.optPrint_Click(1);
        {
            // The limit lives only for the click, so the writes outside this block, such as the
            // preview's page files, are not held to 4096 bytes.
            FileSizeLimit limit(4096);
            w.cmdPrint->click();
        }
        w.cmd_quit->click();
    });
    // The fixture's printers go back in place before the local pdf object is destroyed at the end
    // of the test.
    Printers::install(&printers_);
    EXPECT_EQ(error, "482 Printer error: the file " + file + " could not be written: File too large");
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), earlier);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"page.pdf"});
}

// The window a modal preview belongs to closes while the preview is up: the preview goes with it,
// once, and nothing is sent to the printer.
TEST_F(Preview, TheOwnerClosedUnderThePreviewTakesItAlong) {
    // On the heap because WA_DeleteOnClose deletes the widget; the QPointer turns null when that
    // happens.
    auto* owner = new QWidget;
    owner->setAttribute(Qt::WA_DeleteOnClose);
    owner->show();
    const QPointer<QWidget> alive(owner);
    doc().setSendToPrinter(false);
    doc().pStartDoc();
    doc().pPrint("Page 1", 1);
    dialogs_.expectModal("frmMultiPgPreview", [&](QDialog&) {
        owner->close();
        // Closing only posts the deletion, and Qt holds such events back until control returns to
        // the right event loop. Sending them here destroys the owner while pEndDoc() is still
        // running, so the lambda must not touch the dialog afterwards.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return 0;
    });
    doc().pEndDoc(1, owner);
    EXPECT_TRUE(alive.isNull());
    EXPECT_FALSE(doc().SendToPrinter());
}

}  // namespace

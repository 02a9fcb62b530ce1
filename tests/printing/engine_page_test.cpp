// Pages, properties, rules, shapes and pictures of the print engine on the recording printer.
#include <QDir>
#include <QFontInfo>
#include <QImage>

#include "platform/core/failure.h"
#include "platform/print/fonts.h"
#include "support/print_fixture.h"

namespace {

// Tests that need an open document call start() themselves, because others have to change the
// printer, the preview mode or a property before pStartDoc. The document is a member of the
// fixture, so its constructor has already run when a test body begins.
class EnginePage : public PrintTest {
  protected:
    // Leaves the position at (1, 2), two different values other than zero, so that a later check
    // shows whether a call kept, moved or reset either coordinate.
    void start() {
        doc.pStartDoc();
        doc.setCurrentX(1);
        doc.setCurrentY(2);
    }
    // A matching drawing must already be recorded, since last() must not be called on an empty
    // list.
    DrawOp lastOf(DrawOp::Kind kind) { return recorder().of(kind).last(); }
    clsMultiPgPreview doc;
};

TEST_F(EnginePage, NewInstanceResetsThePrinterAndReadsThePageAtStart) {
    printers_.setOrientation(2);
    printers_.setCopies(4);
    // A second document is built here because the fixture's own was constructed before the two
    // printer settings above; only a constructor that runs after them can show the reset.
    clsMultiPgPreview fresh;
    EXPECT_EQ(printers_.orientation(), 1);
    EXPECT_EQ(fresh.PrintCopies(), 1);
    EXPECT_TRUE(fresh.SendToPrinter());
    EXPECT_EQ(fresh.GetPaperWidth(), 0);
    EXPECT_EQ(fresh.GetPaperHeight(), 0);
    fresh.pStartDoc();
    EXPECT_EQ(fresh.GetPaperWidth(), 8.0f);
    EXPECT_EQ(fresh.GetPaperHeight(), 10.5f);
    EXPECT_EQ(recorder().jobsStarted, 1);  // the job opens at the start
}

TEST_F(EnginePage, RefusesADocumentWithoutAPageSize) {
    printers_.add("Broken").printable = QSizeF(0, 0);
    printers_.makeCurrent("Broken");
    try {
        doc.pStartDoc();
        FAIL() << "a printer without a page size must be refused";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), 482);
        EXPECT_TRUE(f.description().contains("\"Broken\" gives no page size"))
            << f.description().toStdString();
    }
    EXPECT_EQ(recorder().jobsStarted, 0);
}

TEST_F(EnginePage, APreviewDocumentKeepsItsPagesWithoutAWindow) {
    // Must come before pStartDoc, which is where the page set appears: pages() is null before it
    // and again after pFinishPages has handed the set over.
    doc.setSendToPrinter(false);
    doc.setReportTitle("Stock");
    EXPECT_EQ(doc.pages(), nullptr);
    doc.pStartDoc();
    ASSERT_NE(doc.pages(), nullptr);
    const QString folder = doc.pages()->folder();
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(doc.pages()->count(), p) << "the pages ended so far";
        doc.setFontSize(24);
        doc.pPrint(QString(p + 1, 'W'), 1);
        // The third page is still open when the loop ends; pFinishPages closes it, which takes the
        // count from 2 to 3.
        if (p < 2) doc.pNewPage();
    }
    const std::shared_ptr<PageSet> pages = doc.pFinishPages();
    EXPECT_EQ(doc.pages(), nullptr) << "the engine hands its pages on";
    ASSERT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->title(), "Stock");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files),
              (QStringList{"PPview0.bmp", "PPview1.bmp", "PPview2.bmp"}));
    QList<QImage> drawn;
    for (int i = 0; i < 3; ++i) {
        drawn.append(QImage(pages->file(i)));
        EXPECT_EQ(drawn[i].size(), QSize(792, 1032)) << i;  // (8 + 0.25) x (10.5 + 0.25) inches at 96
    }
    EXPECT_NE(drawn[0], drawn[1]) << "each page keeps its own drawing";
    EXPECT_NE(drawn[1], drawn[2]);
    EXPECT_EQ(recorder().jobsStarted, 0) << "nothing goes to the printer";
    EXPECT_TRUE(pages->remove());
    EXPECT_FALSE(QDir(folder).exists());
}

TEST_F(EnginePage, PagesAndTheEndOfTheDocument) {
    start();
    EXPECT_EQ(doc.GetPage().toInt(), 1);
    doc.pNewPage();
    EXPECT_EQ(doc.GetPage().toInt(), 2);
    EXPECT_EQ(doc.CurrentY(), 0);
    doc.pEndDoc();
    // Ending the document turns printing off again, so a further document for the printer needs
    // setSendToPrinter(true) before its start, as below.
    EXPECT_FALSE(doc.SendToPrinter());
    EXPECT_EQ(recorder().jobsEnded, 1);

    // Landscape written before the next start turns the page.
    doc.setOrientation(2);
    doc.setSendToPrinter(true);
    doc.pStartDoc();
    EXPECT_EQ(doc.GetPaperWidth(), 10.5f);
    EXPECT_EQ(doc.GetPaperHeight(), 8.0f);
}

TEST_F(EnginePage, PageEndTestReservesTheFooter) {
    start();
    doc.setFontSize(9);  // a line of 0.18 inch; the footer reserves two 10-point lines (0.4)
    struct Case {
        float y, less;
        bool room, expected;
    };
    // With room the limit is 10.5 - 0.4 - 0.18 = 9.92, so 9.91 still fits and 9.93 does not.
    // Without it the limit matches 10.5 less two 9-point lines, 10.14. The value in less is added
    // to the position: 9.80 + 0.2 = 10.0 is past 9.92, while 9.70 + 0.2 = 9.90 is not. The rows
    // stay about 0.01 or more away from a limit, so float rounding cannot decide them.
    const Case cases[] = {{9.91f, 0, true, false},  {9.93f, 0, true, true},    {10.13f, 0, false, false},
                          {10.15f, 0, false, true}, {9.80f, 0.2f, true, true}, {9.70f, 0.2f, true, false}};
    for (const Case& c : cases) {
        doc.setCurrentY(c.y);
        EXPECT_EQ(doc.pEndOfPage(c.less, c.room), c.expected) << c.y << " " << c.less << " " << c.room;
        EXPECT_EQ(doc.FontSize(), 9);
    }
}

TEST_F(EnginePage, FooterAndHeader) {
    start();
    doc.setFontName("Arial");
    doc.setFontSize(12);
    doc.setFontBold(true);
    doc.pFooter();
    doc.pFooter("Thank you");
    // The date line is printed unless a text takes its place; the page number comes in both cases.
    // The footer starts at 10.5 - 0.4 = 10.1, its rule lies 0.03 lower at 10.13 and its text
    // another 0.03 lower at 10.16.
    EXPECT_EQ(drawnTexts(), (QStringList{"Printed: Sat. March 14, 2026 @ 9:30 AM@0.50,10.16",
                                         "Pg. 1@7.00,10.16", "Thank you@0.50,10.16", "Pg. 1@7.00,10.16"}));
    const DrawOp rule = recorder().of(DrawOp::Line).first();
    EXPECT_EQ(rule.drawWidth, 6);
    EXPECT_NEAR(rule.y, 10.13, 1e-5);
    EXPECT_EQ(rule.x, 0);
    EXPECT_EQ(rule.x2, 8);
    EXPECT_EQ(recorder().of(DrawOp::Text).first().fontName, "Times New Roman");
    EXPECT_EQ(doc.FontName(), "Arial");
    EXPECT_EQ(doc.FontSize(), 12);
    EXPECT_TRUE(doc.FontBold());

    recorder().ops.clear();
    doc.setCurrentX(1);
    doc.setCurrentY(2);
    doc.pHeader();  // no title yet: nothing, and the position stays
    EXPECT_TRUE(recorder().ops.isEmpty());
    EXPECT_EQ(doc.CurrentY(), 2);
    doc.pHeader("Sales", "March", false);
    doc.pHeader();
    EXPECT_EQ(doc.ReportTitle(), "Sales");
    const QList<DrawOp> texts = recorder().of(DrawOp::Text);
    ASSERT_EQ(texts.size(), 4);
    EXPECT_EQ(texts[0].text, "Sales");
    EXPECT_EQ(texts[0].fontSize, 16);
    EXPECT_TRUE(texts[0].bold);
    EXPECT_FALSE(texts[0].italic);
    // Five characters at 16 points are 5 x 0.16 = 0.8 inch wide, so the title starts at 3.6.
    EXPECT_NEAR(texts[0].x, (8 - 5 * 0.16) / 2, 1e-5);
    EXPECT_EQ(texts[0].y, 0);
    EXPECT_EQ(texts[1].text, "March");
    EXPECT_EQ(texts[1].fontSize, 11);
    EXPECT_EQ(texts[2].text, "Sales");
    EXPECT_EQ(recorder().of(DrawOp::Line).size(), 4);  // two double rules
    EXPECT_EQ(doc.FontName(), "Arial");
}

TEST_F(EnginePage, PropertiesOnThePrinter) {
    start();
    doc.setDrawWidth(0);
    EXPECT_EQ(doc.DrawWidth(), 1);
    doc.setDrawWidth(5);
    EXPECT_EQ(doc.DrawWidth(), 5);
    // -1 stands for no background colour and makes text transparent; a real colour makes it
    // opaque. The position is checked as well because these changes must not move it.
    doc.setBackColor(-1);
    EXPECT_EQ(doc.CurrentX(), 1);
    EXPECT_EQ(doc.CurrentY(), 2);
    EXPECT_TRUE(doc.FontTransparent());
    doc.setBackColor(255);
    EXPECT_FALSE(doc.FontTransparent());
    EXPECT_EQ(doc.BackColor(), 255);
    doc.setFontTransparent(true);
    EXPECT_EQ(doc.CurrentX(), 1);
    EXPECT_EQ(doc.CurrentY(), 2);
    EXPECT_EQ(doc.BackColor(), 0xFFFFFF);

    doc.setColorMode(1);
    EXPECT_EQ(printers_.colorMode(), 1);
    EXPECT_THROW(doc.setColorMode(256), Failure);
    EXPECT_EQ(doc.ColorMode(), 1);
    doc.setPrintCopies(3);
    EXPECT_EQ(printers_.copies(), 3);
    printers_.devices[0].refusesLandscape = true;
    doc.setOrientation(2);  // the printer's refusal is skipped; the value is kept
    EXPECT_EQ(printers_.orientation(), 1);
    EXPECT_EQ(doc.Orientation(), 2);
}

TEST_F(EnginePage, HorizontalAndVerticalRules) {
    start();
    // Without arguments the rule runs from the current X to the page edge, 0.03 below the
    // position, and Y ends 0.06 lower with X unchanged.
    doc.pLine();
    DrawOp line = lastOf(DrawOp::Line);
    EXPECT_EQ(line.x, 1);
    EXPECT_NEAR(line.y, 2.03, 1e-5);
    EXPECT_EQ(line.x2, 8);
    EXPECT_NEAR(doc.CurrentY(), 2.06, 1e-5);
    EXPECT_EQ(doc.CurrentX(), 1);

    doc.pLine(5, 3, 15);
    line = lastOf(DrawOp::Line);
    EXPECT_EQ(line.x, 5);
    EXPECT_EQ(line.x2, 8);
    EXPECT_EQ(line.drawWidth, 15);
    EXPECT_EQ(doc.DrawWidth(), 1);

    doc.setCurrentY(1);
    doc.pDoubleLine();
    const QList<DrawOp> rules = recorder().of(DrawOp::Line).mid(2);
    ASSERT_EQ(rules.size(), 2);
    EXPECT_NEAR(rules[0].y, 1.03, 1e-5);
    EXPECT_NEAR(rules[1].y, 1.06, 1e-5);
    EXPECT_EQ(rules[0].x, 0);
    EXPECT_EQ(rules[1].x2, 8);
    EXPECT_NEAR(doc.CurrentY(), 1.12, 1e-5);
    EXPECT_EQ(doc.CurrentX(), 1);

    doc.pVerticalLine();
    line = lastOf(DrawOp::Line);
    EXPECT_EQ(line.x, 1);
    EXPECT_NEAR(line.y, 1.12, 1e-5);
    EXPECT_EQ(line.x2, 1);
    EXPECT_NEAR(line.y2, 10.1, 1e-5);  // the top of the footer
    EXPECT_NEAR(doc.CurrentY(), 1.12, 1e-5);
    doc.pVerticalLine(9, 0, 1);
    EXPECT_NEAR(lastOf(DrawOp::Line).x, 7.99, 1e-5);
}

TEST_F(EnginePage, BoxesAndCircles) {
    start();
    doc.setForeColor(0x0000FF);
    // The -1 in second place takes the current Y, so the bar ends at 0.5 + 7 = 7.5 and 2 + 0.25 =
    // 2.25. No fill colour is given, so the fill follows the line colour.
    doc.pBox(0.5f, -1, 7, 0.25f, -1, -1, 0);  // a solid bar in the line colour
    DrawOp box = lastOf(DrawOp::Rectangle);
    EXPECT_EQ(box.x, 0.5);
    EXPECT_EQ(box.y, 2);
    EXPECT_EQ(box.x2, 7.5);
    EXPECT_EQ(box.y2, 2.25);
    EXPECT_EQ(box.fillStyle, 0);
    EXPECT_EQ(box.fillColor, 0x0000FF);
    EXPECT_EQ(doc.CurrentX(), 1);
    EXPECT_EQ(doc.CurrentY(), 2);

    doc.pBox();  // an outline one line high, across the page width from the position
    box = lastOf(DrawOp::Rectangle);
    EXPECT_EQ(box.x, 1);
    EXPECT_EQ(box.x2, 9);
    EXPECT_NEAR(box.y2, 2.2, 1e-5);
    EXPECT_EQ(box.fillStyle, 1);

    doc.pCircle(4, 5, 1, 255, 0xFF00, 0, 0.5f);
    const DrawOp circle = lastOf(DrawOp::Ellipse);
    // For an ellipse x2 and y2 hold the two radii, not a corner: 1 across and 1 x 0.5 down. Unlike
    // a box, a circle leaves the position at its centre.
    EXPECT_EQ(circle.x2, 1);
    EXPECT_EQ(circle.y2, 0.5);
    EXPECT_EQ(circle.color, 255);
    EXPECT_EQ(circle.fillColor, 0xFF00);
    EXPECT_EQ(circle.fillStyle, 0);
    EXPECT_EQ(doc.CurrentX(), 4);
    EXPECT_EQ(doc.CurrentY(), 5);
    doc.pBox(1, 1, 1, 1);
    EXPECT_EQ(lastOf(DrawOp::Rectangle).fillStyle, 1);  // the fill style is back to none
}

TEST_F(EnginePage, PicturesAndRotatedText) {
    start();
    const QImage wide(200, 100, QImage::Format_RGB32);
    struct Case {
        float width, height;
        double x, y, w, h;
    };
    // A height of 0 follows from the width: 2 inches wide gives 1 high, and y = (10.5 - 1) / 2 =
    // 4.75. With both 0 the picture takes the page width of 8, is 4 high and starts at (10.5 - 4)
    // / 2 = 3.25.
    const Case cases[] = {{2, 0, 0, 4.75, 2, 1}, {0, 0, 0, 3.25, 8, 4}};
    for (const Case& c : cases) {
        doc.pPrintPicture(wide, -1, -1, c.width, c.height);
        const DrawOp pic = lastOf(DrawOp::Picture);
        EXPECT_NEAR(pic.x, c.x, 1e-5);
        EXPECT_NEAR(pic.y, c.y, 1e-5);
        EXPECT_NEAR(pic.x2, c.w, 1e-5);
        EXPECT_NEAR(pic.y2, c.h, 1e-5);
    }
    const QImage tall(100, 400, QImage::Format_RGB32);
    doc.pPrintPicture(tall);  // as high as the page, centred across it
    const DrawOp pic = lastOf(DrawOp::Picture);
    // At 8 inches wide the picture would be 32 high, so the page height limits it: 10.5 / 4 =
    // 2.625 wide, starting at 2.6875.
    EXPECT_NEAR(pic.x2, 10.5 / 4, 1e-5);
    EXPECT_NEAR(pic.x, (8 - 10.5 / 4) / 2, 1e-5);
    EXPECT_EQ(pic.y, 0);
    EXPECT_EQ(doc.CurrentX(), 1);

    doc.pPrintRotate("");
    EXPECT_TRUE(recorder().of(DrawOp::Rotated).isEmpty());
    // 400 degrees is held at 359, not turned round to 40.
    doc.pPrintRotate("Void", 400, 3);
    const DrawOp rotated = lastOf(DrawOp::Rotated);
    EXPECT_EQ(rotated.degrees, 359);
    EXPECT_EQ(rotated.x, 3);
    EXPECT_EQ(doc.CurrentX(), 3);  // the printer's position does not move
}

}  // namespace

namespace {

TEST(PrintFonts, DocumentFontsResolveToInstalledMetricCompatibleFamilies) {
    const std::pair<QString, QString> fonts[] = {{"Arial", "Liberation Sans"},
                                                 {"Times New Roman", "Liberation Serif"},
                                                 {"Courier", "Liberation Mono"}};
    // QFontInfo reports the family really found, so this needs the Liberation fonts on the
    // machine. Their characters are as wide as those of the named fonts, which keeps text widths
    // and line breaks.
    for (const auto& [name, family] : fonts)
        EXPECT_EQ(QFontInfo(printfonts::make(name, 10)).family(), family) << name.toStdString();
}

}  // namespace

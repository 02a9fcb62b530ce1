// Text output of the print engine, drawn on the recording printer (a character is 0.1 inch wide
// and a line 0.2 inch high at 10 points; the printable area is 8 x 10.5 inches).
#include <QVariant>

#include "platform/core/failure.h"
#include "support/print_fixture.h"

namespace {

class EngineText : public PrintTest {
  protected:
    void SetUp() override {
        PrintTest::SetUp();
        doc.pStartDoc();
        doc.setCurrentX(0);
        doc.setCurrentY(1);
    }
    clsMultiPgPreview doc;
};

// left and right are in inches; an expected entry is the drawn text, then @ and its X and Y.
struct WrapCase {
    const char* name;
    QString text;
    float left, right;
    QString indent;
    QStringList expected;
};

TEST_F(EngineText, MultilineWrapsCutsAndBreaksLines) {
    // 0.75 inch holds seven characters, so the line breaks after "aaaa ", which keeps its space.
    // 1.05 holds ten: "aaaa bbbb " fits, and later lines lose three of the ten to the indent. From
    // 1 to 1.45 there is room for four, so a word without spaces is cut every four characters. An
    // empty line draws nothing but still takes 0.2, which puts "cd" at 1.40.
    const WrapCase cases[] = {
        {"after the last space that fits",
         "aaaa bbbb cccc",
         0,
         0.75f,
         "",
         {"aaaa @0.00,1.00", "bbbb @0.00,1.20", "cccc@0.00,1.40"}},
        {"hanging indent",
         "aaaa bbbb cccc dddd",
         0,
         1.05f,
         "   ",
         {"aaaa bbbb @0.00,1.00", "   cccc @0.00,1.20", "   dddd@0.00,1.40"}},
        {"long word cut", "abcdefghij", 1, 1.45f, "", {"abcd@1.00,1.00", "efgh@1.00,1.20", "ij@1.00,1.40"}},
        {"CR LF ends a line", "ab\r\ncd", 0, 7, "", {"ab@0.00,1.00", "cd@0.00,1.20"}},
        {"LF alone becomes a space", "ab\ncd", 0, 7, "", {"ab cd@0.00,1.00"}},
        {"two CR LF leave an empty line", "ab\r\n\r\ncd", 0, 7, "", {"ab@0.00,1.00", "cd@0.00,1.40"}},
    };
    for (const WrapCase& c : cases) {
        recorder().ops.clear();
        doc.setCurrentY(1);
        doc.pMultiline(c.text, c.left, c.right, c.indent);
        EXPECT_EQ(drawnTexts(), c.expected) << c.name;
    }
}

TEST_F(EngineText, MultilineFailuresAndNull) {
    doc.pMultiline(QVariant());  // a Null field prints nothing and reports nothing
    EXPECT_TRUE(recorder().of(DrawOp::Text).isEmpty());

    try {
        // Ten spaces are 1 inch wide on a half-inch line, so a following line would have no room
        // for text after its indent.
        doc.pMultiline("aaaaaaaaaaaaaaaaaaaa", 0, 0.5f, QString(10, ' '));
        FAIL() << "an indent wider than the line must fail";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), 5);
    }
    try {
        doc.pMultiline(QString(40000, 'a'), 0, 7);
        FAIL() << "a text over 32767 characters must fail";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), 6);
    }
}

TEST_F(EngineText, MultilineBreaksPagesWithTheFooter) {
    doc.setCurrentY(9.45f);
    doc.pMultiline("aaaa bbbb cccc dddd eeee", 0, 0.75f);
    // After the third line, 10.05 + one line + two footer lines pass 10.5: the page closes.
    const QStringList texts = drawnTexts();
    EXPECT_EQ(texts.mid(0, 3), (QStringList{"aaaa @0.00,9.45", "bbbb @0.00,9.65", "cccc @0.00,9.85"}));
    EXPECT_TRUE(texts[3].startsWith("Printed: Sat. March 14, 2026 @ 9:30 AM@0.50,"));
    EXPECT_TRUE(texts[4].startsWith("Pg. 1@7.00,"));
    EXPECT_EQ(texts.mid(5), (QStringList{"dddd @0.00,0.00", "eeee@0.00,0.20"}));
    EXPECT_EQ(recorder().pagesOf(), 2);

    recorder().ops.clear();
    doc.setCurrentY(9.45f);
    doc.pMultiline("aaaa bbbb cccc dddd eeee", 0, 0.75f, QString(), false, false);
    EXPECT_EQ(drawnTexts().last(), "eeee@0.00,10.25");
}

TEST_F(EngineText, PrintPlacesTextOrHandsItToTheWrapping) {
    doc.setCurrentX(2);
    doc.pPrint("abc", 1.5f);
    doc.pPrint("def");  // at the current X, which the line end put at 0
    // The third argument keeps the position at the end of the text, 1.5 + 3 x 0.1 = 1.8, without
    // ending the line. An empty text with it moves nothing, while without it an empty text ends
    // the line and Y goes to 1.6.
    doc.pPrint("ghi", 1.5f, true);
    EXPECT_FLOAT_EQ(doc.CurrentX(), 1.8f);
    EXPECT_FLOAT_EQ(doc.CurrentY(), 1.4f);
    doc.pPrint("", -1, true);
    EXPECT_FLOAT_EQ(doc.CurrentY(), 1.4f);
    doc.pPrint("");
    EXPECT_FLOAT_EQ(doc.CurrentY(), 1.6f);
    doc.pPrint("ab\r\ncd", 1.5f);
    // From 0.45 to 7.9 there is room for 74 characters, so the run of 79 is cut there and its last
    // five go on with " yy".
    doc.pPrint(QString(79, 'x') + " yy", 0.45f);  // runs past the page edge: wrapped at 7.9
    EXPECT_EQ(drawnTexts(),
              (QStringList{"abc@1.50,1.00", "def@0.00,1.20", "ghi@1.50,1.40", "ab@1.50,1.60", "cd@1.50,1.80",
                           QString(74, 'x') + "@0.45,2.00", "xxxxx yy@0.45,2.20"}));
}

TEST_F(EngineText, CentringAndRightAlignment) {
    doc.pCenter("Customer Information");  // 2 inches wide on an 8-inch page
    doc.pCenter("abcd", false, 2, 1);     // in a 2-inch column from 1
    doc.pCenterMultiline("aaaa bbbb cccc", 0, 1.05f);
    doc.pRightJust("0123456789", 7.5f);
    doc.setCurrentX(3);
    doc.pRightJust("xy", -1, true);
    doc.pRightTab("abc");
    doc.pCenter(QString(85, 'w'));  // wider than the page: centred lines
    // The column text starts at 1 + (2 - 0.4) / 2 = 1.8. Wrapped centred lines drop the space at
    // the break, so "aaaa bbbb" is 0.9 wide. "xy" with -1 starts at the current X, 3. The text of
    // pRightTab ends at 7.9, so it starts at 7.9 - 0.3 = 7.6. Of the 85 characters 79 fit into 7.9
    // inches, and the other six are centred by themselves at (8 - 0.6) / 2 = 3.7.
    const QStringList texts = drawnTexts();
    EXPECT_EQ(texts.mid(0, 7),
              (QStringList{"Customer Information@3.00,1.00", "abcd@1.80,1.20", "aaaa bbbb@0.07,1.40",
                           "cccc@0.32,1.60", "0123456789@6.50,1.80", "xy@3.00,2.00", "abc@7.60,2.00"}));
    EXPECT_EQ(texts.mid(7), (QStringList{QString(79, 'w') + "@0.05,2.20", "wwwwww@3.70,2.40"}));
}

TEST_F(EngineText, FillsBulletsAndSpacing) {
    doc.setCurrentX(7);
    doc.pDots(6.5f);  // already beyond the margin: nothing
    EXPECT_TRUE(recorder().of(DrawOp::Text).isEmpty());
    // Dots go out one by one while X is short of 1.0: at 0.75, 0.85 and 0.95, so X ends at 1.05.
    doc.pDots(1.0f, 0.75f);
    EXPECT_EQ(recorder().of(DrawOp::Text).size(), 3);
    EXPECT_FLOAT_EQ(doc.CurrentX(), 1.05f);

    doc.setFontName("Arial");
    doc.setFontBold(true);
    doc.pBullet(2);
    const DrawOp bullet = recorder().of(DrawOp::Text).last();
    EXPECT_EQ(bullet.fontName, "Symbol");
    EXPECT_FALSE(bullet.bold);
    EXPECT_EQ(bullet.text, QString(QChar(183)) + "  ");
    EXPECT_EQ(doc.FontName(), "Arial");
    EXPECT_TRUE(doc.FontBold());

    doc.pSpaces(4, 3, true);
    EXPECT_EQ(recorder().of(DrawOp::Text).last().color, 65280);
    EXPECT_EQ(doc.FontName(), "Arial");
    EXPECT_EQ(doc.ForeColor(), 0);

    struct Space {
        int size;
        void (clsMultiPgPreview::*op)();
        float advance;
    };
    // A line is 0.02 inch high per point here. So 0.02 is a one-point line, which half of size 1
    // does not go below, 0.04 is a two-point line, and 0.3 is one and a half lines at size 10.
    const Space spaces[] = {{1, &clsMultiPgPreview::pHalfSpace, 0.02f},
                            {10, &clsMultiPgPreview::pQuarterSpace, 0.04f},
                            {10, &clsMultiPgPreview::p15Space, 0.3f}};
    for (const Space& s : spaces) {
        doc.setFontSize(s.size);
        const float y = doc.CurrentY();
        (doc.*s.op)();
        EXPECT_NEAR(doc.CurrentY() - y, s.advance, 1e-5);
        EXPECT_EQ(doc.FontSize(), s.size);
    }
}

TEST_F(EngineText, PrintDateAndCancelNotice) {
    doc.setFontSize(12);
    doc.setFontItalic(true);
    doc.pPrintedDate(false, 1);
    doc.pPrintedDate(true);
    const QList<DrawOp> texts = recorder().of(DrawOp::Text);
    const QString expected = "Printed: Sat. Mar. 14, 2026 @ 9:30 AM";
    EXPECT_EQ(texts[0].text, expected);
    EXPECT_EQ(texts[0].fontSize, 9);
    EXPECT_FALSE(texts[0].italic);
    EXPECT_NEAR(texts[1].x, (8 - expected.size() * 0.09) / 2, 1e-4);
    EXPECT_EQ(doc.FontSize(), 12);
    EXPECT_TRUE(doc.FontItalic());

    doc.pCancled();
    const DrawOp notice = recorder().of(DrawOp::Text).last();
    EXPECT_EQ(notice.text, "**** PRINTING CANCLED ****");
    EXPECT_EQ(notice.x, 0.5);
    EXPECT_EQ(notice.color, 255);
    EXPECT_TRUE(notice.bold);
}

TEST_F(EngineText, TextHelpers) {
    // With a CR in the text, CR becomes a space and LF goes, which is why the last row gives "AB
    // C"; without one, LF becomes the space. A leading LF alone is dropped.
    const std::pair<QString, QString> crlf[] = {{"A\r\nB", "A B"}, {"A\nB", "A B"}, {"A\rB", "A B"},
                                                {"\nB", "B"},      {"\r\nB", " B"}, {"A\nB\rC", "AB C"}};
    for (const auto& [in, out] : crlf) EXPECT_EQ(doc.GetRemoveCRLF(in), out) << in.toStdString();

    // One quote at each end is removed, inner ones stay, and a lone quote gives an empty text.
    const std::pair<QString, QString> quotes[] = {
        {"\"", ""}, {"\"say \"hi\" now\"", "say \"hi\" now"}, {"plain", "plain"}};
    for (const auto& [in, out] : quotes) EXPECT_EQ(doc.GetStripQuotes(in), out);

    // A capital follows a space, hyphen, apostrophe, full stop or "Mc"; leading spaces go, a
    // trailing one stays.
    const std::pair<QString, QString> names[] = {{"JOHN mcdonald-smith", "John McDonald-Smith"},
                                                 {"o'neil", "O'Neil"},
                                                 {"j.r. SMITH", "J.R. Smith"},
                                                 {"  anna", "Anna"},
                                                 {"bob ", "Bob "}};
    for (const auto& [in, out] : names) EXPECT_EQ(doc.GetFormalCase(in), out);
}

}  // namespace

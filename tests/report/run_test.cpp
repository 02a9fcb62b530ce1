// Running reports: events and field feeding, sections, pagination, growth and sub-reports.
#include <gtest/gtest.h>

#include <QDate>

#include "platform/core/currency.h"
#include "platform/core/failure.h"
#include "platform/print/recordingtarget.h"
#include "platform/report/render.h"
#include "report_fixture.h"

using namespace report;

namespace {

// Tops of the texts drawn by a control on a page.
QList<double> topsOf(const Page& page, const QString& control) {
    // A filled control has a box item as well, so only the texts count, one top for each line
    // drawn.
    QList<double> out;
    for (const PageItem& i : page.itemsOf(control))
        if (i.kind == PageItem::Text) out.append(i.rect.top());
    return out;
}

// Letter paper, 720 margins: the body of a ListReport page runs from 1260 to 14760.
constexpr double kBodyTop = 720 + 540, kBodyBottom = 15840 - 720 - 360;

// Two rows take three FetchData calls, since the end is known only when a call finds no row left.
// The page header comes first in the texts and the page footer last, around the report header and
// the rows.
TEST(ReportRun, FeedsTheFieldsRowByRowInEventOrder) {
    QStringList log;
    ListReport r(&log);
    r.rows = numberedRows(2);
    r.run();
    EXPECT_EQ(log, QStringList({"main:ReportStart", "main:DataInitialize", "main:FetchData", "main:FetchData",
                                "main:FetchData", "main:ReportEnd"}));
    ASSERT_EQ(r.pages().size(), 1);
    EXPECT_EQ(r.pages()[0].texts(), QStringList({"Parts List", "Items Detail:", "P1", "Item 1", "$1.00", "P2",
                                                 "Item 2", "$2.00", "End of page"}));
}

// Pages kept from the first run would show as a second P1 or a leftover P2, and a row index that
// was not rewound would lose P1.
TEST(ReportRun, ARunStartsAfresh) {
    ListReport r;
    r.rows = numberedRows(3);
    r.run();
    r.rows = numberedRows(1);
    r.run();
    EXPECT_EQ(allTexts(r.pages()).count("P1"), 1);
    EXPECT_FALSE(allTexts(r.pages()).contains("P2"));
}

// The heading takes 270 of the 13500 twips and leaves 13230, which is exactly 49 rows of 270. The
// 49th row therefore ends right on kBodyBottom, and the other 11 go to the second page, where the
// heading does not repeat.
TEST(ReportRun, PaginatesWithThePageHeaderAndFooterOnEveryPage) {
    ListReport r;
    r.rows = numberedRows(60);
    r.run();
    ASSERT_EQ(r.pages().size(), 2);
    QStringList numbers;
    for (const Page& p : r.pages()) {
        EXPECT_EQ(p.texts().count("Parts List"), 1);
        EXPECT_EQ(p.texts().count("End of page"), 1);
        EXPECT_DOUBLE_EQ(p.textOf("Title")->rect.top(), 720);
        EXPECT_DOUBLE_EQ(p.textOf("Foot")->rect.top(), kBodyBottom + 60);
        const QList<double> tops = topsOf(p, "Number");
        for (double t : tops) {
            EXPECT_GE(t, kBodyTop);
            EXPECT_LE(t + 270, kBodyBottom);
        }
        for (const PageItem& i : p.itemsOf("Number")) numbers.append(i.text);
    }
    // 13500 twips of body: the heading and 49 rows fit on the first page.
    EXPECT_EQ(topsOf(r.pages()[0], "Number").size(), 49);
    EXPECT_DOUBLE_EQ(topsOf(r.pages()[1], "Number").first(), kBodyTop);
    EXPECT_EQ(numbers.size(), 60);
    for (int i = 0; i < 60; ++i) EXPECT_EQ(numbers[i], QString("P%1").arg(i + 1));
    EXPECT_EQ(allTexts(r.pages()).count("Items Detail:"), 1);
}

TEST(ReportRun, ABoxThatCanGrowPushesTheRowsBelowAndOtherBoxesAreCut) {
    const QString longText =
        "A very long description of a part that needs several lines to be shown in full on the page, "
        "longer than any one line of the box could hold, and then some more words to be sure";
    for (bool grow : {true, false}) {
        ListReport r;
        // control() returns the general control type, so the cast is needed to reach canGrow.
        static_cast<TextControl&>(r.control("Description")).canGrow = grow;
        r.rows = {{"P1", longText, 1.0}, {"P2", "Short", 2.0}};
        r.run();
        const Page& p = r.pages()[0];
        const int lines = int(topsOf(p, "Description").size()) - 1;  // the second row has one line
        const double secondRow = topsOf(p, "Number")[1];
        if (grow) {
            EXPECT_GE(lines, 2);
            EXPECT_GT(secondRow, topsOf(p, "Number")[0] + 270);
            // The second row must start at least 100 twips under the top of the last wrapped line,
            // so that the grown text is not overprinted.
            EXPECT_GE(secondRow, topsOf(p, "Description")[lines - 1] + 100);
        } else {
            EXPECT_EQ(lines, 1);
            EXPECT_DOUBLE_EQ(secondRow, topsOf(p, "Number")[0] + 270);
        }
    }
}

// A carriage return followed by a line feed is one break, but the reverse order is two. In the
// fifth case the first return ends "a" and the pair after it ends an empty line, so "b" comes
// third. A break at the end leaves an empty last line, and an empty text is still one line.
TEST(TextLines, SplitAtEachKindOfLineBreak) {
    const struct {
        QString text;
        QStringList lines;
    } cases[] = {{"", {""}},
                 {"one line", {"one line"}},
                 {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
                 {"a\n\nb", {"a", "", "b"}},
                 {"a\r\r\nb", {"a", "", "b"}},
                 {"a\n\r", {"a", "", ""}},
                 {"\r\n", {"", ""}}};
    for (const auto& c : cases) EXPECT_EQ(splitTextLines(c.text), c.lines) << c.text.toStdString();
}

TEST(ReportRun, AlignsTextInsideItsBox) {
    ListReport r;
    r.rows = {{"P1", "Part", 1234.5}};
    r.text("Title").align = Align::Center;
    r.run();
    const Page& p = r.pages()[0];
    const PageItem* amount = p.textOf("Amount");
    ASSERT_TRUE(amount);
    EXPECT_EQ(amount->text, "$1,234.50");
    EXPECT_NEAR(amount->rect.right(), 720 + 9450 + 1260, 0.5);
    const PageItem* title = p.textOf("Title");
    EXPECT_NEAR(title->rect.center().x(), 720 + 5400, 0.5);
    // A filled label keeps its text off the frame.
    const PageItem* heading = p.textOf("Heading");
    EXPECT_GT(heading->rect.left(), 720);
    // The fill has to come before the text in drawing order, or it would cover it.
    EXPECT_EQ(p.itemsOf("Heading").first().kind, PageItem::Box);
}

TEST(ReportRun, HiddenControlsAndSectionsDrawNothing) {
    ListReport r;
    r.rows = numberedRows(1);
    r.control("Number").visible = false;
    r.section("ReportHeader").visible = false;
    r.run();
    const QStringList texts = r.pages()[0].texts();
    EXPECT_FALSE(texts.contains("P1"));
    EXPECT_FALSE(texts.contains("Items Detail:"));
    EXPECT_TRUE(texts.contains("Item 1"));
    // A hidden section gives up its height as well: with the heading shown, the first row would
    // start 270 twips lower, at 1530.
    EXPECT_DOUBLE_EQ(topsOf(r.pages()[0], "Description").first(), kBodyTop);
}

// Title does exist, but as a label, so asking for it as a picture fails with the same number as a
// missing name. The unary plus turns each lambda into a plain function pointer, which gives the
// braced list one element type to loop over.
TEST(ReportRun, NamesThatAreNotThereFail) {
    ListReport r;
    for (auto call :
         {+[](ListReport& x) { x.control("Nothing"); }, +[](ListReport& x) { x.picture("Title"); },
          +[](ListReport& x) { x.fields().setValue("Nothing", 1); }}) {
        try {
            call(r);
            ADD_FAILURE() << "expected a failure";
        } catch (const Failure& f) {
            EXPECT_EQ(f.number(), 3265);
        }
    }
}

// No sub-report is attached to either area, so the label added at 1400, below both of them, is all
// that the detail prints. HolderReport logs only its start and end, and has no FetchData of its
// own.
TEST(ReportRun, AnUnboundReportPrintsItsDetailOnce) {
    QStringList log;
    HolderReport r(&log);
    r.section("Detail").addLabel("Note", "Thank you", 0, 1400, 3000, 200);
    r.run();
    ASSERT_EQ(r.pages().size(), 1);
    EXPECT_EQ(r.pages()[0].texts(), QStringList({"Invoice", "Thank you", "Amount Due"}));
    EXPECT_EQ(log, QStringList({"holder:ReportStart", "holder:ReportEnd"}));
}

TEST(ReportRun, SubReportsRunInsideTheirAreaAndEmptyAreasCollapse) {
    QStringList log;
    HolderReport r(&log);
    auto sub = std::make_unique<ListReport>(&log, "sub");
    // attach() takes the ownership, so this plain pointer is kept to reach the sub-report
    // afterwards.
    ListReport* lines = sub.get();
    lines->rows = numberedRows(2);
    r.subReport("More").attach(std::move(sub));
    r.run();
    EXPECT_EQ(log,
              QStringList({"holder:ReportStart", "sub:ReportStart", "sub:DataInitialize", "sub:FetchData",
                           "sub:FetchData", "sub:FetchData", "sub:ReportEnd", "holder:ReportEnd"}));
    // DataInitialize stored this, so the parent has to be set before the sub-report begins to read
    // its data.
    EXPECT_EQ(lines->parentSeen, &r);
    const Page& p = r.pages()[0];
    // The sub-report's page sections do not print; the empty area above takes no room.
    EXPECT_FALSE(p.texts().contains("Parts List"));
    // The area More is laid out at 810, but Lines above it is empty, so the heading starts right
    // at the body top of 1440 twips.
    EXPECT_DOUBLE_EQ(p.textOf("Heading")->rect.top(), 720 + 720);
    EXPECT_NEAR(p.textOf("Number")->rect.left(), 720 + 90, 0.5);
    EXPECT_EQ(p.texts(), QStringList({"Invoice", "Items Detail:", "P1", "Item 1", "$1.00", "P2", "Item 2",
                                      "$2.00", "Amount Due"}));
    // release() hands the ownership back and cuts both links, from the area to the report and from
    // the report to its parent.
    const auto released = r.subReport("More").release();
    EXPECT_EQ(released.get(), lines);
    EXPECT_EQ(lines->parentReport(), nullptr);
    EXPECT_EQ(r.subReport("More").report(), nullptr);
}

TEST(ReportRun, ALongSubReportBreaksBetweenRowsAndTheAreasBelowFollowIt) {
    HolderReport r;
    auto lines = std::make_unique<ListReport>(nullptr, "lines");
    // 80 rows of 270 need 21600 twips, while a page body here has 14400 - 1440 = 12960, so the
    // sub-report must grow past the 810 twips of its area and onto a second page.
    lines->rows = numberedRows(80);
    auto more = std::make_unique<ListReport>(nullptr, "more");
    more->rows = {{"L1", "Labour", 60.0}};
    more->text("Heading").text = "Labor Detail:";
    r.subReport("Lines").attach(std::move(lines));
    r.subReport("More").attach(std::move(more));
    r.run();
    ASSERT_GE(r.pages().size(), 2);
    const double bodyTop = 720 + 720, bodyBottom = 15840 - 720 - 720;
    QStringList numbers;
    for (const Page& p : r.pages()) {
        EXPECT_TRUE(p.texts().contains("Invoice"));
        EXPECT_TRUE(p.texts().contains("Amount Due"));
        // Both sub-reports name their control Number, so this collects the rows of the two
        // together: 80 + 1 = 81.
        for (const PageItem& i : p.itemsOf("Number")) {
            EXPECT_GE(i.rect.top(), bodyTop);
            EXPECT_LE(i.rect.top() + 270, bodyBottom);
            numbers.append(i.text);
        }
    }
    EXPECT_EQ(numbers.size(), 81);
    EXPECT_EQ(numbers.first(), "P1");
    EXPECT_EQ(numbers[79], "P80");
    EXPECT_EQ(numbers.last(), "L1");  // the labour lines follow the last product line
    EXPECT_EQ(allTexts(r.pages()).count("Items Detail:"), 1);
    EXPECT_EQ(allTexts(r.pages()).count("Labor Detail:"), 1);
    EXPECT_DOUBLE_EQ(topsOf(r.pages()[1], "Number").first(), bodyTop);
}

// Each group prints its value once in its header and again in each row, so the two rows of A give
// three A texts. The footer of A comes before the header of B, and the last group is closed at the
// end of the data. The filter below drops the descriptions and the other labels.
TEST(ReportRun, GroupSectionsPrintAroundEachGroup) {
    ListReport r;
    Section& gh = r.addSection(Section::GroupHeader, "ByNumber", 270);
    gh.groupField = "Number";
    gh.addTextBox("GroupName", 0, 0, 3000, 270).dataField = "Number";
    r.addSection(Section::GroupFooter, "ByNumberEnd", 270).addLabel("GroupEnd", "--", 0, 0, 3000, 270);
    r.rows = {{"A", "one", 1.0}, {"A", "two", 2.0}, {"B", "three", 3.0}};
    r.run();
    QStringList seq;
    for (const QString& t : r.pages()[0].texts())
        if (t == "--" || t.startsWith("$") || t == "A" || t == "B") seq.append(t);
    EXPECT_EQ(seq, QStringList({"A", "A", "$1.00", "A", "$2.00", "--", "B", "B", "$3.00", "--"}));
}

// A text is shown unchanged under a number format, and both an invalid value and a null that has a
// type print as blank. With no format the value keeps its own decimals, as in 2.5 and 3.
TEST(ReportFormats, ValuesInTheirOutputFormats) {
    const struct {
        QVariant value;
        const char* format;
        const char* shown;
    } cases[] = {
        {25.0, "Currency", "$25.00"},
        {QVariant::fromValue(Currency::fromText("1234.567")), "Currency", "$1,234.57"},
        {1.5, "Fixed", "1.50"},
        {1234.5, "Fixed", "1234.50"},
        {40, "Fixed", "40.00"},
        {2.5, "", "2.5"},
        {QVariant::fromValue(Currency::fromText("3")), "", "3"},
        {QDate(2024, 3, 5), "Medium Date", "05-Mar-24"},
        {"$0.00", "Currency", "$0.00"},
        {QVariant(), "Currency", ""},
        {QVariant(QMetaType::fromType<double>()), "Fixed", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatValue(c.value, c.format), c.shown)
            << c.format << " " << c.value.toString().toStdString();
}

TEST(ReportRender, DrawsThePagesOnAPrintTarget) {
    ListReport r;
    r.rows = numberedRows(60);
    r.run();
    RecordingTarget target;
    renderPages(r.pages(), target, QPointF(0.25, 0.25), 1, 2);
    EXPECT_EQ(target.jobsStarted, 1);
    EXPECT_EQ(target.jobsEnded, 1);
    EXPECT_EQ(target.pagesOf(), 2);
    QList<DrawOp> titles;
    for (const DrawOp& op : target.of(DrawOp::Text))
        if (op.text == "Parts List") titles.append(op);
    ASSERT_EQ(titles.size(), 2);
    EXPECT_EQ(titles[1].page, 2);
    // 720 twips are half an inch at 1440 to the inch, and the offset passed in, 0.25, is taken off
    // both ways.
    EXPECT_DOUBLE_EQ(titles[0].x, 0.5 - 0.25);
    EXPECT_DOUBLE_EQ(titles[0].y, 0.5 - 0.25);
    EXPECT_TRUE(titles[0].bold);
    EXPECT_EQ(titles[0].fontName, "Arial");
    // The heading's silver fill is drawn under its text, the footer rule as a line.
    ASSERT_FALSE(target.of(DrawOp::Rectangle).isEmpty());
    EXPECT_EQ(target.of(DrawOp::Rectangle).first().fillColor, 0xC0C0C0);
    EXPECT_EQ(target.of(DrawOp::Line).size(), 2);
}

}  // namespace

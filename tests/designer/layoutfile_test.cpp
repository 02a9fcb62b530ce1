/*
 * Checks that report layouts written to files and read back stay the same, with DumpLayout as the
 * measure. invoiceLayouts builds the invoice report and its three line lists in code; the tests
 * hold these against the layouts in data/reports, and those files against the copies that
 * programfolder::prepare puts into a new folder. The other tests save a report full of unusual
 * values, load texts that are no layouts and use paths that cannot be read or written. A load that
 * fails has to leave the report as it was.
 */
#include "platform/report/layoutfile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include "common/programfolder.h"
#include "designer/layout_dump.h"
#include "documents/rptInvoice3.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"

using namespace report;

namespace {

// Each pair is the name of a sub-report control in the invoice and the layout file it refers to.
// invoiceLayouts picks the files by index, so the order has to stay parts, labour, sublet.
const char* const kSubLayouts[][2] = {{"rptWorkorderPartsSub", "rptWorkorderPartsSub.rpx"},
                                      {"rptWOInvoiceLaborSub", "rptWOInvoiceLaborSub.rpx"},
                                      {"rptWOInvoiceSubletSub", "rptWOInvoiceSubletSub.rpx"}};

// The invoice report and its line lists as the program builds them, each with the layout file
// that the program folder receives for it.
std::vector<std::pair<std::unique_ptr<Report>, QString>> invoiceLayouts() {
    std::vector<std::pair<std::unique_ptr<Report>, QString>> out;
    auto invoice = std::make_unique<rptInvoice3>();
    // The file names go in before the invoice is saved or compared, since DumpLayout writes
    // reportName and the stored layout carries it.
    for (const auto& [control, file] : kSubLayouts) invoice->subReport(control).reportName = file;
    out.emplace_back(std::move(invoice), "rptInvoice.rpx");
    out.emplace_back(std::make_unique<rptWorkorderPartsSub>(), kSubLayouts[0][1]);
    out.emplace_back(std::make_unique<rptWOInvoiceLaborSub>(), kSubLayouts[1][1]);
    out.emplace_back(std::make_unique<rptWOInvoiceSubletSub>(), kSubLayouts[2][1]);
    return out;
}

// Gives an empty array for a file that cannot be opened, the same as for an empty file.
QByteArray readAll(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE leaves with a bare return, so the function has to be void; a failure ends only this
// helper and the calling test goes on. The bytes are on disk once f is destroyed at the end.
void writeAll(const QString& file, const QByteArray& text) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

}  // namespace

// The layouts in data/reports are the invoice report as the program builds it. Running the test
// with BILLARA_WRITE_LAYOUTS=1 writes them anew from the program's report.
TEST(LayoutFile, ShippedLayoutsAreTheInvoiceReport) {
    const QString folder = QString(BILLARA_SOURCE_DIR) + "/data/reports/";
    for (auto& [built, file] : invoiceLayouts()) {
        // Saving comes before loading, so in a writing run the comparison below reads the file
        // just written.
        if (qEnvironmentVariableIsSet("BILLARA_WRITE_LAYOUTS")) built->saveLayout(folder + file);
        Report read;
        read.loadLayout(folder + file);
        EXPECT_EQ(DumpLayout(read), DumpLayout(*built)) << file.toStdString();
        EXPECT_EQ(read.layoutFile, folder + file);
    }
}

TEST(LayoutFile, EveryPropertySurvivesSavingAndLoading) {
    QTemporaryDir temp;
    Report r;
    // Angle brackets, ampersand and quotes have to be escaped in the file and come back as plain
    // characters.
    r.caption = "Every <kind> & \"quote\"";
    r.paperSize = QSizeF(16838, 11906.5);
    r.leftMargin = 100.25;
    r.rightMargin = 0;
    r.topMargin = 1e-3;
    r.bottomMargin = 5000;
    r.printWidth = 123456.789;
    r.addSection(Section::ReportHeader, "Empty", 0).visible = false;
    Section& group = r.addSection(Section::GroupHeader, "Group", 300);
    group.groupField = "WorkorderID";
    Section& s = r.addSection(Section::Detail, "Detail", 2535.5);

    // The text holds a literal &amp; that has to come back as these five characters and not as a
    // lone &, besides a line break, a tab and quotes. The negative left edge and the width of 1e6
    // have to pass through unclamped.
    TextControl& label = s.addLabel("Label", "Two\nlines <b>&amp; \"x\"\ttab", -15, 0.5, 1e6, 270);
    label.visible = false;
    label.align = Align::Center;
    label.font = Font{"Times New Roman", 8.25, true, true, true};
    label.foreColor = QColor(1, 2, 3);
    label.backColor = QColor(10, 20, 30, 40);
    label.border = true;
    label.borderColor = QColor();
    TextControl& box = s.addTextBox("Box", 1, 2, 3, 4);
    box.dataField = "Price";
    box.outputFormat = "Currency";
    box.align = Align::Right;
    box.canGrow = true;
    // The blanks at both ends belong to the text, so the reader may not trim them.
    box.text = "  padded  ";
    Picture& picture = s.addPicture("Logo", 5, 6, 7, 8);
    picture.sizeMode = Picture::Stretch;
    picture.picture = QImage(3, 2, QImage::Format_ARGB32);
    picture.picture.fill(QColor(200, 100, 50, 128));
    // One pixel of another colour makes the digest depend on where pixels stand, and the
    // half-transparent fill makes it depend on the alpha.
    picture.picture.setPixelColor(1, 1, Qt::blue);
    s.addPicture("NoPicture", 0, 0, 10, 10).sizeMode = Picture::Clip;
    // The line runs from (500, 300) back to (100, 100); its ends keep their order and are not
    // sorted into a rectangle.
    Line& line = s.addLine("Backwards", 500, 300, 100, 100);
    line.weight = 0;
    line.dashed = true;
    line.color = Qt::red;
    Shape& shape = s.addShape("Frame", 9, 10, 11, 12);
    shape.lineColor = QColor();
    shape.fillColor = Qt::white;
    shape.lineWeight = 2.5;
    s.addSubReport("Lines", 90, 0, 10710, 810).reportName = "sub folder/Lines ünïcode.rpx";
    s.addSubReport("NoLayout", 90, 900, 10710, 540);

    const QString file = temp.filePath("every.rpx");
    r.saveLayout(file);
    EXPECT_EQ(r.layoutFile, file);
    Report read;
    // Loading replaces what the report held: if this section survived, the two dumps would differ.
    read.addSection(Section::Detail, "Replaced", 100).addLabel("Old", "old", 0, 0, 1, 1);
    read.loadLayout(file);
    EXPECT_EQ(DumpLayout(read), DumpLayout(r));
    // The text that a saved layout gives is the text it was read from.
    const QString again = temp.filePath("again.rpx");
    read.saveLayout(again);
    EXPECT_EQ(readAll(again), readAll(file));
}

TEST(LayoutFile, TextsThatAreNotLayoutsFailAndLeaveTheReport) {
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"", "line 1"},
        {"<Report Version=\"1\">", "line 1"},
        {"not xml at all", "line 1"},
        {"<Layout Version=\"1\"/>", "the first element is Layout"},
        {"<Report/>", "version \"\" is not 1"},
        {"<Report Version=\"2\"/>", "version \"2\" is not 1"},
        {"<Report Version=\"1\" Colour=\"red\"/>", "unknown attribute Colour of Report"},
        {"<Report Version=\"1\" PaperWidth=\"wide\"/>", "\"wide\" is not a number"},
        {"<Report Version=\"1\">\n<Page/>\n</Report>", "line 2: unknown element Page"},
        {"<Report Version=\"1\"><Section Name=\"S\"/></Report>", "a section without a Type"},
        {"<Report Version=\"1\"><Section Type=\"Middle\"/></Report>", "\"Middle\" is not one of"},
        {"<Report Version=\"1\"><Section Type=\"Detail\" Visible=\"maybe\"/></Report>",
         "neither True nor False"},
        {"<Report Version=\"1\"><Section Type=\"Detail\"><Button/></Section></Report>",
         "unknown element Button"},
        {"<Report Version=\"1\"><Section Type=\"Detail\"><Line X1=\"1\" Left=\"5\"/></Section></Report>",
         "unknown attribute Left of Line"},
        {"<Report Version=\"1\"><Section Type=\"Detail\"><Label ForeColor=\"red\"/></Section></Report>",
         "\"red\" is not a colour"},
        {"<Report Version=\"1\"><Section Type=\"Detail\"><Label Align=\"Justify\"/></Section></Report>",
         "\"Justify\" is not one of Left, Right, Center"},
        {"<Report Version=\"1\"><Section Type=\"Detail\"><Label>text</Label></Section></Report>",
         "unexpected text"},
        {"<Report Version=\"1\"><Section Type=\"Detail\"><Shape><Shape/></Shape></Section></Report>",
         "unknown element Shape inside Shape"},
        {"<Report Version=\"1\"><Section Type=\"Detail\"><Picture "
         "Name=\"P\">AAAA</Picture></Section></Report>",
         "the picture of P is not a PNG image"},
        {"<Report Version=\"1\"><Section Type=\"Detail\"><Picture><b/></Picture></Section></Report>",
         "line 1"},
        {"<Report Version=\"1\"/><Report Version=\"1\"/>", "line 1"},
    };
    QTemporaryDir temp;
    const QString file = temp.filePath("bad.rpx");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        writeAll(file, c.text);
        Report r;
        r.caption = "kept";
        r.addSection(Section::Detail, "Kept", 100);
        try {
            r.loadLayout(file);
            ADD_FAILURE() << "read as a layout";
        } catch (const Failure& f) {
            EXPECT_EQ(f.number(), err::InvalidFileFormat);
            EXPECT_TRUE(f.description().startsWith(file + " is not a report layout: line "))
                << f.description().toStdString();
            EXPECT_TRUE(f.description().contains(c.says)) << f.description().toStdString();
        }
        // Caption, sections and layoutFile are as before the load, so loadLayout has to finish
        // reading before it replaces anything. The text with two Report elements goes wrong only
        // after a complete, valid first one.
        EXPECT_EQ(r.caption, "kept");
        ASSERT_EQ(r.sections().size(), 1u);
        EXPECT_EQ(r.sections()[0]->name(), "Kept");
        EXPECT_TRUE(r.layoutFile.isEmpty());
    }
}

TEST(LayoutFile, FilesThatCannotBeReadOrWrittenFail) {
    QTemporaryDir temp;
    Report r;
    // Runs one step and gives the number of its Failure, or 0 when nothing was thrown. The returns
    // of a lambda must agree in type, hence 0L beside f.number().
    auto number = [&](const std::function<void()>& step) {
        try {
            step();
        } catch (const Failure& f) {
            return f.number();
        }
        return 0L;
    };
    EXPECT_EQ(number([&] { r.loadLayout(temp.filePath("missing.rpx")); }), err::FileNotFound);
    // A folder exists but cannot be read as a file, which counts as an access error and not as a
    // missing file.
    EXPECT_EQ(number([&] { r.loadLayout(temp.path()); }), err::PathFileAccessError);
    // Saving does not create the missing folder.
    EXPECT_EQ(number([&] { r.saveLayout(temp.filePath("no folder/a.rpx")); }), err::PathFileAccessError);
    EXPECT_TRUE(r.layoutFile.isEmpty());
}

TEST(LayoutFile, ProgramFolderReceivesTheInvoiceLayouts) {
    QTemporaryDir temp;
    const QString folder = temp.filePath("fresh");
    // Only the temporary folder exists so far; prepare has to create "fresh" itself.
    ASSERT_TRUE(programfolder::prepare(folder));
    const QString reports = folder + "/New Reports/";
    for (auto& [built, file] : invoiceLayouts()) {
        EXPECT_EQ(readAll(reports + file), readAll(QString(BILLARA_SOURCE_DIR) + "/data/reports/" + file))
            << file.toStdString();
    }
    // The invoice names its sub-report layouts relative to its own folder.
    Report invoice;
    invoice.loadLayout(reports + "rptInvoice.rpx");
    for (const auto& [control, file] : kSubLayouts) {
        EXPECT_EQ(invoice.subReport(control).reportName, file);
        EXPECT_TRUE(QFile::exists(reports + file));
    }

    // A folder that has its layouts keeps them as they are.
    writeAll(reports + "rptInvoice.rpx", "changed by the user");
    // One layout is edited and another deleted. The second prepare neither rewrites the first nor
    // brings back the second, so the layouts are handed out as a set and not file by file.
    QFile::remove(reports + "rptWOInvoiceLaborSub.rpx");
    ASSERT_TRUE(programfolder::prepare(folder));
    EXPECT_EQ(readAll(reports + "rptInvoice.rpx"), "changed by the user");
    EXPECT_FALSE(QFile::exists(reports + "rptWOInvoiceLaborSub.rpx"));
}

// Saved report documents: the pages of a run written to a file and read back.
#include "platform/report/document.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/core/failure.h"
#include "report_fixture.h"

using namespace report;

namespace {

// A file that can't be opened gives no bytes rather than an error.
QByteArray readAll(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE needs a void function and leaves only this one, not the calling test. Truncate lets
// one name be used again for shorter contents.
void writeAll(const QString& file, const QByteArray& bytes) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

void expectSameItem(const PageItem& a, const PageItem& b) {
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.control, b.control);
    EXPECT_EQ(a.rect, b.rect);
    EXPECT_EQ(a.line, b.line);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.font, b.font);
    EXPECT_EQ(a.color, b.color);
    EXPECT_EQ(a.fill, b.fill);
    EXPECT_EQ(a.weight, b.weight);
    EXPECT_EQ(a.dashed, b.dashed);
    // Both must be null or both filled before the pixels are compared.
    EXPECT_EQ(a.picture.isNull(), b.picture.isNull());
    if (!a.picture.isNull()) {
        // Converting both sides to one format compares the pixels alone, so a picture may come
        // back in another pixel format than it was saved in.
        EXPECT_EQ(a.picture.convertToFormat(QImage::Format_ARGB32),
                  b.picture.convertToFormat(QImage::Format_ARGB32));
    }
}

TEST(ReportDocument, KeepsEveryDrawnItemOfEveryPage) {
    QTemporaryDir dir;
    ListReport run;
    run.rows = numberedRows(90);
    run.run();
    Pages pages = run.pages();
    // The extra items go on pages[1], so a second page must exist.
    ASSERT_GE(pages.size(), 2);
    // Items of every kind, with the values a run leaves unset too.
    PageItem box;
    box.kind = PageItem::Box;
    box.rect = QRectF(10.5, 20, 300, 400);
    // An invalid colour must come back invalid; QColor does not count it as equal to black.
    box.color = QColor();
    box.fill = QColor(1, 2, 3);
    box.weight = 2.25;
    PageItem line;
    line.kind = PageItem::Line;
    line.line = QLineF(0, 5, 700, 5);
    line.dashed = true;
    PageItem picture;
    picture.kind = PageItem::Picture;
    picture.control = "Logo";
    picture.rect = QRectF(0, 0, 1440, 720);
    picture.picture = QImage(4, 2, QImage::Format_RGB32);
    picture.picture.fill(Qt::red);
    PageItem text;
    text.text = QString::fromUtf8("Caf\u00e9 \u20ac \u4e2d");
    text.font = Font{"Times New Roman", 9.75, true, true, true};
    pages[1].items += {box, line, picture, text};
    pages[1].size = QSizeF(15840, 12240);
    pages.append(Page());  // an empty page

    const QString file = dir.filePath("run.rdf");
    saveDocument(pages, file);
    const Pages back = loadDocument(file);
    ASSERT_EQ(back.size(), pages.size());
    for (qsizetype p = 0; p < pages.size(); ++p) {
        EXPECT_EQ(back[p].size, pages[p].size);
        // Stops the test on a different count, since the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(back[p].items.size(), pages[p].items.size()) << "page " << p;
        for (qsizetype i = 0; i < pages[p].items.size(); ++i)
            expectSameItem(back[p].items[i], pages[p].items[i]);
    }
    // Of the added items only this one has a text. It comes last because pages[1] is the last page
    // with texts; a run of three pages would put it before the third page's texts.
    EXPECT_EQ(allTexts(back), allTexts(run.pages()) + QStringList{text.text});
}

TEST(ReportDocument, AFileThatIsNotAWholeDocumentIsRefused) {
    QTemporaryDir dir;
    ListReport run;
    run.rows = numberedRows(3);
    run.run();
    const QString good = dir.filePath("good.rdf");
    saveDocument(run.pages(), good);
    const QByteArray bytes = readAll(good);
    QByteArray flipped = bytes;
    // One bit changes in the middle and the length stays the same, so a check of the size alone
    // would not notice it.
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x10);
    QByteArray otherVersion = bytes;
    // The rest of the file stays whole. The offset 11 is tied to the layout of the file's head and
    // has to follow it if that changes.
    otherVersion[11] = char(otherVersion[11] + 1);
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", ""},
        {"another kind of file", "<?xml version=\"1.0\"?><Report/>"},
        {"cut short", bytes.left(bytes.size() - 40)},
        {"a byte changed", flipped},
        {"another format version", otherVersion},
        {"bytes added", bytes + "x"},
    };
    // Every case overwrites the same bad.rdf, so one message fits them all; it gives the file's
    // name without its folder.
    for (const Case& c : cases) {
        const QString file = dir.filePath("bad.rdf");
        writeAll(file, c.bytes);
        try {
            loadDocument(file);
            // Reached only when loadDocument returns without throwing.
            ADD_FAILURE() << c.name << ": read";
        } catch (const Failure& f) {
            EXPECT_EQ(f.number(), 321) << c.name;
            EXPECT_EQ(f.description(), "Not a report document, or a damaged one: bad.rdf") << c.name;
        }
    }
    try {
        loadDocument(dir.filePath("none.rdf"));
        ADD_FAILURE() << "a missing file read";
    } catch (const Failure& f) {
        // A missing file has its own number, apart from the 321 of a damaged one.
        EXPECT_EQ(f.number(), 53);
    }
}

TEST(ReportDocument, AFileThatCannotBeWrittenIsReported) {
    QTemporaryDir dir;
    try {
        saveDocument({Page()}, dir.filePath("no folder/run.rdf"));
        ADD_FAILURE() << "written";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), 75);
    }
    // The failed save must not create the folder it lacked.
    EXPECT_FALSE(QFile::exists(dir.filePath("no folder")));
}

}  // namespace

// Export filters, read back with standard tools where there is one.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <optional>

#include "platform/core/failure.h"
#include "platform/report/exports.h"
#include "report_fixture.h"
#include "support/file_limit.h"

using namespace report;

namespace {

// Returns what the program wrote to its standard output within 60 seconds. Exit code and error
// output are not looked at, so a tool that is not installed shows up as empty text and fails the
// checks on the content.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A file that can't be opened reads as empty, so a check that some text is absent needs another
// beside it that finds something.
QByteArray readAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Gives each test its own temporary folder and a finished two-page report with a title, a picture
// in the page header and 60 numbered rows. A test that changes the rows has to run the report
// again before exporting.
class ReportExport : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        report.rows = numberedRows(60);
        // The first row tests the encodings: "é" exists in Latin-1 but "€" does not, so each
        // export has to show how it writes both.
        report.rows[0][1] = QString::fromUtf8("Café filter €5");
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::red);
        // Placed in the page header, the picture is drawn once on each page, which gives the two
        // pictures the tests count. It has to be added before the run.
        report.section("PageHeader").addPicture("Logo", 9000, 0, 1440, 540).picture = logo;
        report.run();
        // The tests rely on exactly two pages, with row P1 on the first and P60 on the second.
        ASSERT_EQ(report.pages().size(), 2);
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
    ListReport report;
};

TEST_F(ReportExport, PdfHoldsTheTextsWithEmbeddedFonts) {
    PdfExport pdf;
    pdf.fileName = path("list.PDF");
    pdf.exportPages(report.pages());
    const QString text = run("pdftotext", {"-layout", pdf.fileName, "-"});
    // The title stands once on each page.
    EXPECT_EQ(text.count("Parts List"), 2);
    EXPECT_TRUE(text.contains("P60"));
    EXPECT_TRUE(text.contains("$60.00"));
    EXPECT_TRUE(text.contains(QString::fromUtf8("Café filter €5")));
    const QString info = run("pdfinfo", {pdf.fileName});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2")));
    EXPECT_TRUE(info.contains(QRegularExpression("PDF version:\\s+1.4")));
    // The size is in points, 72 to the inch: 612 x 792 is 8.5 x 11 inches.
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+612 x 792")));
    // pdffonts prints two heading lines above its table; mid(2) drops them.
    const QStringList fonts = run("pdffonts", {pdf.fileName}).split('\n', Qt::SkipEmptyParts).mid(2);
    // Without this, an empty list would pass the loop below with nothing checked.
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString& f : fonts)
        EXPECT_TRUE(f.contains(QRegularExpression("\\s+yes\\s+\\S+\\s+\\S+\\s+\\d+"))) << f.toStdString();
    // The picture is stored without lossy compression.
    const QString images = run("pdfimages", {"-list", pdf.fileName});
    // Two heading lines of pdfimages and one picture for each of the two pages.
    EXPECT_EQ(images.split('\n', Qt::SkipEmptyParts).size(), 2 + 2);
    EXPECT_FALSE(images.contains("jpeg"));
}

TEST_F(ReportExport, TiffHasOnePicturePerPage) {
    TiffExport tiff;
    tiff.fileName = path("list.tif");
    tiff.exportPages(report.pages());
    const QString info = run("tiffinfo", {tiff.fileName});
    EXPECT_EQ(info.count("TIFF Directory"), 2);
    // The 8.5 x 11 inch page at 200 dots per inch: 8.5 * 200 = 1700 and 11 * 200 = 2200.
    EXPECT_TRUE(info.contains("Image Width: 1700 Image Length: 2200"));
    EXPECT_TRUE(info.contains("Page Number: 1-2"));
    // Hidden files are listed too, so a temporary file left beside the result would show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"list.tif"}));
}

TEST_F(ReportExport, HtmlHoldsThePageTextsAndPictures) {
    HtmlExport html;
    html.fileNamePrefix = "list";
    html.htmlOutputPath = dir.path();
    QDir(dir.path()).mkdir("images");
    html.auxOutputPath = path("images");
    html.title = "Parts & more";
    const QStringList one = html.exportPages(report.pages());
    ASSERT_EQ(one, QStringList({path("list.htm")}));
    const QString page = QString::fromLatin1(readAll(one.first()));
    EXPECT_EQ(page.count(">Parts List<"), 2);
    EXPECT_TRUE(page.contains(">P60<"));
    // Characters outside ASCII are written as decimal references, 233 for "é" and 8364 for "€", so
    // reading the page as Latin-1 loses nothing.
    EXPECT_TRUE(page.contains("Caf&#233; filter &#8364;5"));
    EXPECT_TRUE(page.contains("<title>Parts &amp; more</title>"));
    // The link is relative to the page's folder, although auxOutputPath was given as a full path;
    // the export can then be moved as a whole.
    EXPECT_TRUE(page.contains("src=\"images/list_img1.png\""));
    EXPECT_FALSE(QImage(path("images/list_img1.png")).isNull());

    // The same object exports again with its other settings kept. The page files now get numbers,
    // starting at 1.
    html.multiPageOutput = true;
    html.createCssFile = true;
    const QStringList each = html.exportPages(report.pages());
    ASSERT_EQ(each, QStringList({path("list1.htm"), path("list2.htm")}));
    EXPECT_TRUE(readAll(each[1]).contains(">P60<"));
    // The "<" after P1 keeps it from matching P10 to P19.
    EXPECT_FALSE(readAll(each[1]).contains(">P1<"));
    EXPECT_TRUE(readAll(each[0]).contains("href=\"list.css\""));
    EXPECT_TRUE(QFile::exists(path("list.css")));
}

TEST_F(ReportExport, HtmlContentsLinkEveryPageAndTheFramesetShowsThemBesideThePages) {
    HtmlExport html;
    html.fileNamePrefix = "list";
    html.htmlOutputPath = dir.path();
    html.title = "Parts";
    const struct {
        int toc;
        bool onePerPage;
        bool frames;
        const char* file;
        QStringList holds;
    } cases[] = {
        {1,
         true,
         true,
         "list_toc.htm",
         {"<a href=\"list1.htm\">Page 1</a>", "<a href=\"list2.htm\">Page 2</a>", "<base target=\"pages\">"}},
        {2, false, false, "list_toc.htm", {"<details open>", "<a href=\"list.htm#page2\">Page 2</a>"}},
        {3,
         true,
         false,
         "list_toc.xml",
         {"<page number=\"2\" href=\"list2.htm\"/>", "<toc title=\"Parts\">"}},
    };
    for (const auto& c : cases) {
        // removeRecursively deletes the folder itself too, so it is made again. Otherwise
        // list_frames.htm of the first case would still be there when the later cases check that
        // it is absent.
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        html.tocFormat = c.toc;
        html.multiPageOutput = c.onePerPage;
        html.createFramesetPage = c.frames;
        html.exportPages(report.pages());
        const QString contents = QString::fromLatin1(readAll(path(c.file)));
        for (const QString& h : c.holds) EXPECT_TRUE(contents.contains(h)) << c.toc << " " << h.toStdString();
        EXPECT_EQ(QFile::exists(path("list_frames.htm")), c.frames) << c.toc;
        // The base target sends the links to the frame named "pages", which exists only inside the
        // frameset, so the two must appear together.
        EXPECT_EQ(contents.contains("<base"), c.frames) << c.toc;
    }
    // Reads what the last case left behind, which wrote one file per page.
    EXPECT_TRUE(readAll(path("list2.htm")).contains("id=\"page2\""));

    // Without contents or frames only the pages are written.
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
    // multiPageOutput is still true from the last case, hence list1.htm and list2.htm below. As
    // auxOutputPath is not set, the pictures lie beside the pages.
    html.tocFormat = 0;
    html.createFramesetPage = false;
    html.exportPages(report.pages());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              QStringList({"list1.htm", "list2.htm", "list_img1.png", "list_img2.png"}));
}

TEST_F(ReportExport, HtmlFramesetOpensTheContentsAndTheFirstPage) {
    HtmlExport html;
    html.fileNamePrefix = "list";
    html.htmlOutputPath = dir.path();
    // No contents format is set in this test, yet the frameset needs list_toc.htm for its
    // "contents" frame.
    html.createFramesetPage = true;
    html.multiPageOutput = true;
    html.exportPages(report.pages());
    const QString frames = QString::fromLatin1(readAll(path("list_frames.htm")));
    EXPECT_TRUE(frames.contains("<frame name=\"contents\" src=\"list_toc.htm\">"));
    EXPECT_TRUE(frames.contains("<frame name=\"pages\" src=\"list1.htm\">"));
    EXPECT_TRUE(readAll(path("list_toc.htm")).contains("href=\"list2.htm\""));
}

// The archive is read back by Python's own MIME parser: the document, then each picture at the
// place the document names it.
TEST_F(ReportExport, HtmlMimeArchiveHoldsTheDocumentAndItsPicturesInOneFile) {
    // This character takes two UTF-16 units in a QString but must be written as one reference,
    // &#128663;, not as two halves. The second run brings the changed row into the pages.
    report.rows[2][1] = QString::fromUtf8("Tyre \xF0\x9F\x9A\x97");
    report.run();
    HtmlExport html;
    html.fileNamePrefix = "list";
    html.htmlOutputPath = dir.path();
    html.auxOutputPath = path("images");
    html.mimeHtmlArchive = true;
    // Contents and frameset are asked for as well, but the archive must still hold just the
    // document and its two pictures.
    html.tocFormat = 1;
    html.createFramesetPage = true;
    ASSERT_EQ(html.exportPages(report.pages()), QStringList({path("list.mht")}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"list.mht"}));
    // The script prints one line per part: type, location, decoded length, then four True or False
    // answers for the PNG signature, row P60, the car character and the link to the second
    // picture.
    const QString read = run("python3", {"-c", R"(
import email, sys
m = email.message_from_binary_file(open(sys.argv[1], 'rb'))
for p in m.walk():
    if p.is_multipart(): print('multi', p.get_content_type()); continue
    body = p.get_payload(decode=True)
    print(p.get_content_type(), p['Content-Location'], len(body), body[:8] == b'\x89PNG\r\n\x1a\n',
          b'>P60<' in body, b'Tyre &#128663;' in body, b'src="images/list_img2.png"' in body)
)",
                                         path("list.mht")});
    const QStringList parts = read.split('\n', Qt::SkipEmptyParts);
    // The multipart container, the document and two pictures.
    ASSERT_EQ(parts.size(), 4) << read.toStdString();
    EXPECT_EQ(parts[0], "multi multipart/related");
    // The length in the middle may vary, so only the start and the end of the line are compared.
    // The answers mean no PNG signature, but all three texts found.
    EXPECT_TRUE(parts[1].startsWith("text/html list.htm ") && parts[1].endsWith(" False True True True"))
        << parts[1].toStdString();
    // Picture i is at parts[i + 1], after the container and the document.
    for (int i : {1, 2})
        EXPECT_TRUE(parts[i + 1].startsWith(QString("image/png images/list_img%1.png ").arg(i)) &&
                    parts[i + 1].endsWith(" True False False False"))
            << parts[i + 1].toStdString();
}

TEST_F(ReportExport, RtfHoldsTheTextsAndAPageBreakBetweenPages) {
    RtfExport rtf;
    rtf.fileName = path("list.rtf");
    rtf.exportPages(report.pages());
    const QByteArray data = readAll(rtf.fileName);
    EXPECT_TRUE(data.startsWith("{\\rtf1"));
    // Two pages need one break; a break after the last page would add an empty one.
    EXPECT_EQ(data.count("\\page\n"), 1);
    EXPECT_EQ(data.count(" Parts List\\par}"), 2);
    EXPECT_TRUE(data.contains(" P60\\par}"));
    EXPECT_TRUE(data.contains("Caf\\u233?"));
    EXPECT_TRUE(data.contains("\\pngblip"));
    // Braces open and close RTF groups, so unequal counts mean a broken file.
    EXPECT_EQ(data.count('{'), data.count('}'));
}

TEST_F(ReportExport, TextWithItsDelimiterEmptyLinesAndEncoding) {
    TextExport text;
    text.fileName = path("list.txt");
    text.textDelimiter = ";";
    text.exportPages(report.pages());
    const QByteArray plain = readAll(text.fileName);
    EXPECT_TRUE(plain.contains("P2;Item 2;$2.00\r\n"));
    // Without unicode the text is written in one byte per character, as in Windows-1252: E9 is "é"
    // and 80 is "€".
    EXPECT_TRUE(plain.contains("Caf\xE9 filter \x80"));
    // Shows that empty lines are there by default, which gives the check after suppressEmptyLines
    // its meaning.
    EXPECT_TRUE(plain.contains("\r\n\r\n"));

    text.suppressEmptyLines = true;
    text.unicode = true;
    text.exportPages(report.pages());
    const QByteArray wide = readAll(text.fileName);
    // FF FE is the byte order mark of little-endian UTF-16. The test has to stop here without it,
    // because the decoding below skips two bytes.
    ASSERT_TRUE(wide.startsWith("\xFF\xFE"));
    // Leaves out the mark and halves the byte count to get UTF-16 units. The cast reads them in
    // the machine's own byte order, so it expects a little-endian one.
    const QString decoded =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(wide.constData() + 2), (wide.size() - 2) / 2);
    EXPECT_TRUE(decoded.contains(QString::fromUtf8("P1;Café filter €5;$1.00\r\n")));
    EXPECT_FALSE(decoded.contains("\r\n\r\n"));
    EXPECT_EQ(decoded.count("Parts List"), 2);
}

TEST_F(ReportExport, AFileThatCannotBeWrittenFails) {
    QDir(dir.path()).mkdir("folder");
    // Two ways to fail: a name taken by a folder, and a parent folder that does not exist. The
    // extension picks the exporter, so "folder" goes to the text export.
    for (const QString& name : {QString("folder"), QString("missing/x.pdf"), QString("missing/x.tif")}) {
        try {
            if (name.endsWith(".pdf")) {
                PdfExport pdf;
                pdf.fileName = path(name);
                pdf.exportPages(report.pages());
            } else if (name.endsWith(".tif")) {
                TiffExport tiff;
                tiff.fileName = path(name);
                tiff.exportPages(report.pages());
            } else {
                TextExport t;
                t.fileName = path(name);
                t.exportPages(report.pages());
            }
            ADD_FAILURE() << "expected a failure for " << name.toStdString();
        } catch (const Failure& f) {
            EXPECT_EQ(f.number(), 75);
            EXPECT_TRUE(f.description().contains(path(name))) << f.description().toStdString();
        }
    }
}

TEST_F(ReportExport, ABlockedHtmlPageLeavesNoFileOfThatExport) {
    HtmlExport html;
    html.fileNamePrefix = "list";
    html.htmlOutputPath = dir.path();
    html.multiPageOutput = true;
    html.createCssFile = true;
    html.tocFormat = 1;
    ASSERT_TRUE(QDir(dir.path()).mkdir("list2.htm"));  // the second page's name is taken
    try {
        html.exportPages(report.pages());
        ADD_FAILURE() << "expected a failure";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), 75);
        EXPECT_TRUE(f.description().contains(path("list2.htm"))) << f.description().toStdString();
    }
    // Neither the style sheet nor the first page may remain. The folder list2.htm is not counted,
    // as only files are listed, hidden ones included.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// Every file under a folder, temporary files included, each with a digest of its bytes; a folder
// as "<name>/".
QStringList filesUnder(const QString& root) {
    QStringList files;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(root).relativeFilePath(path);
        // The digest reveals a file with changed bytes under the same name, and the "/" tells a
        // folder from a file.
        files << (it.fileInfo().isDir()
                      ? name + "/"
                      : name + " " +
                            QCryptographicHash::hash(readAll(path), QCryptographicHash::Sha1).toHex());
    }
    // QDirIterator promises no order, so two listings can be compared only when sorted.
    files.sort();
    return files;
}

// An HTML export over an earlier one that fails (a name taken by a folder, a full disk) leaves
// every file of the earlier export byte for byte and no file of its own, and names the file that
// failed and why.
TEST_F(ReportExport, AFailedHtmlExportLeavesTheEarlierOneWhole) {
    struct Case {
        const char* name;
        bool css, onePerPage, frames;
        int toc;
        const char* taken;  // a file of the earlier export whose name a folder takes; empty: none
        rlim_t limit;       // no file may grow past it; 0: no limit
        const char* failed;
        const char* reason;
    };
    // The limit of 1000 bytes has to let the style sheet through and stop list.htm. If the style
    // sheet grew past it, the failure would name another file.
    const Case cases[] = {
        {"the contents' name a folder", true, false, false, 1, "list_toc.htm", 0, "list_toc.htm",
         "Is a directory"},
        {"a full disk after the style sheet", true, false, false, 1, "", 1000, "list.htm", "File too large"},
        {"a page's name a folder", true, true, true, 1, "list2.htm", 0, "list2.htm", "Is a directory"},
        {"a picture's name a folder", false, true, false, 0, "images/list_img2.png", 0,
         "images/list_img2.png", "Is a directory"},
        {"the frameset's name a folder", false, false, true, 3, "list_frames.htm", 0, "list_frames.htm",
         "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(path("images"));
        HtmlExport html;
        html.fileNamePrefix = "list";
        html.htmlOutputPath = dir.path();
        html.auxOutputPath = path("images");
        html.createCssFile = c.css;
        html.multiPageOutput = c.onePerPage;
        html.createFramesetPage = c.frames;
        html.tocFormat = c.toc;
        // The title differs between the two exports, so a page replaced by the later one would
        // have another digest.
        html.title = "Earlier";
        html.exportPages(report.pages());
        if (*c.taken) {
            // The earlier file has to go first, since mkdir can't use a name that is taken.
            ASSERT_TRUE(QFile::remove(path(c.taken)));
            ASSERT_TRUE(QDir().mkdir(path(c.taken)));
        }
        // Taken after the folder is put in place, so the folder belongs to the expected state.
        const QStringList earlier = filesUnder(dir.path());

        html.title = "Later";
        try {
            // Declared inside the try block so that it is destroyed on the way out, also when the
            // export throws, before the folder is listed again.
            std::optional<FileSizeLimit> limit;
            if (c.limit) limit.emplace(c.limit);
            html.exportPages(report.pages());
            ADD_FAILURE() << "expected a failure";
        } catch (const Failure& f) {
            EXPECT_EQ(f.number(), 75);
            EXPECT_EQ(f.description(), "Path/File access error: " + path(c.failed) + ": " + c.reason);
        }
        EXPECT_EQ(filesUnder(dir.path()), earlier);
    }
}

TEST_F(ReportExport, EveryExportGetsTheSameFilePermissions) {
    // The mask belongs to the whole process. A fixed 022 makes the result independent of how the
    // tests were started: a file created with 0666 becomes 0644.
    const mode_t oldMask = umask(022);
    PdfExport pdf;
    pdf.fileName = path("list.pdf");
    pdf.exportPages(report.pages());
    TiffExport tiff;
    tiff.fileName = path("list.tif");
    tiff.exportPages(report.pages());
    RtfExport rtf;
    rtf.fileName = path("list.rtf");
    rtf.exportPages(report.pages());
    HtmlExport html;
    html.fileNamePrefix = "list";
    html.htmlOutputPath = dir.path();
    // value(0) gives an empty name when no file is returned, where first() would not be allowed.
    const QString page = html.exportPages(report.pages()).value(0);
    umask(oldMask);

    const QFile::Permissions expected = QFile::permissions(pdf.fileName);
    // Others may read but not write. A temporary file made with owner-only rights and then renamed
    // into place would fail here.
    EXPECT_EQ(expected & (QFile::ReadOther | QFile::WriteOther), QFile::ReadOther);
    // The picture lies beside the page, as no auxOutputPath is set, and is held to the same
    // permissions.
    for (const QString& file : {tiff.fileName, rtf.fileName, page, path("list_img1.png")})
        EXPECT_EQ(QFile::permissions(file), expected) << file.toStdString();
}

}  // namespace

/*
 * Compares the files that ExcelFile writes with records built by hand, and checks the errors that
 * refused calls return and what becomes of the target file when writing fails. Many tests hand one
 * call to runOnNewFile, which creates a file, runs the call, closes it and returns the bytes.
 * Those must equal the opening records, the call's own record and the end record, so a call's
 * bytes start at offset 396. Other tests drive a writer themselves to see it reused, abandoned or
 * stopped by a size limit. The last one has a separate Python reader read an export back.
 */
#include "printing/ExcelFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <functional>
#include <limits>

#include "platform/core/currency.h"
#include "platform/core/errors.h"
#include "support/xls_reader.h"

namespace {

// Low byte first: 263, which is 0x107, gives 07 01. Higher bits are cut off, so callers have to
// stay within 0 to 65535.
QByteArray u16(int v) {
    const char b[2] = {char(v & 0xFF), char((v >> 8) & 0xFF)};
    return QByteArray(b, 2);
}

QByteArray f64(double v) {
    // The double's bits are copied, not converted, then written low byte first by shifting, so the
    // result does not depend on the byte order of the machine.
    uint64_t bits = 0;
    std::memcpy(&bits, &v, 8);
    QByteArray out;
    for (int i = 0; i < 8; ++i) out.append(char((bits >> (8 * i)) & 0xFF));
    return out;
}

QByteArray bytes(std::initializer_list<int> list) {
    QByteArray out;
    for (int b : list) out.append(char(b));
    return out;
}

// The length takes one byte, so chars must not be longer than 255; "Name" gives 04 and its four
// letters.
QByteArray counted(const QByteArray& chars) { return char(chars.size()) + chars; }

// Four bytes of number and length come before the body, and the length does not count them. A
// label "Name" has a body of 7 + 1 + 4 = 12 bytes.
QByteArray record(int number, const QByteArray& body) { return u16(number) + u16(int(body.size())) + body; }

// Row, column and the three attribute bytes of a cell record.
QByteArray cell(int row, int col, int hiddenLocked = 0, int formatAndFont = 0, int alignment = 0) {
    // Row and column count from 0 here but from 1 in the writer's calls, so cell(2, 1) stands for
    // a call with row 3 and column 2. The result is 7 bytes long.
    return u16(row) + u16(col) + bytes({hiddenLocked, formatAndFont, alignment});
}

// BOF, the code page (1252), the format count and the 24 built-in formats: what every file
// starts with.
QByteArray opening() {
    // The order matters as much as the texts, since a cell names its format by its index in this
    // list: index 4 is "#,##0.00".
    static const char* const formats[] = {"General",
                                          "0",
                                          "0.00",
                                          "#,##0",
                                          "#,##0.00",
                                          R"(#,##0\ "$";\-#,##0\ "$")",
                                          R"(#,##0\ "$";[Red]\-#,##0\ "$")",
                                          R"(#,##0.00\ "$";\-#,##0.00\ "$")",
                                          R"(#,##0.00\ "$";[Red]\-#,##0.00\ "$")",
                                          "0%",
                                          "0.00%",
                                          "0.00E+00",
                                          "dd/mm/yy",
                                          R"(dd/\ mmm\ yy)",
                                          R"(dd/\ mmm)",
                                          R"(mmm\ yy)",
                                          R"(h:mm\ AM/PM)",
                                          R"(h:mm:ss\ AM/PM)",
                                          "hh:mm",
                                          "hh:mm:ss",
                                          R"(dd/mm/yy\ hh:mm)",
                                          "##0.0E+0",
                                          "mm:ss",
                                          "@"};
    QByteArray out = bytes({0x09, 0x00, 0x04, 0x00, 0x02, 0x00, 0x10, 0x00});  // a worksheet
    out += bytes({0x42, 0x00, 0x02, 0x00, 0xE4, 0x04});
    // 24 formats follow, but the record holds 23, the index of the last one.
    out += record(0x1F, u16(23));
    for (const char* f : formats) out += record(0x1E, counted(f));
    return out;
}

// A record without a body: number 10 and length 0. With it the empty file is 396 + 4 = 400 bytes
// long.
const QByteArray kEof = bytes({0x0A, 0x00, 0x00, 0x00});

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeText(const QString& path, const QByteArray& content) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

using Call = std::function<long(ExcelFile&)>;

// Creates a file, runs the call, closes it; returns the call's result and the file's bytes.
std::pair<long, QByteArray> runOnNewFile(const Call& call) {
    QTemporaryDir dir;
    const QString path = dir.filePath("out.xls");
    ExcelFile xl;
    // EXPECT is used because the ASSERT macros need a function that returns nothing.
    EXPECT_EQ(xl.CreateFile(path), 0);
    const long result = call(xl);
    // The bytes are read after CloseFile, since the target is not filled before that, and before
    // dir goes out of scope and deletes the folder.
    EXPECT_EQ(xl.CloseFile(), 0);
    return {result, readAll(path)};
}

QVariant label(const QString& s) { return QVariant(s); }

}  // namespace

TEST(ExcelFile, EmptyFileHoldsTheOpeningRecordsAndTheEnd) {
    // Pins down the offset 396 that other tests use to find the first record after the opening.
    ASSERT_EQ(opening().size(), 396);
    const QByteArray file = runOnNewFile([](ExcelFile&) { return 0L; }).second;
    EXPECT_EQ(file.size(), 400);
    EXPECT_EQ(file, opening() + kEof);
}

TEST(ExcelFile, EachCallWritesItsRecordByteForByte) {
    const QString chars255(255, 'x');
    // Counts as 256 units in the QString but as 255 bytes in the file, because the emoji's two
    // units become one "?"; the limit applies to the bytes.
    const QString emojiAtEnd =
        QString(254, 'a') + QString::fromUtf8("\xF0\x9F\x98\x80");  // 256 units, 255 bytes
    // Integers are rounded half to even: 2.5 gives 2 and 3.5 gives 4. The integer record holds no
    // sign, so negative values go out as number records instead. Heights are stored in twentieths
    // of a point: font size 10 gives 200, or C8 00, and row height 15 gives 300, or 2C 01. Size
    // 1638 gives 32760 and is the largest, since 1639 would pass 32767. Column numbers become one
    // byte counted from 0, so 1 to 3 is written as 0 and 2.
    const struct {
        const char* name;
        Call call;
        QByteArray expected;
    } cases[] = {
        {"label Name at 1,1", [](ExcelFile& x) { return x.WriteValue(2, 0, 0, 0, 1, 1, label("Name")); },
         record(4, cell(0, 0) + counted("Name"))},
        {"empty label", [](ExcelFile& x) { return x.WriteValue(2, 0, 0, 0, 1, 1, label("")); },
         record(4, cell(0, 0) + counted(""))},
        {"255-character label", [&](ExcelFile& x) { return x.WriteValue(2, 0, 0, 0, 1, 1, label(chars255)); },
         u16(4) + u16(263) + cell(0, 0) + bytes({255}) + chars255.toLatin1()},
        {"label limit counts bytes", [&](ExcelFile& x) { return x.WriteValue(2, 0, 0, 0, 1, 1, label(emojiAtEnd)); },
         record(4, cell(0, 0) + counted(QByteArray(254, 'a') + "?"))},
        {"attribute bytes",
         [](ExcelFile& x) {
             // Several attributes share a byte. Font2 is 128 and format 2 is added to it, giving
             // 130; AlignRight is 3 and with 8 makes 11; the locked flag alone is 64. Row 3 and
             // column 2 become 2 and 1.
             return x.WriteValue(ExcelFile::LabelCell, ExcelFile::Font2, ExcelFile::AlignRight + 8,
                                 ExcelFile::CellLocked, 3, 2, label("x"), 2);
         },
         record(4, cell(2, 1, 64, 130, 11) + counted("x"))},
        {"Windows-1252 text",
         [](ExcelFile& x) { return x.WriteValue(2, 0, 0, 0, 1, 1, label(QString::fromUtf8("é€‘Š’ Łódź"))); },
         record(4, cell(0, 0) + counted(bytes({0xE9, 0x80, 0x91, 0x8A, 0x92, ' ', '?', 0xF3, 'd', '?'})))},
        {"number as label", [](ExcelFile& x) { return x.WriteValue(2, 0, 0, 0, 1, 1, 12.5); },
         record(4, cell(0, 0) + counted("12.5"))},
        {"last row and column", [](ExcelFile& x) { return x.WriteValue(2, 0, 0, 0, 65536, 65536, label("z")); },
         record(4, cell(0xFFFF, 0xFFFF) + counted("z"))},
        {"integer 2.5 stores 2", [](ExcelFile& x) { return x.WriteValue(0, 0, 0, 0, 2, 3, 2.5); },
         record(2, cell(1, 2) + u16(2))},
        {"integer 3.5 stores 4", [](ExcelFile& x) { return x.WriteValue(0, 0, 0, 0, 2, 3, 3.5); },
         record(2, cell(1, 2) + u16(4))},
        {"integer 32767", [](ExcelFile& x) { return x.WriteValue(0, 0, 0, 0, 1, 1, 32767); },
         record(2, cell(0, 0) + bytes({0xFF, 0x7F}))},
        {"negative integer as number", [](ExcelFile& x) { return x.WriteValue(0, 0, 0, 0, 1, 1, -2.5); },
         record(3, cell(0, 0) + f64(-2))},
        {"integer -32768", [](ExcelFile& x) { return x.WriteValue(0, 0, 0, 0, 1, 1, -32768); },
         record(3, cell(0, 0) + f64(-32768))},
        {"integer from text", [](ExcelFile& x) { return x.WriteValue(0, 0, 0, 0, 1, 1, label(" 12 ")); },
         record(2, cell(0, 0) + u16(12))},
        {"number 12.5", [](ExcelFile& x) { return x.WriteValue(1, 0, 0, 0, 1, 1, 12.5); },
         record(3, cell(0, 0) + f64(12.5))},
        {"number from money",
         [](ExcelFile& x) { return x.WriteValue(1, 0, 0, 0, 1, 1, QVariant::fromValue(Currency::fromRaw(12345))); },
         record(3, cell(0, 0) + f64(1.2345))},
        {"number from text", [](ExcelFile& x) { return x.WriteValue(1, 0, 0, 0, 1, 1, label("-7.25")); },
         record(3, cell(0, 0) + f64(-7.25))},
        {"other value type writes nothing", [](ExcelFile& x) { return x.WriteValue(3, 0, 0, 0, 1, 1, 5); }, {}},
        {"font", [](ExcelFile& x) { return x.SetFont("Arial", 10, ExcelFile::FontBold | ExcelFile::FontItalic); },
         record(0x31, bytes({0xC8, 0x00, 0x03, 0x00}) + counted("Arial"))},
        {"largest font", [](ExcelFile& x) { return x.SetFont("Courier", 1638, 0); },
         record(0x31, u16(32760) + bytes({0, 0}) + counted("Courier"))},
        {"column widths", [](ExcelFile& x) { return x.SetColumnWidth(1, 3, 12); },
         record(0x24, bytes({0, 2, 0, 12}))},
        {"widest last column", [](ExcelFile& x) { return x.SetColumnWidth(255, 255, 127); },
         record(0x24, bytes({254, 254, 0, 127}))},
        {"left margin", [](ExcelFile& x) { return x.SetMargin(ExcelFile::LeftMargin, 0.5); },
         record(0x26, f64(0.5))},
        {"bottom margin", [](ExcelFile& x) { return x.SetMargin(41, 1.25); }, record(0x29, f64(1.25))},
        {"default row height", [](ExcelFile& x) { return x.SetDefaultRowHeight(12); },
         record(0x25, bytes({0xF0, 0x00}))},
        {"row height", [](ExcelFile& x) { return x.SetRowHeight(3, 15); },
         record(0x08, bytes({2, 0, 0, 0, 0, 1, 0x2C, 1, 0, 0, 0, 0, 0, 0, 0, 0}))},
        {"header", [](ExcelFile& x) { return x.SetHeader("&CPage &P"); }, record(0x14, counted("&CPage &P"))},
        {"footer", [](ExcelFile& x) { return x.SetFooter(""); }, record(0x15, counted(""))},
        {"grid lines off",
         [](ExcelFile& x) {
             x.PrintGridLines(false);
             return 0L;
         },
         record(0x2B, u16(0))},
        {"grid lines on",
         [](ExcelFile& x) {
             x.PrintGridLines(true);
             return 0L;
         },
         record(0x2B, u16(1))},
        {"protected",
         [](ExcelFile& x) {
             x.ProtectSpreadsheet(true);
             return 0L;
         },
         record(0x12, u16(1))},
        {"page breaks sorted, duplicates kept, after the cells",
         [](ExcelFile& x) {
             // Breaks are held back until the file is closed, then written sorted and counted from
             // 0: 20, 10 and 10 give 9, 9 and 19 after the count 3. So it makes no difference that
             // C++ leaves open which operand of the sum runs first.
             return x.InsertHorizPageBreak(20) + x.InsertHorizPageBreak(10) + x.InsertHorizPageBreak(10) +
                    x.WriteValue(2, 0, 0, 0, 1, 1, label("a"));
         },
         record(4, cell(0, 0) + counted("a")) + record(0x1B, u16(3) + u16(9) + u16(9) + u16(19))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [result, file] = runOnNewFile(c.call);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(file.mid(396).toHex(' '), (c.expected + kEof).toHex(' '));
        EXPECT_EQ(file.left(396), opening());
    }
}

TEST(ExcelFile, RefusedCallsReturnTheirErrorAndWriteNothing) {
    const QString chars256(256, 'x');
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The limits come from the size of the stored field. Font 192 plus format 64 makes 256, one
    // more than a byte holds; a height of 1639 makes 32780 twentieths, past 32767. Cells take rows
    // and columns up to 65536, but column widths stop at column 255, as that record keeps its
    // columns in single bytes. Values too large for a field give Overflow, while arguments that
    // make no sense, such as reversed columns or a negative margin, give InvalidArgument.
    const struct {
        const char* name;
        Call call;
        long error;
    } cases[] = {
        {"integer 40000", [](ExcelFile& x) { return x.WriteValue(0, 0, 0, 0, 1, 1, 40000); }, err::Overflow},
        {"integer -32769", [](ExcelFile& x) { return x.WriteValue(0, 0, 0, 0, 1, 1, -32769); },
         err::Overflow},
        {"integer from words", [](ExcelFile& x) { return x.WriteValue(0, 0, 0, 0, 1, 1, label("abc")); },
         err::TypeMismatch},
        {"number from words", [](ExcelFile& x) { return x.WriteValue(1, 0, 0, 0, 1, 1, label("abc")); },
         err::TypeMismatch},
        {"number null", [](ExcelFile& x) { return x.WriteValue(1, 0, 0, 0, 1, 1, QVariant()); },
         err::InvalidUseOfNull},
        {"label null", [](ExcelFile& x) { return x.WriteValue(2, 0, 0, 0, 1, 1, QVariant()); },
         err::InvalidUseOfNull},
        {"number not finite", [&](ExcelFile& x) { return x.WriteValue(1, 0, 0, 0, 1, 1, nan); },
         err::Overflow},
        {"256-character label", [&](ExcelFile& x) { return x.WriteValue(2, 0, 0, 0, 1, 1, label(chars256)); },
         err::Overflow},
        {"256 accented characters",
         [](ExcelFile& x) { return x.WriteValue(2, 0, 0, 0, 1, 1, label(QString(256, QChar(0xE9)))); },
         err::Overflow},
        {"hidden/locked byte", [](ExcelFile& x) { return x.WriteValue(2, 0, 0, 256, 1, 1, label("a")); },
         err::Overflow},
        {"alignment byte", [](ExcelFile& x) { return x.WriteValue(2, 0, -1, 0, 1, 1, label("a")); },
         err::Overflow},
        {"format plus font", [](ExcelFile& x) { return x.WriteValue(2, 192, 0, 0, 1, 1, label("a"), 64); },
         err::Overflow},
        {"row 0", [](ExcelFile& x) { return x.WriteValue(2, 0, 0, 0, 0, 1, label("a")); }, err::Overflow},
        {"column 65537", [](ExcelFile& x) { return x.WriteValue(2, 0, 0, 0, 1, 65537, label("a")); },
         err::Overflow},
        {"first column 0", [](ExcelFile& x) { return x.SetColumnWidth(0, 1, 10); }, err::Overflow},
        {"last column 256", [](ExcelFile& x) { return x.SetColumnWidth(1, 256, 10); }, err::Overflow},
        {"width 128", [](ExcelFile& x) { return x.SetColumnWidth(1, 1, 128); }, err::Overflow},
        {"columns reversed", [](ExcelFile& x) { return x.SetColumnWidth(3, 1, 10); }, err::InvalidArgument},
        {"font height 1639", [](ExcelFile& x) { return x.SetFont("Arial", 1639, 0); }, err::Overflow},
        {"font attributes 256", [](ExcelFile& x) { return x.SetFont("Arial", 10, 256); }, err::Overflow},
        {"font name 256", [&](ExcelFile& x) { return x.SetFont(chars256, 10, 0); }, err::Overflow},
        {"header 256", [&](ExcelFile& x) { return x.SetHeader(chars256); }, err::Overflow},
        {"footer 256", [&](ExcelFile& x) { return x.SetFooter(chars256); }, err::Overflow},
        {"default row height 1639", [](ExcelFile& x) { return x.SetDefaultRowHeight(1639); }, err::Overflow},
        {"row height 1639", [](ExcelFile& x) { return x.SetRowHeight(1, 1639); }, err::Overflow},
        {"row height row 0", [](ExcelFile& x) { return x.SetRowHeight(0, 10); }, err::Overflow},
        {"not a margin", [](ExcelFile& x) { return x.SetMargin(9, 1); }, err::InvalidArgument},
        {"negative margin", [](ExcelFile& x) { return x.SetMargin(38, -1); }, err::InvalidArgument},
        {"page break row 0", [](ExcelFile& x) { return x.InsertHorizPageBreak(0); }, err::Overflow},
        {"empty password", [](ExcelFile& x) { return x.SetFilePassword(""); }, err::InvalidArgument},
        {"16-character password", [](ExcelFile& x) { return x.SetFilePassword("abcdefghijklmnop"); },
         err::InvalidArgument},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [result, file] = runOnNewFile(c.call);
        EXPECT_EQ(result, c.error);
        // The file must be the same as one with no call at all, so a refusal leaves no partial
        // record and does not prevent a proper close.
        EXPECT_EQ(file, opening() + kEof);
    }
}

TEST(ExcelFile, OpeningAndClosing) {
    QTemporaryDir dir;
    const QString path = dir.filePath("list.xls");
    {
        ExcelFile xl;
        EXPECT_EQ(xl.CloseFile(), 0);  // never opened: nothing to do
        EXPECT_EQ(xl.WriteValue(2, 0, 0, 0, 1, 1, label("a")), err::BadFileNameOrNumber);
        EXPECT_EQ(xl.SetFont("Arial", 10, 0), err::BadFileNameOrNumber);
        ASSERT_EQ(xl.CreateFile(path), 0);
        ASSERT_EQ(xl.CloseFile(), 0);
        // A second close is an error, unlike a close on a writer that never opened a file.
        EXPECT_EQ(xl.CloseFile(), err::BadFileNameOrNumber);
        EXPECT_EQ(xl.WriteValue(2, 0, 0, 0, 1, 1, label("a")), err::BadFileNameOrNumber);
        EXPECT_EQ(readAll(path), opening() + kEof);
    }
    {
        ExcelFile xl;
        // The missing folder is reported, not created. Since no file was opened, later writes are
        // refused and the close has nothing to do and returns 0.
        EXPECT_EQ(xl.CreateFile(dir.filePath("missing/list.xls")), err::PathNotFound);
        EXPECT_EQ(xl.fileError(), "No such file or directory");
        EXPECT_EQ(xl.WriteValue(2, 0, 0, 0, 1, 1, label("a")), err::BadFileNameOrNumber);
        EXPECT_EQ(xl.CloseFile(), 0);
        EXPECT_EQ(xl.CreateFile(dir.path()), err::PathFileAccessError);
        EXPECT_FALSE(QFile::exists(dir.filePath("missing")));
    }
    {
        // The same writer used for a second file.
        ExcelFile xl;
        ASSERT_EQ(xl.CreateFile(dir.filePath("a.xls")), 0);
        ASSERT_EQ(xl.CloseFile(), 0);
        ASSERT_EQ(xl.CreateFile(dir.filePath("b.xls")), 0);
        ASSERT_EQ(xl.WriteValue(2, 0, 0, 0, 1, 1, label("b")), 0);
        ASSERT_EQ(xl.CloseFile(), 0);
        EXPECT_EQ(readAll(dir.filePath("b.xls")), opening() + record(4, cell(0, 0) + counted("b")) + kEof);
    }
}

TEST(ExcelFile, TargetIsReplacedOnlyByASuccessfulClose) {
    QTemporaryDir dir;
    const QString path = dir.filePath("customers.xls");
    writeText(path, "old list");
    {
        ExcelFile xl;
        ASSERT_EQ(xl.CreateFile(path), 0);
        ASSERT_EQ(xl.WriteValue(2, 0, 0, 0, 1, 1, label("new")), 0);
        EXPECT_EQ(readAll(path), "old list");
    }  // abandoned without CloseFile
    EXPECT_EQ(readAll(path), "old list");
    // The writer's destructor has to clear up what it wrote, leaving no second file in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"customers.xls"});

    ExcelFile xl;
    ASSERT_EQ(xl.CreateFile(path), 0);
    ASSERT_EQ(xl.CloseFile(), 0);
    EXPECT_EQ(readAll(path), opening() + kEof);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"customers.xls"});
}

TEST(ExcelFile, FailedWriteLeavesTargetAsItWas) {
    QTemporaryDir dir;
    const QString path = dir.filePath("stock.xls");
    writeText(path, "old list");

    // Let no file of this process grow past 4 KB, so that the export fails part way.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that the
    // writer can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);

    ExcelFile xl;
    long created = xl.CreateFile(path);
    // Each label takes 4 + 7 + 1 + 200 = 212 bytes, so 200 rows come to 42400, far past 4096. The
    // results are not looked at, as a buffered writer may notice the failure only when it closes.
    for (int row = 1; row <= 200; ++row) xl.WriteValue(2, 0, 0, 0, row, 1, label(QString(200, 'x')));
    const long closed = xl.CloseFile();

    // Comes before the checks, so that neither a failed check nor a later test runs under the
    // small limit or the ignored signal.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(created, 0);
    EXPECT_NE(closed, 0);
    EXPECT_EQ(xl.fileError(), "File too large");
    EXPECT_EQ(readAll(path), "old list");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"stock.xls"});
}

TEST(ExcelFile, AFileLargerThanTheBufferIsWrittenWholeOrNotAtAll) {
    QTemporaryDir dir;
    const QString path = dir.filePath("big.xls");
    writeText(path, "old list");
    // Texts of varied lengths, so that records end on either side of each buffer boundary.
    auto text = [](int row) { return QString(100 + row % 57, QChar('a' + row % 26)); };
    // A record is 12 bytes plus 100 to 156 characters, so at least 112. Dividing by 120 thus gives
    // about 2.8 buffers or more, enough for the assertion below that the file is larger than two.
    const int rows = int(3 * ExcelFile::kBufferSize / 120);
    auto writeRows = [&](ExcelFile& xl) {
        for (int row = 1; row <= rows; ++row) {
            // Odd rows go through WriteText and even ones through WriteValue; the expected bytes
            // make no difference between them, so both must write the same kind of record. The
            // first error ends the loop and is returned.
            const long r = row % 2 ? xl.WriteText(0, 0, 0, row, 1, text(row))
                                   : xl.WriteValue(2, 0, 0, 0, row, 1, label(text(row)));
            if (r != 0) return r;
        }
        return 0L;
    };
    QByteArray expected = opening();
    for (int row = 1; row <= rows; ++row)
        expected += record(4, cell(row - 1, 0) + counted(text(row).toLatin1()));
    expected += kEof;
    ASSERT_GT(expected.size(), 2 * ExcelFile::kBufferSize);

    // The disk fills part way through: the write that meets it fails, the target stays.
    {
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // Leaves room for one whole buffer and part of the next, so the failure is met while rows
        // are still being written and not only at the close.
        small.rlim_cur = ExcelFile::kBufferSize + 4096;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        ExcelFile xl;
        const long created = xl.CreateFile(path);
        const long written = writeRows(xl);
        const long closed = xl.CloseFile();
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_EQ(created, 0);
        EXPECT_EQ(written, err::DeviceIOError);
        EXPECT_EQ(xl.fileError(), "File too large");
        EXPECT_NE(closed, 0);
        EXPECT_EQ(readAll(path), "old list");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"big.xls"});
    }

    ExcelFile xl;
    ASSERT_EQ(xl.CreateFile(path), 0);
    ASSERT_EQ(writeRows(xl), 0);
    ASSERT_EQ(xl.CloseFile(), 0);
    EXPECT_TRUE(readAll(path) == expected);  // byte for byte; the files are too long to print
}

TEST(ExcelFile, FitTextCutsToWhatACellHolds) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two units
    // The limit is 255 bytes, not units: an emoji becomes one byte, so 254 letters and an emoji
    // fit whole and only the "b" goes. After 255 letters the emoji no longer fits, and both its
    // units are dropped together, as half a pair would be no valid character.
    const struct {
        QString text, fitted;
    } cases[] = {
        {"", ""},
        {QString(255, 'x'), QString(255, 'x')},
        {QString(300, 'x'), QString(255, 'x')},
        {QString(254, 'a') + emoji + "b", QString(254, 'a') + emoji},
        {QString(255, 'a') + emoji, QString(255, 'a')},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExcelFile::fitText(c.text), c.fitted) << c.text.size();
        const auto [result, file] = runOnNewFile(
            [&](ExcelFile& x) { return x.WriteValue(2, 0, 0, 0, 1, 1, label(ExcelFile::fitText(c.text))); });
        EXPECT_EQ(result, 0) << c.text.size();
    }
}

TEST(ExcelFile, PasswordObfuscatesTheRecordsThatFollowIt) {
    // Key 0x499A and verifier 0xCC61 of the password "1950", and the bytes 0xCA 0xA4 at position
    // 14 of its obfuscation array, as another program wrote them.
    const auto [result, file] = runOnNewFile([](ExcelFile& x) {
        long r = x.SetFilePassword("1950");
        r += x.WriteValue(2, 0, 0, 0, 1, 1, label("abcdefghijklmn"));
        EXPECT_EQ(x.SetFilePassword("1950"), err::InvalidArgument);  // once per file
        return r;
    });
    EXPECT_EQ(result, 0);
    // The record holds the key and then the verifier, low byte first: 0x499A becomes 9A 49 and
    // 0xCC61 becomes 61 CC. With 4 bytes of header it fills 396 to 403.
    EXPECT_EQ(file.mid(396, 8), record(0x2F, bytes({0x9A, 0x49, 0x61, 0xCC})));
    // The label's header stays plain; its 22-byte body starts at 408, so the array index is
    // (408 + 22) mod 16 = 14, and the zero row field comes out as the array bytes themselves.
    EXPECT_EQ(file.mid(404, 4), u16(4) + u16(22));
    EXPECT_EQ(file.mid(408, 2), bytes({0xCA, 0xA4}));
    EXPECT_NE(file.mid(408, 22), cell(0, 0) + counted("abcdefghijklmn"));
    // The label's body ends at 408 + 22 = 430, and the end record after it stays plain.
    EXPECT_EQ(file.mid(430), kEof);

    const QByteArray file2 = runOnNewFile([](ExcelFile& x) { return x.SetFilePassword("password"); }).second;
    EXPECT_EQ(file2.mid(402, 2), bytes({0xAF, 0x83}));  // the well-known verifier 0x83AF
}

TEST(ExcelFile, AnotherReaderReadsAnExportBack) {
    const QString python = pythonWithXlrd();
    if (python.isEmpty()) GTEST_SKIP() << "python3 with xlrd is not installed";

    QTemporaryDir dir;
    const QString path = dir.filePath("export.xls");
    const int rows = 300;
    auto name = [](int r) { return QString::fromUtf8("Café n° %1 – 5 €").arg(r); };
    {
        // The calls of a list export, in their order.
        ExcelFile xl;
        ASSERT_EQ(xl.CreateFile(path), 0);
        xl.PrintGridLines(false);
        ASSERT_EQ(xl.SetMargin(ExcelFile::LeftMargin, 0.5) + xl.SetMargin(ExcelFile::RightMargin, 0.5) +
                      xl.SetMargin(ExcelFile::TopMargin, 1) + xl.SetMargin(ExcelFile::BottomMargin, 1),
                  0);
        ASSERT_EQ(xl.InsertHorizPageBreak(50) + xl.InsertHorizPageBreak(100), 0);
        ASSERT_EQ(xl.SetDefaultRowHeight(12), 0);
        // The heading cells use Font1, which is the second font set here, bold Arial; the order of
        // the calls decides what a font constant means.
        ASSERT_EQ(xl.SetFont("Arial", 10, 0) + xl.SetFont("Arial", 10, ExcelFile::FontBold) +
                      xl.SetFont("Courier New", 12, 0) + xl.SetFont("Arial", 8, ExcelFile::FontItalic),
                  0);
        ASSERT_EQ(xl.SetColumnWidth(1, 4, 20), 0);
        ASSERT_EQ(xl.SetHeader("&CCustomers"), 0);
        ASSERT_EQ(xl.SetFooter("&CPage &P"), 0);
        ASSERT_EQ(xl.WriteValue(2, ExcelFile::Font1, ExcelFile::AlignCentre, 0, 1, 1, label("Name")), 0);
        ASSERT_EQ(xl.WriteValue(2, ExcelFile::Font1, ExcelFile::AlignCentre, 0, 1, 2, label("Balance")), 0);
        ASSERT_EQ(xl.WriteValue(2, ExcelFile::Font1, ExcelFile::AlignCentre, 0, 1, 3, label("Visits")), 0);
        for (int r = 2; r <= rows; ++r) {
            ASSERT_EQ(xl.WriteValue(2, 0, ExcelFile::AlignLeft, 0, r, 1, label(name(r))), 0);
            // Quarters are exact in binary, so the value can be compared with EXPECT_EQ later. The
            // 4 selects the format at index 4, "#,##0.00".
            ASSERT_EQ(xl.WriteValue(1, 0, ExcelFile::AlignRight, 0, r, 2, r * 1.25 - 100, 4), 0);
            // Runs from -148 to 150: rows before 150 are negative and become number records, the
            // others integer records.
            ASSERT_EQ(xl.WriteValue(0, 0, 0, 0, r, 3, r - 150), 0);
        }
        ASSERT_EQ(
            xl.WriteValue(2, 0, 0, 0, rows + 1, 1, label(QString::fromUtf8("Ünïcødé ‘quoted’ Œuvre ™"))), 0);
        ASSERT_EQ(xl.SetRowHeight(1, 15), 0);  // no export sets one; a reader must still accept it
        xl.ProtectSpreadsheet(false);
        ASSERT_EQ(xl.CloseFile(), 0);
    }

    QProcess reader;
    reader.start(python, {QStringLiteral(BILLARA_SOURCE_DIR "/tests/printing/read_xls.py"), path});
    ASSERT_TRUE(reader.waitForFinished(60000));
    ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    const QJsonObject out = QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
    // xlrd gives the file format version 2.0 as 20.
    EXPECT_EQ(out["biff"].toInt(), 20);

    // The map is keyed by row and column from 0; each array holds row, column, type and value.
    QMap<QPair<int, int>, QJsonArray> cells;
    for (const QJsonValue& v : out["cells"].toArray()) {
        const QJsonArray c = v.toArray();
        cells[{c[0].toInt(), c[1].toInt()}] = c;
    }
    // Rows 2 to 300 have three cells each, 897, plus three headings and the last label: 901.
    ASSERT_EQ(cells.size(), 3 * rows - 3 + 3 + 1);
    // A missing cell gives an empty array and at(3) then an undefined value, so the comparison
    // fails with an empty text instead of crashing.
    auto text = [&](int r, int c) { return cells.value({r, c}).at(3).toString(); };
    auto number = [&](int r, int c) { return cells.value({r, c}).at(3).toDouble(); };
    EXPECT_EQ(text(0, 0), "Name");
    EXPECT_EQ(text(0, 1), "Balance");
    for (int r = 2; r <= rows; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(text(r - 1, 0), name(r));
        EXPECT_EQ(cells.value({r - 1, 1}).at(2).toString(), "number");
        EXPECT_EQ(number(r - 1, 1), r * 1.25 - 100);
        EXPECT_EQ(number(r - 1, 2), r - 150);
        // Stops at the first bad row, so that one fault does not print hundreds of failures.
        if (HasFailure()) break;
    }
    EXPECT_EQ(text(rows, 0), QString::fromUtf8("Ünïcødé ‘quoted’ Œuvre ™"));
}

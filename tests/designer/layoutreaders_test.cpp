/*
 * Checks the functions that read one property of one record from newinvoice.txt in the test
 * folder. A test writes or copies that file, calls a reader with a section heading and a caption
 * or label index, and compares the converted value. Failures are checked in two steps:
 * expectError() has to come before the failing call, and the list it returns is read afterwards
 * for the reader's name and the error number. A pending count of zero then shows that no expected
 * report is still outstanding.
 */
#include <QDir>
#include <QFile>
#include <QLocale>
#include <functional>

#include "designer/layout_invoice/modInvoice.h"
#include "workorders/workorder_fixture.h"

namespace {
// Replaces the layout file. The open mode has no Text flag, so the CR LF pairs of the literals
// reach the disk unchanged, and the file closes when f goes out of scope, before a reader opens
// it. A failed assertion leaves only this helper; the calling test carries on.
void writeLayout(const QString& folder, const QByteArray& text) {
    QFile f(QDir(folder).filePath("newinvoice.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// A record starts at its Caption line under [Fields] and at its Index line under [Labels]. The
// values sit on edges: sizes ending in a half, booleans as words and as -1 or 0, blanks around 720
// and 7, a size too large for 16 bits, repeated keys, and the single bytes E9 and 80, which are é
// and € only in Windows-1252.
const QByteArray Sample =
    "[Fields]\r\n"
    "Caption = A\r\nTop = 1440\r\nLeft = 360\r\nWidth = 720\r\nHeight = 1440.0\r\nFontName = Times New "
    "Roman\r\n"
    "FontSize = 8.25\r\nFontBold = TRUE\r\nFontItalic = -1\r\nFontUnderline = 0\r\nForeColor = 255\r\n"
    "BackColor = 65280\r\nBorderStyle = 1\r\nAlignment = 2\r\n"
    "Caption = B\r\nTop = 0\r\nLeft = 0\r\nWidth =  720 \r\nFontSize = 10.5\r\nFontBold = yes\r\n"
    "Caption = C\r\nFontSize = 11.5\r\nFontBold = -1\r\n"
    "Caption = D\r\nFontSize = 40000\r\nFontBold = false\r\n"
    "Caption = A\r\nTop = 99\r\n"
    "Caption = Caf\xe9 \x80\r\nTop = 720\r\n"
    "[Labels]\r\n"
    "Index = 3\r\nCaption = Label three\r\nTop = 2880\r\n"
    "Index =  7 \r\nCaption = Seven\r\n"
    "Index = 3\r\nCaption = Second three\r\n";
}  // namespace

using LayoutReaders = WorkOrderTest;

// The file holds positions and sizes in twips, 1440 to the inch, and the readers return inches.
TEST_F(LayoutReaders, ConvertTheFileValues) {
    writeLayout(folder(), Sample);
    const QString F = "[Fields]";
    // GetLeft also takes off a quarter inch: 360 / 1440 - 0.25 is 0 for A, and 0 / 1440 - 0.25 is
    // -0.25 for B. GetTop, GetWidth and GetHeight have no such offset.
    EXPECT_DOUBLE_EQ(GetLeft(F, "A"), 0.0);
    EXPECT_DOUBLE_EQ(GetLeft(F, "B"), -0.25);
    EXPECT_DOUBLE_EQ(GetTop(F, "A"), 1.0);
    EXPECT_DOUBLE_EQ(GetWidth(F, "A"), 0.5);
    EXPECT_DOUBLE_EQ(GetWidth(F, "B"), 0.5);
    EXPECT_DOUBLE_EQ(GetHeight(F, "A"), 1.0);
    // A half rounds to the even neighbour: 10.5 gives 10 but 11.5 gives 12. Rounding halves up
    // would turn B into 11.
    EXPECT_EQ(GetFontSize(F, "A"), 8);
    EXPECT_EQ(GetFontSize(F, "B"), 10);
    EXPECT_EQ(GetFontSize(F, "C"), 12);
    EXPECT_TRUE(GetFontBold(F, "A"));
    EXPECT_TRUE(GetFontBold(F, "C"));
    EXPECT_FALSE(GetFontBold(F, "D"));
    EXPECT_TRUE(GetItalic(F, "A"));
    EXPECT_FALSE(GetFontUnderline(F, "A"));
    EXPECT_EQ(GetFontName(F, "A"), "Times New Roman");
    // GetColor returns the number as text, while GetColorFill returns it as an integer.
    EXPECT_EQ(GetColor(F, "A"), "255");
    EXPECT_EQ(GetColorFill(F, "A"), 65280);
    EXPECT_EQ(GetBorderStyle(F, "A"), 1);
    EXPECT_EQ(GetAlignMent(F, "A"), "2");
    EXPECT_DOUBLE_EQ(GetTop(F, QString::fromUtf8("Caf\u00e9 \u20ac")), 0.5) << "Windows-1252 text";
    // The first record of a caption or index wins; an index is matched without its blanks.
    EXPECT_DOUBLE_EQ(GetTop(F, "A"), 1.0);
    // GetlblCaption is passed "Label", where the other readers get the whole heading "[Labels]".
    EXPECT_EQ(GetlblCaption("Label", "3"), "Label three");
    EXPECT_DOUBLE_EQ(GetTop("[Labels]", "3"), 2.0);
    EXPECT_EQ(GetlblCaption("Label", "7"), "Seven");
    EXPECT_EQ(dialogs_.pending(), 0);
}

// In German the point groups thousands and the comma marks decimals, so a reader that followed the
// default locale would misread 1440.0 and 8.25.
TEST_F(LayoutReaders, NumbersReadAPointWhateverTheLocale) {
    writeLayout(folder(), Sample);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const double height = GetHeight("[Fields]", "A");
    const int size = GetFontSize("[Fields]", "A");
    // The default locale belongs to the whole process. It is set back before the checks so that
    // later tests do not run in German.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_DOUBLE_EQ(height, 1.0);
    EXPECT_EQ(size, 8);
}

// The numbers are Visual Basic's run-time errors: 6 overflow, 13 type mismatch, 53 file not found,
// 62 input past the end of the file. After reporting, a reader returns zero, false or an empty
// string, according to its type.
TEST_F(LayoutReaders, ReportTheirFailuresAndReturnTheirDefault) {
    writeLayout(folder(), Sample);
    QStringList* overflow = expectError();
    // 40000 is above 32767, the largest signed 16-bit integer, hence the overflow.
    EXPECT_EQ(GetFontSize("[Fields]", "D"), 0);
    EXPECT_EQ(overflow->mid(0, 2), (QStringList{"GetFontSize", "6"}));
    QStringList* notYesNo = expectError();
    EXPECT_FALSE(GetFontBold("[Fields]", "B"));
    EXPECT_EQ(notYesNo->mid(0, 2), (QStringList{"GetFontBold", "13"}));
    QStringList* noCaption = expectError();
    EXPECT_DOUBLE_EQ(GetLeft("[Fields]", "Z"), 0.0);
    EXPECT_EQ(noCaption->mid(0, 2), (QStringList{"GetLeft", "62"}));
    QStringList* noKey = expectError();
    // Record 7 has no FontName line and none follows before the end of the file, so this ends in
    // the same error as an unknown caption.
    EXPECT_EQ(GetFontName("[Labels]", "7"), "");
    EXPECT_EQ(noKey->mid(0, 2), (QStringList{"GetFontName", "62"}));
    QFile::remove(QDir(folder()).filePath("newinvoice.txt"));
    QStringList* noFile = expectError();
    EXPECT_EQ(GetAlignMent("[Fields]", "A"), "");
    EXPECT_EQ(noFile->mid(0, 2), (QStringList{"GetAlignMent", "53"}));
    EXPECT_EQ(dialogs_.pending(), 0);
}

TEST_F(LayoutReaders, TheShippedLayoutDescribesEveryEntry) {
    ASSERT_TRUE(QFile::copy(QString(BILLARA_SOURCE_DIR) + "/data/layout/newinvoice.txt",
                            QDir(folder()).filePath("newinvoice.txt")));
    const QString F = "[Fields]", L = "[Labels]";
    const QString name = "-- Your Company Name --";
    // Values such as 0.4 and 3.2 have no exact binary form, so these comparisons allow a tiny
    // difference.
    EXPECT_NEAR(GetTop(F, name), 0.4, 1e-9);
    EXPECT_NEAR(GetLeft(F, name), 1.75, 1e-9);
    EXPECT_NEAR(GetWidth(F, name), 3.2, 1e-9);
    EXPECT_NEAR(GetHeight(F, name), 0.35, 1e-9);
    EXPECT_EQ(GetFontName(F, name), "Arial");
    EXPECT_EQ(GetFontSize(F, name), 16);
    EXPECT_TRUE(GetFontBold(F, name));
    EXPECT_FALSE(GetItalic(F, name));
    EXPECT_EQ(GetColor(F, name), "8388608");  // red 0, green 0, blue 128
    EXPECT_EQ(GetBorderStyle(F, name), 2);
    EXPECT_EQ(GetAlignMent(F, name), "0");
    // A colour is red + 256 * green + 65536 * blue, so this light grey is 12632256.
    EXPECT_EQ(GetColorFill(L, "8"), 192 + 256 * 192 + 65536 * 192);
    EXPECT_EQ(GetBorderStyle(L, "8"), 1);
    EXPECT_EQ(GetlblCaption("Label", "8"), "Item #");
    EXPECT_EQ(GetAlignMent(L, "10"), "1");
    EXPECT_TRUE(GetFontUnderline(L, "6"));
    EXPECT_NEAR(GetTop(F, "-- Item Number --"), 4.15, 1e-9);
    EXPECT_EQ(dialogs_.pending(), 0);

    // Every entry of the two lists has its record.
    for (const char* list : {"head.txt", "foot.txt"}) {
        const layoutfiles::EntryList entries =
            layoutfiles::readList(QString(BILLARA_SOURCE_DIR) + "/data/layout/" + list);
        EXPECT_FALSE(entries.fields.isEmpty());
        // GetAlignMent returns an empty string when it fails, so a non-empty answer shows that
        // both the record and its Alignment value were found.
        for (const QString& caption : entries.fields)
            EXPECT_FALSE(GetAlignMent(F, caption).isEmpty()) << caption.toStdString();
        for (const QString& index : entries.labels)
            EXPECT_FALSE(GetAlignMent(L, index).isEmpty()) << index.toStdString();
    }
    EXPECT_EQ(dialogs_.pending(), 0);
}

// A key line that ends right after its key ("Top"), and one that ends right after " = " ("Top = ").
TEST_F(LayoutReaders, KeyLinesWithoutAValue) {
    writeLayout(folder(),
                "[Fields]\r\n"
                "Caption = Short\r\n"
                "Top\r\nLeft\r\nWidth\r\nHeight\r\nFontName\r\nFontSize\r\nFontBold\r\nFontItalic\r\n"
                "FontUnderline\r\nForeColor\r\nBackColor\r\nBorderStyle\r\nAlignment\r\n"
                "Caption = Empty\r\n"
                "Top = \r\nLeft = \r\nWidth = \r\nHeight = \r\nFontName = \r\nFontSize = \r\nFontBold = \r\n"
                "FontItalic = \r\nFontUnderline = \r\nForeColor = \r\nBackColor = \r\nBorderStyle = \r\n"
                "Alignment = \r\n"
                "[Labels]\r\n"
                "Index = Short\r\nCaption\r\n"
                "Index = Empty\r\nCaption = \r\n");
    const QString F = "[Fields]";
    struct Case {
        const char* reader;
        // The readers return different types; wrapping each result in a QVariant lets one loop
        // compare them all with their fallbacks.
        std::function<QVariant(const QString&)> read;
        QVariant fallback;
        bool reportsShort;  // a line ending after the key is reported as not convertible
        bool reportsEmpty;  // so is a line ending after " = "
    };
    // A bare key is reported by GetFontSize, GetTop and GetFontBold alone; the others return their
    // fallback silently. An empty value is reported by the ten numeric and boolean readers, while
    // the four text readers accept it as an empty string.
    const QList<Case> cases = {
        {"GetItalic", [&](const QString& n) { return QVariant(GetItalic(F, n)); }, false, false, true},
        {"GetColorFill", [&](const QString& n) { return QVariant(GetColorFill(F, n)); }, 0, false, true},
        {"GetHeight", [&](const QString& n) { return QVariant(GetHeight(F, n)); }, 0.0, false, true},
        {"GetBorderStyle", [&](const QString& n) { return QVariant(int(GetBorderStyle(F, n))); }, 0, false,
         true},
        {"GetColor", [&](const QString& n) { return QVariant(GetColor(F, n)); }, QString(), false, false},
        {"GetWidth", [&](const QString& n) { return QVariant(GetWidth(F, n)); }, 0.0, false, true},
        {"GetAlignMent", [&](const QString& n) { return QVariant(GetAlignMent(F, n)); }, QString(), false,
         false},
        {"GetlblCaption", [&](const QString& n) { return QVariant(GetlblCaption("Label", n)); }, QString(),
         false, false},
        {"GetFontName", [&](const QString& n) { return QVariant(GetFontName(F, n)); }, QString(), false,
         false},
        {"GetFontSize", [&](const QString& n) { return QVariant(int(GetFontSize(F, n))); }, 0, true, true},
        {"GetFontUnderline", [&](const QString& n) { return QVariant(GetFontUnderline(F, n)); }, false, false,
         true},
        {"GetLeft", [&](const QString& n) { return QVariant(GetLeft(F, n)); }, 0.0, false, true},
        {"GetTop", [&](const QString& n) { return QVariant(GetTop(F, n)); }, 0.0, true, true},
        {"GetFontBold", [&](const QString& n) { return QVariant(GetFontBold(F, n)); }, false, true, true},
    };
    for (const Case& c : cases) {
        for (const char* record : {"Short", "Empty"}) {
            const bool reports = QString(record) == "Short" ? c.reportsShort : c.reportsEmpty;
            // The expectation has to be registered before the read below; a null pointer marks a
            // case that should stay silent.
            QStringList* error = reports ? expectError() : nullptr;
            EXPECT_EQ(c.read(record), c.fallback) << c.reader << " " << record;
            if (error) {
                EXPECT_EQ(error->mid(0, 2), (QStringList{c.reader, "13"})) << c.reader << " " << record;
            }
            // Checked on each pass, so that a report that never came is tied to its reader and
            // record.
            EXPECT_EQ(dialogs_.pending(), 0) << c.reader << " " << record;
        }
    }
}

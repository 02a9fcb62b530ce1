/*
 * Checks how list rows are copied into a detail pane, used to open a record, filled from a typed
 * search and exported to a spreadsheet file. The base fixture builds a small list in memory; a
 * derived one adds database rows and a second list that receives the hits. Expected message boxes
 * and errors are announced before the call that raises them, and expectError() hands back a
 * pointer whose target is read after that call. The export tests also read the folder, since a
 * failed export must leave the earlier file as it was.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>

#include "common/programfolder.h"
#include "lists/modListActions.h"
#include "lists/modListExport.h"
#include "lists/modTypedTextSearch.h"
#include "platform/ui/currencybox.h"
#include "platform/ui/listview.h"
#include "support/file_limit.h"
#include "support/xls_reader.h"
#include "workorders/workorder_fixture.h"

namespace {

// Tests count on exactly two starting rows, so the first row they add has index 2. Column 0
// repeats the key, and the other texts include a comma, a formatted amount, a line break and an
// empty cell.
class ListRoutines : public WorkOrderTest {
  protected:
    void SetUp() override {
        WorkOrderTest::SetUp();
        list.setColumns({"Key", "Name", "Amount", "Notes"});
        list.addRow("7", {"7", "Smith, Ann", "$1,234.50", "two\nlines"});
        list.addRow("9", {"9", "Jones, ", "$0.00", ""});
    }
    ListView list;
};

TEST_F(ListRoutines, DetailPaneTakesTheSelectedRowsTexts) {
    QLineEdit name;
    CurrencyBox amount;
    QPlainTextEdit notes;
    // A pair names a box and the list column it takes, counted from 0. The order of the pairs
    // matters, because a failure ends the copy part way.
    const QList<DetailPair> pairs = {{&name, 1}, {&amount, 2}, {&notes, 3}};

    // No selected row: nothing changes and nothing is said, in either mode.
    name.setText("before");
    ShowListDetail(list, pairs, false, ListFailureMode::report("frmCustList"));
    ShowListDetail(list, pairs, false, ListFailureMode::silent());
    EXPECT_EQ(name.text(), "before");

    list.selectRow(0);
    ShowListDetail(list, pairs, false, ListFailureMode::report("frmCustList"));
    EXPECT_EQ(name.text(), "Smith, Ann");
    EXPECT_EQ(amount.value(), Currency::fromText("1234.50"));
    EXPECT_EQ(notes.toPlainText(), "two\nlines");

    // A row whose key is empty copies nothing when the pane skips such rows.
    list.addRow("", {"", "Nobody"});
    list.selectRow(2);
    ShowListDetail(list, pairs, true, ListFailureMode::silent());
    EXPECT_EQ(name.text(), "Smith, Ann");
    ShowListDetail(list, pairs, false, ListFailureMode::silent());
    EXPECT_EQ(name.text(), "Nobody");
}

TEST_F(ListRoutines, DetailPaneFailureEndsTheCopyReportedOrSilent) {
    QLineEdit name, notes;
    CurrencyBox amount;
    const QList<DetailPair> pairs = {{&name, 1}, {&amount, 2}, {&notes, 3}};
    // The bad amount belongs to the middle pair, which leaves one pair before the failure and one
    // after it to compare.
    list.addRow("11", {"11", "Odd", "not money", "n"});
    list.selectRow(2);

    QStringList* seen = expectError();
    ShowListDetail(list, pairs, false, ListFailureMode::report("frmCustList"));
    EXPECT_EQ(*seen, (QStringList{"frmCustList", "13", "Type mismatch"}));
    EXPECT_EQ(name.text(), "Odd");  // set before the failure
    EXPECT_EQ(notes.text(), "");    // after it: untouched

    // Emptied so that "Odd" below can come only from the silent call and not from the reported one
    // before it.
    name.clear();
    ShowListDetail(list, pairs, false, ListFailureMode::silent());
    EXPECT_EQ(name.text(), "Odd");
    EXPECT_EQ(notes.text(), "");
    EXPECT_EQ(dialogs_.pending(), 0);
}

TEST_F(ListRoutines, OpenSelectedRecordPassesTheKeyAndFocusesTheWindow) {
    QList<qint32> loaded;
    QLineEdit window;
    // The parameter type of the std::function decides the form of the key: here "9" arrives as the
    // number 9, while the QString version at the end of this test receives "7" as text.
    auto load = std::function<void(qint32)>([&](qint32 id) { loaded << id; });
    auto target = [&]() -> QWidget* { return &window; };

    OpenSelectedRecord(list, load, target, true, "frmCustList");  // nothing selected
    EXPECT_TRUE(loaded.isEmpty());

    list.selectRow(1);
    OpenSelectedRecord(list, load, target, true, "frmCustList");
    EXPECT_EQ(loaded, QList<qint32>{9});

    list.addRow("", {""});
    list.selectRow(2);
    OpenSelectedRecord(list, load, target, true, "frmCustList");
    // The count stays 1 because the fourth argument, true, has the empty key ignored; the false
    // passed below turns the same row into a type mismatch.
    EXPECT_EQ(loaded.size(), 1);

    // Where an empty key is not ignored, it is no number.
    QStringList* seen = expectError();
    OpenSelectedRecord(list, load, target, false, "frmCustList");
    EXPECT_EQ(*seen, (QStringList{"frmCustList", "13", "Type mismatch"}));

    QStringList texts;
    list.selectRow(0);
    OpenSelectedRecord(list, std::function<void(const QString&)>([&](const QString& key) { texts << key; }),
                       target, false, "frmInvList");
    EXPECT_EQ(texts, QStringList{"7"});
}

// Data runs from tblCustomers through TypedTextSearch into results, which is separate from the
// inherited list. Column 0 of results takes the key field, so the first of the search's own
// columns lands in column 1. Customers are numbered from 1 in the order added, and expectations
// below rely on that.
class TypedSearchTest : public ListRoutines {
  protected:
    void SetUp() override {
        ListRoutines::SetUp();
        addRow("tblCustomers",
               {{"ContactLastName", "O'Brien"}, {"CompanyName", "Acme Tools"}, {"PhoneNumber", "555"}});
        addRow("tblCustomers",
               {{"ContactLastName", "Abbot"}, {"CompanyName", "100% Cotton"}, {"CreditLim", money("12.5")}});
        // The company name has no space either, so the fixed pattern "% %" passes this row over
        // just as a last-name search does.
        addRow("tblCustomers", {{"CompanyName", "NoName"}});  // no last name
        results.setColumns({"Id", "Last", "Company", "Credit"});
    }
    TypedSearch customers(const QString& last, const QString& company, ListFailureMode mode) {
        TypedSearch s;
        s.source = "SELECT * FROM tblCustomers";
        s.kinds = {{1, "ContactLastName", last, {}}, {2, "CompanyName", company, {}}};
        // Used when the number asked for matches no entry in kinds, as with 7 below. Its pattern
        // asks for a company name with a space in it.
        s.otherKinds = {0, "CompanyName", {}, "% %"};
        s.orderBySearched = false;
        s.keyField = "CustomerID";
        s.columns = {ResultColumn::plain("ContactLastName"), ResultColumn::plain("CompanyName"),
                     ResultColumn::money("CreditLim")};
        s.mode = mode;
        return s;
    }
    QStringList column(int c) const {
        QStringList out;
        for (int r = 0; r < results.count(); ++r) out << results.text(r, c);
        return out;
    }
    ListView results;
};

TEST_F(TypedSearchTest, KindChoosesTheColumnAndTheTextIsTakenAsTyped) {
    const ListFailureMode reported = ListFailureMode::report("frmCustSearch");
    struct Case {
        QString last, company;
        int kind;
        QStringList lastNames;
    } cases[] = {
        {"o'b", "", 1, {"O'Brien"}},               // apostrophe matched as itself, case ignored
        {"", "", 1, {"O'Brien", "Abbot"}},         // empty text: every row with a last name
        {"%", "zzz", 1, {"O'Brien", "Abbot"}},     // "%" keeps its pattern meaning
        {"zzz", "0%", 2, {"Abbot"}},               // only the kind in force counts
        {"_'", "", 1, {"O'Brien"}},                // "_" stands for any one character
        {"O'Brien", "", 7, {"O'Brien", "Abbot"}},  // another kind: fixed pattern on company
        {"nobody", "", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last.toStdString() + " / " + c.company.toStdString());
        // results is not emptied between cases, so the expectations also show that a search
        // replaces the rows of the one before. The "0%" case finds "100% Cotton", which begins
        // with "1", so the text is looked for inside the value and not just at its start.
        TypedTextSearch(customers(c.last, c.company, reported), c.kind, results);
        EXPECT_EQ(column(1), c.lastNames);
    }
    TypedTextSearch(customers("", "", reported), 1, results);
    EXPECT_EQ(column(0), (QStringList{"1", "2"}));
    EXPECT_EQ(column(3), (QStringList{"", "$12.50"}));
}

TEST_F(TypedSearchTest, OrderAndLeftOutKeys) {
    TypedSearch s = customers("", "", ListFailureMode::silent());
    s.orderBySearched = true;
    TypedTextSearch(s, 1, results);
    EXPECT_EQ(column(1), (QStringList{"Abbot", "O'Brien"}));

    // A row whose key is null is left out; a custom column joins fields.
    addWorkOrder("100");
    addWorkOrder("101");
    setColumns("tblInvCustomers", "100", {{"LastBill", "Lee"}, {"CustomerID", 2}});
    // This work order matches "lee" as well but gets no CustomerID, so its key is null and it must
    // be missing below.
    setColumns("tblInvCustomers", "101", {{"LastBill", "Lee"}});
    TypedSearch join;
    join.source = "SELECT * FROM tblInvCustomers";
    join.kinds = {{1, "LastBill", "lee", {}}};
    join.otherKinds = join.kinds.first();
    join.keyField = "CustomerID";
    join.columns = {ResultColumn::custom(
        [](const Recordset& rs) { return rs.text("WorkorderID") + "/" + rs.text("LastBill"); })};
    results.setColumns({"Id", "Both"});
    TypedTextSearch(join, 1, results);
    EXPECT_EQ(column(0), QStringList{"2"});
    EXPECT_EQ(column(1), QStringList{"100/Lee"});
}

TEST_F(TypedSearchTest, FailingQueryReportedKeepsTheRowsSilentEmptiesThem) {
    // Puts two rows in the list first; without them, keeping the rows and emptying them would look
    // the same.
    TypedTextSearch(customers("", "", ListFailureMode::silent()), 1, results);
    ASSERT_EQ(results.count(), 2);
    TypedSearch broken = customers("x", "", ListFailureMode::report("frmCustSearch"));
    broken.kinds[0].column = "NoSuchColumn";
    QStringList* seen = expectError();
    TypedTextSearch(broken, 1, results);
    EXPECT_EQ(seen->value(0), "frmCustSearch");
    EXPECT_EQ(results.count(), 2);

    broken.mode = ListFailureMode::silent();
    TypedTextSearch(broken, 1, results);
    EXPECT_EQ(results.count(), 0);
    EXPECT_EQ(dialogs_.pending(), 0);
}

TEST_F(ListRoutines, ExportWritesEveryRowAsShownAndSaysSo) {
    if (pythonWithXlrd().isEmpty()) GTEST_SKIP() << "python3 with xlrd is not installed";
    const QString path = QDir::toNativeSeparators(programfolder::file("Billara Test.xls"));
    // A description longer than a cell holds is cut, and the export goes on.
    const QString description = QString(250, 'd') + "12345" + "cut off past here";
    // Everything up to and including "12345" is 250 + 5 = 255 characters, so a cut one place off
    // would lose the 5 or let in the "c".
    list.addRow("12", {"12", "Long, Lou", "$3.00", description});
    dialogs_.expectMsgBox("Excel Spreadsheet File Created.\r\nFilename: " + path +
                              "\r\n1 cell was longer than 255 characters and was cut to 255.",
                          mb::OK, "Excel Class", mb::OKOnly | mb::Information);
    EXPECT_TRUE(
        ExportListToSpreadsheet(list, {"Billara Test.xls", "Billara Test List", "cmdExcel_Click", 2}));
    EXPECT_EQ(list.selectedRow(), 2);
    const auto cells = readCells(path);
    // Sheet row 0 holds the headings, so list row r is found at r + 1. The column left out keeps
    // its place, with Notes still in column 3, and an empty text still makes a cell. The whole map
    // is compared, so an extra cell fails too.
    const QMap<QPair<int, int>, QString> expected = {
        {{0, 0}, "Key"},
        {{0, 1}, "Name"},
        {{0, 2}, "Amount"},
        {{0, 3}, "Notes"},
        {{1, 0}, "7"},
        {{1, 1}, "Smith, Ann"},
        {{1, 3}, "two\nlines"},
        {{2, 0}, "9"},
        {{2, 1}, "Jones, "},
        {{2, 3}, ""},
        {{3, 0}, "12"},
        {{3, 1}, "Long, Lou"},
        {{3, 3}, description.left(255)},
    };
    EXPECT_EQ(cells, expected);  // column 2 skipped
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("List Created On 3/14/2026"));  // the year in full

    // Every cut cell is counted, and so is every cell holding characters that Windows-1252 has no
    // byte for, in one note ("é" has one); a second export replaces the first.
    list.addRow("13", {"13", QString(300, 'n'), "", QString(256, 'x')});
    list.addRow("14", {"14", "Łódź", "", "東京 Café"});
    // The three cut cells are the earlier description, the 300 n's and the 256 x's. The second
    // count goes by cells, not characters: "Łódź" and "東京 Café" hold two such characters each and
    // make 2.
    dialogs_.expectMsgBox("Excel Spreadsheet File Created.\r\nFilename: " + path +
                              "\r\n3 cells were longer than 255 characters and were cut to 255. 2 cells held "
                              "characters that the spreadsheet's character set (Windows-1252) cannot hold; "
                              "they were written as \"?\".",
                          mb::OK, "Excel Class", mb::OKOnly | mb::Information);
    EXPECT_TRUE(ExportListToSpreadsheet(list, {"Billara Test.xls", "Billara Test List", "cmdExcel_Click"}));
    EXPECT_EQ(readCells(path).value({4, 1}), QString(255, 'n'));
    EXPECT_EQ(readCells(path).value({5, 1}), "?ód?");
    EXPECT_EQ(readCells(path).value({5, 3}), "?? Café");
    EXPECT_EQ(QDir(folder()).entryList({"*.xls*"}, QDir::Files), QStringList{"Billara Test.xls"});
}

// The file numbers its rows in 16 bits and the heading takes the first: a longer list is refused
// before anything is written, its selection left where it was; one row fewer is written.
TEST_F(ListRoutines, AListLongerThanTheFileHoldsIsRefusedWithTheCounts) {
    const QString name = "Billara Test.xls";
    const QString path = QDir::toNativeSeparators(programfolder::file(name));
    while (list.count() < 65535) list.addRow("k", {"k"});
    // The fixture's two rows count towards the 65,535. With the heading, the sheet rows run from 0
    // to 65,535, the whole range of 16 bits.
    list.selectRow(1);
    dialogs_.expectMsgBox("Excel Spreadsheet File Created.\r\nFilename: " + path, mb::OK, "Excel Class");
    EXPECT_TRUE(ExportListToSpreadsheet(list, {name, "Billara Test List", "cmdExcel_Click"}));
    // Removed so that the empty folder at the end proves that the refused export wrote nothing.
    ASSERT_TRUE(QFile::remove(path));

    list.addRow("k", {"k"});
    list.selectRow(1);
    dialogs_.expectMsgBox(
        "This list has 65,536 rows; a spreadsheet file holds at most 65,535. Narrow the list and export "
        "again.",
        mb::OK, "", mb::OKOnly | mb::Exclamation);
    EXPECT_FALSE(ExportListToSpreadsheet(list, {name, "Billara Test List", "cmdExcel_Click"}));
    EXPECT_EQ(dialogs_.pending(), 0);
    EXPECT_EQ(list.selectedRow(), 1);
    // Hidden entries are included so that a half-written file under a hidden name would be noticed
    // too.
    EXPECT_TRUE(QDir(folder()).entryList({"*.xls*"}, QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(ListRoutines, AFailedExportSaysWhereAndWhyAndKeepsTheEarlierFile) {
    const QString name = "Billara Test.xls";
    const QString path = QDir::toNativeSeparators(programfolder::file(name));
    // 100 rows of 200 characters make at least 20,000 bytes, so the 4,096-byte limit below is
    // reached part way through the rows.
    for (int r = 0; r < 100; ++r) list.addRow(QString::number(100 + r), {"", QString(200, 'x')});
    // The size of the whole file, so that the disk can fill at its very last bytes.
    dialogs_.expectMsgBox("Excel Spreadsheet File Created.\r\nFilename: " + path, mb::OK, "Excel Class",
                          mb::OKOnly | mb::Information);
    ASSERT_TRUE(ExportListToSpreadsheet(list, {name, "Billara Test List", "cmdExcel_Click"}));
    const qint64 whole = QFileInfo(path).size();
    const QByteArray earlier = "the earlier export\r\n";
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
    old.write(earlier);
    old.close();

    // The disk fills part way, or at the last bytes: the new file is dropped, the earlier one
    // stays byte for byte.
    for (const rlim_t bytes : {rlim_t(4096), rlim_t(whole - 1)}) {
        SCOPED_TRACE(bytes);
        // The limit is declared inside the loop, so its scope is one pass. A limit of whole - 1
        // lets through everything but the last byte, which covers an error that appears only as
        // the end is written.
        FileSizeLimit limit(bytes);
        dialogs_.expectMsgBox("The file \"" + path + "\" cannot be written: File too large.", mb::OK, "",
                              mb::OKOnly | mb::Exclamation);
        EXPECT_FALSE(ExportListToSpreadsheet(list, {name, "Billara Test List", "cmdExcel_Click"}));
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), earlier);
        old.close();
        EXPECT_EQ(QDir(folder()).entryList({"*.xls*"}, QDir::Files | QDir::Hidden), QStringList{name});
    }

    // A failure of another kind goes to the error window, naming the file.
    QStringList* seen = expectError();
    // A heading of 256 characters overflows and stops the export, while a cell of 256 is cut to
    // 255 and the export goes on.
    EXPECT_FALSE(ExportListToSpreadsheet(list, {name, QString(256, 'h'), "cmdExcel_Click"}));
    EXPECT_EQ(*seen, (QStringList{"cmdExcel_Click", "6", "Overflow: " + path}));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), earlier);
    old.close();

    // A folder that cannot be written (a path under a regular file) is named, with the reason;
    // so is a file whose name a folder holds.
    const QString blocked = folder() + "/a file/exports";
    // The copy is a regular file, so no "exports" folder can be made beneath it.
    ASSERT_TRUE(QFile::copy(path, folder() + "/a file"));
    ASSERT_TRUE(QDir().mkpath(folder() + "/taken/" + name));
    const struct {
        QString programFolder, message;
    } cases[] = {
        {blocked,
         "The folder \"" + QDir::toNativeSeparators(blocked) + "\" cannot be written: Not a directory."},
        {folder() + "/taken", "The file \"" + QDir::toNativeSeparators(folder() + "/taken/" + name) +
                                  "\" cannot be written: Filename refers to a directory."},
    };
    for (const auto& c : cases) {
        // The export takes its folder from programfolder, so the path has to be set before the
        // call.
        programfolder::setPath(c.programFolder);
        dialogs_.expectMsgBox(c.message, mb::OK, "", mb::OKOnly | mb::Exclamation);
        EXPECT_FALSE(ExportListToSpreadsheet(list, {name, "Billara Test List", "cmdExcel_Click"}));
    }
    EXPECT_EQ(dialogs_.pending(), 0);
}

}  // namespace

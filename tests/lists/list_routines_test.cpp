#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>

#include "common/programfolder.h"
#include "lists/modListActions.h"
#include "lists/modListExport.h"
#include "lists/modTypedTextSearch.h"
#include "platform/ui/currencybox.h"
#include "platform/ui/listview.h"
#include "support/xls_reader.h"
#include "workorders/workorder_fixture.h"

namespace {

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
    list.addRow("11", {"11", "Odd", "not money", "n"});
    list.selectRow(2);

    QStringList* seen = expectError();
    ShowListDetail(list, pairs, false, ListFailureMode::report("frmCustList"));
    EXPECT_EQ(*seen, (QStringList{"frmCustList", "13", "Type mismatch"}));
    EXPECT_EQ(name.text(), "Odd");  // set before the failure
    EXPECT_EQ(notes.text(), "");    // after it: untouched

    name.clear();
    ShowListDetail(list, pairs, false, ListFailureMode::silent());
    EXPECT_EQ(name.text(), "Odd");
    EXPECT_EQ(notes.text(), "");
    EXPECT_EQ(dialogs_.pending(), 0);
}

TEST_F(ListRoutines, OpenSelectedRecordPassesTheKeyAndFocusesTheWindow) {
    QList<qint32> loaded;
    QLineEdit window;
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

class TypedSearchTest : public ListRoutines {
  protected:
    void SetUp() override {
        ListRoutines::SetUp();
        addRow("tblCustomers",
               {{"ContactLastName", "O'Brien"}, {"CompanyName", "Acme Tools"}, {"PhoneNumber", "555"}});
        addRow("tblCustomers",
               {{"ContactLastName", "Abbot"}, {"CompanyName", "100% Cotton"}, {"CreditLim", money("12.5")}});
        addRow("tblCustomers", {{"CompanyName", "NoName"}});  // no last name
        results.setColumns({"Id", "Last", "Company", "Credit"});
    }
    TypedSearch customers(const QString& last, const QString& company, ListFailureMode mode) {
        TypedSearch s;
        s.source = "SELECT * FROM tblCustomers";
        s.kinds = {{1, "ContactLastName", last, {}}, {2, "CompanyName", company, {}}};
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
    dialogs_.expectMsgBox("Excel Spreadsheet File Created.\r\nFilename: " + path, mb::OK, "Excel Class",
                          mb::OKOnly | mb::Information);
    EXPECT_TRUE(
        ExportListToSpreadsheet(list, {"Billara Test.xls", "Billara Test List", "cmdExcel_Click", 2}));
    EXPECT_EQ(list.selectedRow(), 1);
    const auto cells = readCells(path);
    const QMap<QPair<int, int>, QString> expected = {
        {{0, 0}, "Key"},     {{0, 1}, "Name"},       {{0, 2}, "Amount"},     {{0, 3}, "Notes"},
        {{1, 0}, "7"},       {{1, 1}, "Smith, Ann"}, {{1, 3}, "two\nlines"}, {{2, 0}, "9"},
        {{2, 1}, "Jones, "}, {{2, 3}, ""},
    };
    EXPECT_EQ(cells, expected);  // column 2 skipped
}

TEST_F(ListRoutines, ExportFailureShowsNoSuccessAndLeavesNoFile) {
    const QString path = programfolder::file("Billara Test.xls");
    const ListExport what{"Billara Test.xls", "Billara Test List", "cmdExcel_Click"};

    // A text the sheet cannot hold stops the export; the earlier export is gone, no new one.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    list.addRow("12", {"12", QString(256, 'x')});
    QStringList* seen = expectError();
    EXPECT_FALSE(ExportListToSpreadsheet(list, what));
    EXPECT_EQ(*seen, (QStringList{"cmdExcel_Click", "6", "Overflow"}));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(list.selectedRow(), 2);  // the row being written when it stopped
    list.rows().removeRow(2);

    // A file that cannot be replaced.
    ASSERT_TRUE(QDir().mkpath(path));
    dialogs_.expectMsgBox("Please close the file before creating a new one.", mb::OK, "",
                          mb::OKOnly | mb::Information);
    EXPECT_FALSE(ExportListToSpreadsheet(list, what));
    ASSERT_TRUE(QDir().rmdir(path));

    // A program folder that is gone.
    programfolder::setPath(folder() + "/gone");
    QStringList* gone = expectError();
    EXPECT_FALSE(ExportListToSpreadsheet(list, what));
    EXPECT_EQ(gone->value(0), "cmdExcel_Click");
    EXPECT_EQ(gone->value(1), "76");
    EXPECT_EQ(dialogs_.pending(), 0);
}

}  // namespace

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "common/programfolder.h"
#include "platform/ui/forms.h"
#include "receivables/frmInvoiceList.h"
#include "receivables/frmInvoiceSearch.h"
#include "receivables_fixture.h"
#include "shell/frmMain.h"
#include "support/statement_log.h"
#include "support/xls_reader.h"
#include "workorder_data/modRefresh.h"
#include "workorders/frmInvoice.h"

class InvoiceList : public ReceivablesTest {
  protected:
    // The invoice list as the main window's button shows it.
    frmInvoiceList& shown() {
        frmMain& main = Forms::get<frmMain>();
        main.show();
        main.cmdInvOpen->click();
        frmInvoiceList* w = Forms::find<frmInvoiceList>();
        if (!w) throw std::runtime_error("the invoice list did not open");
        return *w;
    }
    // Chooses a status entry with the keyboard, as the user does.
    static void chooseStatus(frmInvoiceList& w, const QString& text) {
        const int target = w.cboStatus->findText(text);
        while (w.cboStatus->currentIndex() < target) QTest::keyClick(w.cboStatus, Qt::Key_Down);
        while (w.cboStatus->currentIndex() > target) QTest::keyClick(w.cboStatus, Qt::Key_Up);
    }
    static void clickHeader(ListView* list, int column) {
        QHeaderView* header = list->header();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
};

TEST_F(InvoiceList, EachStatusGroupListsItsWorkOrders) {
    for (const char* status : {"Open", "In Work", "On Hold", "Completed", "VOID", "Estimate"})
        addWorkOrder(status, {{"Status", status}});
    addWorkOrder("none", {{"Status", QVariant()}});
    addWorkOrder("alone", {{"Status", "Open"}});
    gConnection.execute("DELETE FROM tblInvCustomers WHERE WorkorderID = 'alone'");

    frmInvoiceList& w = shown();
    EXPECT_EQ(w.windowTitle(), "Open Invoices");
    const struct {
        const char* choice;
        QStringList listed;
    } cases[] = {
        {"All Open", {"In Work", "On Hold", "Open", "none"}},
        {"Open", {"Open", "none"}},
        {"In Work", {"In Work"}},
        {"On Hold", {"On Hold"}},
        {"Completed", {"Completed"}},
        {"VOIDED", {"VOID"}},
        {"All Open", {"In Work", "On Hold", "Open", "none"}},
    };
    EXPECT_EQ(column(*w.lvInvoices, 0), cases[0].listed);
    for (const auto& c : cases) {
        chooseStatus(w, c.choice);
        EXPECT_EQ(column(*w.lvInvoices, 0), c.listed) << c.choice;
    }
    // A text that names no group lists the open ones.
    EXPECT_EQ(StatusFilterFor("Anything").statuses, (QStringList{"Open", "In Work", "On Hold"}));
    EXPECT_TRUE(StatusFilterFor("Anything").withoutStatus);
    EXPECT_TRUE(StatusFilterFor("Completed").oldestFirst);
}

TEST_F(InvoiceList, RowsShowTheWorkOrderAndItsBilledCustomer) {
    addWorkOrder("1", {{"DateReceived", QDate(2023, 12, 31)}, {"WOTotal", money("1234.5")}});
    setColumns("tblInvCustomers", "1", {{"LastBill", "O'Brien"}, {"FirstBill", "Pat"}, {"CompBill", "Acme"}});
    addWorkOrder("2", {{"InvoiceType", "Estimate"}});
    setColumns("tblInvCustomers", "2", {{"LastBill", "Lee"}});
    addWorkOrder("3", {{"InvoiceType", QVariant()}});
    setColumns("tblInvCustomers", "3", {{"FirstBill", "Kim"}});
    frmInvoiceList& w = shown();
    ASSERT_EQ(w.lvInvoices->count(), 3);
    EXPECT_EQ(w.lvInvoices->rows().headers(),
              (QStringList{"Invoice Number", "Customer Name", "Company Name", "Status", "Invoice Type",
                           "Date Recieved", "Invoice Total"}));
    EXPECT_EQ(w.lvInvoices->rows().headers().size(), 7);
    const QStringList first = {"1", "O'Brien, Pat", "Acme", "Open", "Invoice", "12/31/2023", "$1,234.50"};
    for (int c = 0; c < first.size(); ++c) EXPECT_EQ(w.lvInvoices->text(0, c), first[c]) << c;
    EXPECT_EQ(w.lvInvoices->text(1, 1), "Lee, ");
    EXPECT_EQ(w.lvInvoices->text(1, 4), "Estimate");
    EXPECT_EQ(w.lvInvoices->text(1, 6), "");
    EXPECT_EQ(w.lvInvoices->text(2, 1), "");
    EXPECT_EQ(w.lvInvoices->text(2, 4), "");
}

TEST_F(InvoiceList, HeaderClicksSortByMeaningAndARefillKeepsIt) {
    addWorkOrder("9", {{"DateReceived", QDate(2024, 3, 5)}, {"Status", "On Hold"}});
    addWorkOrder("10", {{"DateReceived", QDate(2023, 12, 31)}});
    addWorkOrder("100", {{"DateReceived", QDate(2024, 1, 2)}, {"Status", "On Hold"}});
    frmInvoiceList& w = shown();
    EXPECT_EQ(column(*w.lvInvoices, 0), (QStringList{"10", "100", "9"}));

    clickHeader(w.lvInvoices, 5);  // descending
    EXPECT_EQ(column(*w.lvInvoices, 5), (QStringList{"3/5/2024", "1/2/2024", "12/31/2023"}));
    clickHeader(w.lvInvoices, 5);  // ascending
    EXPECT_EQ(column(*w.lvInvoices, 5), (QStringList{"12/31/2023", "1/2/2024", "3/5/2024"}));
    clickHeader(w.lvInvoices, 0);  // descending, as numbers
    EXPECT_EQ(column(*w.lvInvoices, 0), (QStringList{"100", "10", "9"}));
    // "Invoice Type" and "Invoice Total" are not sorted on.
    clickHeader(w.lvInvoices, 4);
    clickHeader(w.lvInvoices, 6);
    EXPECT_EQ(column(*w.lvInvoices, 0), (QStringList{"100", "10", "9"}));
    EXPECT_EQ(w.lvInvoices->rows().sortOrder(), Qt::DescendingOrder);

    // A refill orders the new rows by the meaning of the sorted column, in the direction of the
    // last sort: numbers as numbers, dates as dates.
    chooseStatus(w, "On Hold");
    EXPECT_EQ(column(*w.lvInvoices, 0), (QStringList{"100", "9"}));
    chooseStatus(w, "All Open");
    EXPECT_EQ(column(*w.lvInvoices, 0), (QStringList{"100", "10", "9"}));
    addWorkOrder("11", {{"DateReceived", QDate(2023, 9, 9)}});
    addWorkOrder("12", {{"DateReceived", QDate(2024, 9, 9)}});
    chooseStatus(w, "Open");
    clickHeader(w.lvInvoices, 5);  // ascending
    EXPECT_EQ(column(*w.lvInvoices, 5), (QStringList{"9/9/2023", "12/31/2023", "9/9/2024"}));
    clickHeader(w.lvInvoices, 5);  // descending
    chooseStatus(w, "All Open");
    const QStringList byDate = {"9/9/2024", "3/5/2024", "1/2/2024", "12/31/2023", "9/9/2023"};
    EXPECT_EQ(column(*w.lvInvoices, 5), byDate);
    QApplication::setActiveWindow(w.window());
    addWorkOrder("13", {{"DateReceived", QDate(2024, 2, 1)}});
    QTest::mouseClick(w.Label1, Qt::LeftButton);  // a click on the window refills the list
    EXPECT_EQ(column(*w.lvInvoices, 5),
              (QStringList{"9/9/2024", "3/5/2024", "2/1/2024", "1/2/2024", "12/31/2023", "9/9/2023"}));
}

TEST_F(InvoiceList, OpensTheSelectedWorkOrderAndStartsNewOnes) {
    addWorkOrder("1001");
    addWorkOrder("1002");
    frmInvoiceList& w = shown();
    w.cmdCustDetail->click();  // nothing selected: nothing happens
    EXPECT_FALSE(Forms::isLoaded<frmInvoice>());

    doubleClickRow(w.lvInvoices, 1);
    ASSERT_TRUE(Forms::isLoaded<frmInvoice>());
    EXPECT_EQ(Forms::get<frmInvoice>().txtWOID->text(), "1002");
    w.lvInvoices->selectRow(0);
    w.cmdCustDetail->click();
    EXPECT_EQ(Forms::get<frmInvoice>().txtWOID->text(), "1001");

    setCompany({{"invoicenumber", 1003}});
    w.cmdAdd->click();
    EXPECT_EQ(count("tblInvoices"), 3);
    EXPECT_EQ(Forms::get<frmInvoice>().txtWOID->text(), "1003");
    EXPECT_EQ(w.lvInvoices->count(), 2);  // the list is a snapshot
}

TEST_F(InvoiceList, ExportsTheRowsAsShown) {
    if (pythonWithXlrd().isEmpty()) GTEST_SKIP() << "python3 with xlrd is not installed";
    addWorkOrder("1", {{"DateReceived", QDate(2024, 3, 5)}, {"WOTotal", money("1234.5")}});
    setColumns("tblInvCustomers", "1", {{"LastBill", "O'Brien"}, {"FirstBill", "Pat"}, {"CompBill", "Acme"}});
    addWorkOrder("2", {{"DateReceived", QDate(2023, 12, 31)}});
    frmInvoiceList& w = shown();
    clickHeader(w.lvInvoices, 5);
    clickHeader(w.lvInvoices, 5);  // oldest first
    const QString path = QDir::toNativeSeparators(programfolder::file("Billara Invoices.xls"));
    dialogs_.expectMsgBox("Excel Spreadsheet File Created.\r\nFilename: " + path, mb::OK, "Excel Class");
    w.cmdExcel->click();
    ASSERT_EQ(dialogs_.pending(), 0);

    QMap<QPair<int, int>, QString> expected;
    for (int c = 0; c < 7; ++c) {
        expected[{0, c}] = w.lvInvoices->rows().headers()[c];
        for (int r = 0; r < 2; ++r) expected[{r + 1, c}] = w.lvInvoices->text(r, c);
    }
    EXPECT_EQ(expected[qMakePair(1, 0)], "2");
    EXPECT_EQ(expected[qMakePair(2, 6)], "$1,234.50");
    EXPECT_EQ(readCells(path), expected);

    // A writer that cannot write: no success is claimed.
    programfolder::setPath(folder() + "/gone");
    dialogs_.expectMsgBox("The folder \"" + QDir::toNativeSeparators(folder() + "/gone") +
                          "\" cannot be written: No such file or directory.");
    w.cmdExcel->click();
    EXPECT_EQ(dialogs_.pending(), 0);
}

TEST_F(InvoiceList, OnlyTheWindowItselfTakingTheFocusRefillsTheList) {
    frmInvoiceList& w = shown();
    QApplication::setActiveWindow(w.window());
    addWorkOrder("5");
    w.lvInvoices->setFocus();
    EXPECT_EQ(w.lvInvoices->count(), 0);
    QTest::mouseClick(w.Label1, Qt::LeftButton);  // off the controls that take the focus
    EXPECT_TRUE(w.hasFocus());
    EXPECT_EQ(w.lvInvoices->count(), 1);
}

// The work orders are read once when the list opens; bringing it forward, from the main window's
// button or as another window opens or closes over it, shows the list as it stands.
TEST_F(InvoiceList, OpeningReadsTheWorkOrdersOnceAndComingForwardReadsNothing) {
    frmMain::showAtStart();
    frmMain& main = *Forms::find<frmMain>();
    const StatementLog log(gConnection);
    const QString read = "FROM tblInvoices INNER JOIN tblInvCustomers";
    main.cmdInvOpen->click();
    QApplication::processEvents();
    ASSERT_TRUE(Forms::isLoaded<frmInvoiceList>());
    EXPECT_EQ(log.count(read), 1);

    main.cmdInvFind->click();  // another window opens over the list
    QApplication::processEvents();
    Forms::unload<frmInvoiceSearch>();
    QApplication::processEvents();
    main.cmdInvOpen->click();
    QApplication::processEvents();
    EXPECT_EQ(main.mdiArea->activeSubWindow()->widget(), Forms::find<frmInvoiceList>());
    EXPECT_EQ(log.count(read), 1);
}

// More work orders than the first screen: a header click or an export right after the list opens,
// before the rest has been read, acts on every work order.
TEST_F(InvoiceList, AHeaderClickOrAnExportRightAfterOpeningTakesEveryRow) {
    const int n = ListModel::kFirstSlice + 30;
    {
        Transaction t(gConnection);
        for (int i = 1; i <= n; ++i) addWorkOrder(QString::number(i));
        t.commit();
    }
    frmInvoiceList& w = shown();
    if (!pythonWithXlrd().isEmpty()) {
        ASSERT_TRUE(w.lvInvoices->rows().isFilling());
        const QString path = QDir::toNativeSeparators(programfolder::file("Billara Invoices.xls"));
        dialogs_.expectMsgBox("Excel Spreadsheet File Created.\r\nFilename: " + path, mb::OK, "Excel Class");
        w.cmdExcel->click();
        ASSERT_EQ(dialogs_.pending(), 0);
        const auto cells = readCells(path);
        int rows = 0;
        for (auto it = cells.cbegin(); it != cells.cend(); ++it) rows = std::max(rows, it.key().first);
        EXPECT_EQ(cells.value({1, 0}), "1");  // the numbers' texts, ascending
        EXPECT_EQ(rows, n);                   // below the header row
    }

    // Read again (another status, then all open again), and sorted before the rest has come.
    chooseStatus(w, "Open");
    chooseStatus(w, "All Open");
    ASSERT_TRUE(w.lvInvoices->rows().isFilling());
    clickHeader(w.lvInvoices, 0);  // descending, as numbers
    const QStringList numbers = column(*w.lvInvoices, 0);
    ASSERT_EQ(numbers.size(), n);
    EXPECT_EQ(numbers.first(), QString::number(n));
    EXPECT_EQ(numbers.last(), "1");
}

// A work order saved elsewhere: its row alone is read again, and put where the list's order puts
// it, or taken out of a status group it left; the list is not read again.
// A total that money cannot hold, stored so by another tool, shows blank among the other rows and is
// said naming its work order once the list is read, and again when its row is read again.
TEST_F(InvoiceList, ATotalBeyondMoneyIsSaidAndTheRestListed) {
    for (const char* id : {"1", "2", "3"}) addWorkOrder(id, {{"WOTotal", money("10")}});
    gConnection.execute("UPDATE tblInvoices SET WOTotal = 1e300 WHERE WorkorderID = '2'");
    const QStringList said{"frmInvoiceList", "6", "Invoice 2: Overflow"};
    QStringList* seen = expectError();
    frmInvoiceList& w = shown();
    EXPECT_EQ(*seen, said);
    EXPECT_EQ(column(*w.lvInvoices, 0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(column(*w.lvInvoices, 6), (QStringList{"$10.00", "", "$10.00"}));

    seen = expectError();
    WorkOrderHeaderChanged("2");
    QApplication::processEvents();
    EXPECT_EQ(*seen, said);
    EXPECT_EQ(column(*w.lvInvoices, 6), (QStringList{"$10.00", "", "$10.00"}));
}

TEST_F(InvoiceList, ASavedWorkOrderTakesItsPlaceOrLeavesTheList) {
    for (int i = 1; i <= 5; ++i)
        addWorkOrder(QString::number(i), {{"Status", "Completed"}, {"DateReceived", QDate(2024, 1, i)}});
    frmInvoiceList& w = shown();
    chooseStatus(w, "Completed");
    clickHeader(w.lvInvoices, 5);  // newest first
    EXPECT_EQ(column(*w.lvInvoices, 0), (QStringList{"5", "4", "3", "2", "1"}));

    const StatementLog log(gConnection);
    const auto saved = [](const QString& id, const Columns& header) {
        setColumns("tblInvoices", id, header);
        WorkOrderHeaderChanged(id);
    };
    saved("2", {{"DateReceived", QDate(2025, 6, 1)}});
    saved("4", {{"DateReceived", QDate(2023, 6, 1)}});
    QApplication::processEvents();
    EXPECT_EQ(column(*w.lvInvoices, 0), (QStringList{"2", "5", "3", "1", "4"}));
    EXPECT_EQ(w.lvInvoices->text(0, 5), "6/1/2025");

    saved("3", {{"Status", "Open"}});  // no longer completed
    addWorkOrder("6");                 // not listed before, and not completed
    WorkOrderHeaderChanged("6");
    addWorkOrder("7", {{"Status", "Completed"}, {"DateReceived", QDate(2024, 1, 4)}});
    WorkOrderHeaderChanged("7");  // a new completed one
    setColumns("tblInvCustomers", "5", {{"LastBill", "Lee"}});
    WorkOrderRowsChanged("5", WorkOrderList::Items);  // its row shows the new name where it stands
    QApplication::processEvents();
    EXPECT_EQ(column(*w.lvInvoices, 0), (QStringList{"2", "5", "7", "1", "4"}));
    EXPECT_EQ(w.lvInvoices->text(1, 1), "Lee, ");
    EXPECT_EQ(log.count("ORDER BY"), 0);
    EXPECT_EQ(log.count("tblInvoices.WorkorderID = ?"), 6);
}

// The order of a sort by date is the dates' order whatever the workstation writes them as.
TEST_F(InvoiceList, ASortByDateGivesTheSameOrderInEveryLocale) {
    const QDate dates[] = {QDate(2016, 1, 19), QDate(2015, 12, 2), QDate(2016, 2, 1), QDate(2015, 9, 30),
                           QDate(2016, 1, 2)};
    for (int i = 0; i < 5; ++i) addWorkOrder(QString::number(i + 1), {{"DateReceived", dates[i]}});
    addWorkOrder("6", {{"DateReceived", QVariant()}});
    const auto order = [&](const QLocale& locale) {
        QLocale::setDefault(locale);
        Forms::unload<frmInvoiceList>();
        frmInvoiceList& w = shown();
        clickHeader(w.lvInvoices, 5);  // newest first
        const QStringList numbers = column(*w.lvInvoices, 0);
        const QString shown = w.lvInvoices->text(0, 5);
        Forms::unload<frmInvoiceList>();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        return std::pair{numbers, shown};
    };
    const auto [us, usShown] = order(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto [c, cShown] = order(QLocale::c());
    const auto [de, deShown] = order(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(us, (QStringList{"3", "1", "5", "2", "4", "6"}));
    EXPECT_EQ(c, us);
    EXPECT_EQ(de, us);
    EXPECT_EQ(usShown, "2/1/2016");
    EXPECT_NE(cShown, usShown);  // the texts differ
}

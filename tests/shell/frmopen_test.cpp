#include "shell/frmOpen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include "common/session.h"
#include "platform/ui/forms.h"
#include "platform/ui/listview.h"
#include "support/fixture.h"
#include "support/list_keys.h"
#include "support/other_workstation.h"
#include "support/statement_log.h"
#include "workorder_data/modRefresh.h"
#include "workorders/frmInvoice.h"

namespace {
class HomePage : public ProgramFolderTest {
  protected:
    // A work order with its customer copy (none when `withCustomer` is false).
    void addWorkOrder(const QString& id, const QVariant& status, const QVariant& last, const QVariant& first,
                      const QVariant& finished = QVariant(), bool withCustomer = true) {
        gConnection.execute(
            "INSERT INTO tblInvoices (WorkorderID, DateReceived, datefinished, Status, InvoiceType) "
            "VALUES (?, '2026-03-14', ?, ?, 'Invoice')",
            {id, finished, status});
        if (withCustomer)
            gConnection.execute(
                "INSERT INTO tblInvCustomers (WorkorderID, LastBill, FirstBill, CompBill) VALUES (?, ?, ?, "
                "?)",
                {id, last, first, "Co " + id});
    }
    static QStringList shown(const frmOpen& w) {
        QStringList out;
        for (int r = 0; r < w.lvInvoices->count(); ++r) {
            QStringList cells;
            for (int c = 0; c < 7; ++c) cells << w.lvInvoices->text(r, c);
            out << cells.join('|');
        }
        return out;
    }
    const QVariant null_;
};
}  // namespace

TEST_F(HomePage, ListsTheOpenWorkOrdersInTextOrder) {
    addWorkOrder("999", "In Work", "Berg", null_, QString("2026-03-20"));
    addWorkOrder("1000", "Open", "Smith", "John");
    addWorkOrder("1001", "On Hold", null_, "Ann");
    addWorkOrder("1002", "", "", "Bo");
    addWorkOrder("1003", null_, "Lee", "Al");
    addWorkOrder("1004", "Completed", "Gone", "A");
    addWorkOrder("1005", "VOID", "Gone", "B");
    addWorkOrder("1006", "Open", "Gone", "C", null_, false);

    frmOpen& w = Forms::get<frmOpen>();
    EXPECT_EQ(shown(w), (QStringList{
                            "1000|Smith, John|Co 1000|03/14/2026||Open|Invoice",
                            "1001||Co 1001|03/14/2026||On Hold|Invoice",
                            "1002|, Bo|Co 1002|03/14/2026|||Invoice",
                            "1003|Lee, Al|Co 1003|03/14/2026|||Invoice",
                            "999|Berg, |Co 999|03/14/2026|03/20/2026|In Work|Invoice",
                        }));
    w.lvInvoices->selectRow(4);
    EXPECT_EQ(w.lvInvoices->selectedKey(), "999");
}

// A click anywhere on the page refills the list; showing or activating the page does not.
TEST_F(HomePage, RefillsOnAClickAnywhereOnThePage) {
    addWorkOrder("1000", "Open", "Smith", "John");
    frmOpen& w = Forms::get<frmOpen>();
    Forms::show(w);
    ASSERT_EQ(w.lvInvoices->count(), 1);

    addWorkOrder("1001", "Open", "Berg", "Ann");
    gDateFormat = "dd/mm/yyyy";
    const StatementLog log(gConnection);
    const QString read = "FROM tblInvoices INNER JOIN tblInvCustomers";
    Forms::show(w);
    w.activateWindow();
    w.lvInvoices->setFocus();
    EXPECT_EQ(log.count(read), 0);
    EXPECT_EQ(w.lvInvoices->count(), 1);

    QTest::mouseClick(w.lblRecNames, Qt::LeftButton);  // a label passes the click on to the page
    EXPECT_EQ(log.count(read), 1);
    ASSERT_EQ(w.lvInvoices->count(), 2);
    EXPECT_EQ(w.lvInvoices->text(1, 3), "14/03/2026");

    addWorkOrder("1002", "Open", "Cole", "Bo");
    QTest::mouseClick(w.lvInvoices->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(log.count(read), 2);
    EXPECT_EQ(w.lvInvoices->count(), 3);
}

// The refill keeps the list where it was scrolled to: the click selects the row it landed on.
TEST_F(HomePage, AClickOnAScrolledListSelectsTheRowUnderIt) {
    for (int i = 0; i < 80; ++i) addWorkOrder(QString::number(1000 + i), "Open", "Smith", "John");
    frmOpen& w = Forms::get<frmOpen>();
    w.resize(600, 400);
    Forms::show(w);
    QScrollBar* scroll = w.lvInvoices->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0);
    scroll->setValue(scroll->maximum());
    const QPoint at(20, 10);
    const QString under = w.lvInvoices->key(w.lvInvoices->indexAt(at).row());
    ASSERT_NE(under, "1000");
    QTest::mouseClick(w.lvInvoices->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(scroll->value(), scroll->maximum());
    EXPECT_EQ(w.lvInvoices->selectedKey(), under);
}

// Another workstation finishes the first work order and the one just above the one double-clicked:
// the first press of the double-click refills the list, and the rows move up under the pointer.
// The work order opened is the one under the first press, delivered as a pointer gives them.
TEST_F(HomePage, ADoubleClickOpensTheRowOfItsFirstPressWhenTheRefillMovesTheRows) {
    for (int i = 0; i < 12; ++i) addWorkOrder(QString::number(1000 + i), "Open", "Smith", "John");
    frmOpen& w = Forms::get<frmOpen>();
    w.resize(800, 600);
    Forms::show(w);
    OtherWorkstation other(databasePath());
    quint64 clock = 1'000'000;
    for (const char* target : {"1005", "1011"}) {
        SCOPED_TRACE(target);
        other.connection.execute("UPDATE tblInvoices SET Status = 'Open'");
        w.LoadInvoices();
        const int row = w.lvInvoices->rows().findKey(target);
        ASSERT_GE(row, 0);
        const QPoint at = w.lvInvoices->visualRect(w.lvInvoices->rows().index(row, 1)).center();
        other.connection.execute(
            "UPDATE tblInvoices SET Status = 'Completed' WHERE WorkorderID IN ('1000', ?)",
            {QString::number(QString(target).toInt() - 1)});

        QWidget* rows = w.lvInvoices->viewport();
        const QPoint global = rows->mapToGlobal(at);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                        QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, at, global, Qt::LeftButton, held, Qt::NoModifier);
            event.setTimestamp(clock += 100);
            QApplication::sendEvent(rows, &event);
        }
        frmInvoice* opened = Forms::find<frmInvoice>();
        ASSERT_NE(opened, nullptr);
        EXPECT_TRUE(opened->isVisible());
        EXPECT_EQ(opened->currentWorkOrder(), target);
        EXPECT_EQ(w.lvInvoices->selectedKey(), target);
        clock += 10'000;
    }
    EXPECT_EQ(dialogs_.pending(), 0);
}

TEST_F(HomePage, DoubleClickWithoutASelectedRowDoesNothing) {
    addWorkOrder("1000", "Open", "Smith", "John");
    frmOpen& w = Forms::get<frmOpen>();
    w.lvInvoices_DblClick();  // no message: the scripted dialogs fail the test on any box
    EXPECT_EQ(dialogs_.log, QStringList());
}

// More work orders than the first screen: the list reads them in its own order, by the numbers'
// character codes whatever their case, and a typed text right after the page opens finds a row
// that comes after the first screen.
TEST_F(HomePage, ALongListEndsInTextOrderAndATypedTextFindsItsLastRows) {
    QStringList ids = {"999", "1000", "B", "a", "wo-10", "WO-9", "Wo-1", "zz"};
    for (int i = 0; i < ListModel::kFirstSlice; ++i) ids << QString::number(5000 + i);
    {
        Transaction t(gConnection);
        for (const QString& id : ids) addWorkOrder(id, "Open", "Last", "First");
        t.commit();
    }
    std::sort(ids.begin(), ids.end(), [](const QString& a, const QString& b) { return a.compare(b) < 0; });

    frmOpen& w = Forms::get<frmOpen>();
    w.show();
    ASSERT_TRUE(w.lvInvoices->rows().isFilling());
    w.lvInvoices->setFocus();
    QTest::keyClicks(w.lvInvoices, "zz");
    EXPECT_EQ(w.lvInvoices->selectedKey(), "zz");
    QStringList listed;
    for (int r = 0; r < w.lvInvoices->count(); ++r) listed << w.lvInvoices->key(r);
    EXPECT_EQ(listed, ids);
    EXPECT_EQ(ids.mid(0, 4), (QStringList{"1000", "5000", "5001", "5002"}));
    EXPECT_EQ(ids.mid(ids.size() - 5), (QStringList{"WO-9", "Wo-1", "a", "wo-10", "zz"}));
}

// A key pressed right after the page opens, while its list fills, lands where it lands once every
// work order is in.
TEST_F(HomePage, AKeyRightAfterOpeningActsOnEveryWorkOrder) {
    const int n = 2000;
    {
        Transaction t(gConnection);
        for (int i = 0; i < n - 1; ++i) addWorkOrder(QString::number(5000 + i), "Open", "Last", "First");
        addWorkOrder("Z1", "Open", "Last", "First");
        t.commit();
    }
    const OpenList open = [] {
        Forms::unloadAll();
        frmOpen& w = Forms::get<frmOpen>();
        w.show();
        return w.lvInvoices;
    };
    ExpectKeysActOnEveryRow(open, Qt::Key_Z, n);
}

// A work order created or saved elsewhere: its row alone is read again, put at its place by
// number, or taken out once the work order is no longer open.
TEST_F(HomePage, ASavedWorkOrderTakesItsPlaceOrLeavesTheList) {
    for (const char* id : {"10", "12", "14"}) addWorkOrder(id, "Open", "Last", "First");
    frmOpen& w = Forms::get<frmOpen>();
    QCoreApplication::processEvents();
    const StatementLog log(gConnection);
    addWorkOrder("11", "Open", "New", "Nina");
    WorkOrderHeaderChanged("11");
    gConnection.execute("UPDATE tblInvoices SET Status = 'Completed' WHERE WorkorderID = '12'");
    WorkOrderHeaderChanged("12");
    gConnection.execute("UPDATE tblInvoices SET Status = 'On Hold' WHERE WorkorderID = '14'");
    WorkOrderHeaderChanged("14");
    WorkOrderHeaderChanged("14");  // named twice, read once
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(w), (QStringList{
                            "10|Last, First|Co 10|03/14/2026||Open|Invoice",
                            "11|New, Nina|Co 11|03/14/2026||Open|Invoice",
                            "14|Last, First|Co 14|03/14/2026||On Hold|Invoice",
                        }));
    EXPECT_EQ(log.count("AND tblInvoices.WorkorderID = ?"), 3);
    EXPECT_EQ(log.count("ORDER BY"), 0);
}

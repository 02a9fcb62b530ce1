#include "shell/frmOpen.h"

#include <gtest/gtest.h>

#include "common/session.h"
#include "platform/ui/forms.h"
#include "platform/ui/listview.h"
#include "support/fixture.h"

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

TEST_F(HomePage, RefillsOnItsOwnFocusOnly) {
    addWorkOrder("1000", "Open", "Smith", "John");
    frmOpen& w = Forms::get<frmOpen>();
    ASSERT_EQ(w.lvInvoices->count(), 1);

    addWorkOrder("1001", "Open", "Berg", "Ann");
    gDateFormat = "dd/mm/yyyy";
    Forms::show(w);
    EXPECT_EQ(w.lvInvoices->count(), 1);  // showing it again does not refill it

    w.Form_GotFocus();
    ASSERT_EQ(w.lvInvoices->count(), 2);
    EXPECT_EQ(w.lvInvoices->text(1, 3), "14/03/2026");
}

TEST_F(HomePage, DoubleClickWithoutASelectedRowDoesNothing) {
    addWorkOrder("1000", "Open", "Smith", "John");
    frmOpen& w = Forms::get<frmOpen>();
    w.lvInvoices_DblClick();  // no message: the scripted dialogs fail the test on any box
    EXPECT_EQ(dialogs_.log, QStringList());
}

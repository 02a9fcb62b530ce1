#include <gtest/gtest.h>

#include <QList>

#include "workorder_data/modRefresh.h"
#include "workorders/workorder_fixture.h"

class RowsChanged : public WorkOrderTest {};

// The save stored the work order's totals with its rows, in its transaction; the notice only names
// the work order and the list changed, and stores nothing itself.
TEST_F(RowsChanged, SendsTheNoticeAndStoresNothing) {
    addWorkOrder("W1");
    addRow("tblInvProducts", {{"WorkorderID", "W1"}, {"Price", money("12.50")}, {"Quantity", 2.0}});
    struct Heard {
        QString woid;
        WorkOrderList what;
    };
    QList<Heard> heard;
    QObject listener;
    QObject::connect(&Notices::instance(), &Notices::workOrderChanged, &listener,
                     [&](const QString& woid, WorkOrderList what) {
                         heard.append({woid, what});
                     });

    const qint64 changes = gConnection.totalChanges();
    WorkOrderRowsChanged("W1", WorkOrderList::Items);
    ASSERT_EQ(heard.size(), 1);
    EXPECT_EQ(heard[0].woid, "W1");
    EXPECT_EQ(heard[0].what, WorkOrderList::Items);
    EXPECT_EQ(gConnection.totalChanges(), changes);
}

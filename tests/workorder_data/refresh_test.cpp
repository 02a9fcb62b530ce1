#include <gtest/gtest.h>

#include <QList>

#include "workorder_data/modRefresh.h"
#include "workorders/workorder_fixture.h"

class RowsChanged : public WorkOrderTest {};

// The work order's totals are stored before the notice goes out, so that a window refilling on
// the notice shows the totals as stored; the notice names the work order and the list changed.
TEST_F(RowsChanged, StoresTheTotalsThenSendsTheNotice) {
    addWorkOrder("W1");
    addRow("tblInvProducts", {{"WorkorderID", "W1"}, {"Price", money("12.50")}, {"Quantity", 2.0}});
    struct Heard {
        QString woid;
        WorkOrderList what;
        Currency total;
    };
    QList<Heard> heard;
    QObject listener;
    QObject::connect(&Notices::instance(), &Notices::workOrderChanged, &listener,
                     [&](const QString& woid, WorkOrderList what) {
                         heard.append({woid, what, storedMoney(woid, "WOTotal")});
                     });

    WorkOrderRowsChanged("W1", WorkOrderList::Items);
    ASSERT_EQ(heard.size(), 1);
    EXPECT_EQ(heard[0].woid, "W1");
    EXPECT_EQ(heard[0].what, WorkOrderList::Items);
    EXPECT_EQ(heard[0].total, money("25"));
}

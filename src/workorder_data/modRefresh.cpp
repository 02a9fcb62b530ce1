#include "workorder_data/modRefresh.h"

#include "workorder_data/modGlobals.h"

void WorkOrderRowsChanged(const QString& woid, WorkOrderList what) {
    InvTotalCalc(woid);
    emit Notices::instance().workOrderChanged(woid, what);
}

void WorkOrderHeaderChanged(const QString& woid) {
    emit Notices::instance().workOrderChanged(woid, WorkOrderList::Header);
}

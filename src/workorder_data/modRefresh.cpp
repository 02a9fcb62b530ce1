#include "workorder_data/modRefresh.h"

#include "workorder_data/modGlobals.h"

void WorkOrderRowsChanged(const QString& woid, WorkOrderList what) {
    bool refreshed = false;
    emit Notices::instance().workOrderChanged(woid, what, &refreshed);
    if (!refreshed) InvTotalCalc(woid);
}

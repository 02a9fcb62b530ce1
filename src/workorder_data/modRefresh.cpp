/*
 * Sends the notices that tell listeners which part of a work order has changed.
 */
#include "workorder_data/modRefresh.h"

void WorkOrderRowsChanged(const QString& woid, WorkOrderList what) {
    emit Notices::instance().workOrderChanged(woid, what);
}

void WorkOrderHeaderChanged(const QString& woid) {
    emit Notices::instance().workOrderChanged(woid, WorkOrderList::Header);
}

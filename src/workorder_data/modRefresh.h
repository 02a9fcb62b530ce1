#pragma once
#include <QString>

#include "common/notices.h"

// The refresh rule of every dialog that writes rows of one work order while the work-order
// window stays usable (the line, sublet, revision and payment dialogs): call it after the save
// has been committed, with the work order the dialog was given (never the one the window shows).
//
// - The save has stored the work order's totals with its rows, in its own transaction
//   (StoreInvoiceTotals, StorePaymentTotal): they are never stored apart from the rows they count.
// - The change notice goes out: a window that shows `woid` (work-order numbers compared
//   without regard to case, as the database compares them) refills its list `what` and shows the
//   totals as stored.
// - When no window shows `woid`, nothing on screen changes and no window is created.
void WorkOrderRowsChanged(const QString& woid, WorkOrderList what);

// After a work order was created, or its header, customer copy and equipment were saved: the
// change notice goes out for its header (WorkOrderList::Header), so that lists of work orders
// show it as stored.
void WorkOrderHeaderChanged(const QString& woid);

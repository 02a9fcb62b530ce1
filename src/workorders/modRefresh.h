#pragma once
#include <QString>

// The lists of the work-order window that a dialog refreshes after it has saved a row.
enum class WorkOrderList { Items, Labor, Sublet, Revisions, Payments };

// The refresh rule of every dialog that writes rows of one work order while the work-order
// window stays usable (the line, sublet, revision and payment dialogs): call it after the save
// has been committed, with the work order the dialog was given (never the one the window shows).
//
// - The work order `woid` always has its stored totals recomputed.
// - When the work-order window is open and shows `woid` (work-order numbers compared without
//   regard to case, as the database compares them), its list `what` is refilled too; the refills
//   of the item, labour, sublet and payment lists recompute and show the totals themselves.
// - When the window shows another work order, or is not open, nothing on screen changes and the
//   window is not created.
//
// The payment total stored on the work order is kept by the payment list's refill; a payment
// dialog is modal, so the window still shows its work order when it saves.
void RefreshWorkOrderWindow(const QString& woid, WorkOrderList what);

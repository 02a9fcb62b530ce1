/*
 * Recomputes a work order's totals after a row was saved, through the open window's own list
 * loaders when it shows that work order, else by InvTotalCalc alone.
 */
#include "workorders/modRefresh.h"

#include "platform/ui/forms.h"
#include "workorders/frmInvoice.h"
#include "workorders/modGlobals.h"

void RefreshWorkOrderWindow(const QString& woid, WorkOrderList what) {
    frmInvoice* window = Forms::find<frmInvoice>();
    // The null test must come first, as no window may be open; "wo12" matches a window showing
    // "WO12".
    const bool shown = window && window->currentWorkOrder().compare(woid, Qt::CaseInsensitive) == 0;
    if (!shown) {
        InvTotalCalc(woid);
        return;
    }
    // Without a default, a new WorkOrderList value needs its own case, or neither list nor totals
    // are refreshed.
    switch (what) {
        case WorkOrderList::Items:
            window->FillItems(woid);
            break;
        case WorkOrderList::Labor:
            window->FillLabor(woid);
            break;
        case WorkOrderList::Sublet:
            window->LoadSublet(woid);
            break;
        case WorkOrderList::Payments:
            window->LoadPayments(woid);
            break;
        case WorkOrderList::Revisions:
            // Revisions hold no amount of the totals; the totals are recomputed all the same.
            window->LoadRevisions(woid);
            InvTotalCalc(woid);
            break;
    }
}

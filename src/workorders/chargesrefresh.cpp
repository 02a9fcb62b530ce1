/*
 * Refills the open window through the given member when its key matches without regard to case,
 * and otherwise computes the stored totals alone.
 */
#include "workorders/chargesrefresh.h"

#include "platform/ui/forms.h"
#include "workorders/frmInvoice.h"
#include "workorders/modGlobals.h"

void RefreshChargesOfWorkOrder(const QString& workOrderId, void (frmInvoice::*refill)(const QString&)) {
    frmInvoice* window = Forms::find<frmInvoice>();
    if (window && window->currentWorkOrder().compare(workOrderId, Qt::CaseInsensitive) == 0)
        (window->*refill)(workOrderId);
    else
        InvTotalCalc(workOrderId);
}

#pragma once
#include <QString>

class frmInvoice;

// What a modeless dialog does after it saved or deleted a row of a work order: the work-order
// window refills its list and totals with `refill` when it shows that work order; otherwise
// only that work order's stored totals are computed again, and the window is left alone.
void RefreshChargesOfWorkOrder(const QString& workOrderId, void (frmInvoice::*refill)(const QString&));

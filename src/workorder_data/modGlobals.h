#pragma once
#include <QString>
#include <QStringList>

// The work-order totals, stored.

// Recomputes the totals of a work order from its product, labour and sublet lines and its
// header's rates, shipping and exemption (ComputeWorkOrderTotals in totals.h), and stores the
// nine totals in one update of its tblInvoices row; when every stored total is already right
// nothing is written. Failures go to the error window with the place
// "InvTotalCalc".
void InvTotalCalc(const QString& WorkOrderID);

// The same work without the error window: failures are thrown. Messages that the rounding would
// show are added to *deferredMessages when it is given (for callers inside a transaction, which
// show them once it has ended), else shown at once.
void StoreInvoiceTotals(const QString& workOrderId, QStringList* deferredMessages = nullptr);

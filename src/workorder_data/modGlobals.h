#pragma once
#include <QString>
#include <QStringList>

// The work-order totals, stored.

// Puts the stored totals of a work order in step with its rows: the nine totals (below) and the
// paid total (StorePaymentTotal). When every stored total is already right nothing is written;
// otherwise they are computed again from the rows as stored inside one write transaction, so that
// a row another workstation writes meanwhile is either counted or waits. Failures go to the error
// window with the place "InvTotalCalc", with nothing stored (a stored line or charge beyond what
// the totals can hold, for one: error 6); false then.
bool InvTotalCalc(const QString& WorkOrderID);

// Recomputes the totals of a work order from its product, labour and sublet lines and its
// header's rates, shipping and exemption (ComputeWorkOrderTotals in totals.h), and stores the
// nine totals in one update of its tblInvoices row; when every stored total is already right
// nothing is written. Every save that writes rows of a work order calls it inside its own
// transaction, after its writes. Failures are thrown: a total beyond money (an amount the totals
// cannot hold) fails with error 6, so that the save that wrote the rows stores nothing.
void StoreInvoiceTotals(const QString& workOrderId);

// True when writing `headerColumns` of a work order's header can move its totals: they include a
// column the totals read (the discount, the tax rates, the shipping, the tax exemption). A save
// that writes no such column and no line leaves the stored totals as they are.
bool HeaderColumnsMoveTotals(const QStringList& headerColumns);

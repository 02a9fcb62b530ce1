#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/core/currency.h"

// Money rounding and the work-order totals.

// Rounds an amount to whole cents: a floating-point value is first taken to 15 significant digits
// (money is used as it is), then halves go away from zero (0.125 -> 0.13, -7.485 -> -7.49).
// An empty value and a text that is not a number give 0; an amount beyond the money range shows
// "6 Overflow" and gives 0. Never fails to its caller.
Currency RoundToCents(const QVariant& value);
inline Currency RoundToCents(double value) { return RoundToCents(QVariant(value)); }
// The same rounding with the message it would show put into *message instead.
Currency RoundToCents(const QVariant& value, QString* message);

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

#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>

class ListView;

// Columns of a new work order's customer copy (tblInvCustomers) besides its number.
using CustomerCopy = QList<QPair<QString, QVariant>>;

// Creates a work order with the company's next number (with skipUsedNumbers, the lowest number
// from there upward that no work order has yet), raises the company's next number past it and
// shows the new work order in the work-order window. The rows and the new number are stored
// together or not at all; a failure goes to the error window with `place`. A call made while a
// creation is still under way does nothing. The customer copy starts with the columns of
// `customer` (a work order for a known customer); when its CustomerID names a customer that is no
// longer stored (deleted at another workstation), the user is told so and nothing is made. The work
// order the window shows is saved first (frmInvoice::leaveShownWorkOrder); when the user keeps it,
// nothing is created. Returns true when the work order was stored.
bool CreateWorkOrder(const QString& place, bool skipUsedNumbers, const CustomerCopy& customer = {});

// Opens an existing work order in the work-order window, after saving the one it shows
// (frmInvoice::LoadInvoice), and shows the window. A work order no longer stored (deleted at
// another workstation since the list it was chosen from was filled) is said, no window is shown,
// and false is returned (also when looking it up failed, which is reported).
bool OpenWorkOrder(const QString& workOrderId);

// The open command of a list of work orders: opens the selected row's work order
// (OpenListedRecord, OpenWorkOrder); when it is no longer stored, `refill` fills the list again.
void OpenSelectedWorkOrder(ListView& list, bool ignoreEmptyKey, const QString& place,
                           const std::function<void()>& refill);

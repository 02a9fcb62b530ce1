#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "lists/recordTable.h"
#include "platform/core/currency.h"
#include "workorders/modWorkOrder.h"

// What a customer owes, as the receivables list counts it: the balances (WOTotal - WOPayTotal) of
// the customer's completed work orders that owe a cent or more, added up as money. A balance or a
// sum beyond money fails with error 6 naming the work order or the customer (CustomerTitle).
Currency CustomerBalanceOwed(qint32 customerId);

// How a message names a customer: "Customer " and the company, else the contact ("Last, First"),
// else the number.
QString CustomerTitle(qint32 customerId, const QString& company, const QString& contact);

// The message that refuses to delete a customer who owes `balance`, or an empty text when the
// customer owes nothing and may be deleted.
QString CustomerDeleteRefusal(Currency balance);

// Writes a customer record: the row with key `customerId`, or a new row when it is 0. Only the
// values given are written, and of a stored row only those in `columns` when that is given (the
// customer window's changed boxes). Returns the row's key (the key the database gave a new row). A
// customer that no longer exists fails with 3021 and nothing is written.
qint32 StoreCustomer(qint32 customerId, const ColumnValues& values,
                     const std::optional<QStringList>& columns = std::nullopt);

// A customer's details as a work order's customer copy holds them: the bill-to columns, work and
// cell phone, and with `withEmail` the e-mail address. Every column is present: a column the
// customer has no value in is null. Fails with 3021 when the customer does not exist.
CustomerCopy CustomerCopyOf(qint32 customerId, bool withEmail);

// Keeps the columns of a copy that hold a non-empty text.
CustomerCopy NonEmpty(const CustomerCopy& copy);

// A new work order for a customer: asks "Are you sure that you want to add a new invoice for
// First Last?" and, on Yes, creates the work order through the shared creation with the customer's
// number and `copy` in its customer copy, and shows it. Returns true when the work order was made.
bool CreateWorkOrderForCustomer(const QString& place, qint32 customerId, const QString& firstName,
                                const QString& lastName, const CustomerCopy& copy);

// Attaches a customer to a work order: the work order's customer copy takes the customer's number,
// bill-to and contact columns (a column the customer has no value in is emptied), in one step;
// ship-to and notes stay. Fails with 3021 when the work order has no customer copy or the
// customer does not exist.
void AttachCustomer(const QString& workOrderId, qint32 customerId);

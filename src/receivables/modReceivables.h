#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>

#include "platform/core/currency.h"
#include "platform/db/recordset.h"

// What customers owe on completed work orders, and the payment that settles some of it.
//
// A work order is unpaid when its status is exactly "Completed" and its total less its paid total
// is at least 0.01; an empty total makes it neither unpaid nor counted, and an overpaid one counts
// for nothing. It belongs to the customer that its customer copy names.

struct CustomerBalance {
    qint32 customerId = 0;
    QString company;
    QString contact;  // "Last, First"; empty without a last name
    QString address;
    QString phone;
    Currency balance;  // the sum of the customer's unpaid balances
};

// Every customer whose unpaid work orders come to at least 0.01, by customer id.
QList<CustomerBalance> CustomersWithBalance();
// The same customers as rows of a recordset opened in `mode` (OpenMode::Lazy: read as asked for),
// and the reading of the row it stands on, the columns' positions found once.
std::shared_ptr<Recordset> OpenCustomersWithBalance(OpenMode mode);
struct CustomerBalanceColumns {
    explicit CustomerBalanceColumns(const Recordset& rs);
    CustomerBalance read(const Recordset& rs) const;
    int id, company, first, last, address, phone, owed;
};

struct UnpaidInvoice {
    QString workOrderId;
    QString status;
    QString notes;
    QVariant received;  // date or null
    QVariant finished;  // date or null
    Currency total;
    Currency balance;
};

// The customer's unpaid work orders, oldest finish date first (those without one last), then by
// the date received, then by number as text. A payment is spread over them in this order.
QList<UnpaidInvoice> UnpaidInvoices(qint32 customerId);

// Spreads `amount`, taken to whole cents, over the balances in their order: each takes all of
// what remains up to its own balance. What is left after the last is not applied anywhere.
QVector<Currency> DistributePayment(Currency amount, const QVector<Currency>& balances);

// The part of `amount`, taken to whole cents, that the shares leave unapplied.
Currency UnappliedPart(Currency amount, const QVector<Currency>& shares);

// What every payment row of one application records besides its work order and amount; empty
// texts and an invalid date are not stored.
struct PaymentDetails {
    QString method;
    QString cardType;
    QDate date;
    QString cardNumber;  // only its last four characters are kept, encrypted
    QString cardExpiry;
    QString checkNumber;
};

struct PaymentShare {
    QString workOrderId;
    Currency amount;
};

struct PaymentFailure {
    QString workOrderId;
    long number = 0;
    QString description;
};

// Stores each share that is not zero as a payment row of its work order and the work order's paid
// total anew (StorePayment), the two together or not at all. A share whose work order is gone
// fails. A failed share leaves its work order as it was and the others go on. Returns the
// failures, in order; nothing is shown.
QList<PaymentFailure> ApplyPaymentShares(const QList<PaymentShare>& shares, const PaymentDetails& details);

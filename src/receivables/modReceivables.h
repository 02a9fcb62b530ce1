#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

#include "platform/core/currency.h"
#include "platform/core/failure.h"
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
    // The sum of the customer's unpaid balances, added up as money; empty when it is beyond money
    // (BalanceOverflow says so).
    std::optional<Currency> balance;
};

// Error 6 of a customer whose balance is beyond money, naming the customer (CustomerTitle).
Failure BalanceOverflow(const CustomerBalance& customer);

// Every customer whose unpaid work orders come to at least 0.01, by customer id.
QList<CustomerBalance> CustomersWithBalance();

// The same customers, read one at a time in the order of their ids, each with its balance added up
// in the query (OpenMode::Lazy: read as asked for, so the first customers cost only their own work
// orders).
class CustomersWithBalanceReader {
  public:
    explicit CustomersWithBalanceReader(OpenMode mode);
    // The next customer; nothing after the last.
    std::optional<CustomerBalance> next();
    bool atEnd() const { return rs_.eof(); }

  private:
    Recordset rs_;
    int id_, company_, first_, last_, address_, phone_, owed_;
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
// the date received, then by number as text. A payment is spread over them in this order. A
// balance beyond money fails with error 6 naming its work order.
QList<UnpaidInvoice> UnpaidInvoices(qint32 customerId);

// A customer's row and unpaid work orders as of one reading: its balance is their sum. The
// customer is empty when it no longer owes, or is no longer stored (then with no work orders).
struct CustomerInvoices {
    std::optional<CustomerBalance> customer;
    QList<UnpaidInvoice> invoices;
};
CustomerInvoices ReadCustomerInvoices(qint32 customerId);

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
    Currency balance;  // the balance shown when the payment was distributed
    Currency amount;
};

// A listed invoice whose balance as stored is no longer the one shown.
struct ChangedBalance {
    QString workOrderId;
    Currency shown;
    Currency owed;  // what it owes as stored: 0 when it is paid, no longer completed, or gone
};

// Stores one payment of the customer spread as `shares`, in one transaction that first reads the
// customer's unpaid invoices as stored (UnpaidInvoices). When the balance of any invoice listed in
// `shares` is not the one shown, nothing is stored and those invoices are returned, in their
// order. Otherwise each share that is not zero is stored as a payment row of its work order with
// the work order's paid total (StorePayment), all of them or none: a failure leaves nothing stored
// and is thrown with the invoice named in its description (a card value refused for its key,
// err::KeyNeeded, as it is). Nothing is shown.
QList<ChangedBalance> ApplyPaymentShares(qint32 customerId, const QList<PaymentShare>& shares,
                                         const PaymentDetails& details);

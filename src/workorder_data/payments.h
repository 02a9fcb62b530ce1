#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "platform/core/currency.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"

// What a work order still owes, and the payments that settle it.

// The balance of a work order: its total less its paid total. Empty when either is empty, as a
// total that was never stored cannot say what is owed; every list, report and window that shows
// a balance leaves it blank then.
std::optional<Currency> Balance(const QVariant& total, const QVariant& paid);
// True when the balance is at least one cent: the work order is unpaid.
bool IsOwed(const std::optional<Currency>& balance);
// The SQL condition, on a work order of alias `i`, that keeps every work order that IsOwed may find
// unpaid, for readers that then read its balance as money; its parameter is one cent in
// ten-thousandths. The total less the paid total is at least that (past 64 bits SQLite makes the
// difference a real of the right sign), or either of them is stored as a text or blob, which SQL
// would read by its leading digits alone ("12,345.00" as 12) and which only its reading as money
// tells (error 6, which the reader names).
extern const char* const kMayOweSql;

// Runs `body`, which adds or subtracts money; a result beyond money (error 6) fails again with
// `whose` before its text ("Invoice 12: Overflow"), so that the message names the work order or
// the customer whose amounts could not be added up.
template <class Body>
auto NamingOverflow(const QString& whose, Body body) -> decltype(body()) {
    try {
        return body();
    } catch (const Failure& f) {
        if (f.number() != err::Overflow) throw;
        throw Failure(f.number(), whose + ": " + f.description());
    }
}

// One payment on a work order. Empty texts, an invalid date and an empty amount leave their
// columns as they are.
struct PaymentRecord {
    QString workOrderId;
    QString method;
    QString cardType;
    std::optional<Currency> amount;  // stored in whole cents, halves away from zero
    QDate date;
    QString cardNumber;  // stored encrypted
    QString cardExpiry;
    QString cvsCode;  // stored encrypted
    QString checkNumber;
};

// "This payment no longer exists in the database."
extern const QString kPaymentGone;

// Stores a payment (a new row when paymentId is 0, else that row) and its work order's paid
// total, computed from its payments as stored, the two together or not at all. Of a stored
// payment, `columns` (when given) are the only columns written: those whose boxes its user
// changed. A work order without its header row, or a payment no longer stored, fails with
// RowGone (workorder_data/workorderRow.h) and stores nothing; an amount or a paid total beyond
// money fails with error 6 and stores nothing. Returns the payment's id.
qint64 StorePayment(const PaymentRecord& payment, qint64 paymentId = 0,
                    const std::optional<QStringList>& columns = std::nullopt);

// The sum of a work order's payments as stored; beyond money it fails with error 6.
Currency PaidTotal(const QString& workOrderId);
// Stores the sum of a work order's payments as the paid total of its header row (when it has
// one), inside the caller's transaction; a paid total that is already right is not written.
void StorePaymentTotal(const QString& workOrderId);

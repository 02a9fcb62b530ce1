#include "receivables/modReceivables.h"

#include <QHash>
#include <algorithm>

#include "common/notices.h"
#include "common/session.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/db/recordset.h"
#include "workorder_data/cents.h"
#include "workorder_data/payments.h"

namespace {

// The least balance that counts as owed: one cent, in the stored ten-thousandths.
qlonglong leastOwed() { return Currency::fromText("0.01").raw(); }

// Status equality through the status index (which ignores case), then exactly.
const char* kCompleted = "i.Status = 'Completed' AND i.Status = 'Completed' COLLATE BINARY";

// The customers are read in the order of their ids, each one's sum from its own work orders through
// the customer index, so the first rows cost only their own customers' work orders instead of a sum
// over every completed work order first. The sum is worked out once per customer (the subquery
// with its OFFSET is read row by row as it is, not merged into the outer query, which would work
// the sum out again for the test) and rows come in the subquery's order.
const QString kCustomersWithBalance =
    QString(
        "SELECT * FROM (SELECT c.CustomerID, c.CompanyName, c.ContactFirstName, c.ContactLastName, "
        "c.Address, c.PhoneNumber, (SELECT SUM(i.WOTotal - i.WOPayTotal) FROM tblInvCustomers AS ic "
        "CROSS JOIN tblInvoices AS i ON i.WorkorderID = ic.WorkorderID WHERE ic.CustomerID = c.CustomerID "
        "AND %1 AND i.WOTotal - i.WOPayTotal >= ?) AS Owed FROM tblCustomers AS c ORDER BY c.CustomerID "
        "LIMIT -1 OFFSET 0) WHERE Owed >= ?")
        .arg(kCompleted);

const QString kUnpaidInvoices =
    QString(
        "SELECT i.WorkorderID, i.Status, i.DateReceived, i.datefinished, ic.InvoiceNotes, i.WOTotal, "
        "i.WOPayTotal FROM tblInvCustomers AS ic INNER JOIN tblInvoices AS i "
        "ON ic.WorkorderID = i.WorkorderID WHERE ic.CustomerID = ? AND %1 "
        "AND i.WOTotal - i.WOPayTotal >= ? ORDER BY i.datefinished IS NULL, i.datefinished, "
        "i.DateReceived IS NULL, i.DateReceived, i.WorkorderID COLLATE BINARY")
        .arg(kCompleted);

}  // namespace

std::shared_ptr<Recordset> OpenCustomersWithBalance(OpenMode mode) {
    return std::make_shared<Recordset>(gConnection, kCustomersWithBalance,
                                       QVariantList{leastOwed(), leastOwed()}, mode);
}

CustomerBalanceColumns::CustomerBalanceColumns(const Recordset& rs)
    : id(rs.columnIndex("CustomerID")),
      company(rs.columnIndex("CompanyName")),
      first(rs.columnIndex("ContactFirstName")),
      last(rs.columnIndex("ContactLastName")),
      address(rs.columnIndex("Address")),
      phone(rs.columnIndex("PhoneNumber")),
      owed(rs.columnIndex("Owed")) {}

CustomerBalance CustomerBalanceColumns::read(const Recordset& rs) const {
    CustomerBalance c;
    c.customerId = qint32(rs.valueAt(id).toLongLong());
    c.company = rs.textAt(company);
    const QString lastName = rs.textAt(last);
    if (!lastName.isEmpty()) c.contact = lastName + ", " + rs.textAt(first);
    c.address = rs.textAt(address);
    c.phone = rs.textAt(phone);
    c.balance = Currency::fromRaw(rs.valueAt(owed).toLongLong());
    return c;
}

QList<CustomerBalance> CustomersWithBalance() {
    QList<CustomerBalance> customers;
    const std::shared_ptr<Recordset> rs = OpenCustomersWithBalance(OpenMode::Forward);
    const CustomerBalanceColumns columns(*rs);
    for (; !rs->eof(); rs->moveNext()) customers.append(columns.read(*rs));
    return customers;
}

QList<UnpaidInvoice> UnpaidInvoices(qint32 customerId) {
    QList<UnpaidInvoice> invoices;
    Recordset rs(gConnection, kUnpaidInvoices, {customerId, leastOwed()}, OpenMode::Forward);
    for (; !rs.eof(); rs.moveNext()) {
        UnpaidInvoice i;
        i.workOrderId = rs.text("WorkorderID");
        i.status = rs.text("Status");
        i.notes = rs.text("InvoiceNotes");
        i.received = rs.value("DateReceived");
        i.finished = rs.value("datefinished");
        i.total = rs.money("WOTotal");
        const std::optional<Currency> balance = Balance(rs.value("WOTotal"), rs.value("WOPayTotal"));
        if (!IsOwed(balance)) continue;
        i.balance = *balance;
        invoices.append(i);
    }
    return invoices;
}

QVector<Currency> DistributePayment(Currency amount, const QVector<Currency>& balances) {
    Currency remaining = RoundToCents(QVariant(amount));
    QVector<Currency> shares;
    shares.reserve(balances.size());
    for (const Currency& balance : balances) {
        const Currency share = std::clamp(balance, Currency(), remaining);
        shares.append(share);
        remaining -= share;
    }
    return shares;
}

Currency UnappliedPart(Currency amount, const QVector<Currency>& shares) {
    Currency unapplied = RoundToCents(QVariant(amount));
    for (const Currency& share : shares) unapplied -= share;
    return unapplied;
}

QList<ChangedBalance> ApplyPaymentShares(qint32 customerId, const QList<PaymentShare>& shares,
                                         const PaymentDetails& details) {
    QStringList paid;
    {
        Transaction transaction(gConnection);
        // The balances as stored now, read inside the transaction that stores the payment, so
        // that no payment of another workstation comes in between.
        QHash<QString, Currency> owed;
        for (const UnpaidInvoice& i : UnpaidInvoices(customerId)) owed.insert(i.workOrderId, i.balance);
        QList<ChangedBalance> changed;
        for (const PaymentShare& share : shares) {
            const Currency stored = owed.value(share.workOrderId);
            if (stored != share.balance) changed.append({share.workOrderId, share.balance, stored});
        }
        if (!changed.isEmpty()) return changed;

        for (const PaymentShare& share : shares) {
            if (share.amount.isZero()) continue;
            PaymentRecord payment;
            payment.workOrderId = share.workOrderId;
            payment.method = details.method;
            payment.cardType = details.cardType;
            payment.amount = share.amount;
            payment.date = details.date;
            payment.cardNumber = details.cardNumber.right(4);
            payment.cardExpiry = details.cardExpiry;
            payment.checkNumber = details.checkNumber;
            try {
                StorePayment(payment);
            } catch (const Failure& f) {
                if (f.number() == err::KeyNeeded) throw;
                throw Failure(f.number(), QString("Invoice %1: %2").arg(share.workOrderId, f.description()));
            }
            paid.append(share.workOrderId);
        }
        transaction.commit();
    }
    // A work-order window showing one of them refills its payments; the order's totals are unchanged.
    for (const QString& id : std::as_const(paid))
        emit Notices::instance().workOrderChanged(id, WorkOrderList::Payments);
    return {};
}

#include "receivables/modReceivables.h"

#include <QHash>
#include <algorithm>

#include "common/formats.h"
#include "common/notices.h"
#include "common/session.h"
#include "customers/modCustomers.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/db/moneysum.h"
#include "platform/db/readtransaction.h"
#include "platform/db/recordset.h"
#include "workorder_data/cents.h"
#include "workorder_data/payments.h"

namespace {

// The least balance that counts as owed: one cent, in the stored ten-thousandths.
qlonglong leastOwed() { return Currency::fromText("0.01").raw(); }

// Status equality through the status index (which ignores case), then exactly.
const char* kCompleted = "i.Status = 'Completed' AND i.Status = 'Completed' COLLATE BINARY";

// The customers in the order of their ids, each one's unpaid work orders through the customer index
// and the status index, so the first rows cost only their own customers' work orders; a customer's
// balances are added up as money by MONEYSUM, one row per customer. The range on the customer key
// holds for every customer; it keeps the planner, on a file with statistics, from first building a
// filter over every completed work order, which would cost the first screen a read of them all.
const QString kOwedByCustomer =
    QString(
        "SELECT c.CustomerID, c.CompanyName, c.ContactFirstName, c.ContactLastName, c.Address, "
        "c.PhoneNumber, MONEYSUM(i.WOTotal, i.WOPayTotal) AS Owed FROM tblCustomers AS c CROSS JOIN "
        "tblInvCustomers AS ic ON ic.CustomerID = c.CustomerID CROSS JOIN tblInvoices AS i "
        "ON i.WorkorderID = ic.WorkorderID WHERE c.CustomerID >= -9223372036854775808 AND %1 AND %2 "
        "GROUP BY c.CustomerID ORDER BY c.CustomerID")
        .arg(kCompleted, kMayOweSql);

const QString kUnpaidInvoices =
    QString(
        "SELECT i.WorkorderID, i.Status, i.DateReceived, i.datefinished, ic.InvoiceNotes, i.WOTotal, "
        "i.WOPayTotal FROM tblInvCustomers AS ic INNER JOIN tblInvoices AS i "
        "ON ic.WorkorderID = i.WorkorderID WHERE ic.CustomerID = ? AND %1 AND %2 "
        "ORDER BY i.datefinished IS NULL, i.datefinished, i.DateReceived IS NULL, i.DateReceived, "
        "i.WorkorderID COLLATE BINARY")
        .arg(kCompleted, kMayOweSql);

// Adds a work order's balance to its customer's sum when it is owed; a sum beyond money becomes
// empty and stays so.
void addOwed(std::optional<Currency>& sum, const std::optional<Currency>& balance) {
    if (!sum || !IsOwed(balance)) return;
    try {
        *sum += *balance;
    } catch (const Failure& f) {
        if (f.number() != err::Overflow) throw;
        sum.reset();
    }
}

}  // namespace

Failure BalanceOverflow(const CustomerBalance& customer) {
    return Failure(err::Overflow,
                   CustomerTitle(customer.customerId, customer.company, customer.contact) + ": Overflow");
}

CustomersWithBalanceReader::CustomersWithBalanceReader(OpenMode mode)
    : rs_(gConnection, kOwedByCustomer, {leastOwed()}, mode),
      id_(rs_.columnIndex("CustomerID")),
      company_(rs_.columnIndex("CompanyName")),
      first_(rs_.columnIndex("ContactFirstName")),
      last_(rs_.columnIndex("ContactLastName")),
      address_(rs_.columnIndex("Address")),
      phone_(rs_.columnIndex("PhoneNumber")),
      owed_(rs_.columnIndex("Owed")) {}

std::optional<CustomerBalance> CustomersWithBalanceReader::next() {
    if (rs_.eof()) return std::nullopt;
    CustomerBalance c;
    c.customerId = qint32(rs_.valueAt(id_).toLongLong());
    c.company = rs_.textAt(company_);
    c.contact = CustomerNameText(rs_.valueAt(last_), rs_.valueAt(first_));
    c.address = rs_.textAt(address_);
    c.phone = rs_.textAt(phone_);
    try {
        c.balance = MoneySumValue(rs_.valueAt(owed_)).value_or(Currency());
    } catch (const Failure& f) {
        if (f.number() != err::Overflow) throw;  // beyond money: empty
    }
    rs_.moveNext();
    return c;
}

QList<CustomerBalance> CustomersWithBalance() {
    QList<CustomerBalance> customers;
    CustomersWithBalanceReader reader(OpenMode::Forward);
    while (const std::optional<CustomerBalance> c = reader.next()) customers.append(*c);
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
        const std::optional<Currency> balance = NamingOverflow("Invoice " + i.workOrderId, [&] {
            i.total = rs.money("WOTotal");
            return Balance(rs.value("WOTotal"), rs.value("WOPayTotal"));
        });
        if (!IsOwed(balance)) continue;
        i.balance = *balance;
        invoices.append(i);
    }
    return invoices;
}

CustomerInvoices ReadCustomerInvoices(qint32 customerId) {
    CustomerInvoices read;
    ReadTransaction reading(gConnection);
    Recordset rs(
        gConnection,
        "SELECT CompanyName, ContactFirstName, ContactLastName, Address, PhoneNumber FROM tblCustomers "
        "WHERE CustomerID = ?",
        {customerId}, OpenMode::Forward);
    if (rs.eof()) return read;  // a customer no longer stored is listed with no work orders
    read.invoices = UnpaidInvoices(customerId);
    if (read.invoices.isEmpty()) return read;
    CustomerBalance c;
    c.customerId = customerId;
    c.company = rs.text("CompanyName");
    c.contact = CustomerNameText(rs.value("ContactLastName"), rs.value("ContactFirstName"));
    c.address = rs.text("Address");
    c.phone = rs.text("PhoneNumber");
    c.balance = Currency();
    for (const UnpaidInvoice& i : std::as_const(read.invoices)) addOwed(c.balance, i.balance);
    read.customer = c;
    return read;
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

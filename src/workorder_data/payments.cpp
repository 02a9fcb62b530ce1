/*
 * Works out what a work order owes and stores its payments. StorePayment writes one tblInvPayments
 * row and then, in the same transaction, has StorePaymentTotal bring WOPayTotal in line with the
 * sum that PaidTotal reads from the stored rows.
 */
#include "workorder_data/payments.h"

#include "common/cardsecrets.h"
#include "common/session.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/db/recordset.h"
#include "workorder_data/cents.h"
#include "workorder_data/workorderRow.h"

std::optional<Currency> Balance(const QVariant& total, const QVariant& paid) {
    if (total.isNull() || paid.isNull()) return std::nullopt;
    return total.value<Currency>() - paid.value<Currency>();
}

// A missing balance is not owed, nor is an overpaid one: a total of 100.00 with 120.00 paid gives
// -20.00.
bool IsOwed(const std::optional<Currency>& balance) {
    return balance && *balance >= Currency::fromText("0.01");
}

const char* const kMayOweSql =
    "(i.WOTotal - i.WOPayTotal >= ? OR typeof(i.WOTotal) IN ('text', 'blob') OR typeof(i.WOPayTotal) IN "
    "('text', 'blob'))";

const QString kPaymentGone = "This payment no longer exists in the database.";

qint64 StorePayment(const PaymentRecord& p, qint64 paymentId, const std::optional<QStringList>& columns) {
    // RoundToCents reports an overflow as a text and returns 0; throwing here keeps that 0 from
    // being stored as the amount.
    QString overflow;
    const Currency amount = p.amount ? RoundToCents(QVariant(*p.amount), &overflow) : Currency();
    if (!overflow.isEmpty()) throw Failure(err::Overflow, "Overflow");
    Transaction transaction(gConnection);
    RequireWorkOrder(p.workOrderId);
    // In SQL a comparison with null matches no row, so a new payment starts from an empty
    // recordset.
    Recordset rs(gConnection, "SELECT * FROM tblInvPayments WHERE PaymentID = ?",
                 {paymentId == 0 ? QVariant() : QVariant(paymentId)});
    if (paymentId == 0) {
        rs.addNew();
        rs.setValue("WorkorderID", p.workOrderId);
    } else if (rs.eof()) {
        throw RowGone(kPaymentGone);
    } else if (columns) {
        rs.writeOnly(*columns);
    }
    if (!p.method.isEmpty()) rs.setValue("PayMethod", p.method);
    if (!p.cardType.isEmpty()) rs.setValue("CardType", p.cardType);
    if (p.amount) rs.setValue("PaymentAmount", amount);
    if (p.date.isValid()) rs.setValue("PaymentDate", p.date);
    // For a new payment every column counts as written, even when `columns` is given.
    auto writes = [&](const char* column) {
        return paymentId == 0 || !columns || columns->contains(column, Qt::CaseInsensitive);
    };
    // A card value is sealed only when it is written: an unchanged one stays as stored.
    if (!p.cardNumber.isEmpty() && writes("CreditCardNumber"))
        rs.setValue("CreditCardNumber", EncryptCardSecret(p.cardNumber));
    if (!p.cardExpiry.isEmpty()) rs.setValue("CreditCardExpDate", p.cardExpiry);
    if (!p.cvsCode.isEmpty() && writes("CreditCardCVSCode"))
        rs.setValue("CreditCardCVSCode", EncryptCardSecret(p.cvsCode));
    if (!p.checkNumber.isEmpty()) rs.setValue("CheckNumber", p.checkNumber);
    rs.update();
    const qint64 id = rs.integer("PaymentID");
    // Must follow update(), so that the sum includes this row: 40.00 already stored and a new
    // 25.50 give 65.50.
    StorePaymentTotal(p.workOrderId);
    transaction.commit();
    return id;
}

Currency PaidTotal(const QString& workOrderId) {
    // Added as money, so that a sum beyond it fails with error 6 rather than as a failed query.
    Recordset payments(gConnection, "SELECT PaymentAmount FROM tblInvPayments WHERE WorkorderID = ?",
                       {workOrderId}, OpenMode::Forward);
    Currency total;
    for (; !payments.eof(); payments.moveNext()) total += payments.money("PaymentAmount");
    return total;
}

void StorePaymentTotal(const QString& workOrderId) {
    const Currency total = PaidTotal(workOrderId);
    Recordset header(gConnection, "SELECT * FROM tblInvoices WHERE WorkorderID = ?", {workOrderId});
    if (header.eof()) return;
    // A null paid total is replaced even when the sum is 0, because Balance gives nothing for a
    // null.
    if (!header.isNull("WOPayTotal") && header.money("WOPayTotal") == total) return;
    header.setValue("WOPayTotal", total);
    header.update();
}

#include "workorder_data/payments.h"

#include "common/cardsecrets.h"
#include "common/session.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/db/recordset.h"
#include "workorder_data/cents.h"

std::optional<Currency> Balance(const QVariant& total, const QVariant& paid) {
    if (total.isNull() || paid.isNull()) return std::nullopt;
    return total.value<Currency>() - paid.value<Currency>();
}

bool IsOwed(const std::optional<Currency>& balance) {
    return balance && *balance >= Currency::fromText("0.01");
}

qint64 StorePayment(const PaymentRecord& p, qint64 paymentId) {
    QString overflow;
    const Currency amount = p.amount ? RoundToCents(QVariant(*p.amount), &overflow) : Currency();
    if (!overflow.isEmpty()) throw Failure(err::Overflow, "Overflow");
    Transaction transaction(gConnection);
    if (gConnection.scalar("SELECT COUNT(*) FROM tblInvoices WHERE WorkorderID = ?", {p.workOrderId})
            .toInt() == 0)
        throw Failure(err::NoCurrentRecord, "No current record.");
    Recordset rs(gConnection, "SELECT * FROM tblInvPayments WHERE PaymentID = ?",
                 {paymentId == 0 ? QVariant() : QVariant(paymentId)});
    if (paymentId == 0) {
        rs.addNew();
        rs.setValue("WorkorderID", p.workOrderId);
    }
    if (!p.method.isEmpty()) rs.setValue("PayMethod", p.method);
    if (!p.cardType.isEmpty()) rs.setValue("CardType", p.cardType);
    if (p.amount) rs.setValue("PaymentAmount", amount);
    if (p.date.isValid()) rs.setValue("PaymentDate", p.date);
    if (!p.cardNumber.isEmpty()) rs.setValue("CreditCardNumber", EncryptCardSecret(p.cardNumber));
    if (!p.cardExpiry.isEmpty()) rs.setValue("CreditCardExpDate", p.cardExpiry);
    if (!p.cvsCode.isEmpty()) rs.setValue("CreditCardCVSCode", EncryptCardSecret(p.cvsCode));
    if (!p.checkNumber.isEmpty()) rs.setValue("CheckNumber", p.checkNumber);
    rs.update();
    const qint64 id = rs.integer("PaymentID");
    StorePaymentTotal(p.workOrderId);
    transaction.commit();
    return id;
}

void StorePaymentTotal(const QString& workOrderId) {
    const QVariant sum = gConnection.scalar(
        "SELECT SUM(PaymentAmount) FROM tblInvPayments WHERE WorkorderID = ?", {workOrderId});
    const Currency total = Currency::fromRaw(sum.isNull() ? 0 : sum.toLongLong());
    Recordset header(gConnection, "SELECT * FROM tblInvoices WHERE WorkorderID = ?", {workOrderId});
    if (header.eof()) return;
    if (!header.isNull("WOPayTotal") && header.money("WOPayTotal") == total) return;
    header.setValue("WOPayTotal", total);
    header.update();
}

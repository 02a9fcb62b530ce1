/*
 * Does the database work behind the customer windows: adding up what a customer owes, storing a
 * customer row and copying customer data onto work orders. CustomerCopy is the common form for the
 * copying, a list of work-order columns with their values. CreateWorkOrderForCustomer drops the
 * empty entries of such a list, while AttachCustomer writes them as null. Where a row has to be
 * stored already and is not, noCurrentRecord throws a Failure, which callers have to be ready for.
 */
#include "customers/modCustomers.h"

#include "common/formats.h"
#include "common/session.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"
#include "workorder_data/payments.h"

namespace {

[[noreturn]] void noCurrentRecord() {
    throw Failure(err::NoCurrentRecord, "Either BOF or EOF is True, or the current record has been deleted.");
}

// Work-order copy column <- customer column.
const QList<QPair<const char*, const char*>> kCopyColumns = {
    {"LastBill", "ContactLastName"},
    {"FirstBill", "ContactFirstName"},
    {"CompBill", "CompanyName"},
    {"Addr1Bill", "Address"},
    {"CityBill", "City"},
    {"StBill", "State"},
    {"PostalBill", "PostalCode"},
    {"PhoneBill", "PhoneNumber"},
    {"FaxBill", "FaxNumber"},
    {"WorkPhone", "WorkPhone"},
    {"CellPhone", "CellPhone"},
};

}  // namespace

Currency CustomerBalanceOwed(qint32 customerId) {
    // The query text has one placeholder of its own, for the customer; the cent, in the raw form
    // of Currency, is the second parameter and belongs to kMayOweSql.
    const qlonglong cent = Currency::fromText("0.01").raw();
    // Status through its index (which ignores case), then exactly, as the receivables list does; the
    // balances are worked out and added up as money.
    Recordset rs(gConnection,
                 QString("SELECT i.WorkorderID, i.WOTotal, i.WOPayTotal, c.CompanyName, c.ContactLastName, "
                         "c.ContactFirstName FROM tblInvCustomers AS ic INNER JOIN tblInvoices AS i "
                         "ON i.WorkorderID = ic.WorkorderID LEFT JOIN tblCustomers AS c ON c.CustomerID = "
                         "ic.CustomerID WHERE ic.CustomerID = ? AND i.Status = 'Completed' AND i.Status = "
                         "'Completed' COLLATE BINARY AND ") +
                     kMayOweSql,
                 {customerId, cent}, OpenMode::Forward);
    Currency owed;
    for (; !rs.eof(); rs.moveNext()) {
        const std::optional<Currency> balance = NamingOverflow("Invoice " + rs.text("WorkorderID"), [&] {
            return Balance(rs.value("WOTotal"), rs.value("WOPayTotal"));
        });
        // The query narrows the rows down and this test decides. The addition below reads *balance
        // unchecked, so IsOwed has to be false for an empty balance.
        if (!IsOwed(balance)) continue;
        // The left join keeps work orders whose customer row is missing. Both texts are then empty
        // and the title falls back to the number, such as "Customer 17".
        const QString customer =
            CustomerTitle(customerId, rs.text("CompanyName"),
                          CustomerNameText(rs.value("ContactLastName"), rs.value("ContactFirstName")));
        owed = NamingOverflow(customer, [&] { return owed + *balance; });
    }
    return owed;
}

QString CustomerTitle(qint32 customerId, const QString& company, const QString& contact) {
    if (!company.isEmpty()) return "Customer " + company;
    if (!contact.isEmpty()) return "Customer " + contact;
    return "Customer " + QString::number(customerId);
}

QString CustomerDeleteRefusal(Currency balance) {
    // From 0.01 upwards the deletion is refused; zero and negative balances give an empty text,
    // which means no objection.
    if (balance < Currency::fromText("0.01")) return {};
    return "This customer still owes " + FormatMoney(balance, gMoneyFormat) +
           " on completed invoices and cannot be deleted.";
}

qint32 StoreCustomer(qint32 customerId, const ColumnValues& values,
                     const std::optional<QStringList>& columns) {
    Recordset rs(gConnection, "SELECT * FROM tblCustomers WHERE CustomerID = ?", {customerId});
    // The number alone decides between update and addition: 0 adds a row, and any other number
    // must be stored already. The column list merely limits an update and is not looked at for a
    // new row.
    if (customerId != 0) {
        if (rs.eof()) noCurrentRecord();
        if (columns) rs.writeOnly(*columns);
    } else {
        rs.addNew();
    }
    for (const auto& [column, value] : values) rs.setValue(column, value);
    rs.update();
    // Read after update, because a new row has no known number before it is stored.
    return qint32(rs.integer("CustomerID"));
}

CustomerCopy CustomerCopyOf(qint32 customerId, bool withEmail) {
    Recordset rs(gConnection, "SELECT * FROM tblCustomers WHERE CustomerID = ?", {customerId},
                 OpenMode::Forward);
    if (rs.eof()) noCurrentRecord();
    CustomerCopy copy;
    for (const auto& [to, from] : kCopyColumns) copy.append({to, rs.value(from)});
    if (withEmail) copy.append({"EmailAddr", rs.value("EmailAddr")});
    return copy;
}

CustomerCopy NonEmpty(const CustomerCopy& copy) {
    CustomerCopy out;
    // A zero is kept, since its text is "0"; null values and empty texts are dropped.
    for (const auto& pair : copy)
        if (!pair.second.isNull() && !pair.second.toString().isEmpty()) out.append(pair);
    return out;
}

bool CreateWorkOrderForCustomer(const QString& place, qint32 customerId, const QString& firstName,
                                const QString& lastName, const CustomerCopy& copy) {
    const QString question =
        "Are you sure that you want to add a new invoice for " + firstName + " " + lastName + "?";
    if (MsgBox(question, mb::YesNo | mb::Question, "Delete invoice item") != mb::Yes) return false;
    CustomerCopy columns{{"CustomerID", customerId}};
    columns.append(NonEmpty(copy));
    return CreateWorkOrder(place, false, columns);
}

void AttachCustomer(const QString& workOrderId, qint32 customerId) {
    // Reading the customer and writing the work order's row belong to one transaction; a throw on
    // the way passes over the commit at the end.
    Transaction transaction(gConnection);
    const CustomerCopy copy = CustomerCopyOf(customerId, true);
    Recordset row(gConnection, "SELECT * FROM tblInvCustomers WHERE WorkorderID = ?", {workOrderId});
    if (row.eof()) noCurrentRecord();
    row.setValue("CustomerID", customerId);
    // Each copied column is written, the empty ones too, so that nothing of a customer who was on
    // the work order before stays behind.
    for (const auto& [column, value] : copy) {
        // An empty text is stored as no value, as the work order's own save stores an empty box.
        row.setValue(column, value.isNull() || value.toString().isEmpty() ? QVariant() : value);
    }
    row.update();
    transaction.commit();
}

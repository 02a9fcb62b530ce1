/*
 * Gives tests a second connection to the database and a way to act between two statements of the
 * first. StatementHook counts matching statements through SQLite's trace callback and runs its
 * action inside that callback, before the statement proceeds. TotalsApartFromRows then recomputes
 * four totals from the rows and compares them with the stored columns.
 */
#include "support/other_workstation.h"

#include <sqlite3.h>

#include "common/session.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/db/recordset.h"
#include "workorder_data/totals.h"

OtherWorkstation::OtherWorkstation(const QString& databasePath) {
    connection.open(databasePath);
    // With no busy timeout a held lock is reported at once, so a hook's action cannot stall the
    // statement it interrupts.
    connection.execute("PRAGMA busy_timeout = 0");
}

OtherWorkstation::~OtherWorkstation() {
    if (connection.isOpen()) connection.close();
}

bool OtherWorkstation::tries(const QString& sql, const QVariantList& params) {
    try {
        connection.execute(sql, params);
        return true;
    } catch (const Failure& failure) {
        // Only a held database counts as a refusal; any other failure goes on to the test.
        if (failure.number() != err::DatabaseBusy) throw;
        return false;
    }
}

StatementHook::StatementHook(Connection& connection, const QString& part, std::function<void()> action,
                             int occurrence)
    : connection_(connection), part_(part), action_(std::move(action)), left_(occurrence) {
    // SQLite keeps one trace callback per connection, so a later hook or StatementLog on the same
    // connection replaces this one.
    sqlite3_trace_v2(connection_.handle(), SQLITE_TRACE_STMT, traced, this);
}

StatementHook::~StatementHook() {
    // The callback holds a pointer to this object, so it must be removed before the object goes.
    if (connection_.isOpen()) sqlite3_trace_v2(connection_.handle(), 0, nullptr, nullptr);
}

int StatementHook::traced(unsigned, void* hook, void*, void* sql) {
    auto* self = static_cast<StatementHook*>(hook);
    if (self->ran_) return 0;
    const QString text = QString::fromUtf8(static_cast<const char*>(sql));
    // Only matching statements lower the count. With occurrence 2 the first match leaves 1 and
    // returns, and the second leaves 0 and runs the action.
    if (!text.contains(self->part_, Qt::CaseInsensitive) || --self->left_ > 0) return 0;
    self->ran_ = true;
    self->action_();
    return 0;
}

QString TotalsApartFromRows(const QString& woid) {
    auto sum = [&](const char* sql) {
        Currency total;
        Recordset rows(gConnection, sql, {woid}, OpenMode::Forward);
        for (; !rows.eof(); rows.moveNext())
            total += LineAmount(rows.money("price"), rows.number("quantity"));
        return total;
    };
    // Sublet rows and payments have no quantity here, so 1.0 stands in and all four sums go
    // through LineAmount.
    const QList<std::pair<const char*, Currency>> expected = {
        {"WOPartsTotal",
         sum("SELECT Price AS price, Quantity AS quantity FROM tblInvProducts WHERE WorkorderID = ?")},
        {"WOLaborTotal",
         sum("SELECT LaborRate AS price, EstTime AS quantity FROM tblInvLabor WHERE WorkorderID = ?")},
        {"WOSubletTotal",
         sum("SELECT SubletSell AS price, 1.0 AS quantity FROM tblInvSublet WHERE WorkorderID = ?")},
        {"WOPayTotal",
         sum("SELECT PaymentAmount AS price, 1.0 AS quantity FROM tblInvPayments WHERE WorkorderID = ?")},
    };
    Recordset header(gConnection, "SELECT * FROM tblInvoices WHERE WorkorderID = ?", {woid},
                     OpenMode::Forward);
    if (header.eof()) return "no work order " + woid;
    QStringList apart;
    for (const auto& [column, total] : expected)
        if (header.money(column) != total)
            apart << QString("%1 %2 != %3")
                         .arg(column, header.money(column).toPlainText(), total.toPlainText());
    return apart.join("; ");
}

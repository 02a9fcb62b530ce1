#include "platform/db/indexes.h"

#include <sqlite3.h>

#include <QRegularExpression>

namespace {

bool exists(sqlite3* db, const char* type, const QString& name) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = ? AND name = ?", -1, &st, nullptr) !=
        SQLITE_OK)
        return false;
    const QByteArray n = name.toUtf8();
    sqlite3_bind_text(st, 1, type, -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, n.constData(), int(n.size()), SQLITE_STATIC);
    const bool found = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return found;
}

bool run(sqlite3* db, const QString& sql) {
    return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace

const QStringList& IndexesAddedAtOpen() {
    // The home page and the invoice list read these columns of the work orders of some statuses,
    // with each one's customer copy: both read them from the indexes alone.
    static const QStringList indexes = {
        "CREATE INDEX IF NOT EXISTS idx_tblInvoices_StatusList ON tblInvoices "
        "(Status, DateReceived, WorkorderID, datefinished, InvoiceType, WOTotal, Inprogress)",
        // The same lists read in the order they show, by number compared by character codes.
        "CREATE INDEX IF NOT EXISTS idx_tblInvoices_NumberList ON tblInvoices "
        "(WorkorderID COLLATE BINARY, Status, DateReceived, datefinished, InvoiceType, WOTotal, Inprogress)",
        "CREATE INDEX IF NOT EXISTS idx_tblInvCustomers_WorkorderBill ON tblInvCustomers "
        "(WorkorderID, FirstBill, LastBill, CompBill)",
        // Receivables adds up the completed work orders' balances customer by customer, in the
        // order of their ids, from these alone.
        "CREATE INDEX IF NOT EXISTS idx_tblInvoices_StatusBalance ON tblInvoices "
        "(Status, WorkorderID, WOTotal, WOPayTotal)",
        "CREATE INDEX IF NOT EXISTS idx_tblInvCustomers_CustomerWorkorder ON tblInvCustomers "
        "(CustomerID, WorkorderID)",
    };
    return indexes;
}

void AddMissingIndexes(sqlite3* db) {
    static const QRegularExpression named(R"(EXISTS\s+(\w+)\s+ON\s+(\w+))");
    for (const QString& sql : IndexesAddedAtOpen()) {
        const auto m = named.match(sql);
        const QString index = m.captured(1), table = m.captured(2);
        // A file made before the table existed is left to fail where it is used.
        if (!exists(db, "table", table) || exists(db, "index", index)) continue;
        if (!run(db, sql)) continue;
        // Without figures of its own beside those of the other indexes, the planner would take
        // the new index for the most selective one.
        if (exists(db, "table", "sqlite_stat1")) run(db, "PRAGMA analysis_limit=400; ANALYZE " + index);
    }
}

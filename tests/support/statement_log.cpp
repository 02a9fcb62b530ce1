/*
 * Appends each statement's text to a list from SQLite's trace callback, in the order they start.
 */
#include "support/statement_log.h"

#include <sqlite3.h>

#include "platform/db/connection.h"

namespace {
int record(unsigned, void* log, void*, void* sql) {
    static_cast<StatementLog*>(log)->statements << QString::fromUtf8(static_cast<const char*>(sql));
    return 0;
}
}  // namespace

StatementLog::StatementLog(Connection& connection) : connection_(connection) {
    // Replaces any trace callback already on this connection, such as a StatementHook's.
    sqlite3_trace_v2(connection_.handle(), SQLITE_TRACE_STMT, record, this);
}

StatementLog::~StatementLog() {
    // Removed because the callback points at this object.
    if (connection_.isOpen()) sqlite3_trace_v2(connection_.handle(), 0, nullptr, nullptr);
}

int StatementLog::count(const QString& part) const {
    int n = 0;
    for (const QString& s : statements)
        if (s.contains(part, Qt::CaseInsensitive)) ++n;
    return n;
}

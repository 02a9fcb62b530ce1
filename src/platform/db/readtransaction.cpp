#include "platform/db/readtransaction.h"

#include <sqlite3.h>

#include "platform/db/connection.h"

ReadTransaction::ReadTransaction(Connection& c) : c_(c) {
    if (!c_.isOpen() || c_.transactionDepth() > 0 || !sqlite3_get_autocommit(c_.handle())) return;
    // A read still stepping would otherwise end inside the transaction, or be cut off by its end.
    c_.finishPendingReads();
    const int rc = sqlite3_exec(c_.handle(), "BEGIN", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) c_.raise(sqlite3_extended_errcode(c_.handle()));
    began_ = true;
}

ReadTransaction::~ReadTransaction() {
    if (!began_) return;
    try {
        c_.finishPendingReads();
    } catch (...) {
    }
    if (sqlite3_exec(c_.handle(), "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(c_.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

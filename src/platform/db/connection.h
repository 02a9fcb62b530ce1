#pragma once
#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>

#include "platform/core/currency.h"

struct sqlite3;
struct sqlite3_stmt;

// What a column holds, taken from its declared type in the schema.
enum class ColumnKind { Text, Memo, Long, Double, Currency, DateTime, YesNo, Other };

struct ColumnInfo {
    QString name;
    ColumnKind kind = ColumnKind::Other;
    int width = 0;  // characters, for Text; 0 means unlimited
    bool autoNumber = false;
};

struct TableInfo {
    QString name;
    QList<ColumnInfo> columns;
    const ColumnInfo* find(const QString& column) const;
};

// Converts a value for storage in a column of the given kind: "abc" into a number fails with
// error 13, a text longer than the column with error 3163. Null stays null.
QVariant toStorage(const ColumnInfo& column, const QVariant& value);
// Converts a stored value to what callers read: QString, qlonglong, double, Currency,
// QDate or QDateTime, and -1/0 for yes/no. Null stays null. A money column's value is read by
// StoredMoney.
QVariant fromStorage(ColumnKind kind, const QVariant& stored);
// A value stored in a CURRENCY column (not null), as money. The program stores a whole number of
// ten-thousandths as an integer; a text that is exactly such a whole number within money's range
// reads as that number too, and a real within it as the nearest one (half to even). Anything else
// another tool may have left there (a real beyond money or not a number, a text or blob that is no
// whole number, or one beyond money) is an amount money cannot hold: error 6, never a zero amount.
Currency StoredMoney(const QVariant& stored);

// A read that still steps its statement (a recordset that reads its rows as they are asked for).
// Before the connection writes, begins a transaction or closes, it reads the rest of its rows, so
// that it shows the rows as they were when it opened and no statement is left running.
class PendingRead {
  public:
    virtual ~PendingRead() = default;
    virtual void readRest() = 0;
};

struct RecordsetLayout;

// The one connection to a database file. It never creates a missing file: opening one fails
// with -2147467259 and leaves nothing behind.
class Connection {
  public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opening makes the indexes of IndexesAddedAtOpen() that the file lacks (platform/db/indexes.h),
    // makes LIKE ignore the case of every letter (platform/db/like.h) and gives SQL the aggregate
    // that adds money (MONEYSUM, platform/db/moneysum.h); closing leaves planner statistics for the
    // tables that were read.
    // Read-only: every write fails as on a file that cannot be written.
    // A file that another connection holds locked for longer than the busy wait fails with 3218
    // (err::DatabaseBusy), a file that is no database with -2147467259.
    enum class Access { ReadWrite, ReadOnly };
    void open(const QString& path, Access access = Access::ReadWrite);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    const QString& path() const { return path_; }
    sqlite3* handle() const { return db_; }
    // How many rows this connection has inserted, changed or deleted since it opened.
    qint64 totalChanges() const;

    // Runs one statement with bound parameters (writes that no recordset makes, and set-up).
    void execute(const QString& sql, const QVariantList& params = {});
    // The first column of the first row of a query, or a null value when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    // Column kinds of a table, read once from its declared types.
    const TableInfo& table(const QString& name);

    // Transactions nest: the outermost is BEGIN IMMEDIATE, inner ones are savepoints.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return depth_; }

    // How long a statement waits for a lock that another connection holds before it fails with
    // 3218, for the connections opened from now on: ten seconds, shorter in tests.
    static void setBusyWait(int milliseconds) { busyWait_ = milliseconds; }
    static int busyWait() { return busyWait_; }

    // For tests: the n-th write from now on (1 = the next one) fails as a database error would.
    void failWriteAfter(int n) { failAfter_ = n; }
    // Counts a write and throws when an injected failure is due.
    void beforeWrite();

    // Reads that are still stepping: they read the rest of their rows before the next write.
    void addPendingRead(PendingRead* read) { pending_.append(read); }
    void removePendingRead(PendingRead* read) { pending_.removeAll(read); }
    // Makes every pending read read the rest of its rows now.
    void finishPendingReads();

    // Throws the failure that matches the connection's last SQLite error.
    [[noreturn]] void raise(int rc, const QString& context = {}) const;

    // What a recordset worked out of a query text (the statement it runs, its columns, their
    // kinds and tables), kept for the next recordset of the same text; dropped with the kept
    // statements when the tables change.
    std::shared_ptr<const RecordsetLayout> recordsetLayout(const QString& key) const {
        return layouts_.value(key);
    }
    void keepRecordsetLayout(const QString& key, std::shared_ptr<const RecordsetLayout> layout);

  private:
    friend class Statement;
    // Prepared statements that no Statement uses at the moment, by their text: preparing the same
    // text again is most of the cost of a small query.
    sqlite3_stmt* takeStatement(const QString& sql);
    void returnStatement(const QString& sql, sqlite3_stmt* st);
    void dropStatements();

    void control(const QString& sql);  // transaction statements: not counted as writes

    static int busyWait_;
    sqlite3* db_ = nullptr;
    QString path_;
    bool readOnly_ = false;
    int depth_ = 0;
    int failAfter_ = 0;
    QHash<QString, std::shared_ptr<TableInfo>> tables_;
    QHash<QString, sqlite3_stmt*> idle_;
    QHash<QString, std::shared_ptr<const RecordsetLayout>> layouts_;
    QList<PendingRead*> pending_;
};

// Runs the enclosed writes as one unit: commit() makes them final, leaving the scope without it
// (a failure) undoes them all.
class Transaction {
  public:
    explicit Transaction(Connection& c) : c_(c) { c_.begin(); }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction() {
        if (!done_) {
            try {
                c_.rollback();
            } catch (...) {
            }
        }
    }
    void commit() {
        c_.commit();
        done_ = true;
    }

  private:
    Connection& c_;
    bool done_ = false;
};

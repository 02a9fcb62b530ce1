/*
 * Runs an SQLite database behind typed columns, nested transactions and reusable statements.
 * Values pass through toStorage() on the way in and fromStorage() on the way out, guided by the
 * column kinds that table() reads from the declared types. Writes and transaction steps first run
 * pending reads to their end, so that no half-read cursor is open across them. Prepared statements
 * move between their user and the idle_ pool, which is emptied when tables change or the
 * connection closes. depth_ counts open transactions: the outermost is a real one, the inner ones
 * are savepoints.
 */
#include "platform/db/connection.h"

#include <sqlite3.h>

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

#include "platform/core/currency.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/core/numbers.h"
#include "platform/db/indexes.h"
#include "platform/db/like.h"
#include "platform/db/moneysum.h"
#include "platform/db/statement.h"

namespace {

// Goes by how the declared type begins, so order matters: LONGTEXT has to be tested before LONG,
// or it would become a number column. A type that matches nothing keeps the default kind of
// ColumnInfo.
ColumnInfo parseDeclared(const QString& name, const QString& declared) {
    ColumnInfo c;
    c.name = name;
    const QString t = declared.trimmed().toUpper();
    static const QRegularExpression width(R"(^\w+\s*\(\s*(\d+)\s*\))");
    if (t.startsWith("MEMO") || t.startsWith("LONGTEXT")) {
        c.kind = ColumnKind::Memo;
    } else if (t.startsWith("TEXT") || t.startsWith("VARCHAR") || t.startsWith("CHAR")) {
        c.kind = ColumnKind::Text;
        // "TEXT(50)" gives a width of 50; a plain "TEXT" leaves the default width.
        const auto m = width.match(t);
        if (m.hasMatch()) c.width = m.captured(1).toInt();
    } else if (t.startsWith("LONG") || t.startsWith("INTEGER") || t.startsWith("INT")) {
        c.kind = ColumnKind::Long;
    } else if (t.startsWith("DOUBLE") || t.startsWith("REAL") || t.startsWith("FLOAT")) {
        c.kind = ColumnKind::Double;
    } else if (t.startsWith("CURRENCY")) {
        c.kind = ColumnKind::Currency;
    } else if (t.startsWith("DATETIME") || t.startsWith("DATE")) {
        c.kind = ColumnKind::DateTime;
    } else if (t.startsWith("YESNO") || t.startsWith("BOOL")) {
        c.kind = ColumnKind::YesNo;
    }
    return c;
}

[[noreturn]] void mismatch() { throw Failure(err::TypeMismatch, "Type mismatch"); }

// Gives the numeric value of a variant for the number-like columns. Text must parse as a whole
// number text, true counts as -1, and types not listed, dates among them, are a type mismatch.
double numberOf(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<Currency>()) return v.value<Currency>().toDouble();
    switch (v.typeId()) {
        case QMetaType::QString:
            return num::parse(v.toString());
        case QMetaType::Bool:
            return v.toBool() ? -1 : 0;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::Double:
        case QMetaType::Float:
            return v.toDouble();
        default:
            mismatch();
    }
}

// The forms the program stores, read without the general parser (lists read thousands of them):
// "yyyy-MM-dd" and "yyyy-MM-dd HH:mm:ss". Anything else gives an invalid value.
QVariant quickDate(const QString& s) {
    if (s.size() != 10 && s.size() != 19) return {};
    const auto digits = [&](int from, int n) {
        int v = 0;
        for (int i = from; i < from + n; ++i) {
            const char16_t c = s[i].unicode();
            if (c < '0' || c > '9') return -1;
            v = v * 10 + (c - '0');
        }
        return v;
    };
    if (s[4] != '-' || s[7] != '-') return {};
    const QDate date(digits(0, 4), digits(5, 2), digits(8, 2));
    if (!date.isValid()) return {};
    // A text without a time gives a QDate and one with a time a QDateTime, so callers must expect
    // either type.
    if (s.size() == 10) return date;
    if (s[10] != ' ' || s[13] != ':' || s[16] != ':') return {};
    const QTime time(digits(11, 2), digits(14, 2), digits(17, 2));
    if (!time.isValid()) return {};
    return QDateTime(date, time);
}

// Tries the year-first forms, then the month-first ones, and takes the first that fits the whole
// text: "3/4/2024" is March 4. A form without a time gives midnight. An invalid result means that
// none fitted.
QDateTime parseDateText(const QString& s) {
    const QString t = s.trimmed();
    for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        QDateTime d = QDateTime::fromString(t, f);
        if (d.isValid()) return d;
    }
    for (const char* f :
         {"M/d/yyyy h:mm:ss AP", "M/d/yyyy h:mm AP", "M/d/yyyy H:mm:ss", "M/d/yyyy H:mm", "M/d/yyyy"}) {
        QDateTime d = QDateTime::fromString(t, f);
        if (d.isValid()) return d;
    }
    return {};
}

}  // namespace

// The pointer leads into `columns` and holds only while that list is unchanged; null when no
// column has the name.
const ColumnInfo* TableInfo::find(const QString& column) const {
    for (const ColumnInfo& c : columns)
        if (c.name.compare(column, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// Turns a value into the form its column stores, or throws when it does not fit. Null stays null
// for each kind. fromStorage() is the way back.
QVariant toStorage(const ColumnInfo& column, const QVariant& value) {
    if (value.isNull() || !value.isValid()) return QVariant();
    switch (column.kind) {
        case ColumnKind::Text:
        case ColumnKind::Memo: {
            // Money and doubles are written out without an exponent, so 0.0000001 is stored as
            // those digits and not as "1e-07".
            QString s = value.metaType() == QMetaType::fromType<Currency>()
                            ? value.value<Currency>().toPlainText()
                        : value.typeId() == QMetaType::Double ? num::plainText(value.toDouble())
                                                              : value.toString();
            if (column.width > 0 && s.size() > column.width)
                throw Failure(err::FieldTooSmall,
                              QString("The field is too small to accept the amount of data you attempted to "
                                      "add. Try inserting or pasting less data. Column: %1 (%2 characters "
                                      "at most)")
                                  .arg(column.name)
                                  .arg(column.width))
                    .aboutColumn(column.name);
            return s;
        }
        case ColumnKind::Long: {
            // Fractions are rounded half to even: 2.5 is stored as 2 and 3.5 as 4. Beyond 32 bits
            // it throws Overflow, although SQLite could hold the number.
            const double d = numberOf(value);
            return qlonglong(num::toInt32(d));
        }
        case ColumnKind::Double:
            return numberOf(value);
        case ColumnKind::Currency: {
            // Money is stored as its raw integer. Text goes straight to Currency instead of
            // through a double, which could not hold all of its digits exactly.
            if (value.metaType() == QMetaType::fromType<Currency>())
                return qlonglong(value.value<Currency>().raw());
            if (value.typeId() == QMetaType::QString)
                return qlonglong(Currency::fromText(value.toString()).raw());
            return qlonglong(Currency::fromDouble(numberOf(value)).raw());
        }
        case ColumnKind::DateTime: {
            if (value.typeId() == QMetaType::QDate) {
                if (!value.toDate().isValid()) mismatch();
                return value.toDate().toString("yyyy-MM-dd");
            }
            QDateTime d;
            if (value.typeId() == QMetaType::QDateTime)
                d = value.toDateTime();
            else if (value.typeId() == QMetaType::QString)
                d = parseDateText(value.toString());
            if (!d.isValid()) mismatch();
            // Midnight is stored as the date alone, so a QDateTime at 00:00 comes back from
            // fromStorage() as a QDate.
            if (d.time() == QTime(0, 0)) return d.date().toString("yyyy-MM-dd");
            return d.toString("yyyy-MM-dd HH:mm:ss");
        }
        case ColumnKind::YesNo: {
            if (value.typeId() == QMetaType::QString) {
                // Only these four words are taken as text. Other text goes on to numberOf(): "2"
                // is stored as -1, "0" as 0, and "maybe" is a type mismatch.
                const QString s = value.toString().trimmed();
                if (s.compare("true", Qt::CaseInsensitive) == 0 || s.compare("yes", Qt::CaseInsensitive) == 0)
                    return qlonglong(-1);
                if (s.compare("false", Qt::CaseInsensitive) == 0 || s.compare("no", Qt::CaseInsensitive) == 0)
                    return qlonglong(0);
            }
            return qlonglong(numberOf(value) != 0 ? -1 : 0);
        }
        case ColumnKind::Other:
            if (value.metaType() == QMetaType::fromType<Currency>())
                return value.value<Currency>().toDouble();
            if (value.typeId() == QMetaType::QDate) return value.toDate().toString("yyyy-MM-dd");
            if (value.typeId() == QMetaType::QDateTime)
                return value.toDateTime().toString("yyyy-MM-dd HH:mm:ss");
            if (value.typeId() == QMetaType::Bool) return qlonglong(value.toBool() ? -1 : 0);
            return value;
    }
    return value;
}

// Turns a stored value into the type its column kind promises. Unreadable dates come back as their
// text rather than failing, so that one bad row does not stop a list; money that cannot be read
// does throw, in StoredMoney().
QVariant fromStorage(ColumnKind kind, const QVariant& stored) {
    if (stored.isNull()) return QVariant();
    switch (kind) {
        case ColumnKind::Text:
        case ColumnKind::Memo:
            return stored.toString();
        case ColumnKind::Long:
            return stored.toLongLong();
        case ColumnKind::Double:
            return stored.toDouble();
        case ColumnKind::Currency:
            return QVariant::fromValue(StoredMoney(stored));
        case ColumnKind::DateTime: {
            const QString s = stored.toString();
            if (const QVariant quick = quickDate(s); quick.isValid()) return quick;
            if (s.size() <= 10) {
                const QDate d = QDate::fromString(s, "yyyy-MM-dd");
                return d.isValid() ? QVariant(d) : QVariant(s);
            }
            const QDateTime d = parseDateText(s);
            return d.isValid() ? QVariant(d) : QVariant(s);
        }
        case ColumnKind::YesNo:
            return stored.toLongLong() != 0 ? qlonglong(-1) : qlonglong(0);
        case ColumnKind::Other:
            return stored;
    }
    return stored;
}

// SQLite types each value and not the column, so a money column may hold an integer, a real or
// text. All three are read as the raw scaled integer: the text "125000" is accepted, while "12.5"
// throws Overflow.
Currency StoredMoney(const QVariant& stored) {
    switch (stored.typeId()) {
        case QMetaType::LongLong:
            return Currency::fromRaw(stored.toLongLong());
        case QMetaType::Double: {
            // A fraction of a ten-thousandth is rounded to the nearest, half to even, as money
            // made from a real always is; 2^63 and beyond, and below -2^63, are past a 64-bit
            // integer.
            const double d = std::nearbyint(stored.toDouble());
            // The upper bound is strict because the largest 64-bit integer has no exact double and
            // would round up to 2^63. NaN fails both tests and ends as Overflow.
            if (d >= -9223372036854775808.0 && d < 9223372036854775808.0) return Currency::fromRaw(qint64(d));
            break;
        }
        case QMetaType::QString: {
            bool whole = false;
            const qlonglong n = stored.toString().toLongLong(&whole);
            if (whole) return Currency::fromRaw(n);
            break;
        }
        default:
            break;
    }
    throw Failure(err::Overflow, "Overflow");
}

// In milliseconds, so a locked file is waited for up to ten seconds.
int Connection::busyWait_ = 10000;

Connection::Connection() = default;

Connection::~Connection() { close(); }

// Works on a local handle and sets db_ last, so a failure on the way leaves the connection closed.
// Any database open before is closed first, even when the new path turns out to be missing.
void Connection::open(const QString& path, Access access) {
    close();
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        throw Failure(err::GeneralFailure, QString("Could not find file '%1'.").arg(path));
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(path.toUtf8().constData(), &db,
                        access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it has to be closed too;
        // closing null does nothing.
        sqlite3_close(db);
        throw Failure(err::GeneralFailure, QString("Could not open the database file '%1'.").arg(path));
    }
    sqlite3_busy_timeout(db, busyWait_);
    sqlite3_extended_result_codes(db, 1);
    char* msg = nullptr;
    // A page cache of up to 64 MiB keeps the pages of the lists that refill often (the home page on
    // every return to it) in memory instead of reading them from the file again each time.
    const int read = sqlite3_exec(
        db, "PRAGMA journal_mode=DELETE; PRAGMA cache_size=-65536; SELECT count(*) FROM sqlite_master;",
        nullptr, nullptr, &msg);
    // SQLite reads the file only when it is first used, so a file that is no database shows up
    // here and not at the open call.
    if (read != SQLITE_OK) {
        sqlite3_free(msg);
        sqlite3_close(db);
        // A file that another workstation holds locked beyond the wait is no damaged file.
        const int base = read & 0xff;
        if (base == SQLITE_BUSY || base == SQLITE_LOCKED)
            throw Failure(err::DatabaseBusy,
                          QString("The database '%1' is in use at another workstation.").arg(path));
        throw Failure(err::GeneralFailure, QString("Unrecognized database format '%1'.").arg(path));
    }
    // SQLite keeps such functions per connection, so they are registered again at each open.
    RegisterCaseFoldingLike(db);
    RegisterMoneySum(db);
    if (access == Access::ReadWrite) AddMissingIndexes(db);
    db_ = db;
    path_ = path;
    readOnly_ = access == Access::ReadOnly;
}

void Connection::close() {
    if (!db_) return;
    // Errors are dropped because the destructor comes through here and must not throw.
    try {
        finishPendingReads();
    } catch (...) {
    }
    dropStatements();
    layouts_.clear();
    // One ROLLBACK ends the outer transaction with all savepoints inside it, so uncommitted work
    // is lost whatever the depth.
    if (depth_ > 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    depth_ = 0;
    // Planner figures for the tables this connection read, so that the next connection picks
    // the right index (the year reports the date index rather than the status one).
    // Bounded, so that closing a large file stays quick, and passed over while another
    // workstation holds the file.
    if (!readOnly_) {
        sqlite3_busy_timeout(db_, 0);
        sqlite3_exec(db_, "PRAGMA analysis_limit=400; PRAGMA optimize;", nullptr, nullptr, nullptr);
    }
    // With close_v2 a statement still in use elsewhere does not block closing; SQLite frees the
    // handle when the last one is finalized, which returnStatement() does once db_ is null.
    sqlite3_close_v2(db_);
    db_ = nullptr;
    tables_.clear();
}

void Connection::raise(int rc, const QString& context) const {
    // The low byte is the family of an extended code: a unique violation is 2067, and 2067 & 0xff
    // is 19, SQLITE_CONSTRAINT. Duplicates are told apart by the full code, so rc must be the
    // extended one; other constraints, such as NOT NULL, end as QueryFailed.
    const int base = rc & 0xff;
    const QString message = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString("The database is closed.");
    if (base == SQLITE_CONSTRAINT && (rc == SQLITE_CONSTRAINT_PRIMARYKEY || rc == SQLITE_CONSTRAINT_UNIQUE ||
                                      rc == SQLITE_CONSTRAINT_ROWID))
        throw Failure(err::DuplicateKey,
                      "The changes you requested to the table were not successful because they would create "
                      "duplicate values in the index, primary key, or relationship.");
    if (base == SQLITE_BUSY || base == SQLITE_LOCKED)
        throw Failure(err::DatabaseBusy, "Could not update; currently locked.");
    if (base == SQLITE_FULL) throw Failure(err::DiskFull, "Disk full");
    if (base == SQLITE_READONLY || base == SQLITE_PERM)
        throw Failure(err::PermissionDenied, "Cannot update. Database or object is read-only.");
    throw Failure(err::QueryFailed, context.isEmpty() ? message : context + ": " + message);
}

void Connection::finishPendingReads() {
    // Each read takes itself off the list once it has read its last row.
    while (!pending_.isEmpty()) {
        PendingRead* read = pending_.first();
        read->readRest();
        // Also taken off here, so that the loop ends even if the read left itself on the list.
        pending_.removeAll(read);
    }
}

void Connection::beforeWrite() {
    if (!db_) throw Failure(err::ObjectClosed, "Operation is not allowed when the object is closed.");
    finishPendingReads();
    // A countdown that makes one write fail on purpose: 3 lets two writes through and throws on
    // the third, after which it is 0 and switched off.
    if (failAfter_ > 0 && --failAfter_ == 0)
        throw Failure(err::QueryFailed, "The write could not be completed.");
}

void Connection::execute(const QString& sql, const QVariantList& params) {
    if (!db_) throw Failure(err::ObjectClosed, "Operation is not allowed when the object is closed.");
    // Six characters are enough to sort statements: "DROP T" stands for DROP TABLE, and "ALTER "
    // keeps its blank to fill the length.
    const QString head = sql.trimmed().left(6).toUpper();
    // Statements kept for reuse describe the tables as they were: a change of the tables drops them.
    if (head == "CREATE" || head == "ALTER " || head == "DROP T" || head == "DROP I" || head == "DROP V") {
        dropStatements();
        layouts_.clear();
    }
    Statement st(*this, sql);
    st.bind(params);
    if (head != "SELECT" && head != "PRAGMA") beforeWrite();
    // Rows are discarded, but a statement has to be stepped to its end to do all its work.
    while (st.step()) {
    }
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params) {
    if (!db_) throw Failure(err::ObjectClosed, "Operation is not allowed when the object is closed.");
    Statement st(*this, sql);
    st.bind(params);
    // No row gives an invalid QVariant and is not an error.
    if (!st.step()) return QVariant();
    return st.column(0);
}

// Reads a table's columns once and keeps them until close(), under the lower-case name so that any
// spelling finds them. The reference stays good while other tables are added, because the map
// holds shared pointers and not the objects themselves.
const TableInfo& Connection::table(const QString& name) {
    const QString key = name.toLower();
    auto it = tables_.find(key);
    if (it != tables_.end()) return **it;
    auto info = std::make_shared<TableInfo>();
    info->name = name;
    Statement st(*this, "SELECT name, type, pk FROM pragma_table_info(?)");
    st.bind({name});
    while (st.step()) {
        ColumnInfo c = parseDeclared(st.column(0).toString(), st.column(1).toString());
        // pk is the column's place in the primary key, counted from 1, and 0 outside it.
        c.autoNumber = st.column(2).toInt() > 0 && c.kind == ColumnKind::Long;
        info->columns.append(c);
    }
    // SQLite gives no rows for an unknown table instead of an error.
    if (info->columns.isEmpty())
        throw Failure(err::QueryFailed, QString("The table '%1' does not exist.").arg(name));
    tables_.insert(key, info);
    return *info;
}

// Takes the statement out of the pool, so two users of the same SQL cannot step one statement at
// once; the second gets null and has to prepare its own.
sqlite3_stmt* Connection::takeStatement(const QString& sql) {
    auto it = idle_.find(sql);
    if (it == idle_.end()) return nullptr;
    sqlite3_stmt* st = *it;
    idle_.erase(it);
    return st;
}

// Takes over ownership: the statement is either kept for reuse or finalized, and the caller must
// not touch it afterwards.
void Connection::returnStatement(const QString& sql, sqlite3_stmt* st) {
    if (!st) return;
    constexpr int kKept = 64;
    // A statement may outlive its connection and come back after close() or after another file was
    // opened, so its handle is compared. A second copy of the same SQL is not kept either.
    if (!db_ || sqlite3_db_handle(st) != db_ || idle_.contains(sql)) {
        sqlite3_finalize(st);
        return;
    }
    // The reset ends the statement's hold on the database, which would otherwise last while it
    // lies idle; clearing the bindings keeps old values from reaching the next user.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    // At 64 the whole pool is emptied and this statement starts the new one, which needs no record
    // of what was used last.
    if (idle_.size() >= kKept) dropStatements();
    idle_.insert(sql, st);
}

void Connection::keepRecordsetLayout(const QString& key, std::shared_ptr<const RecordsetLayout> layout) {
    constexpr int kKept = 256;
    // Holders of a layout keep it alive through their shared pointer when the cache is emptied.
    if (layouts_.size() >= kKept) layouts_.clear();
    layouts_.insert(key, std::move(layout));
}

void Connection::dropStatements() {
    for (sqlite3_stmt* st : std::as_const(idle_)) sqlite3_finalize(st);
    idle_.clear();
}

void Connection::control(const QString& sql) {
    if (!db_) throw Failure(err::ObjectClosed, "Operation is not allowed when the object is closed.");
    // A read still stepping would otherwise run inside the transaction, or be cut off by its end.
    finishPendingReads();
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) raise(sqlite3_extended_errcode(db_));
}

qint64 Connection::totalChanges() const { return db_ ? sqlite3_total_changes64(db_) : 0; }

void Connection::begin() {
    // IMMEDIATE takes the write lock now, so a busy database fails here and not halfway through
    // the changes. A second begin() finds depth 1 and opens sp1. depth_ rises only after success.
    control(depth_ == 0 ? QString("BEGIN IMMEDIATE") : QString("SAVEPOINT sp%1").arg(depth_));
    ++depth_;
}

void Connection::commit() {
    if (depth_ == 0) return;
    // Lowered first to get the matching name: at depth 2 this releases sp1, at depth 1 it commits.
    --depth_;
    try {
        control(depth_ == 0 ? QString("COMMIT") : QString("RELEASE sp%1").arg(depth_));
    } catch (...) {
        // A failed commit leaves the transaction open, so the depth is put back and the caller can
        // still roll back.
        ++depth_;
        throw;
    }
}

// Undoes the innermost level only. Errors are dropped, so it can be called while another failure
// is being handled; without an open transaction it does nothing.
void Connection::rollback() {
    if (depth_ == 0) return;
    try {
        finishPendingReads();
    } catch (...) {
    }
    // ROLLBACK TO undoes the changes but keeps the savepoint itself, hence the RELEASE after it.
    // From depth 2 both name sp1, and the outer transaction goes on.
    --depth_;
    if (depth_ == 0)
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    else
        sqlite3_exec(db_, QString("ROLLBACK TO sp%1; RELEASE sp%1").arg(depth_).toUtf8().constData(), nullptr,
                     nullptr, nullptr);
}

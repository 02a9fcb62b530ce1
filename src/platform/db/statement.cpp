/*
 * Wraps one SQLite statement: takes a prepared one from the connection or compiles the text, turns
 * Qt values into SQLite's storage types on the way in, and turns result cells back on the way out.
 * The usual order is bind(), then step() until it returns false, with column() read after each
 * step that gave a row. SQLite's error codes go to the connection's raise().
 */
#include "platform/db/statement.h"

#include <sqlite3.h>

#include <QDate>
#include <QDateTime>

#include "platform/core/currency.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/db/connection.h"

Statement::Statement(Connection& c, const QString& sql) : c_(c), sql_(sql) {
    st_ = c.takeStatement(sql);
    if (st_) return;
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(c.handle(), text.constData(), int(text.size()), &st_, nullptr);
    if (rc != SQLITE_OK) {
        // The destructor does not run for an object whose constructor throws, so the handle is
        // released here.
        sqlite3_finalize(st_);
        st_ = nullptr;
        c.raise(rc);
    }
}

// The handle goes back under its text instead of being finalized, so the next Statement with the
// same text can skip compiling.
Statement::~Statement() { c_.returnStatement(sql_, st_); }

void Statement::bind(const QVariantList& params) {
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        // SQLite numbers parameters from 1, so params[0] goes to the first placeholder.
        const int n = i + 1;
        int rc;
        // Tested before the types, so a null of whatever type is stored as NULL and not as 0 or an
        // empty text.
        if (v.isNull() || !v.isValid()) {
            rc = sqlite3_bind_null(st_, n);
        } else if (v.metaType() == QMetaType::fromType<Currency>()) {
            // Money is bound as its raw whole number, which a double could round.
            rc = sqlite3_bind_int64(st_, n, v.value<Currency>().raw());
        } else {
            switch (v.typeId()) {
                case QMetaType::Bool:
                    rc = sqlite3_bind_int64(st_, n, v.toBool() ? -1 : 0);
                    break;
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::LongLong:
                case QMetaType::ULongLong:
                case QMetaType::Short:
                    rc = sqlite3_bind_int64(st_, n, v.toLongLong());
                    break;
                case QMetaType::Double:
                case QMetaType::Float:
                    rc = sqlite3_bind_double(st_, n, v.toDouble());
                    break;
                case QMetaType::QDate:
                    // Year first and zero-padded, dates compare correctly as text: 2024-03-05
                    // sorts before 2024-11-01. SQLITE_TRANSIENT makes SQLite copy the bytes, which
                    // belong to a temporary gone after this call.
                    rc = sqlite3_bind_text(st_, n, v.toDate().toString("yyyy-MM-dd").toUtf8().constData(), -1,
                                           SQLITE_TRANSIENT);
                    break;
                case QMetaType::QDateTime:
                    // Fractions of a second are not stored.
                    rc = sqlite3_bind_text(
                        st_, n, v.toDateTime().toString("yyyy-MM-dd HH:mm:ss").toUtf8().constData(), -1,
                        SQLITE_TRANSIENT);
                    break;
                default: {
                    const QByteArray s = v.toString().toUtf8();
                    rc = sqlite3_bind_text(st_, n, s.constData(), int(s.size()), SQLITE_TRANSIENT);
                }
            }
        }
        if (rc != SQLITE_OK) c_.raise(rc);
    }
}

bool Statement::step() {
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // raise() must not return, as there is no result to give after it.
    c_.raise(rc);
}

void Statement::reset() {
    sqlite3_reset(st_);
    // sqlite3_reset() alone keeps the bound values, which would carry over into the next run.
    sqlite3_clear_bindings(st_);
}

int Statement::columnCount() const { return sqlite3_column_count(st_); }

QVariant Statement::column(int i) const {
    // The type is that of this row's cell, not the column's declared one, so it can differ from
    // row to row. Text and blobs are copied, since SQLite's own buffer lasts only until the next
    // step.
    switch (sqlite3_column_type(st_, i)) {
        case SQLITE_INTEGER:
            return qlonglong(sqlite3_column_int64(st_, i));
        case SQLITE_FLOAT:
            return sqlite3_column_double(st_, i);
        case SQLITE_TEXT:
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st_, i)),
                                     sqlite3_column_bytes(st_, i));
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char*>(sqlite3_column_blob(st_, i)),
                              sqlite3_column_bytes(st_, i));
        default:
            return QVariant();
    }
}

// SQLite gives a null pointer where there is no name, as for the table of an expression; that
// becomes an empty string.
static QString str(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

QString Statement::columnName(int i) const { return str(sqlite3_column_name(st_, i)); }
// Compares the bytes directly, without building a QString for each column.
bool Statement::columnNameIs(int i, const QByteArray& name) const {
    const char* own = sqlite3_column_name(st_, i);
    return own && name == own;
}
QString Statement::tableName(int i) const { return str(sqlite3_column_table_name(st_, i)); }
QString Statement::originName(int i) const { return str(sqlite3_column_origin_name(st_, i)); }
QString Statement::declaredType(int i) const { return str(sqlite3_column_decltype(st_, i)); }

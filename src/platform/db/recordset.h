#pragma once
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>

#include "platform/core/currency.h"
#include "platform/db/connection.h"

// How a recordset is opened: edit (read, change, add, delete), counted edit (edit with the row
// count known at once), forward (read once, first to last), lazy (forward, each row read from the
// database only when the recordset moves to it: a long list shows its first rows without waiting
// for the last; a write on the connection, a transaction or closing the connection first reads
// the rest).
enum class OpenMode { Edit, CountedEdit, Forward, Lazy };

// The rows of one SELECT on one connection. The rows are read when it opens (lazy: as it moves); a row is
// changed by assigning columns and calling update() (which writes nothing when every column assigned already
// held its value), added by addNew() ... update(), removed by deleteRow(). Only a SELECT from one table can
// be changed.
//
// Values read: text as QString, whole numbers as qlonglong, doubles, Currency, QDate (date
// alone) or QDateTime, yes/no as -1/0; null when unset. A money column whose stored value money
// cannot hold (StoredMoney, connection.h) fails with error 6 when that column of that row is read;
// its other columns and the other rows read as ever. Expressions (COUNT, MONEYSUM...) read as
// SQLite gives them (MONEYSUM's result through MoneySumValue, moneysum.h).
class Recordset {
  public:
    Recordset(Connection& connection, const QString& sql, const QVariantList& params = {},
              OpenMode mode = OpenMode::Edit);
    Recordset(Recordset&&) noexcept;
    ~Recordset();

    bool eof() const;
    bool bof() const;
    int recordCount() const;
    void moveFirst();
    void moveNext();
    void movePrevious();
    void moveLast();

    // Reading or assigning with no current row fails with 3021.
    QVariant value(const QString& column) const;
    bool isNull(const QString& column) const { return value(column).isNull(); }
    QString text(const QString& column) const;       // null reads as ""
    double number(const QString& column) const;      // null reads as 0
    Currency money(const QString& column) const;     // null reads as 0
    qlonglong integer(const QString& column) const;  // null reads as 0
    void setValue(const QString& column, const QVariant& value);
    // Limits what assignments to a stored row write to the columns named (letter case ignored):
    // an assignment to any other column is skipped, so that a save writes only what its window
    // changed. A row being added takes every assignment.
    void writeOnly(const QStringList& columns);

    // Reading by position, for code that reads many rows: a column's position, found once by its
    // name (fails with 3265 when there is no such column), then the current row's value there,
    // read as the readers by name read it. No current row fails with 3021.
    int columnIndex(const QString& column) const { return indexOf(column); }
    QVariant valueAt(int column) const;
    QString textAt(int column) const;  // null reads as ""
    // The two readers most used on every row, for a column named by a literal: the name is looked
    // up without being made a QString first.
    QVariant value(const char* column) const { return valueAt(indexOf(column)); }
    QString text(const char* column) const { return textAt(indexOf(column)); }

    void addNew();
    void update();
    void cancelUpdate();
    void deleteRow();
    void close();

    QStringList columnNames() const;
    bool hasColumn(const QString& column) const;
    const QString& tableName() const { return table_; }

  private:
    struct Row {
        qlonglong rowid = 0;
        QVector<QVariant> values;
        bool deleted = false;
    };
    int indexOf(const QString& column) const;  // fails with 3265 when the column is unknown
    int indexOf(const char* column) const;
    void requireRow() const;
    void requireEditable() const;
    void flushPending();

    Connection* c_;
    OpenMode mode_;
    QString table_;  // empty when the rows cannot be changed
    QStringList names_;
    QVector<ColumnKind> kinds_;
    QVector<QString> origins_;  // the table column each result column comes from
    struct Lazy;
    // Reads the next row of a lazy recordset into rows_; false when there is none.
    bool fetch() const;
    void readAll() const;
    QHash<QString, int> index_;
    QHash<QByteArray, int> utf8Index_;  // the same names, as UTF-8
    mutable QList<Row> rows_;
    mutable std::unique_ptr<Lazy> lazy_;  // the statement of a lazy recordset, until its last row
    int pos_ = 0;
    bool adding_ = false;
    QHash<int, QVariant> pending_;  // column index -> stored form
    bool limited_ = false;
    QSet<int> writable_;  // with limited_, the only columns a stored row's assignments write
};

/*
 * Runs one SELECT and gives its rows to a cursor that can read them and, when they come from one
 * table, change them. Opening works out a RecordsetLayout, or takes the one the connection keeps
 * for the text, then binds the parameters and reads the rows into rows_, at once or through Lazy.
 * Assignments gather in pending_ in stored form until update() writes them by row id and brings
 * the held row into line. The moves call flushPending() first, so leaving a row writes what was
 * assigned to it; cancelUpdate() and close() drop it instead.
 */
#include "platform/db/recordset.h"

#include <sqlite3.h>

#include <QRegularExpression>

#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/core/numbers.h"
#include "platform/db/statement.h"

// The cell of a money column whose stored value money cannot hold (StoredMoney): reading the cell
// fails with error 6, while the rest of its row and the rows after it read as ever, so that a
// reader can name the row and go on.
struct BeyondMoneyCell {};
Q_DECLARE_METATYPE(BeyondMoneyCell)

namespace {
// The row id column gets a name of its own, and the layout leaves it out of the column names, so
// positions seen by callers start after it.
const char* kRowidAlias = "__billara_rowid";

// A stored value as a row of a recordset holds it.
QVariant cellOf(ColumnKind kind, const QVariant& stored) {
    // Only a Currency cell can become the marker; a failure for another kind, or one with another
    // number than Overflow, goes on to the caller and stops the read.
    if (kind != ColumnKind::Currency) return fromStorage(kind, stored);
    try {
        return fromStorage(kind, stored);
    } catch (const Failure& f) {
        if (f.number() != err::Overflow) throw;
        return QVariant::fromValue(BeyondMoneyCell{});
    }
}

[[noreturn]] void noCurrentRow() {
    throw Failure(err::NoCurrentRecord,
                  "Either BOF or EOF is True, or the current record has been deleted. Requested operation "
                  "requires a current record.");
}

// Puts a name in double quotes for SQL, doubling quotes inside it: a"b becomes "a""b".
QString quoted(const QString& name) { return '"' + QString(name).replace('"', "\"\"") + '"'; }

// Adds the row id of `table` as the first result column of a SELECT text.
QString withRowid(const QString& sql, const QString& rowidExpr) {
    // The match takes in the blanks after SELECT, so the row id goes right before the first
    // column: SELECT a FROM t becomes SELECT "t".rowid AS __billara_rowid, a FROM t.
    static const QRegularExpression head(R"(^\s*SELECT\s+(DISTINCT\s+)?)",
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = head.match(sql);
    // An empty result means the text cannot take a row id. With DISTINCT, the row id would make
    // each row differ and bring back the duplicates the query removes.
    if (!m.hasMatch() || !m.captured(1).isEmpty()) return {};
    return sql.left(m.capturedEnd()) + rowidExpr + " AS " + kRowidAlias + ", " + sql.mid(m.capturedEnd());
}
}  // namespace

// The statement of a lazy recordset, stepped as rows are asked for. Asked by the connection to read
// the rest (a write is coming), it reads them into `ahead`, from where they are taken first.
struct Recordset::Lazy final : PendingRead {
    Connection* c;
    std::unique_ptr<Statement> st;
    int first = 0;
    QVector<ColumnKind> kinds;
    QList<Row> ahead;

    Lazy(Connection* connection, std::unique_ptr<Statement> statement, int firstColumn,
         QVector<ColumnKind> columnKinds)
        : c(connection), st(std::move(statement)), first(firstColumn), kinds(std::move(columnKinds)) {
        // The connection holds this object's address from here until end(), which is why it can be
        // neither copied nor assigned.
        c->addPendingRead(this);
    }
    ~Lazy() override { end(); }
    Lazy(const Lazy&) = delete;
    Lazy& operator=(const Lazy&) = delete;

    // Ends the statement: it is reset, and the connection no longer waits on it.
    void end() {
        // Runs at the last row, after a failed readRest() and again from the destructor, so a
        // second call must do nothing.
        if (!st) return;
        c->removePendingRead(this);
        st.reset();
    }
    // Reads one row straight from the statement into an empty `row`, since the values are
    // appended. With a row id in front, `first` is 1 and value i comes from result column i + 1.
    bool step(Row& row) {
        if (!st) return false;
        if (!st->step()) {
            end();
            return false;
        }
        if (first) row.rowid = st->column(0).toLongLong();
        row.values.reserve(kinds.size());
        for (int i = 0; i < kinds.size(); ++i) row.values.append(cellOf(kinds[i], st->column(i + first)));
        return true;
    }
    // Rows put aside by readRest() come before anything the statement still gives, which keeps the
    // query's order.
    bool next(Row& row) {
        if (!ahead.isEmpty()) {
            row = ahead.takeFirst();
            return true;
        }
        return step(row);
    }
    void readRest() override {
        try {
            // The moved-from row is replaced by a new one before the next step, because step()
            // appends to the values it finds.
            for (Row row; step(row); row = Row()) ahead.append(std::move(row));
        } catch (...) {
            end();  // a read that failed is over: the rows read so far are all it has
            throw;
        }
    }
};

// The columns of a query and the table its rows can be changed in, worked out once for its text.
struct RecordsetLayout {
    QString sql;  // the statement run: the query, with the row id first when rows can be changed
    int first = 0;
    QString table;  // empty when the rows cannot be changed
    QStringList names;
    QVector<ColumnKind> kinds;
    QVector<QString> origins;
    QHash<QString, int> index;
    QHash<QByteArray, int> utf8Index;
    QByteArrayList rawNames;  // the names as SQLite gives them, to check a statement against

    // Whether a statement prepared again gives the columns worked out before (another
    // connection may have changed the table since).
    bool fits(const Statement& st) const {
        // The count is compared first, so the names are only asked for at positions that exist;
        // the row id column is counted but its name is not checked.
        if (st.columnCount() != first + rawNames.size()) return false;
        for (int i = 0; i < rawNames.size(); ++i)
            if (!st.columnNameIs(i + first, rawNames[i])) return false;
        return true;
    }

    // Works the layout out; `statement` receives the statement it prepared to run.
    static RecordsetLayout of(Connection& c, const QString& sql, bool editable,
                              std::unique_ptr<Statement>* statement) {
        RecordsetLayout layout;
        // The query is prepared as given to learn which table each column comes from. Expressions
        // name no table and are passed over, so SELECT a, b + 1 FROM t still counts as one table,
        // while columns from two tables leave `table` empty.
        auto probe = std::make_unique<Statement>(c, sql);
        const int n = probe->columnCount();
        QString table;
        bool oneTable = true;
        for (int i = 0; i < n; ++i) {
            const QString t = probe->tableName(i);
            if (t.isEmpty()) continue;
            if (table.isEmpty())
                table = t;
            else if (t.compare(table, Qt::CaseInsensitive) != 0)
                oneTable = false;
        }
        if (!oneTable) table.clear();

        std::unique_ptr<Statement> st;
        layout.sql = sql;
        if (!table.isEmpty() && editable) {
            // A query that gives its table an alias does not know the table's own name, so the
            // qualified form fails to prepare and the bare rowid is tried next.
            for (const QString& expr : {quoted(table) + ".rowid", QString("rowid")}) {
                const QString text = withRowid(sql, expr);
                if (text.isEmpty()) break;
                try {
                    st = std::make_unique<Statement>(c, text);
                    layout.first = 1;
                    layout.sql = text;
                    break;
                } catch (const Failure&) {
                }
            }
            // With neither form usable the recordset still opens, but the empty table name makes
            // requireEditable() refuse changes.
            if (!st) table.clear();
        }
        if (!st) st = std::move(probe);
        layout.table = table;

        const TableInfo* info = table.isEmpty() ? nullptr : &c.table(table);
        for (int i = layout.first; i < st->columnCount(); ++i) {
            const QString name = st->columnName(i);
            const QString origin = st->originName(i);
            ColumnKind kind = ColumnKind::Other;
            const TableInfo* ti = info;
            const QString colTable = st->tableName(i);
            // Columns of a join, or of a query with no single table, look up their own table, so
            // that money and dates there are still converted by kind.
            if (!colTable.isEmpty() && (!ti || colTable.compare(ti->name, Qt::CaseInsensitive) != 0))
                ti = &c.table(colTable);
            if (ti && !origin.isEmpty()) {
                // An expression, or a column the table information does not list, stays
                // ColumnKind::Other.
                if (const ColumnInfo* ci = ti->find(origin)) kind = ci->kind;
            }
            layout.names.append(name);
            layout.rawNames.append(name.toUtf8());
            layout.kinds.append(kind);
            // An empty origin marks a column that cannot be assigned: setValue() refuses it, and
            // the read after an insert selects NULL in its place.
            layout.origins.append(
                table.isEmpty() || colTable.compare(table, Qt::CaseInsensitive) != 0 ? QString() : origin);
            const QString key = name.toLower();
            // The first of several columns with the same name wins: in SELECT a.id, b.id the name
            // finds position 0, and the second is reached by position only.
            if (!layout.index.contains(key)) layout.index.insert(key, int(layout.names.size()) - 1);
            // The column's own spelling finds the same column without lower-casing each time.
            if (!layout.index.contains(name)) layout.index.insert(name, layout.index.value(key));
        }
        for (auto it = layout.index.cbegin(); it != layout.index.cend(); ++it)
            layout.utf8Index.insert(it.key().toUtf8(), it.value());
        *statement = std::move(st);
        return layout;
    }
};

Recordset::Recordset(Connection& connection, const QString& sql, const QVariantList& params, OpenMode mode)
    : c_(&connection), mode_(mode) {
    if (!c_->isOpen())
        throw Failure(err::ObjectClosed, "Operation is not allowed when the object is closed.");
    // Rows that may be changed are read with their row id, so that a change finds its row again.
    const bool editable = mode != OpenMode::Forward && mode != OpenMode::Lazy;
    // The same text has two layouts, one with the row id in front and one without, so the prefix
    // keeps them apart in the connection's store.
    const QString key = (editable ? "e " : "r ") + sql;
    std::shared_ptr<const RecordsetLayout> layout = c_->recordsetLayout(key);
    std::unique_ptr<Statement> st;
    if (layout) {
        st = std::make_unique<Statement>(*c_, layout->sql);
        // A kept layout that no longer matches is dropped together with its statement, and both
        // are made afresh below, replacing the kept one under the same key.
        if (!layout->fits(*st)) {
            st.reset();
            layout.reset();
        }
    }
    if (!layout) {
        auto made = std::make_shared<RecordsetLayout>(RecordsetLayout::of(*c_, sql, editable, &st));
        c_->keepRecordsetLayout(key, made);
        layout = std::move(made);
    }
    const int first = layout->first;
    table_ = layout->table;
    names_ = layout->names;
    kinds_ = layout->kinds;
    origins_ = layout->origins;
    index_ = layout->index;
    utf8Index_ = layout->utf8Index;

    // Binding comes before the lazy branch, as fetch() there steps the statement at once.
    st->bind(params);
    if (mode == OpenMode::Lazy) {
        lazy_ = std::make_unique<Lazy>(c_, std::move(st), first, kinds_);
        pos_ = 0;
        // The first row is read while opening, so a query that fails on its first step fails here
        // and not at some later move.
        fetch();
        return;
    }
    // The other modes read to the end here; the statement goes back to the connection when the
    // constructor returns.
    while (st->step()) {
        Row row;
        if (first) row.rowid = st->column(0).toLongLong();
        row.values.reserve(names_.size());
        for (int i = 0; i < names_.size(); ++i) row.values.append(cellOf(kinds_[i], st->column(i + first)));
        rows_.append(std::move(row));
    }
    pos_ = 0;
}

// Moving hands over the pointer to Lazy, not the object itself, so the address registered with the
// connection stays good.
Recordset::Recordset(Recordset&&) noexcept = default;
// Assignments not yet written are dropped here; only update() or a move writes them.
Recordset::~Recordset() = default;

bool Recordset::fetch() const {
    if (!lazy_) return false;
    Row row;
    if (!lazy_->next(row)) {
        // Dropping Lazy after the last row makes later calls return false at once.
        lazy_.reset();
        return false;
    }
    // Rows already passed are kept, so a lazy recordset can also move back over them.
    rows_.append(std::move(row));
    return true;
}

void Recordset::readAll() const {
    while (fetch()) {
    }
}

bool Recordset::eof() const {
    // Standing just past the rows read so far may only mean that the next one has not been
    // fetched: with 3 rows read and pos_ at 3, a successful fetch makes 4 and pos_ is on a row.
    // Before the first row (pos_ of -1) nothing is read.
    if (pos_ >= rows_.size() && pos_ >= 0) fetch();
    return rows_.isEmpty() || pos_ >= rows_.size();
}
bool Recordset::bof() const {
    if (rows_.isEmpty()) fetch();
    return rows_.isEmpty() || pos_ < 0;
}

int Recordset::recordCount() const {
    // Counting needs the last row, so on a lazy recordset this reads all that remains.
    readAll();
    int n = 0;
    for (const Row& r : rows_) n += r.deleted ? 0 : 1;
    return n;
}

// Called before a move changes pos_, because update() writes to the row at pos_. If the write
// throws, the position stays and the assignments are still pending.
void Recordset::flushPending() {
    if (adding_ || !pending_.isEmpty()) update();
}

// When every held row is deleted, pos_ runs to the end and eof() is true.
void Recordset::moveFirst() {
    flushPending();
    pos_ = 0;
    while (pos_ < rows_.size() && rows_[pos_].deleted) ++pos_;
}

void Recordset::moveNext() {
    if (eof()) noCurrentRow();
    flushPending();
    // On a lazy recordset pos_ may now stand one past the rows read; the next eof() or
    // requireRow() fetches that row.
    do ++pos_;
    while (pos_ < rows_.size() && rows_[pos_].deleted);
}

void Recordset::movePrevious() {
    if (bof()) noCurrentRow();
    flushPending();
    // From the end, pos_ goes from the row count to the last row; with no undeleted row before the
    // current one it stops at -1, where bof() is true.
    do --pos_;
    while (pos_ >= 0 && rows_[pos_].deleted);
}

void Recordset::moveLast() {
    flushPending();
    readAll();
    pos_ = rows_.size() - 1;
    while (pos_ >= 0 && rows_[pos_].deleted) --pos_;
    // With no row left to stand on, the position is the end rather than before the first row.
    if (pos_ < 0) pos_ = rows_.size();
}

int Recordset::indexOf(const QString& column) const {
    auto it = index_.find(column);
    // The exact spelling is tried first to spare the lower-casing; any other letter case is found
    // through the lower-case key that each name has.
    if (it == index_.end()) it = index_.find(column.toLower());
    if (it == index_.end())
        throw Failure(err::ItemNotFound,
                      "Item cannot be found in the collection corresponding to the requested "
                      "name or ordinal. Column: " +
                          column)
            .aboutColumn(column);
    return *it;
}

int Recordset::indexOf(const char* column) const {
    // The literal's bytes are looked up without a copy. A miss, such as NAME for a column called
    // Name, goes to the slower search, which also raises the error for an unknown column.
    const auto it = utf8Index_.constFind(QByteArray::fromRawData(column, qsizetype(qstrlen(column))));
    return it != utf8Index_.cend() ? *it : indexOf(QString::fromUtf8(column));
}

void Recordset::requireRow() const {
    if (adding_) return;
    // eof() comes first because it may fetch the row, and both tests must pass before rows_[pos_]
    // is in range.
    if (eof() || bof() || rows_[pos_].deleted) noCurrentRow();
}

void Recordset::requireEditable() const {
    if (mode_ == OpenMode::Forward || mode_ == OpenMode::Lazy || table_.isEmpty())
        throw Failure(err::NotUpdatable, "Current Recordset does not support updating.");
}

QVariant Recordset::value(const QString& column) const { return valueAt(indexOf(column)); }

QVariant Recordset::valueAt(int column) const {
    if (column < 0 || column >= names_.size())
        throw Failure(err::ItemNotFound,
                      "Item cannot be found in the collection corresponding to the requested "
                      "name or ordinal.");
    // An assigned value not yet written reads as assigned, as the readers by name read it.
    if (pending_.contains(column)) return fromStorage(kinds_[column], pending_.value(column));
    // In a row being added, a column not yet assigned reads as null; defaults from the database
    // show only after update().
    if (adding_) return QVariant();
    requireRow();
    const QVariant& value = rows_[pos_].values[column];
    if (value.metaType() == QMetaType::fromType<BeyondMoneyCell>()) throw Failure(err::Overflow, "Overflow");
    return value;
}

namespace {
QString textOf(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QString) return v.toString();
    // Money goes to text from its own type, without passing through a double.
    if (v.metaType() == QMetaType::fromType<Currency>()) return v.value<Currency>().toPlainText();
    if (v.typeId() == QMetaType::Double) return num::plainText(v.toDouble());
    return v.toString();
}
}  // namespace

QString Recordset::text(const QString& column) const { return textOf(value(column)); }

QString Recordset::textAt(int column) const { return textOf(valueAt(column)); }

double Recordset::number(const QString& column) const {
    const QVariant v = value(column);
    if (v.isNull()) return 0;
    if (v.metaType() == QMetaType::fromType<Currency>()) return v.value<Currency>().toDouble();
    if (v.typeId() == QMetaType::QString) return num::parse(v.toString());
    return v.toDouble();
}

Currency Recordset::money(const QString& column) const {
    const QVariant v = value(column);
    if (v.isNull()) return {};
    if (v.metaType() == QMetaType::fromType<Currency>()) return v.value<Currency>();
    if (v.typeId() == QMetaType::QString) return Currency::fromText(v.toString());
    return Currency::fromDouble(v.toDouble());
}

qlonglong Recordset::integer(const QString& column) const {
    const QVariant v = value(column);
    if (v.isNull()) return 0;
    // Whole numbers skip the double that number() returns, which would turn 9007199254740993 into
    // 9007199254740992.
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) return v.toLongLong();
    return num::toInt32(number(column));
}

void Recordset::setValue(const QString& column, const QVariant& value) {
    const int i = indexOf(column);
    requireEditable();
    requireRow();
    const QString origin = origins_[i];
    if (origin.isEmpty()) throw Failure(err::NotUpdatable, "Current Recordset does not support updating.");
    const ColumnInfo* info = c_->table(table_).find(origin);
    // A column missing from the table information is stored by the rules of a ColumnInfo that has
    // nothing but its name.
    ColumnInfo plain;
    plain.name = origin;
    const QVariant stored = toStorage(info ? *info : plain, value);
    if (!adding_ && limited_ && !writable_.contains(i)) return;
    // A column given the value it holds changes nothing, so an unchanged row is not written.
    if (!adding_) {
        const QVariant& held = rows_[pos_].values[i];
        // The new value goes to stored form and back, so it is compared as the row would hold it,
        // not in the type the caller passed. Null is compared separately, as Qt can find a null
        // equal to an empty text.
        const QVariant now = fromStorage(kinds_[i], stored);
        if (now.isNull() == held.isNull() && now == held) {
            // Going back to the held value also withdraws an earlier assignment: with 5 held,
            // assigning 7 and then 5 leaves nothing to write.
            pending_.remove(i);
            return;
        }
    }
    pending_.insert(i, stored);
}

void Recordset::writeOnly(const QStringList& columns) {
    // Each call replaces the earlier list; an empty list makes assignments to stored rows have no
    // effect.
    writable_.clear();
    for (const QString& column : columns) writable_.insert(indexOf(column));
    limited_ = true;
}

void Recordset::addNew() {
    requireEditable();
    // Changes to the current row are written before adding_ is set, or clearing pending_ would
    // lose them.
    flushPending();
    adding_ = true;
    pending_.clear();
}

void Recordset::cancelUpdate() {
    // pos_ is not touched by addNew(), so the row that was current before it is current again.
    adding_ = false;
    pending_.clear();
}

void Recordset::update() {
    requireEditable();
    // A new row with nothing assigned still goes on, and is inserted with the table's defaults.
    if (!adding_ && pending_.isEmpty()) return;
    if (!adding_) requireRow();
    QStringList cols;
    QVariantList vals;
    // The hash has no fixed order, so names and values are collected in one pass to keep each
    // value at its own placeholder.
    for (auto it = pending_.cbegin(); it != pending_.cend(); ++it) {
        cols.append(quoted(origins_[it.key()]));
        vals.append(it.value());
    }
    c_->beforeWrite();
    if (adding_) {
        // Two assigned columns a and b give INSERT INTO "t" ("a", "b") VALUES (?, ?).
        QString sql = cols.isEmpty() ? QString("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table_))
                                     : QString("INSERT INTO %1 (%2) VALUES (%3)")
                                           .arg(quoted(table_), cols.join(", "),
                                                QStringList(QList<QString>(cols.size(), "?")).join(", "));
        {
            Statement st(*c_, sql);
            st.bind(vals);
            st.step();
        }
        // Read the new row back, with what the database filled in (numbered keys, defaults).
        const qlonglong rowid = c_->scalar("SELECT last_insert_rowid()").toLongLong();
        Row row;
        row.rowid = rowid;
        row.values.resize(names_.size());
        QStringList select;
        // NULL stands in for expressions so that result column i stays recordset column i; such a
        // column reads as null in the added row.
        for (int i = 0; i < names_.size(); ++i)
            select.append(origins_[i].isEmpty() ? "NULL" : quoted(origins_[i]));
        Statement back(*c_,
                       QString("SELECT %1 FROM %2 WHERE rowid = ?").arg(select.join(", "), quoted(table_)));
        back.bind({rowid});
        if (back.step())
            for (int i = 0; i < names_.size(); ++i) row.values[i] = cellOf(kinds_[i], back.column(i));
        adding_ = false;
        pending_.clear();
        // The new row goes last and becomes current, whatever the query's WHERE or ORDER BY says.
        rows_.append(std::move(row));
        pos_ = rows_.size() - 1;
        return;
    }
    QStringList sets;
    for (const QString& c : cols) sets.append(c + " = ?");
    // The row id is added after the column values because its placeholder comes last: two columns
    // make three values.
    vals.append(rows_[pos_].rowid);
    Statement st(*c_, QString("UPDATE %1 SET %2 WHERE rowid = ?").arg(quoted(table_), sets.join(", ")));
    st.bind(vals);
    st.step();
    // Another workstation may have deleted the row since it was read: say so, never "saved".
    if (sqlite3_changes(c_->handle()) == 0)
        throw Failure(
            err::RowNotFound,
            "Row cannot be located for updating. Some values may have been changed since it was last "
            "read.");
    // Reached only when the row was written. After a failure the assignments stay pending, so a
    // later move tries them again unless cancelUpdate() is called.
    for (auto it = pending_.cbegin(); it != pending_.cend(); ++it)
        rows_[pos_].values[it.key()] = fromStorage(kinds_[it.key()], it.value());
    pending_.clear();
}

void Recordset::deleteRow() {
    requireEditable();
    if (adding_) {
        cancelUpdate();
        return;
    }
    requireRow();
    // Otherwise the next move would try to update a row that is gone.
    pending_.clear();
    c_->beforeWrite();
    Statement st(*c_, QString("DELETE FROM %1 WHERE rowid = ?").arg(quoted(table_)));
    st.bind({rows_[pos_].rowid});
    st.step();
    // The row is marked and not taken out, so positions do not shift. pos_ stays on it, and
    // reading fails with NoCurrentRecord until a move leaves it.
    rows_[pos_].deleted = true;
}

void Recordset::close() {
    // Pending assignments are dropped, not written. With no rows and no statement left, eof() and
    // bof() are both true.
    cancelUpdate();
    lazy_.reset();
    rows_.clear();
    pos_ = 0;
}

QStringList Recordset::columnNames() const { return names_; }

bool Recordset::hasColumn(const QString& column) const { return index_.contains(column.toLower()); }

#include "platform/ui/listview.h"

#include <QElapsedTimer>
#include <QHeaderView>
#include <QMouseEvent>
#include <algorithm>
#include <limits>
#include <numeric>

#include "platform/core/errors.h"
#include "platform/core/failure.h"

ListModel::ListModel(QObject* parent) : QAbstractTableModel(parent) {
    fillTimer_.setSingleShot(true);
    fillTimer_.setInterval(0);
    // A slice of the rest at each turn of the event loop, short enough that the list stays
    // responsive while it fills.
    // A failure cannot travel through the event loop: it ends the fill here (the fills of the
    // windows report their own failures).
    connect(&fillTimer_, &QTimer::timeout, this, [this] {
        try {
            runFill(std::numeric_limits<int>::max(), 15);
        } catch (...) {
        }
    });
}

void ListModel::fill(FillStep step) {
    stopFill();
    fill_ = std::move(step);
    runFill(kFirstSlice, -1);
}

void ListModel::finishFill() const {
    if (!fill_ || inFill_) return;
    const_cast<ListModel*>(this)->runFill(std::numeric_limits<int>::max(), -1);
}

void ListModel::stopFill() {
    fillTimer_.stop();
    fill_ = nullptr;
}

// Adds up to `rows` rows of the pending fill, in steps, stopping once `milliseconds` have passed
// (-1: no limit); what remains then waits for the next turn of the event loop.
void ListModel::runFill(int rows, int milliseconds) {
    if (!fill_ || inFill_) return;
    constexpr int kStep = 256;
    FillStep step = fill_;  // the step may end the fill (clear) while it runs
    QElapsedTimer clock;
    clock.start();
    bool more = true;
    inFill_ = true;
    try {
        while (more && rows > 0 && (milliseconds < 0 || clock.elapsed() < milliseconds)) {
            const int n = std::min(rows, kStep);
            more = step(n);
            rows -= n;
        }
    } catch (...) {
        inFill_ = false;
        stopFill();
        throw;
    }
    inFill_ = false;
    // The views hear of the rows of each slice as it ends, not at a later turn of the event loop:
    // a key handled right after the first screen or a completed fill reaches the rows read.
    if (!more) stopFill();
    announceAdded();
    if (more && fill_) fillTimer_.start();
}

int ListModel::compareText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseSensitive); }

void ListModel::setHeaders(const QStringList& headers) {
    beginResetModel();
    headers_ = headers;
    shown_ = int(rows_.size());
    endResetModel();
}

namespace {
double valueIn(const ListModel::Values& values, int column) {
    return column >= 0 && column < values.size() ? values[column] : ListModel::kNoValue;
}
int compareValues(double a, double b) { return a < b ? -1 : b < a ? 1 : 0; }
}  // namespace

ListModel::Less ListModel::less() const {
    const auto it = compare_.constFind(sortColumn_);
    const Compare* compare = it != compare_.constEnd() ? &*it : nullptr;
    const bool byValue = byValue_.contains(sortColumn_);
    return [this, compare, byValue](const Row& a, const Row& b) {
        static const QString none;
        int c = 0;
        if (byValue) {
            c = compareValues(valueIn(a.values, sortColumn_), valueIn(b.values, sortColumn_));
        } else {
            const bool byKey = sortColumn_ == keyColumn();
            const QString& ta = byKey ? a.key : sortColumn_ < a.cells.size() ? a.cells[sortColumn_] : none;
            const QString& tb = byKey ? b.key : sortColumn_ < b.cells.size() ? b.cells[sortColumn_] : none;
            c = compare ? (*compare)(ta, tb) : compareText(ta, tb);
        }
        return order_ == Qt::AscendingOrder ? c < 0 : c > 0;
    };
}

int ListModel::addRow(const QString& key, const QStringList& cells, const Values& values) {
    finishFill();
    Row row{key, cells, values};
    while (row.cells.size() < headers_.size()) row.cells.append(QString());
    if (!sorted_) {
        // A list filled row by row tells its views once, not at every row.
        rows_.append(std::move(row));
        keyAdded(key, int(rows_.size()) - 1);
        if (!announceQueued_) {
            announceQueued_ = true;
            QMetaObject::invokeMethod(this, &ListModel::announceAdded, Qt::QueuedConnection);
        }
        return int(rows_.size()) - 1;
    }
    return insertRow(std::move(row));
}

int ListModel::insertRow(Row row) {
    announceAdded();
    const int at = sorted_ ? int(rows_.upperBound(0, rows_.size(), row, less())) : int(rows_.size());
    beginInsertRows(QModelIndex(), at, at);
    const QString key = row.key;
    rows_.insert(at, std::move(row));
    rowInserted(key, at);
    ++shown_;
    endInsertRows();
    return at;
}

int ListModel::putRow(const QString& key, const QStringList& cells, const Values& values) {
    const int at = findKey(key);
    if (at < 0) {
        const int added = addRow(key, cells, values);
        announceAdded();
        return added;
    }
    announceAdded();
    Row row{key, cells, values};
    while (row.cells.size() < headers_.size()) row.cells.append(QString());
    if (sorted_) {
        // The row stays where it is while its neighbours still come before and after it.
        const Less before = less();
        const bool fits = (at == 0 || !before(row, rows_[at - 1])) &&
                          (at + 1 >= rows_.size() || !before(rows_[at + 1], row));
        if (!fits) return moveRow(at, std::move(row));
    }
    rows_[at] = std::move(row);
    emit dataChanged(index(at, 0), index(at, keyColumn()));
    return at;
}

ListModel::Row* ListModel::Rows::place(Row row) {
    Row* at = nullptr;
    if (!free_.empty()) {
        at = free_.back();
        free_.pop_back();
    } else {
        if (blocks_.empty() || usedInLast_ == kBlock) {
            blocks_.push_back(std::make_unique<Row[]>(kBlock));
            usedInLast_ = 0;
        }
        at = &blocks_.back()[usedInLast_++];
    }
    *at = std::move(row);
    return at;
}

void ListModel::Rows::remove(qsizetype at) {
    Row* gone = order_[size_t(at)];
    *gone = Row();
    free_.push_back(gone);
    order_.erase(order_.begin() + at);
}

void ListModel::Rows::clear() {
    order_.clear();
    free_.clear();
    blocks_.clear();
    usedInLast_ = 0;
}

void ListModel::Rows::move(qsizetype from, qsizetype to) {
    const auto at = [this](qsizetype i) { return order_.begin() + i; };
    if (from < to)
        std::rotate(at(from), at(from + 1), at(to + 1));
    else if (to < from)
        std::rotate(at(to), at(from), at(from + 1));
}

void ListModel::Rows::reorder(const std::vector<int>& order) {
    std::vector<Row*> sorted;
    sorted.reserve(order_.size());
    for (int i : order) sorted.push_back(order_[size_t(i)]);
    order_ = std::move(sorted);
}

// The rows between the old place and the new one each move by one: the views hear of it as
// rowsShifted, and the persistent indexes (the selection) follow their rows. Told as a removal and
// an insertion, or as a change of the rows' layout, a view would lay out every row of a long list
// again.
int ListModel::moveRow(int from, Row row) {
    // The row takes its new values where it stands, then turns the rows between its old place
    // and its new one by one place: only they move, once.
    const QString key = row.key;
    rows_[from] = std::move(row);
    const Less precedes = less();
    int to = from;
    if (from > 0 && precedes(rows_[from], rows_[from - 1]))
        to = int(rows_.upperBound(0, from, rows_[from], precedes));
    else
        to = int(rows_.upperBound(from + 1, rows_.size(), rows_[from], precedes)) - 1;
    rows_.move(from, to);
    if (from == to) {
        emit dataChanged(index(to, 0), index(to, keyColumn()));
        return to;
    }
    rowRemoved(key, from);
    rowInserted(key, to);
    const int low = std::min(from, to), high = std::max(from, to);
    const int shift = from < to ? -1 : 1;
    QModelIndexList before, after;
    for (const QModelIndex& i : persistentIndexList()) {
        if (i.row() < low || i.row() > high) continue;
        before.append(i);
        after.append(index(i.row() == from ? to : i.row() + shift, i.column()));
    }
    changePersistentIndexList(before, after);
    // A change told for a row costs a tree view a search for the row from where it last looked,
    // and for each row of a long range a pass over the range: the views draw the rows of the
    // range again from the model as they stand instead.
    emit rowsShifted(low, high);
    return to;
}

void ListModel::removeKey(const QString& key) {
    for (int at = findKey(key); at >= 0; at = findKey(key)) removeRow(at);
}

double ListModel::value(int row, int column) const {
    finishFill();
    return row >= 0 && row < rows_.size() ? valueIn(rows_[row].values, column) : kNoValue;
}

void ListModel::announceAdded() {
    announceQueued_ = false;
    if (shown_ >= rows_.size()) return;
    beginInsertRows(QModelIndex(), shown_, int(rows_.size()) - 1);
    shown_ = int(rows_.size());
    endInsertRows();
}

void ListModel::removeRow(int row) {
    finishFill();
    if (row < 0 || row >= rows_.size()) return;
    announceAdded();
    beginRemoveRows(QModelIndex(), row, row);
    const QString key = rows_[row].key;
    rows_.remove(row);
    rowRemoved(key, row);
    --shown_;
    endRemoveRows();
}

void ListModel::clear() {
    stopFill();
    forgetKeyPlaces();
    if (shown_ == 0) {
        rows_.clear();  // rows the views never heard of go without a word
        return;
    }
    beginRemoveRows(QModelIndex(), 0, shown_ - 1);
    rows_.clear();
    shown_ = 0;
    endRemoveRows();
}

QString ListModel::text(int row, int column) const {
    finishFill();
    return cell(row, column);
}

QString ListModel::cell(int row, int column) const {
    if (row < 0 || row >= rows_.size()) return QString();
    if (column == keyColumn()) return rows_[row].key;
    const QStringList& cells = rows_[row].cells;
    return column >= 0 && column < cells.size() ? cells[column] : QString();
}

void ListModel::setText(int row, int column, const QString& text) {
    finishFill();
    if (row < 0 || row >= rows_.size() || column < 0 || column >= headers_.size()) return;
    announceAdded();
    rows_[row].cells[column] = text;
    emit dataChanged(index(row, column), index(row, column));
    if (sorted_ && column == sortColumn_) sortRows();
}

int ListModel::findKey(const QString& key) const {
    finishFill();
    if (!keyPlacesBuilt_) {
        keyPlaces_.clear();
        placeChanges_.clear();
        keysRepeat_ = false;
        keyPlaces_.reserve(rows_.size());
        keyPlacesBuilt_ = true;
        for (int i = 0; i < rows_.size() && !keysRepeat_; ++i) keyAdded(rows_[i].key, i);
    }
    if (keysRepeat_) return scanForKey(key);
    const auto it = keyPlaces_.find(key);
    if (it == keyPlaces_.end()) return -1;
    int row = it->row;
    const int steps = int(placeChanges_.size());
    for (int s = it->step; s < steps; ++s) row = replayed(row, placeChanges_[size_t(s)]);
    *it = {row, steps};
    return row;
}

int ListModel::replayed(int row, const PlaceChange& change) {
    if (change.inserted ? row >= change.row : row > change.row) return row + (change.inserted ? 1 : -1);
    return row;
}

int ListModel::scanForKey(const QString& key) const {
    for (int i = 0; i < rows_.size(); ++i)
        if (rows_[i].key == key) return i;
    return -1;
}

void ListModel::keyAdded(const QString& key, int row) const {
    if (!keyPlacesBuilt_ || keysRepeat_) return;  // read from the rows at the next lookup
    const qsizetype before = keyPlaces_.size();
    KeyPlace& place = keyPlaces_[key];
    if (keyPlaces_.size() == before) {
        keysRepeat_ = true;
        return;
    }
    place = {row, int(placeChanges_.size())};
}

// A replay longer than this is dropped, the places read from the rows again at the next lookup:
// a lookup replays at most this many changes.
constexpr size_t kMaxPlaceChanges = 1024;
// Bringing every place up to now costs each place the changes it replays; beyond this many steps
// in all, reading the keys again at the next lookup costs less.
constexpr qsizetype kMaxSettleSteps = 1'000'000;

void ListModel::rowInserted(const QString& key, int row) {
    if (!keyPlacesBuilt_ || keysRepeat_) return;
    if (placeChanges_.size() >= kMaxPlaceChanges) {
        forgetKeyPlaces();
        return;
    }
    placeChanges_.push_back({row, true});
    keyAdded(key, row);
}

void ListModel::rowRemoved(const QString& key, int row) {
    if (!keyPlacesBuilt_ || keysRepeat_) return;
    if (placeChanges_.size() >= kMaxPlaceChanges) {
        forgetKeyPlaces();
        return;
    }
    keyPlaces_.remove(key);
    placeChanges_.push_back({row, false});
}

// After a sort (`newRow`: where each row went) every place kept follows its row, without reading a
// key, unless that would cost more than reading the keys again.
void ListModel::moveKeyPlaces(const std::vector<int>& newRow) {
    if (!keyPlacesBuilt_ || keysRepeat_) return;
    const int steps = int(placeChanges_.size());
    if (qsizetype(steps) * keyPlaces_.size() > kMaxSettleSteps) {
        forgetKeyPlaces();
        return;
    }
    for (KeyPlace& place : keyPlaces_) {
        int row = place.row;
        for (int s = place.step; s < steps; ++s) row = replayed(row, placeChanges_[size_t(s)]);
        place = {newRow[size_t(row)], 0};
    }
    placeChanges_.clear();
}

void ListModel::forgetKeyPlaces() {
    keyPlacesBuilt_ = false;
    keyPlaces_.clear();
    placeChanges_.clear();
    keysRepeat_ = false;
}

void ListModel::setSorted(bool on) {
    if (on) finishFill();
    sorted_ = on;
    if (!on) return;
    sortRows();
    // A fill that ends by turning sorting on is complete: the views hear of its rows now, so a
    // click handled right after the fill finds them where they are drawn.
    announceAdded();
}

void ListModel::setSortKey(int column, Qt::SortOrder order) {
    finishFill();
    sortColumn_ = column;
    order_ = order;
    if (sorted_) sortRows();
}

void ListModel::setCompare(int column, Compare compare) {
    finishFill();
    compare_.insert(column, std::move(compare));
    if (sorted_ && column == sortColumn_) sortRows();
}

void ListModel::sortRows() {
    if (rows_.size() < 2) return;
    std::vector<int> order(rows_.size());
    std::iota(order.begin(), order.end(), 0);
    const bool ascending = order_ == Qt::AscendingOrder;
    const auto sortBy = [&](const auto& compare) {
        const auto less = [&](int a, int b) {
            const int c = compare(a, b);
            return ascending ? c < 0 : c > 0;
        };
        // Rows read in the list's own order (a fill from an ordered query) need no sort.
        if (!std::is_sorted(order.begin(), order.end(), less))
            std::stable_sort(order.begin(), order.end(), less);
    };
    if (byValue_.contains(sortColumn_)) {
        // The values the rows carry: no text is read.
        std::vector<double> values;
        values.reserve(size_t(rows_.size()));
        for (qsizetype i = 0; i < rows_.size(); ++i) values.push_back(valueIn(rows_[i].values, sortColumn_));
        sortBy([&](int a, int b) { return compareValues(values[size_t(a)], values[size_t(b)]); });
    } else {
        // Each row's text in the sort column, found once rather than at every comparison.
        static const QString none;
        const bool byKey = sortColumn_ == keyColumn();
        std::vector<const QString*> texts;
        texts.reserve(size_t(rows_.size()));
        for (qsizetype i = 0; i < rows_.size(); ++i) {
            const Row& r = rows_[i];
            texts.push_back(byKey ? &r.key : sortColumn_ < r.cells.size() ? &r.cells[sortColumn_] : &none);
        }
        const auto custom = compare_.constFind(sortColumn_);
        if (custom != compare_.constEnd())
            sortBy([&](int a, int b) { return (*custom)(*texts[size_t(a)], *texts[size_t(b)]); });
        else
            sortBy([&](int a, int b) { return compareText(*texts[size_t(a)], *texts[size_t(b)]); });
    }
    reorder(order);
}

void ListModel::setSortByValue(int column, bool on) {
    finishFill();
    if (on)
        byValue_.insert(column);
    else
        byValue_.remove(column);
    if (sorted_ && column == sortColumn_) sortRows();
}

void ListModel::sortByValues(int column, Qt::SortOrder order) {
    sorted_ = false;  // one sort, below
    setSortByValue(column, true);
    sortColumn_ = column;
    order_ = order;
    sorted_ = true;
    sortRows();
    announceAdded();
}

void ListModel::reorder(const std::vector<int>& order) {
    if (std::is_sorted(order.begin(), order.end())) return;
    if (shown_ == 0) {
        // Rows no view has heard of yet are reordered without a word; they arrive sorted.
        rows_.reorder(order);
        forgetKeyPlaces();
        return;
    }
    announceAdded();
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newRow(order.size());
    for (int i = 0; i < int(order.size()); ++i) newRow[order[i]] = i;
    rows_.reorder(order);
    moveKeyPlaces(newRow);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& i : before) after.append(index(newRow[i.row()], i.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int ListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }

QModelIndex ListModel::index(int row, int column, const QModelIndex& parent) const {
    // Asked for a row the views have not heard of yet, the model tells them first.
    if (row >= shown_ && row < rows_.size()) const_cast<ListModel*>(this)->announceAdded();
    return QAbstractTableModel::index(row, column, parent);
}

int ListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : keyColumn() + 1; }

void ListModel::setAlignment(int column, Qt::Alignment alignment) { alignment_.insert(column, alignment); }

QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (index.isValid() && role == Qt::TextAlignmentRole && alignment_.contains(index.column()))
        return QVariant::fromValue(alignment_.value(index.column()) | Qt::AlignVCenter);
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return QVariant();
    return cell(index.row(), index.column());
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
    return section < headers_.size() ? headers_[section] : QString();
}

ListView::ListView(QWidget* parent) : QTreeView(parent) {
    setModel(&model_);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    connect(header(), &QHeaderView::sectionClicked, this, &ListView::columnClick);
    connect(&model_, &ListModel::rowsShifted, this, [this] { viewport()->update(); });
    connect(&model_, &QAbstractItemModel::modelReset, this,
            [this] { setColumnHidden(model_.keyColumn(), true); });
}

void ListView::setColumns(const QStringList& headers, const QList<int>& widths) {
    model_.setHeaders(headers);
    for (int i = 0; i < widths.size() && i < headers.size(); ++i) setColumnWidth(i, widths[i]);
    setColumnHidden(model_.keyColumn(), true);
}

int ListView::selectedRow() const {
    // The selected row is read where it stands once every row is in.
    model_.finishFill();
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

QString ListView::selectedKey() const {
    const int row = selectedRow();
    if (row < 0) throw Failure(err::ObjectNotSet, "Object variable or With block variable not set");
    return model_.key(row);
}

void ListView::selectRow(int row) {
    model_.finishFill();
    if (row < 0 || row >= model_.count()) {
        selectionModel()->clearSelection();
        return;
    }
    const QModelIndex at = model_.index(row, 0);
    selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(at);
}

void ListView::keyPressEvent(QKeyEvent* event) {
    // A key that moves or searches through the rows reaches every row.
    model_.finishFill();
    // The view moves from its current row, which it sets when it takes the focus with rows in
    // it; a list that took the focus while still empty gets its first row as the current one
    // now, so that End goes to the last row rather than to the first.
    if (!currentIndex().isValid() && model_.rowCount() > 0) {
        int column = 0;
        while (column < model_.keyColumn() && isColumnHidden(column)) ++column;
        selectionModel()->setCurrentIndex(model_.index(0, column), QItemSelectionModel::NoUpdate);
    }
    QTreeView::keyPressEvent(event);
}

void ListView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The row under the pointer stays where it is drawn; what the owner does with the selection
    // (selectedKey) completes a pending fill first.
    QTreeView::mouseDoubleClickEvent(event);
    emit dblClick();
}

void ListView::setColumnLayout(const QList<ListColumn>& columns) {
    QStringList headers;
    for (const ListColumn& c : columns) headers.append(c.header);
    model_.setHeaders(headers);
    setColumnHidden(model_.keyColumn(), true);
    for (int i = 0; i < columns.size(); ++i) {
        setColumnWidth(i, columns[i].width);
        if (columns[i].alignment != Qt::AlignLeft) model_.setAlignment(i, columns[i].alignment);
        if (columns[i].stretch) header()->setSectionResizeMode(i, QHeaderView::Stretch);
    }
}

void ListView::sortByKey() {
    model_.setSortKey(model_.keyColumn());
    model_.setSorted(true);
}

void ToggleColumnSort(ListView& list, int column, bool keepSorting) {
    ListModel& rows = list.rows();
    const Qt::SortOrder order =
        rows.sortOrder() == Qt::DescendingOrder ? Qt::AscendingOrder : Qt::DescendingOrder;
    rows.setSorted(true);
    rows.setSortKey(column, order);
    if (!keepSorting) rows.setSorted(false);
}

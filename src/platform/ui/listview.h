#pragma once
#include <QAbstractTableModel>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QTreeView>
#include <QVector>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

// The rows of a report-style list: each row is a line of texts plus a key, the text that names
// the record the row shows. The key is the model's last column, which the view keeps hidden.
//
// While sorting is on, the rows stay in the order of the sort column by the column's comparison
// (by default the texts' character codes, so "1000" comes before "999" and "B" before "a");
// while it is off they stay in the order they were added.
// One shown column of a list: its header, width in pixels, alignment, and whether it takes the
// width left over.
struct ListColumn {
    QString header;
    int width = 100;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool stretch = false;
};

//
// A long list fills in slices: fill() adds the rows of the first screen at once and the rest from
// the event loop, a slice at a time, so the window paints before its last row is read. Whatever
// reads or changes the rows (count, text, key, a sort, a removal, the selection) first completes
// the fill, so it acts on every row; clear() ends a pending fill and drops it.
class ListModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // Negative, zero or positive, as the first text sorts before, with or after the second.
    using Compare = std::function<int(const QString&, const QString&)>;
    // Adds at most `rows` rows; returns whether rows remain (false once the fill is complete).
    using FillStep = std::function<bool(int rows)>;
    // The rows of the first slice: more than a screen of the tallest window holds.
    static constexpr int kFirstSlice = 150;

    explicit ListModel(QObject* parent = nullptr);

    void setHeaders(const QStringList& headers);
    const QStringList& headers() const { return headers_; }
    int keyColumn() const { return int(headers_.size()); }

    // The values a row carries beside its texts, one per column (from the first; missing ones
    // are kNoValue): what a column sorted by value compares, such as the stored date or number
    // that the cell shows as text.
    using Values = QVector<double>;
    static constexpr double kNoValue = -std::numeric_limits<double>::infinity();

    // Adds a row (missing cells are empty) and returns where it stands. Rows added at the end
    // (sorting off) reach the views together: at the next return to the event loop, or before
    // anything else changes the rows, whichever comes first.
    int addRow(const QString& key, const QStringList& cells, const Values& values = {});
    // The row with this key takes these cells and values, and moves to its place in the order
    // while sorting is on (a row whose place still fits stays where it is); a key with no row
    // is added. Returns where the row stands.
    int putRow(const QString& key, const QStringList& cells, const Values& values = {});
    // Takes out the rows with this key.
    void removeKey(const QString& key);
    // Tells the views now of the rows added at the end since they last heard.
    void announceAdded();
    void removeRow(int row);
    void clear();

    // Ends any fill pending, then adds the first slice of rows through `step` now and the rest
    // from the event loop. `step` runs within the model; a failure it throws ends the fill.
    void fill(FillStep step);
    // Adds the rows of a pending fill that are still to come, now.
    void finishFill() const;
    bool isFilling() const { return bool(fill_); }

    int count() const {
        finishFill();
        return int(rows_.size());
    }
    const QString& key(int row) const {
        finishFill();
        return rows_[row].key;
    }
    QString text(int row, int column) const;
    void setText(int row, int column, const QString& text);
    // The first row with this key, or -1.
    int findKey(const QString& key) const;

    void setSorted(bool on);
    bool isSorted() const { return sorted_; }
    void setSortKey(int column, Qt::SortOrder order = Qt::AscendingOrder);
    int sortKey() const { return sortColumn_; }
    Qt::SortOrder sortOrder() const { return order_; }
    // Replaces the comparison of one column's texts.
    void setCompare(int column, Compare compare);
    // From now on the column is ordered by the values its rows carry (rows without one first),
    // in every sort (a refill's included), never by its texts; `false` returns it to its texts.
    void setSortByValue(int column, bool on);
    bool sortsByValue(int column) const { return byValue_.contains(column); }
    // setSortByValue, then sorting on by that column and direction: one sort.
    void sortByValues(int column, Qt::SortOrder order);
    // The value a row carries in a column, or kNoValue.
    double value(int row, int column) const;
    void setAlignment(int column, Qt::Alignment alignment);

    // The comparison by character codes that columns use unless told otherwise.
    static int compareText(const QString& a, const QString& b);

    // The views' side: the rows they have been told of.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  signals:
    // The rows from `low` to `high` took other texts, each that of its neighbour, as a row moved
    // from one end of the range to the other: a view draws them again.
    void rowsShifted(int low, int high);

  private:
    struct Row {
        QString key;
        QStringList cells;
        Values values;
    };
    // The rows in their order, each held apart: a row that moves in the order moves its pointer,
    // not its texts, and the rows between move as pointers too (in a long list a row moved from
    // one end to the other shifts every row between). The rows themselves stand in blocks of many,
    // so that a fill of a long list does not allocate once per row; a row taken out leaves its
    // place to the next row put in.
    class Rows {
      public:
        qsizetype size() const { return qsizetype(order_.size()); }
        Row& operator[](qsizetype i) { return *order_[size_t(i)]; }
        const Row& operator[](qsizetype i) const { return *order_[size_t(i)]; }
        void append(Row row) { order_.push_back(place(std::move(row))); }
        void insert(qsizetype at, Row row) { order_.insert(order_.begin() + at, place(std::move(row))); }
        void remove(qsizetype at);
        void clear();
        // The row at `from` goes to `to`; those between move one place towards `from`.
        void move(qsizetype from, qsizetype to);
        // Puts the rows in the order that `order` gives (order[i]: the row that becomes row i).
        void reorder(const std::vector<int>& order);
        // The first place in [low, high) whose row comes after `row` by `less` (the rows there in
        // its order).
        template <typename Less>
        qsizetype upperBound(qsizetype low, qsizetype high, const Row& row, const Less& less) const {
            while (low < high) {
                const qsizetype mid = low + (high - low) / 2;
                if (less(row, (*this)[mid]))
                    high = mid;
                else
                    low = mid + 1;
            }
            return low;
        }

      private:
        static constexpr size_t kBlock = 1024;
        // A free place, given `row`.
        Row* place(Row row);

        std::vector<Row*> order_;
        std::vector<std::unique_ptr<Row[]>> blocks_;
        size_t usedInLast_ = 0;   // places taken in the last block
        std::vector<Row*> free_;  // places of rows taken out
    };
    QString cell(int row, int column) const;  // without completing a pending fill
    void runFill(int rows, int milliseconds);
    void stopFill();
    using Less = std::function<bool(const Row&, const Row&)>;
    // The order of two rows by the sort column, its comparison and direction.
    Less less() const;
    // Puts `row` in at its place (sorting on) or at the end, telling the views.
    int insertRow(Row row);
    // Moves the row at `from` to the place of `row` (which replaces it) in the order.
    int moveRow(int from, Row row);
    void sortRows();
    // Puts the rows in the order that `order` gives (order[i]: the row that becomes row i).
    void reorder(const std::vector<int>& order);

    // Where each key stands, so that finding a row by its key costs no pass over a long list.
    // An entry says where its row stood after `step` insertions and removals; those made since
    // are replayed when the key is looked up (a row moved is one of each). A sort moves the
    // entries with their rows; they are read from the rows at the first lookup after a fill, or
    // once the replay grows long. Lists whose keys repeat are searched row by row.
    struct KeyPlace {
        int row = 0;
        int step = 0;
    };
    struct PlaceChange {
        int row;
        bool inserted;  // otherwise removed
    };
    void keyAdded(const QString& key, int row) const;
    void rowInserted(const QString& key, int row);
    void rowRemoved(const QString& key, int row);
    void moveKeyPlaces(const std::vector<int>& newRow);
    void forgetKeyPlaces();
    // Where a row that stood at `row` stands after `change`.
    static int replayed(int row, const PlaceChange& change);
    int scanForKey(const QString& key) const;
    mutable QHash<QString, KeyPlace> keyPlaces_;
    mutable std::vector<PlaceChange> placeChanges_;
    mutable bool keyPlacesBuilt_ = false;
    mutable bool keysRepeat_ = false;

    QStringList headers_;
    Rows rows_;
    int shown_ = 0;  // rows_[0, shown_) are the rows the views know
    bool announceQueued_ = false;
    QHash<int, Compare> compare_;
    QSet<int> byValue_;
    QHash<int, Qt::Alignment> alignment_;
    bool sorted_ = false;
    int sortColumn_ = 0;
    Qt::SortOrder order_ = Qt::AscendingOrder;
    FillStep fill_;
    bool inFill_ = false;
    QTimer fillTimer_;
};

// A report-style list over a ListModel: whole rows are selected, one at a time; header clicks
// and double-clicks are signalled, and the owner decides what they do.
class ListView : public QTreeView {
    Q_OBJECT
  public:
    explicit ListView(QWidget* parent = nullptr);

    ListModel& rows() { return model_; }
    const ListModel& rows() const { return model_; }

    // Sets the column headers, and their widths in pixels when given.
    void setColumns(const QStringList& headers, const QList<int>& widths = {});
    void setColumnLayout(const QList<ListColumn>& columns);
    // Keeps the rows in the order of their keys, compared by character codes ("10" before "9").
    void sortByKey();

    int count() const { return model_.count(); }
    int addRow(const QString& key, const QStringList& cells, const ListModel::Values& values = {}) {
        return model_.addRow(key, cells, values);
    }
    void clear() { model_.clear(); }
    QString text(int row, int column) const { return model_.text(row, column); }
    QString key(int row) const { return model_.key(row); }
    void setSorted(bool on) { model_.setSorted(on); }

    // The selected row, or -1.
    int selectedRow() const;
    // The key of the selected row; with no row selected it fails with 91, as an action on a
    // list without a selection always has.
    QString selectedKey() const;
    void selectRow(int row);

  signals:
    void dblClick();
    void columnClick(int column);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    ListModel model_;
};

// The column-click rule of lists: the clicked column becomes the sort column and the direction
// turns to descending unless it was descending (then ascending), also when another column was the
// sort column before. The rows take the new order at once; with `keepSorting` false, sorting is
// then switched off again, so that rows added later keep the order they are added in.
void ToggleColumnSort(ListView& list, int column, bool keepSorting);

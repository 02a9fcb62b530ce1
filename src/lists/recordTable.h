#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

#include "lists/recordEdits.h"

class QCheckBox;
class QWidget;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class CurrencyBox;
class DateBox;
class Recordset;

// Column values of one row, in the order they are written.
using ColumnValues = QList<QPair<QString, QVariant>>;

// One box of a record window, said once: the stored column it shows and writes, its caption as the
// question of a save names it, how it shows a stored value, its state as text (what a save
// compares with the load), and the value it stores (null: it empties its column; a text that is
// not a number or a date fails with 13 naming the box). With `emptyKeeps`, an empty box leaves its
// column as stored: it writes nothing and counts as unchanged.
struct RecordBox {
    QString column;
    QString caption;
    std::function<void(const QVariant& stored)> show;
    std::function<QString()> text;
    std::function<QVariant()> value;
    bool emptyKeeps = false;
    QWidget* box = nullptr;  // the box itself, which a failure about its column names
};

// The boxes of a record window (or of one row of it), from which its load, the fields its save
// compares (RecordEdits) and the values its save writes are all made.
class RecordTable {
  public:
    RecordTable() = default;
    RecordTable(std::initializer_list<RecordBox> boxes) : boxes_(boxes) {}
    void append(const RecordBox& box) { boxes_.append(box); }
    void append(const RecordTable& table) { boxes_.append(table.boxes_); }

    // Each box shows its column of `row`'s current row, except the boxes of the columns `keep`,
    // which go on showing what they hold (the user's typing). A column the row lacks fails with
    // 3265 naming the box and the column.
    void show(const Recordset& row, const QStringList& keep = {}) const;
    // The fields a save compares, in the boxes' order.
    QList<RecordField> fields() const;
    // Every box's column.
    QStringList columns() const;
    // The values of the boxes of `columns` (letter case ignored), in the boxes' order; an empty box
    // that keeps its column gives none. Fails with 13 naming the box whose text is no value.
    ColumnValues values(const QStringList& columns) const;

  private:
    QList<RecordBox> boxes_;
};

// Writes `values` into `row`'s current row and updates it. With `columns` the row is a stored one
// and only those of its columns are written (no row: the record was deleted at another
// workstation, which fails with 3021 and writes nothing); without, a row that `row` does not hold
// is added.
void WriteRecordRow(Recordset& row, const ColumnValues& values,
                    const std::optional<QStringList>& columns = std::nullopt);

// Shows `text` in a box; a box that shows it already is left as it is, as setting it again costs
// a layout of its text, moves the cursor and sends the notices of a change.
void ShowText(QLineEdit* box, const QString& text);
void ShowText(QPlainTextEdit* box, const QString& text);

// The boxes of the usual kinds.
namespace recordbox {
// A text box: a null shows as an empty box; an empty box stores null.
RecordBox text(const QString& column, const QString& caption, QLineEdit* box, bool emptyKeeps);
RecordBox text(const QString& column, const QString& caption, QPlainTextEdit* box, bool emptyKeeps);
// A choice box holding typed or chosen text, stored as that text.
RecordBox choice(const QString& column, const QString& caption, QComboBox* box, bool emptyKeeps);
// A "Yes" / "No" choice, stored as -1 / 0 (anything but "Yes" is 0).
RecordBox yesNo(const QString& column, const QString& caption, QComboBox* box);
// A check box, stored as -1 (ticked) / 0; it shows ticked for -1 only.
RecordBox check(const QString& column, const QString& caption, QCheckBox* box);
// A date box: stored as the date, an empty box as null.
RecordBox date(const QString& column, const QString& caption, DateBox* box, bool emptyKeeps);
// A money box: a null shows as 0; an empty box stores null.
RecordBox money(const QString& column, const QString& caption, CurrencyBox* box, bool emptyKeeps);
}  // namespace recordbox

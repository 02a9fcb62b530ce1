/*
 * Carries values between a window's boxes and the columns of a database row, driven by a list of
 * RecordBox entries. Each entry made in recordbox bundles three functions on one box: show a
 * value, give the text that edits are compared by, and give the value to write. RecordTable::show
 * fills the boxes, fields() hands their texts to RecordEdits, and values() with WriteRecordRow
 * brings the changed columns back. These functions hold plain pointers, so the boxes must outlive
 * the table and the fields made from it.
 */
#include "lists/recordTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "common/formats.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/db/recordset.h"
#include "platform/ui/boxread.h"
#include "platform/ui/currencybox.h"
#include "platform/ui/datebox.h"

namespace {

// An emptied box stores null, not an empty text.
QVariant textOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

// Shows a text in a choice box: its entry, or the text typed in an editable box; none, no entry.
void showChoice(QComboBox* box, const QString& text) {
    // An editable box can show a text outside its entries, and an empty text just clears it; a
    // fixed one shows nothing only with no entry selected.
    if (box->isEditable()) {
        if (box->currentText() != text) box->setEditText(text);
    } else if (text.isEmpty()) {
        box->setCurrentIndex(-1);
    } else {
        box->setCurrentText(text);
    }
}

}  // namespace

// Boxes of the columns in `keep` are left untouched, so that typing in them survives a refill;
// RecordEdits::keepTyped then restores what was remembered of them.
void RecordTable::show(const Recordset& row, const QStringList& keep) const {
    for (const RecordBox& box : boxes_) {
        if (keep.contains(box.column, Qt::CaseInsensitive)) continue;
        QVariant value;
        try {
            value = row.value(box.column);
        } catch (const Failure& f) {
            // A column the row lacks is said naming the box that shows it.
            if (f.column().compare(box.column, Qt::CaseInsensitive) != 0) throw;
            ThrowColumnAtBox(f, box.caption, box.box);
        }
        box.show(value);
    }
}

QList<RecordField> RecordTable::fields() const {
    QList<RecordField> fields;
    for (const RecordBox& box : boxes_) {
        RecordField field{box.column, box.caption, box.text, {}, box.box};
        // Copies the text function instead of referring to `box`, so the field does not depend on
        // the table's entry after the loop.
        if (box.emptyKeeps) field.keepsColumn = [text = box.text] { return text().isEmpty(); };
        fields.append(field);
    }
    return fields;
}

QStringList RecordTable::columns() const {
    QStringList columns;
    for (const RecordBox& box : boxes_) columns.append(box.column);
    return columns;
}

ColumnValues RecordTable::values(const QStringList& columns) const {
    ColumnValues values;
    for (const RecordBox& box : boxes_) {
        if (!columns.contains(box.column, Qt::CaseInsensitive)) continue;
        // The same rule as keepsColumn in fields(): an empty box of this kind passes no value, not
        // even null, so its column stays as stored.
        if (box.emptyKeeps && box.text().isEmpty()) continue;
        values.append({box.column, box.value()});
    }
    return values;
}

// With `columns` an existing row is changed, limited to them; without, the current row is changed
// in full or a new one is added when there is none.
void WriteRecordRow(Recordset& row, const ColumnValues& values, const std::optional<QStringList>& columns) {
    if (columns) {
        // Checked before anything is set: a row that is gone must not come back as a new one
        // holding just the changed columns.
        if (row.eof()) throw Failure(err::NoCurrentRecord, "No current record.");
        row.writeOnly(*columns);
    } else if (row.eof()) {
        row.addNew();
    }
    for (const auto& [column, value] : values) row.setValue(column, value);
    row.update();
}

// Setting a text moves the cursor to the end and clears selection and undo history, so an equal
// text is left alone.
void ShowText(QLineEdit* box, const QString& text) {
    if (box->text() != text) box->setText(text);
}

// The same care as for a line: setPlainText would reset the cursor and the undo history.
void ShowText(QPlainTextEdit* box, const QString& text) {
    if (box->toPlainText() != text) box->setPlainText(text);
}

namespace recordbox {

// Null and empty look alike in the box and are written as null, but a stored empty text stays
// until the box is edited.
RecordBox text(const QString& column, const QString& caption, QLineEdit* box, bool emptyKeeps) {
    return {column,
            caption,
            [box](const QVariant& v) { ShowText(box, v.isNull() ? QString() : v.toString()); },
            [box] { return box->text(); },
            [box] { return textOrNull(box->text()); },
            emptyKeeps,
            box};
}

RecordBox text(const QString& column, const QString& caption, QPlainTextEdit* box, bool emptyKeeps) {
    return {column,
            caption,
            [box](const QVariant& v) { ShowText(box, v.isNull() ? QString() : v.toString()); },
            [box] { return box->toPlainText(); },
            [box] { return textOrNull(box->toPlainText()); },
            emptyKeeps,
            box};
}

RecordBox choice(const QString& column, const QString& caption, QComboBox* box, bool emptyKeeps) {
    return {column,
            caption,
            [box](const QVariant& v) { showChoice(box, v.isNull() ? QString() : v.toString()); },
            [box] { return box->currentText(); },
            [box] { return textOrNull(box->currentText()); },
            emptyKeeps,
            box};
}

// Only -1 shows as "Yes"; 0, null and other numbers show as "No". A null shown as "No" is no edit,
// so it stays null until the user changes the box.
RecordBox yesNo(const QString& column, const QString& caption, QComboBox* box) {
    return {column,
            caption,
            [box](const QVariant& v) { showChoice(box, v.toLongLong() == -1 ? "Yes" : "No"); },
            [box] { return box->currentText(); },
            [box] { return QVariant(box->currentText() == "Yes" ? -1 : 0); },
            false,
            box};
}

// The compared text is "-1" or "0", as a stored number reads, so conflicts() sees that another
// workstation stored the same state and does not ask.
RecordBox check(const QString& column, const QString& caption, QCheckBox* box) {
    return {column,
            caption,
            [box](const QVariant& v) { box->setChecked(v.toLongLong() == -1); },
            [box] { return QString(box->isChecked() ? "-1" : "0"); },
            [box] { return QVariant(box->isChecked() ? -1 : 0); },
            false,
            box};
}

// Edits are noticed by the box's text, but the date itself is written, or null when the box holds
// no valid one.
RecordBox date(const QString& column, const QString& caption, DateBox* box, bool emptyKeeps) {
    return {column,
            caption,
            [box](const QVariant& v) { box->setDate(DateOfValue(v)); },
            [box] { return box->text(); },
            [box] {
                const QDate d = box->date();
                return d.isValid() ? QVariant(d) : QVariant();
            },
            emptyKeeps,
            box};
}

// Null is shown as a default Currency; writing asks hasAmount() first, so that a box without an
// amount gives null instead of an amount.
RecordBox money(const QString& column, const QString& caption, CurrencyBox* box, bool emptyKeeps) {
    return {column,
            caption,
            [box](const QVariant& v) { box->setValue(v.isNull() ? Currency() : v.value<Currency>()); },
            [box] { return box->text(); },
            [box] { return box->hasAmount() ? QVariant::fromValue(box->value()) : QVariant(); },
            emptyKeeps,
            box};
}

}  // namespace recordbox

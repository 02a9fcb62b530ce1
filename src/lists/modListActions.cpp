/*
 * Carries out a list window's commands on its selected row: showing it in a detail pane, deleting
 * its record or opening it. Deleting and opening take the row's key inside an ErrorTail call that
 * names ObjectNotSet, so a missing selection ends the command without a report. After a delete, or
 * an open that finds the record gone, the list is refilled first and the detail pane then follows
 * whatever row is selected.
 */
#include "lists/modListActions.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "common/errorreport.h"
#include "common/session.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/db/recordset.h"
#include "platform/ui/currencybox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/listview.h"

namespace {

// Sets a detail box's text; a currency box takes the text as its amount.
void setBoxText(QWidget* box, const QString& text) {
    // Tested before QLineEdit, so a currency box takes this branch whatever box class it derives
    // from.
    if (auto* money = qobject_cast<CurrencyBox*>(box)) {
        money->setText(text);
        if (text.trimmed().isEmpty()) {
            money->clearValue();
        } else {
            money->setValue(money->value());
        }
    } else if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->setText(text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
        plain->setPlainText(text);
    } else if (auto* rich = qobject_cast<QTextEdit*>(box)) {
        rich->setPlainText(text);
    } else if (auto* label = qobject_cast<QLabel*>(box)) {
        label->setText(text);
    } else {
        // A null box ends up here too, since qobject_cast gives null for it in every branch.
        throw Failure(err::InvalidArgument, "Invalid procedure call or argument");
    }
}

// The selected row, failing with 91 when there is none.
int selectedRowOf(const ListView& list) {
    const int row = list.selectedRow();
    if (row < 0) throw Failure(err::ObjectNotSet, "Object variable or With block variable not set");
    return row;
}

// The detail pane shows the selected row, or is empty when no row is selected.
void showSelectedOrEmpty(ListView& list, const QList<DetailPair>& pairs, const ListFailureMode& mode) {
    if (pairs.isEmpty()) return;
    auto show = [&] {
        // skipEmptyKey is false here, so a selected row with an empty key still replaces the old
        // texts; failures of the copy are handled inside ShowListDetail under the same mode.
        if (list.selectedRow() >= 0) return ShowListDetail(list, pairs, false, mode);
        for (const auto& pair : pairs) setBoxText(pair.first, QString());
    };
    if (mode.reported()) {
        ErrorTail(mode.place, show);
    } else {
        skipFailure(show);
    }
}

}  // namespace

void ShowListDetail(ListView& list, const QList<DetailPair>& pairs, bool skipEmptyKey,
                    const ListFailureMode& mode) {
    auto copy = [&] {
        const int row = selectedRowOf(list);
        if (skipEmptyKey && list.key(row).isEmpty()) return;
        for (const auto& [box, column] : pairs) {
            // Checked pair by pair, just before the read: with 3 headers, columns 0 to 2 pass, and
            // 3 or -1 ends the copy.
            if (column < 0 || column >= list.rows().headers().size())
                throw Failure(err::InvalidPropertyValue, "Invalid property value");
            setBoxText(box, list.text(row, column));
        }
    };
    if (mode.reported()) {
        ErrorTail(mode.place, copy, {err::ObjectNotSet});
    } else {
        skipFailure(copy);
    }
}

void DeleteSelectedRow(ListView& list, const DeleteRowAction& action, const std::function<void()>& afterwards,
                       const std::function<void()>& alongside, const QList<DetailPair>& detail) {
    // Kept apart from `done`, because answering No leaves the body normally and must still stop
    // the refill below.
    bool answeredYes = false;
    const bool done = ErrorTail(
        action.place,
        [&] {
            answeredYes = MsgBox(action.question, mb::YesNo | mb::Question, action.title) == mb::Yes;
            if (!answeredYes) return;
            // Read before the transaction opens, so a missing selection ends the delete before the
            // database is touched.
            const QString key = list.selectedKey();
            Transaction transaction(gConnection);
            // Names of tables and columns cannot be bound as parameters, so they go into the SQL
            // text, while the key is bound to the `?`.
            Recordset rs(gConnection,
                         QString("SELECT * FROM %1 WHERE %2 = ?").arg(action.table, action.keyColumn), {key});
            // A row already gone is not a failure: `alongside`, the commit and the refill still
            // run.
            if (!rs.eof()) rs.deleteRow();
            if (alongside) alongside();
            transaction.commit();
        },
        {err::ObjectNotSet});
    if (!done || !answeredYes) return;
    if (afterwards) afterwards();
    showSelectedOrEmpty(list, detail, ListFailureMode::report(action.place));
}

namespace {

// Opens the selected row's record through `open`; returns false when `open` found it no longer
// stored.
bool openSelected(ListView& list, const std::function<bool(const QString&)>& open,
                  const std::function<QWidget*()>& window, bool ignoreEmptyKey, const QString& place) {
    // Starts true, so that a missing selection, an ignored empty key or a reported failure is not
    // taken for a record gone; only `open` returning false clears it.
    bool stored = true;
    ErrorTail(place,
              [&] {
                  const QString key = list.selectedKey();
                  if (ignoreEmptyKey && key.isEmpty()) return;
                  stored = open(key);
                  if (!stored) return;
                  // Asked for only after `open`, so a window that `open` creates can be found.
                  if (QWidget* w = window ? window() : nullptr) {
                      w->activateWindow();
                      w->setFocus();
                  }
              },
              {err::ObjectNotSet});
    return stored;
}

}  // namespace

void OpenSelectedRecord(ListView& list, const std::function<void(const QString& key)>& load,
                        const std::function<QWidget*()>& window, bool ignoreEmptyKey, const QString& place) {
    openSelected(
        list,
        [&](const QString& key) {
            load(key);
            return true;
        },
        window, ignoreEmptyKey, place);
}

void OpenListedRecord(ListView& list, const std::function<bool(const QString& key)>& open,
                      const std::function<QWidget*()>& window, bool ignoreEmptyKey, const QString& place,
                      const std::function<void()>& refill, const QList<DetailPair>& detail) {
    if (!openSelected(list, open, window, ignoreEmptyKey, place))
        RefillWithoutGoneRecord(list, refill, detail, ListFailureMode::report(place));
}

void RefillWithoutGoneRecord(ListView& list, const std::function<void()>& refill,
                             const QList<DetailPair>& detail, const ListFailureMode& mode) {
    if (refill) refill();
    showSelectedOrEmpty(list, detail, mode);
}

qint32 ListKeyNumber(const QString& key) {
    bool ok = false;
    // The whole trimmed text must be a number that fits 32 bits: " 42 " gives 42, while "", "4.5"
    // and "3000000000" fail.
    const qint32 id = key.trimmed().toInt(&ok);
    if (!ok) throw Failure(err::TypeMismatch, "Type mismatch");
    return id;
}

void OpenSelectedRecord(ListView& list, const std::function<void(qint32 key)>& load,
                        const std::function<QWidget*()>& window, bool ignoreEmptyKey, const QString& place) {
    openSelected(
        list,
        [&](const QString& key) {
            // Converted inside openSelected's ErrorTail, so a key that is not a number is reported
            // under `place` and `load` does not run.
            load(ListKeyNumber(key));
            return true;
        },
        window, ignoreEmptyKey, place);
}

bool RecordStillStored(const QString& table, const QString& keyColumn, const QVariant& key,
                       const QString& gone) {
    // Selecting the constant 1 rather than a column means a null result can only stand for no row,
    // never for a null field.
    if (!gConnection.scalar(QString("SELECT 1 FROM %1 WHERE %2 = ?").arg(table, keyColumn), {key}).isNull())
        return true;
    MsgBox(gone, mb::OKOnly | mb::Information);
    return false;
}

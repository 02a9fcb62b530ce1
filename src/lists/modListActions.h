#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class ListView;
class QWidget;

// What one list's delete action asks and removes.
struct DeleteRowAction {
    QString question;   // e.g. "Are you sure that you want to delete this item?"
    QString title;      // title of the question box
    QString table;      // table of the rows the list shows
    QString keyColumn;  // its key column; the list's hidden key holds the value
    QString place;      // error place, e.g. "frmInvoice Delete Part"
};

// The delete action of lists: asks the question (Yes/No, question icon); on Yes removes exactly
// the row whose key is the selected list row's key, when it still exists, and then runs
// `afterwards` (which refills the list). `alongside`, when given, runs in the same transaction
// as the delete (stored totals that must change with it). Without a selected row nothing happens after the
// question. Other failures go to the error window with the action's place, nothing is deleted, and
// `afterwards` does not run.
void DeleteSelectedRow(ListView& list, const DeleteRowAction& action, const std::function<void()>& afterwards,
                       const std::function<void()>& alongside = {});

// How a list routine treats its failures: reported to the error window with `place`, or passed
// over without a word (an empty place).
struct ListFailureMode {
    static ListFailureMode report(const QString& place) { return {place}; }
    static ListFailureMode silent() { return {}; }
    bool reported() const { return !place.isEmpty(); }
    QString place;
};

// One box of a detail pane and the list column it shows (0 is the first column, which holds
// the row's key).
using DetailPair = QPair<QWidget*, int>;

// Copies the selected row of `list` into the read-only boxes of a detail pane, pair by pair
// in order, the texts as the list shows them; a currency box takes the text as its amount.
// With `skipEmptyKey` a row whose key is empty copies nothing. Without a selected row nothing
// changes and nothing is reported; any other failure ends the copy (boxes set so far keep their
// new text) and is reported or passed over as `mode` says.
void ShowListDetail(ListView& list, const QList<DetailPair>& pairs, bool skipEmptyKey,
                    const ListFailureMode& mode);

// The open command of a list window: passes the selected row's key to `load` (the record
// window's public load operation), then gives `window()` the focus. With `ignoreEmptyKey` a row
// whose key is empty does nothing. Without a selected row nothing happens; any other failure
// goes to the error window with `place`.
void OpenSelectedRecord(ListView& list, const std::function<void(const QString& key)>& load,
                        const std::function<QWidget*()>& window, bool ignoreEmptyKey, const QString& place);
// The same for a load operation that takes a numeric key; a key that is not a whole number fails
// with 13 (reported).
void OpenSelectedRecord(ListView& list, const std::function<void(qint32 key)>& load,
                        const std::function<QWidget*()>& window, bool ignoreEmptyKey, const QString& place);

#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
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

// The delete action of lists: asks the question (Yes/No, question icon); on Yes removes exactly
// the row whose key is the selected list row's key, when it still exists, and then runs
// `afterwards` (which refills the list). `alongside`, when given, runs in the same transaction
// as the delete (stored totals that must change with it). The boxes of `detail`, the detail pane
// beside the list, then show the selected row, or are emptied when no row is selected (the deleted
// row is never shown). Without a selected row nothing happens after the question. Other failures
// go to the error window with the action's place, nothing is deleted, and `afterwards` does not
// run.
void DeleteSelectedRow(ListView& list, const DeleteRowAction& action, const std::function<void()>& afterwards,
                       const std::function<void()>& alongside = {}, const QList<DetailPair>& detail = {});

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
// A list's key as the whole number it holds; a key that is not a whole number fails with 13.
qint32 ListKeyNumber(const QString& key);
// The same for a load operation that takes a numeric key (ListKeyNumber; its failure reported).
void OpenSelectedRecord(ListView& list, const std::function<void(qint32 key)>& load,
                        const std::function<QWidget*()>& window, bool ignoreEmptyKey, const QString& place);

// The open command of a list whose records another workstation may delete: as OpenSelectedRecord,
// with `open` returning false when the record is no longer stored (having said so and shown no
// window); the window is then not focused, and the list is filled again (RefillWithoutGoneRecord).
void OpenListedRecord(ListView& list, const std::function<bool(const QString& key)>& open,
                      const std::function<QWidget*()>& window, bool ignoreEmptyKey, const QString& place,
                      const std::function<void()>& refill, const QList<DetailPair>& detail = {});

// After a record listed in `list` was said to be no longer stored: `refill` fills the list again,
// then the boxes of `detail`, the detail pane beside the list, show the selected row, or are
// emptied when no row is selected (the record said gone is never shown). A failure showing the
// row is reported or passed over as `mode` says.
void RefillWithoutGoneRecord(ListView& list, const std::function<void()>& refill,
                             const QList<DetailPair>& detail, const ListFailureMode& mode);

// Whether `table` still holds the row whose `keyColumn` equals `key`. When it does not (deleted
// at another workstation since a list showed it), `gone` is said ("This customer no longer exists
// in the database.") and false is returned. A failure of the look-up is thrown to the caller.
bool RecordStillStored(const QString& table, const QString& keyColumn, const QVariant& key,
                       const QString& gone);

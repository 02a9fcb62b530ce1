#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "common/notices.h"
#include "lists/modRecordSave.h"

class RecordEdits;

// The saves of a work order's rows outside its window's own save: a line panel's "Save Changes",
// the line, payment, sublet and revision dialogs.

// A stored row of a work order that a panel or dialog loaded.
struct StoredRow {
    QString workOrder;
    QString table, keyColumn;
    QVariant key;
    QString record;       // the row as the question names it: "This line"
    QString goneMessage;  // "This line no longer exists in the database."
    WorkOrderList list;   // the work order's list that shows the row
};

// Saves the boxes of `row` that its user changed (`edits`, remembered at the load) as the record
// windows save theirs (SaveRecordEdits): in one transaction, the work order and the row are looked
// up again (either gone fails with RowGone, nothing stored); `write(changed)` writes the changed
// columns with what follows from them (stock, totals). A column another workstation changed too
// is asked about outside the transaction (No: the rest of the changed columns are written without
// the named ones, then `reload` shows the row as stored and WorkOrderRowsChanged tells the windows
// that show the work order, which read its rows and totals again: the other workstation changed
// them, whether or not anything was written here). Failures throw.
// Unlike a record window's SaveShownRecord (lists/recordEdits.h), it re-checks the work order
// inside the transaction, tells a vanished work order from a vanished row, and leaves showing the
// stored row after a save to its caller.
SaveOutcome SaveStoredRow(RecordEdits& edits, const StoredRow& row,
                          const std::function<void(const QStringList& changed)>& write,
                          const std::function<void()>& reload);

// The error tail of such a save (RecordSaveTail, as a record window's SaveShownRecord ends), and
// of a dialog's load of such a row (the row deleted elsewhere since its list was read): runs
// `body`; a RowGone failure (the work order or the row deleted at another workstation) shows its
// own message, once the save's transaction has ended; any other failure, a bare 3021 too, goes to
// the error window with `place`. Returns true when `body` ran to its end; the message shown for a
// row gone goes to *gone when it is given.
bool RowSaveTail(const QString& place, const std::function<void()>& body, QString* gone = nullptr);

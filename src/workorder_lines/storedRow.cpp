/*
 * Adapts the general record save to the rows of a work order. SaveStoredRow supplies the lookup
 * that SaveRecordEdits uses to read the row again, and RowSaveTail gives a RowGone failure its own
 * message.
 */
#include "workorder_lines/storedRow.h"

#include "common/session.h"
#include "lists/recordEdits.h"
#include "platform/db/recordset.h"
#include "workorder_data/modRefresh.h"
#include "workorder_data/workorderRow.h"

SaveOutcome SaveStoredRow(RecordEdits& edits, const StoredRow& row,
                          const std::function<void(const QStringList& changed)>& write,
                          const std::function<void()>& reload) {
    const SaveOutcome outcome = SaveRecordEdits(
        edits, row.record,
        [&] {
            // Comes first so that a deleted work order is reported as such and not as a missing
            // row.
            RequireWorkOrder(row.workOrder);
            Recordset stored(gConnection,
                             QString("SELECT * FROM %1 WHERE %2 = ?").arg(row.table, row.keyColumn),
                             {row.key}, OpenMode::Forward);
            if (stored.eof()) throw RowGone(row.goneMessage);
            return stored;
        },
        write, reload);
    if (outcome == SaveOutcome::Declined) WorkOrderRowsChanged(row.workOrder, row.list);
    return outcome;
}

bool RowSaveTail(const QString& place, const std::function<void()>& body, QString* goneMessage) {
    return RecordSaveTail(
        place, body,
        [](const Failure& failure) {
            // An empty text marks a failure that has no message of its own.
            return dynamic_cast<const RowGone*>(&failure) ? failure.description() : QString();
        },
        {}, goneMessage);
}

/*
 * Flips the list's sort direction and sorts by carried values or by texts, depending on the kind.
 */
#include "receivables/modListSort.h"

#include "platform/core/failure.h"
#include "platform/ui/listview.h"
#include "platform/ui/widgetkit.h"

void SortListByType(ListView& list, int header, const QString& kind) {
    // The user sees no order in between: one sort, drawn once.
    const kit::BusyPointer busy;
    list.setUpdatesEnabled(false);
    // A failure is swallowed here, so drawing is switched on again below.
    skipFailure([&] {
        ListModel& rows = list.rows();
        const int column = header - 1;
        // The flip ignores which column was sorted before.
        const Qt::SortOrder order =
            rows.sortOrder() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        const QString upper = kind.toUpper();
        if (upper == "DATE" || upper == "NUMBER") {
            rows.sortByValues(column, order);
        } else {
            // Sorting stays off while the key changes, so the rows are ordered once.
            rows.setSorted(false);
            rows.setSortByValue(column, false);
            rows.setSortKey(column, order);
            rows.setSorted(true);
        }
    });
    list.setUpdatesEnabled(true);
}

/*
 * Applies a column table to a list in a fixed order: the layout comes first, because hiding,
 * comparing and sorting refer to its columns by index.
 */
#include "lists/listTable.h"

void SetColumnTable(ListView& list, const ColumnTable& table) {
    QList<ListColumn> layout;
    for (const TableColumn& c : table.columns) layout.append({c.header, c.width, c.alignment});
    list.setColumnLayout(layout);
    for (int i = 0; i < table.columns.size(); ++i) {
        const TableColumn& c = table.columns[i];
        if (c.hidden) list.setColumnHidden(i, true);
        if (c.compare) list.rows().setCompare(i, c.compare);
    }
    if (table.sortColumn >= 0) list.rows().setSortKey(table.sortColumn, table.order);
}

ListView* NewListTable(const QString& name, const ColumnTable& table) {
    // Created without a parent, so the caller has to place it in a window that will own it.
    auto* list = new ListView;
    list->setObjectName(name);
    SetColumnTable(*list, table);
    return list;
}

#pragma once
#include <QList>
#include <QString>

#include "platform/ui/listview.h"

// The column table of a list window: each column's header, width in pixels, alignment, whether
// it is hidden (a column that carries a detail pane's or an export's value), and how it sorts.
struct TableColumn {
    QString header;
    int width = 100;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool hidden = false;
    ListModel::Compare compare = {};  // by the texts' character codes when none
};
// A hidden column.
inline TableColumn HiddenColumn(const QString& header) { return {header, 0, Qt::AlignLeft, true, {}}; }

struct ColumnTable {
    QList<TableColumn> columns;
    // The column the rows are ordered by when sorting is on (it stays off), and the direction;
    // the list's own when negative.
    int sortColumn = -1;
    Qt::SortOrder order = Qt::AscendingOrder;
};

// Gives `list` the columns of `table`.
void SetColumnTable(ListView& list, const ColumnTable& table);
// A new list named `name` with the columns of `table`.
ListView* NewListTable(const QString& name, const ColumnTable& table);

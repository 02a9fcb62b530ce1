/*
 * Shows records in a tree view backed by a QStandardItemModel that the view owns as its child. The
 * constructor fixes the columns and stores their captions and alignments as header data; addRow
 * reads the column count and alignment back from there, so the column list itself is not kept.
 * Sorting and key lookup both rely on column 0, which is hidden but still filled and selectable
 * with its row.
 */
#include "workorders/worklist.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <algorithm>

WorkList::WorkList(const QList<Column>& columns, QWidget* parent) : QTreeView(parent) {
    model_ = new QStandardItemModel(0, int(columns.size()), this);
    for (int c = 0; c < columns.size(); ++c) {
        model_->setHeaderData(c, Qt::Horizontal, columns[c].header);
        model_->setHeaderData(c, Qt::Horizontal, QVariant::fromValue(columns[c].alignment | Qt::AlignVCenter),
                              Qt::TextAlignmentRole);
    }
    setModel(model_);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAlternatingRowColors(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(false);
    for (int c = 0; c < columns.size(); ++c) {
        setColumnWidth(c, columns[c].width);
        if (columns[c].stretch) header()->setSectionResizeMode(c, QHeaderView::Stretch);
    }
    if (!columns.isEmpty()) setColumnHidden(0, true);
}

void WorkList::clearRows() { model_->removeRows(0, model_->rowCount()); }

void WorkList::addRow(const QStringList& cells) {
    QList<QStandardItem*> items;
    for (int c = 0; c < model_->columnCount(); ++c) {
        // Cells past the last column are dropped, and a short list is padded with empty items.
        // Column 0 therefore has an item in each added row, which sortByKey and selectedKey use
        // without a null check.
        auto* item = new QStandardItem(c < cells.size() ? cells[c] : QString());
        item->setTextAlignment(
            Qt::Alignment(model_->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt()));
        items.append(item);
    }
    model_->appendRow(items);
}

void WorkList::sortByKey() {
    const int n = model_->rowCount();
    QList<QList<QStandardItem*>> rows;
    rows.reserve(n);
    // Taking rows from the bottom up keeps the numbers of the remaining rows valid, and prepending
    // restores their order, which the stable sort then keeps among equal keys. The taken items
    // belong to this list until appendRow hands them back.
    for (int r = n - 1; r >= 0; --r) rows.prepend(model_->takeRow(r));
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return QString::compare(a[0]->text(), b[0]->text(), Qt::CaseSensitive) < 0;
    });
    for (auto& row : rows) model_->appendRow(row);
}

int WorkList::rowCount() const { return model_->rowCount(); }

QString WorkList::cell(int row, int column) const {
    const QStandardItem* item = model_->item(row, column);
    return item ? item->text() : QString();
}

QStringList WorkList::headers() const {
    QStringList out;
    for (int c = 0; c < model_->columnCount(); ++c) out << model_->headerData(c, Qt::Horizontal).toString();
    return out;
}

QString WorkList::selectedKey() const {
    const QModelIndexList rows = selectionModel()->selectedRows(0);
    return rows.isEmpty() ? QString() : model_->item(rows.first().row(), 0)->text();
}

void WorkList::selectRow(int row) {
    selectionModel()->select(model_->index(row, 0),
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

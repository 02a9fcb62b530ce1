#include "lists/modListFill.h"

#include "common/errorreport.h"
#include "platform/db/recordset.h"
#include "platform/ui/listview.h"

namespace {

// The key of the selected row among the rows the views know, without completing a pending fill.
QString shownSelectedKey(const ListView& list) {
    const QModelIndexList selected = list.selectionModel()->selectedRows();
    if (selected.isEmpty()) return QString();
    const ListModel& rows = list.rows();
    return rows.data(rows.index(selected.first().row(), rows.keyColumn())).toString();
}

// Selects the row, as the current one, where the list is scrolled to.
void selectWithoutScrolling(ListView& list, int row) {
    const bool autoScroll = list.hasAutoScroll();
    list.setAutoScroll(false);
    list.selectionModel()->setCurrentIndex(list.rows().index(row, 0),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list.setAutoScroll(autoScroll);
}

}  // namespace

void FillListLazily(ListView& list, std::shared_ptr<Recordset> rs,
                    std::function<void(const Recordset& rs)> addRow, std::function<void()> done,
                    const QString& place) {
    FillListLazily(
        list,
        [rs = std::move(rs), addRow = std::move(addRow)] {
            if (!rs->eof()) {
                addRow(*rs);
                rs->moveNext();
            }
            if (!rs->eof()) return true;
            rs->close();
            return false;
        },
        std::move(done), place);
}

void FillListLazily(ListView& list, std::function<bool()> addNext, std::function<void()> done,
                    const QString& place) {
    // The selected record, selected again once its row is in (the list stays where it is scrolled).
    QString selected = shownSelectedKey(list);
    list.clear();
    ListModel& model = list.rows();
    model.fill([addNext = std::move(addNext), done = std::move(done), place, &list, &model,
                selected](int rows) mutable {
        bool more = false;
        ErrorTail(place, [&] {
            const int before = model.count();
            bool left = true;
            for (; rows > 0 && left; --rows) left = addNext();
            // Rows added in turn stand at the end; rows put in their places are looked up once all are in.
            if (!selected.isEmpty() && !model.isSorted()) {
                for (int row = before; row < model.count(); ++row) {
                    if (model.key(row) != selected) continue;
                    selectWithoutScrolling(list, row);
                    selected.clear();
                    break;
                }
            }
            more = left;  // a failure ends the fill
            if (more) return;
            if (!selected.isEmpty() && model.isSorted()) {
                if (const int row = model.findKey(selected); row >= 0) selectWithoutScrolling(list, row);
            }
            if (done) done();
        });
        return more;
    });
}

void UpdateListRows(ListView& list, const QStringList& keys,
                    const std::function<std::optional<ListRow>(const QString& key)>& read,
                    const QString& place) {
    ErrorTail(place, [&] {
        ListModel& rows = list.rows();
        for (const QString& key : keys) {
            const std::optional<ListRow> row = read(key);
            if (row)
                rows.putRow(row->key, row->cells, row->values);
            else
                rows.removeKey(key);
        }
    });
}

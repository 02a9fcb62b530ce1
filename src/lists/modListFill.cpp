#include "lists/modListFill.h"

#include "common/errorreport.h"
#include "platform/db/recordset.h"
#include "platform/ui/listview.h"

void FillListLazily(ListView& list, std::shared_ptr<Recordset> rs,
                    std::function<void(const Recordset& rs)> addRow, std::function<void()> done,
                    const QString& place) {
    list.clear();
    list.rows().fill(
        [rs = std::move(rs), addRow = std::move(addRow), done = std::move(done), place](int rows) {
            bool more = false;
            ErrorTail(place, [&] {
                for (; rows > 0 && !rs->eof(); --rows, rs->moveNext()) addRow(*rs);
                more = !rs->eof();
                if (more) return;
                rs->close();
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

#include "lists/modListFill.h"

#include "common/errorreport.h"
#include "platform/db/recordset.h"
#include "platform/ui/listview.h"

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
    list.clear();
    list.rows().fill([addNext = std::move(addNext), done = std::move(done), place](int rows) {
        bool more = false;
        ErrorTail(place, [&] {
            bool left = true;
            for (; rows > 0 && left; --rows) left = addNext();
            more = left;  // a failure ends the fill
            if (!more && done) done();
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

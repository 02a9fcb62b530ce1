#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/listview.h"

class Recordset;

// Fills `list` from `rs`, a recordset opened with OpenMode::Lazy: `addRow` adds the row the
// recordset stands on. The rows of the first screen are added now, the rest from the event loop
// in slices (ListModel::fill); `done` runs after the last row. A failure while reading is
// reported under `place` and ends the fill. The list is emptied first; the record of the row
// selected before stays selected where its row is listed again.
void FillListLazily(ListView& list, std::shared_ptr<Recordset> rs,
                    std::function<void(const Recordset& rs)> addRow, std::function<void()> done,
                    const QString& place);
// The same from a source other than a recordset: `addNext` adds the next row, when one is left,
// and returns whether rows remain after it.
void FillListLazily(ListView& list, std::function<bool()> addNext, std::function<void()> done,
                    const QString& place);

// A row of a list as its window reads it: the key, the texts shown and the values carried.
struct ListRow {
    QString key;
    QStringList cells;
    ListModel::Values values;
};
// Brings the rows of `keys` in `list` up to date without reading the list again: `read` reads
// the row of one key as the list shows it, or nothing when the record no longer belongs to the
// list (or is gone). Each row is updated where it stands, moved to its place in the list's order,
// added at its place, or taken out. A failure while reading is reported under `place` and ends
// the update.
void UpdateListRows(ListView& list, const QStringList& keys,
                    const std::function<std::optional<ListRow>(const QString& key)>& read,
                    const QString& place);

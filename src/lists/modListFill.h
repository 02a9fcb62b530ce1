#pragma once
#include <QString>
#include <functional>
#include <memory>

class ListView;
class Recordset;

// Fills `list` from `rs`, a recordset opened with OpenMode::Lazy: `addRow` adds the row the
// recordset stands on. The rows of the first screen are added now, the rest from the event loop
// in slices (ListModel::fill); `done` runs after the last row. A failure while reading is
// reported under `place` and ends the fill. The list is emptied first.
void FillListLazily(ListView& list, std::shared_ptr<Recordset> rs,
                    std::function<void(const Recordset& rs)> addRow, std::function<void()> done,
                    const QString& place);

#pragma once
#include <QList>
#include <Qt>
#include <functional>

class ListView;

// A key that moves through a list's rows or acts on them.
struct ListKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
// End, Ctrl+End, Page Down, Down, Home and a typed letter (`letter`).
QList<ListKey> MovingKeys(Qt::Key letter);

// Opens a list window (or refills its list) and returns its list, whose fill may still be pending.
using OpenList = std::function<ListView*()>;
// The row selected after `key` is pressed on the list that `open` gives, the list having the
// focus: at once, while its fill is pending (a failure when it is not), or once the fill has been
// completed (the window otherwise as it opened).
int RowAfterKey(const OpenList& open, const ListKey& key, bool pending);

// Presses each of MovingKeys(`letter`) on the list that `open` gives, with its fill pending and
// once it is complete: the selection lands on the same row both times, and End and the letter
// (which starts the last row's text) land on the last of its `rows` rows.
void ExpectKeysActOnEveryRow(const OpenList& open, Qt::Key letter, int rows);

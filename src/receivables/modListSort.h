#pragma once
#include <QString>

class ListView;

// The typed column sort of the invoice list: a column of dates or numbers is ordered by the
// values its rows carry from the database (ListModel::Values), never by reading its texts, so
// that the sort costs the same whatever the workstation's date and number forms are.

// Sorts `list` by its column `header` (counted from 1) of the given kind: "DATE", "NUMBER" (in
// any case) by the values the rows carry (rows without one first, ascending), anything else by
// the shown texts. Every call flips the direction. The list stays sorted on that column, that
// direction and that kind: a refill orders the column the same way. Nothing is reported.
void SortListByType(ListView& list, int header, const QString& kind);

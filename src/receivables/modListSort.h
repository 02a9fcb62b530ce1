#pragma once
#include <QString>

class ListView;

// The typed column sort of the invoice list: a column of dates or numbers is ordered by what its
// texts mean, through sort keys made of them, while the list keeps showing its texts.

// The sort key of a date text read in the workstation's short date form with the year in full,
// optionally followed by a time of day: "YYYYMMDDHHMMSS" (six zeros without a time); a text that
// is not a date gets the empty key.
QString DateSortKey(const QString& text);
// The sort key of a number text read in the workstation's number form: at least 30 digits, the
// decimal separator and 30 decimals (15 significant digits, zeros beyond). A negative number is
// "&" followed by the complemented key of its size, so that keys compared as texts come in
// numeric order. A text that is not a number gets the empty key.
QString NumberSortKey(const QString& text);
// Each digit d becomes 9 - d and each "-" a blank; other characters stay.
QString ComplementDigits(const QString& text);

// Sorts `list` by its column `header` (counted from 1) of the given kind: "DATE", "NUMBER" (in
// any case) by their keys, anything else by the shown texts. Every call flips the direction.
// The list stays sorted on that column, that direction and that kind: a refill orders the column
// by the same keys. Nothing is reported.
void SortListByType(ListView& list, int header, const QString& kind);

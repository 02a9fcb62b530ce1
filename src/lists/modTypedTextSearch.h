#pragma once
#include <QList>
#include <QString>
#include <functional>

#include "lists/modListActions.h"

class ListView;
class QLineEdit;
class Recordset;

// One search kind of a search window: the column searched and the text looked for in it. A
// kind with a fixed pattern matches that pattern in place of "%" + text + "%".
struct SearchKind {
    int kind = 0;
    QString column;
    QString text;
    QString fixedPattern;  // used as it stands when not empty
};

// How a result column shows its field.
struct ResultColumn {
    enum Format { Plain, Money, Custom };
    QString field;  // the field shown (Plain, Money)
    Format format = Plain;
    // Custom: the cell's text made from the current row; a null text leaves the cell empty.
    std::function<QString(const Recordset&)> make;

    static ResultColumn plain(const QString& field) { return {field, Plain, {}}; }
    static ResultColumn money(const QString& field) { return {field, Money, {}}; }
    static ResultColumn custom(std::function<QString(const Recordset&)> make) {
        return {{}, Custom, std::move(make)};
    }
};

// What a search window passes to the shared search.
struct TypedSearch {
    // "SELECT ... FROM ..." without WHERE or ORDER BY: a table with all its columns, or a join.
    QString source;
    QList<SearchKind> kinds;
    SearchKind otherKinds;        // what a kind outside `kinds` searches (its `kind` is not read)
    bool orderBySearched = true;  // ascending by the searched column, else `orderBy`
    QString orderBy;              // the order when not by the searched column; the database's when empty
    QString keyField;             // the first list column shows it; a row whose key is null is left out
    QString rowName;              // a row as an amount beyond money names it, before its key: "Invoice"
    QList<ResultColumn> columns;  // the further list columns, in order
    ListFailureMode mode;
    // Filled in slices (FillListLazily): the first screen at once, the rest from the event loop,
    // and `done` after the last row; the reported mode only. The query's order should then be
    // the list's own, so that the rows shown first stay in their places.
    bool inSlices = false;
    std::function<void()> done;
};

// Fills `results` with the rows whose searched column contains the typed text anywhere, without
// regard to case (the text is bound, never pasted into the query; "%" and "_" keep their
// pattern meaning); a null column never matches. In the silent mode a failing step is passed
// over (a query that cannot run leaves the list empty); in the reported mode the first failure
// ends the search and goes to the error window (a query that cannot run leaves the rows shown
// before). A money cell whose amount money cannot hold shows blank, and is said naming its row once
// the rows are read (the reported mode).
void TypedTextSearch(const TypedSearch& search, int kindInForce, ListView& results);

// The search boxes of a search window: changing the box's text makes `boxKind` the kind in force
// (written to `kind`, which the window owns), and Enter runs `search`, as the search button does.
void WatchSearchBox(QLineEdit* box, int boxKind, int* kind, std::function<void()> search);

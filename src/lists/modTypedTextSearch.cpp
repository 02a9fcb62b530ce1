/*
 * Builds one LIKE query from the search kind in force and fills a result list with the rows found,
 * either in slices through FillListLazily or in one pass. Both ways take their cell texts from
 * cellText, which also gathers the amounts that money cannot hold. WatchSearchBox records which
 * box's text changed last, which is the kind a caller can pass to the search.
 */
#include "lists/modTypedTextSearch.h"

#include <QLineEdit>
#include <memory>
#include <optional>

#include "common/errorreport.h"
#include "common/formats.h"
#include "common/session.h"
#include "lists/modListFill.h"
#include "platform/core/failure.h"
#include "platform/db/recordset.h"
#include "platform/ui/keyfilters.h"
#include "platform/ui/listview.h"

namespace {

// The text of one result cell of the row `key`; null when the field is null. A money cell whose
// amount money cannot hold is blank, kept in `beyond`.
QString cellText(const Recordset& rs, const ResultColumn& column, const QString& rowName, const QString& key,
                 AmountsBeyondMoney& beyond) {
    switch (column.format) {
        case ResultColumn::Money:
            return beyond.moneyText([&] { return (rowName.isEmpty() ? key : rowName + " " + key); },
                                    [&] { return rs.value(column.field); });
        case ResultColumn::Custom:
            return column.make ? column.make(rs) : QString();
        case ResultColumn::Plain:
            break;
    }
    const QVariant v = rs.value(column.field);
    return v.isNull() ? QString() : rs.text(column.field);
}

}  // namespace

void TypedTextSearch(const TypedSearch& search, int kindInForce, ListView& results) {
    const bool reported = search.mode.reported();
    // Runs one step; false when it failed (reported: the failure has gone to the error window).
    auto step = [&](const std::function<void()>& body) {
        if (reported) return ErrorTail(search.mode.place, body);
        try {
            body();
            return true;
        } catch (const Failure&) {
            return false;
        }
    };

    // `otherKinds` stands in when no entry matches; when two entries share a kind, the first one
    // wins.
    SearchKind chosen = search.otherKinds;
    for (const SearchKind& k : search.kinds) {
        if (k.kind == kindInForce) {
            chosen = k;
            break;
        }
    }
    // The text "ab" becomes "%ab%", found anywhere in the column; empty text gives "%%", which
    // still leaves out null fields, as LIKE does not match null.
    const QString pattern = chosen.fixedPattern.isEmpty() ? "%" + chosen.text + "%" : chosen.fixedPattern;
    QString sql = search.source + QString(" WHERE %1 LIKE ?").arg(chosen.column);
    if (search.orderBySearched)
        sql += QString(" ORDER BY %1").arg(chosen.column);
    else if (!search.orderBy.isEmpty())
        sql += " ORDER BY " + search.orderBy;

    if (search.inSlices) {
        std::shared_ptr<Recordset> lazy;
        if (!step([&] {
                lazy = std::make_shared<Recordset>(gConnection, sql, QVariantList{pattern}, OpenMode::Lazy);
            }))
            return;
        // The list's own sorting is switched off so that the rows stay in the query's order.
        results.setSorted(false);
        ListView* list = &results;
        // Shared, because the row and done callbacks go on running from the event loop after this
        // function has returned; `results` must outlive the fill for the same reason.
        const auto beyond = std::make_shared<AmountsBeyondMoney>();
        FillListLazily(
            results, lazy,
            [list, keyField = search.keyField, rowName = search.rowName, columns = search.columns,
             beyond](const Recordset& row) {
                if (row.value(keyField).isNull()) return;
                const QString key = row.text(keyField);
                QStringList cells{key};
                for (const ResultColumn& column : columns)
                    cells.append(cellText(row, column, rowName, key, *beyond));
                list->addRow(key, cells);
            },
            // Said once the rows are read, so that no message waits on a reading of the file.
            [done = search.done, beyond, place = search.mode.place] {
                if (done) done();
                beyond->say(place);
            },
            search.mode.place);
        return;
    }

    std::optional<Recordset> rs;
    // If the query fails to open, a reported search keeps the old rows, while a silent one empties
    // the list.
    if (!step([&] { rs.emplace(gConnection, sql, QVariantList{pattern}, OpenMode::Forward); })) {
        if (!reported) {
            results.setSorted(false);
            results.clear();
        }
        return;
    }
    results.setSorted(false);
    results.clear();
    AmountsBeyondMoney beyond;
    const int width = int(results.rows().headers().size());
    while (!rs->eof()) {
        QString key;
        bool keyRead = false;
        // In silent mode a key that cannot be read does not end the search: if `value` fails the
        // row is left out, if only `text` fails it is listed with an empty key.
        if (!step([&] {
                const QVariant v = rs->value(search.keyField);
                keyRead = !v.isNull();
                if (keyRead) key = rs->text(search.keyField);
            }) &&
            reported)
            return;
        if (keyRead) {
            QStringList cells;
            cells.reserve(width);
            cells.append(key);
            for (const ResultColumn& column : search.columns) {
                QString text;
                // A failed cell stays blank in silent mode, keeping later columns in place; in
                // reported mode it ends the search with the rows added so far.
                if (!step([&] { text = cellText(*rs, column, search.rowName, key, beyond); }) && reported)
                    return;
                cells.append(text);
            }
            results.addRow(key, cells);
        }
        rs->moveNext();
    }
    if (reported) beyond.say(search.mode.place);
}

void WatchSearchBox(QLineEdit* box, int boxKind, int* kind, std::function<void()> search) {
    // `kind` is written to for as long as the box lives, so it must outlive the box; text set by
    // the program counts as typing too.
    QObject::connect(box, &QLineEdit::textChanged, box, [kind, boxKind] { *kind = boxKind; });
    OnKeyDown(box, [search = std::move(search)](int keyCode) {
        if (keyCode == 13) search();
    });
}

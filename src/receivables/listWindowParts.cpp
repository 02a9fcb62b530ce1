/*
 * Turns a work-order row of a Recordset into the texts a list shows and, beside them, the numbers
 * it sorts by. A caller finds the column positions once per recordset, then passes them with the
 * same withType to workOrderRow and workOrderValues, whose results must line up cell by cell.
 */
#include "receivables/listWindowParts.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

#include "common/errorreport.h"
#include "common/formats.h"
#include "common/session.h"
#include "platform/core/currency.h"
#include "platform/db/recordset.h"

namespace listwindow {

QString plainDateText(const QVariant& value) {
    if (value.isNull()) return QString();
    QString text = ShortDateText(DateOfValue(value));
    if (value.typeId() == QMetaType::QDateTime) {
        const QTime time = value.toDateTime().time();
        // Midnight counts as no time of day: 14:30 is added after the date, 00:00 is not.
        if (time != QTime(0, 0)) text += " " + QLocale().toString(time, LongTimeFormat());
    }
    return text;
}

WorkOrderColumns::WorkOrderColumns(const Recordset& rs)
    : id(rs.columnIndex("WorkorderID")),
      first(rs.columnIndex("FirstBill")),
      last(rs.columnIndex("LastBill")),
      company(rs.columnIndex("CompBill")),
      status(rs.columnIndex("Status")),
      type(rs.hasColumn("InvoiceType") ? rs.columnIndex("InvoiceType") : -1),
      received(rs.columnIndex("DateReceived")),
      total(rs.columnIndex("WOTotal")) {}

QStringList workOrderRow(const Recordset& rs, const WorkOrderColumns& c, bool withType,
                         AmountsBeyondMoney& beyond) {
    const QString id = rs.textAt(c.id);
    QStringList cells{id, CustomerNameText(rs.valueAt(c.last), rs.valueAt(c.first)), rs.textAt(c.company),
                      rs.textAt(c.status)};
    if (withType) cells << rs.textAt(c.type);
    cells << plainDateText(rs.valueAt(c.received))
          << beyond.moneyText([&] { return "Invoice " + id; }, [&] { return rs.valueAt(c.total); });
    return cells;
}

ListModel::Values workOrderValues(const Recordset& rs, const WorkOrderColumns& c, bool withType,
                                  AmountsBeyondMoney& beyond) {
    const QString id = rs.textAt(c.id);
    // Slots not set below keep kNoValue. With the type, the date is in slot 5 and the total in
    // slot 6 of 7; without it, 4 and 5 of 6.
    ListModel::Values values(withType ? 7 : 6, ListModel::kNoValue);
    values[0] = numberValue(id);
    values[withType ? 5 : 4] = dateValue(rs.valueAt(c.received));
    beyond.keep([&] { return "Invoice " + id; },
                [&] {
                    const QVariant total = rs.valueAt(c.total);
                    // A null total is not a Currency and keeps kNoValue; 12.50 gives 125000.
                    if (total.metaType() == QMetaType::fromType<Currency>())
                        values[withType ? 6 : 5] = double(total.value<Currency>().raw());
                });
    return values;
}

double dateValue(const QVariant& value) {
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime at = value.toDateTime();
        if (!at.isValid()) return ListModel::kNoValue;
        // 18:00 on 1 January 2000 gives 2451545.75, so times within a day sort too.
        return double(at.date().toJulianDay()) + at.time().msecsSinceStartOfDay() / 86400000.0;
    }
    const QDate date = value.toDate();
    return date.isValid() ? double(date.toJulianDay()) : ListModel::kNoValue;
}

double numberValue(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : ListModel::kNoValue;
}

}  // namespace listwindow

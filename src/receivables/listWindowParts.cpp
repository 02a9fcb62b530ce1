#include "receivables/listWindowParts.h"

#include <QDateTime>
#include <QLocale>

#include "common/formats.h"
#include "common/session.h"
#include "platform/db/recordset.h"

namespace listwindow {

QString plainDateText(const QVariant& value) {
    if (value.isNull()) return QString();
    QString text = ShortDateText(DateOfValue(value));
    if (value.typeId() == QMetaType::QDateTime) {
        const QTime time = value.toDateTime().time();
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

QStringList workOrderRow(const Recordset& rs, const WorkOrderColumns& c, bool withType) {
    const QString id = rs.textAt(c.id);
    QStringList cells{id, CustomerNameText(rs.valueAt(c.last), rs.valueAt(c.first)), rs.textAt(c.company),
                      rs.textAt(c.status)};
    if (withType) cells << rs.textAt(c.type);
    cells << plainDateText(rs.valueAt(c.received)) << FormatMoneyValue(rs.valueAt(c.total), gMoneyFormat);
    return cells;
}

}  // namespace listwindow

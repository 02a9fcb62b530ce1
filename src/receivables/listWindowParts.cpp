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

QStringList workOrderRow(const Recordset& rs, bool withType) {
    const QString id = rs.text("WorkorderID");
    const QVariant last = rs.value("LastBill");
    QStringList cells{id, last.isNull() ? QString() : last.toString() + ", " + rs.text("FirstBill"),
                      rs.text("CompBill"), rs.text("Status")};
    if (withType) cells << rs.text("InvoiceType");
    cells << plainDateText(rs.value("DateReceived")) << FormatMoneyValue(rs.value("WOTotal"), gMoneyFormat);
    return cells;
}

}  // namespace listwindow

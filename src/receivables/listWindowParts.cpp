#include "receivables/listWindowParts.h"

#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/formats.h"
#include "common/session.h"
#include "platform/db/recordset.h"
#include "platform/ui/widgetkit.h"

namespace listwindow {

using kit::px;

QPushButton* button(const char* name, const QString& caption) {
    QPushButton* b = kit::button(name, caption);
    b->setMinimumHeight(36);
    return b;
}

QWidget* titleBand(const QString& title, const QColor& colour, QStyle::StandardPixmap picture) {
    QWidget* band = kit::band(title, {colour, kit::standardPicture(picture, 32)}).widget;
    band->setFixedHeight(px(735));
    return band;
}

QWidget* sidePanel(const QList<QPushButton*>& upper, QPushButton* lower) {
    auto* panel = new QWidget;
    panel->setObjectName("sidePanel");
    panel->setAutoFillBackground(true);
    panel->setBackgroundRole(QPalette::Base);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(8, 8, 8, 8);
    int widest = 0;
    for (QPushButton* b : upper + QList<QPushButton*>{lower}) widest = qMax(widest, b->sizeHint().width());
    for (QPushButton* b : upper) column->addWidget(b);
    column->addStretch(1);
    column->addWidget(lower);
    // 2040 twips wide, or as wide as its widest caption needs with this font.
    panel->setFixedWidth(qMax(px(2040), widest + 16));
    return panel;
}

QLabel* listLabel(const QString& text) {
    auto* label = new QLabel(text);
    QFont f = label->font();
    f.setPointSizeF(9.75);
    f.setBold(true);
    label->setFont(f);
    return label;
}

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
    const QVariant last = rs.valueAt(c.last);
    QStringList cells{id, last.isNull() ? QString() : last.toString() + ", " + rs.textAt(c.first),
                      rs.textAt(c.company), rs.textAt(c.status)};
    if (withType) cells << rs.textAt(c.type);
    cells << plainDateText(rs.valueAt(c.received)) << FormatMoneyValue(rs.valueAt(c.total), gMoneyFormat);
    return cells;
}

}  // namespace listwindow

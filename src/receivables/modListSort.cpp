#include "receivables/modListSort.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

#include "common/formats.h"
#include "platform/core/failure.h"
#include "platform/ui/listview.h"
#include "platform/ui/widgetkit.h"

namespace {

constexpr int kKeyDigits = 30;

// Times of day as the workstation writes them, with and without seconds, and in 24 hours.
QStringList timeFormats() {
    const QLocale locale;
    QStringList formats;
    formats << LongTimeFormat() << locale.timeFormat(QLocale::ShortFormat) << "H:mm:ss"
            << "H:mm";
    formats.removeDuplicates();
    return formats;
}

// The plain digits of a number that is 0 or more, as the key shows it: at least 30 digits before
// the separator, exactly 30 after it; 15 significant digits.
QString keyDigits(double value) {
    const QString e = QString::number(value, 'e', 14);  // "4.20000000000000e+01"
    const qsizetype at = e.indexOf('e');
    const QString digits = e.left(at).remove('.');
    const int exponent = e.mid(at + 1).toInt();
    QString whole;
    QString fraction;
    if (exponent >= 0) {
        whole = digits.left(exponent + 1).leftJustified(exponent + 1, '0');
        fraction = digits.mid(exponent + 1);
    } else {
        whole = "0";
        fraction = QString(-exponent - 1, '0') + digits;
    }
    fraction = fraction.leftJustified(kKeyDigits, '0', true);
    whole = whole.rightJustified(kKeyDigits, '0');
    return whole + QLocale().decimalPoint() + fraction;
}

}  // namespace

QString ComplementDigits(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        if (c >= '0' && c <= '9')
            c = QChar('9' - (c.unicode() - '0'));
        else if (c == '-')
            c = ' ';
    }
    return out;
}

QString DateSortKey(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return QString();
    const QString dateFormat = ShortDateFormat();
    const QLocale locale;
    QDateTime at(locale.toDate(t, dateFormat), QTime(0, 0));
    if (!at.isValid()) {
        for (const QString& time : timeFormats()) {
            at = locale.toDateTime(t, dateFormat + " " + time);
            if (at.isValid()) break;
        }
    }
    return at.isValid() ? at.toString("yyyyMMddHHmmss") : QString();
}

QString NumberSortKey(const QString& text) {
    bool ok = false;
    const double value = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value)) return QString();
    if (value < 0) return "&" + ComplementDigits(keyDigits(-value));
    return keyDigits(value);
}

void SortListByType(ListView& list, int header, const QString& kind) {
    // The user sees neither the keys nor an order in between: one sort, drawn once.
    const kit::BusyPointer busy;
    list.setUpdatesEnabled(false);
    skipFailure([&] {
        ListModel& rows = list.rows();
        const int column = header - 1;
        const Qt::SortOrder order =
            rows.sortOrder() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        const QString upper = kind.toUpper();
        if (upper == "DATE") {
            rows.sortByKeys(column, order, DateSortKey);
        } else if (upper == "NUMBER") {
            rows.sortByKeys(column, order, NumberSortKey);
        } else {
            rows.setSorted(false);
            rows.setSortKey(column, order);
            rows.setSorted(true);
        }
    });
    list.setUpdatesEnabled(true);
}

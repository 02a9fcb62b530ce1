#include "receivables/modListSort.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <cstdio>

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

namespace {

// Reads a date written in `format` when the format is made of day, month and four-digit year
// numbers and other characters that stand for themselves ("M/d/yyyy", "dd.MM.yyyy"); `rest` is
// what follows the date. False, with nothing read, for another format or a text that does not fit
// it. Far quicker than the locale's general reader, which a sort of a long list would call once
// per row.
bool readNumericDate(QStringView text, QStringView format, QDate* date, QStringView* rest) {
    int day = 0, month = 0, year = 0;
    qsizetype at = 0;
    const auto number = [&](int least, int most, int* out) {
        int n = 0;
        *out = 0;
        while (n < most && at < text.size() && text[at].isDigit() && text[at].unicode() < 128) {
            *out = *out * 10 + (text[at].unicode() - u'0');
            ++at;
            ++n;
        }
        return n >= least;
    };
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c) ++run;
        if (c == u'd' && run <= 2) {
            if (!number(1, 2, &day)) return false;
        } else if (c == u'M' && run <= 2) {
            if (!number(1, 2, &month)) return false;
        } else if (c == u'y' && run == 4) {
            if (!number(4, 4, &year)) return false;
        } else if (c.isLetter() || c == u'\'') {
            return false;
        } else {
            if (text.mid(at, run) != format.mid(i, run)) return false;
            at += run;
        }
        i += run;
    }
    const QDate read(year, month, day);
    if (!read.isValid()) return false;
    *date = read;
    *rest = text.mid(at);
    return true;
}

// The date key of a text in the date form `dateFormat`.
QString dateKey(const QString& text, const QString& dateFormat) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return QString();
    QDate date;
    QStringView rest;
    if (readNumericDate(t, dateFormat, &date, &rest) && rest.isEmpty()) {
        char key[16];
        std::snprintf(key, sizeof key, "%04d%02d%02d000000", date.year(), date.month(), date.day());
        return QString::fromLatin1(key, 14);
    }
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

}  // namespace

QString DateSortKey(const QString& text) { return dateKey(text, ShortDateFormat()); }

namespace {

// The key of a plain number text: an optional "-", then digits with the decimal separator `point`
// at most once between them, 15 digits at most (so that the key is the one the number's value
// gives). False for any other text, which the locale's reader takes.
bool plainNumberKey(QStringView t, QChar point, QString* key) {
    qsizetype from = 0;
    const bool negative = t.startsWith(u'-');
    if (negative) from = 1;
    const qsizetype at = t.indexOf(point, from);
    const QStringView whole = at < 0 ? t.mid(from) : t.mid(from, at - from);
    const QStringView fraction = at < 0 ? QStringView() : t.mid(at + 1);
    if (whole.isEmpty() || (at >= 0 && fraction.isEmpty()) || whole.size() + fraction.size() > 15)
        return false;
    bool zero = true;
    for (const QStringView part : {whole, fraction}) {
        for (const QChar c : part) {
            if (c < u'0' || c > u'9') return false;
            if (c != u'0') zero = false;
        }
    }
    QString k;
    k.reserve(2 * kKeyDigits + 2);
    k.append(QString(kKeyDigits - whole.size(), u'0')).append(whole).append(point).append(fraction);
    k.append(QString(kKeyDigits - fraction.size(), u'0'));
    *key = negative && !zero ? "&" + ComplementDigits(k) : k;
    return true;
}

QString numberKey(const QString& text, const QLocale& locale, QChar point) {
    const QString t = text.trimmed();
    QString key;
    if (plainNumberKey(t, point, &key)) return key;
    bool ok = false;
    const double value = locale.toDouble(t, &ok);
    if (!ok || !std::isfinite(value)) return QString();
    if (value < 0) return "&" + ComplementDigits(keyDigits(-value));
    return keyDigits(value);
}

}  // namespace

QString NumberSortKey(const QString& text) {
    const QLocale locale;
    return numberKey(text, locale, locale.decimalPoint().front());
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
            rows.sortByKeys(column, order, [format = ShortDateFormat()](const QString& text) {
                return dateKey(text, format);
            });
        } else if (upper == "NUMBER") {
            const QLocale locale;
            rows.sortByKeys(column, order,
                            [locale, point = locale.decimalPoint().front()](const QString& text) {
                                return numberKey(text, locale, point);
                            });
        } else {
            rows.setSorted(false);
            rows.setSortKeyOf(column, {});
            rows.setSortKey(column, order);
            rows.setSorted(true);
        }
    });
    list.setUpdatesEnabled(true);
}

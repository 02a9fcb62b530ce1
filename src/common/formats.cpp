#include "common/formats.h"

#include <QLocale>
#include <QRegularExpression>

namespace {
struct MoneyChoice {
    const char* text;
    const char* format;
};
const MoneyChoice kMoney[] = {
    {"USA $1,234,567.89", "$#,##0.00;($#,##0.00)"},
    {"Pound \u00a31,234,567.89", "\u00a3#,##0.00;(\u00a3#,##0.00)"},
    {"Euro \u20ac1,234,567.89", "\u20ac#,##0.00;(\u20ac#,##0.00)"},
    {"Yen \u00a51,234,567.89", "\u00a5#,##0.00;(\u00a5#,##0.00)"},
    {"Australia AU$1,234,567.89", "AU$#,##0.00;(AU$#,##0.00)"},
    {"Rand R1,234,567.89", "R#,##0.00;(R#,##0.00)"},
    {"Norway NOK1,234,567.89", "NOK#,##0.00;(NOK#,##0.00)"},
};
const char* kUsaMoney = "$#,##0.00;($#,##0.00)";

struct DateChoice {
    const char* text;
    const char* format;
};
const DateChoice kDates[] = {
    {"USA mm/dd/yyyy", "mm/dd/yyyy"},
    {"Europe dd/mm/yyyy", "dd/mm/yyyy"},
    {"International yyyy/mm/dd", "yyyy/mm/dd"},
};

QString grouped(unsigned long long whole) {
    QString digits = QString::number(whole);
    for (int i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, ',');
    return digits;
}

// Applies one section of a money format to a non-negative amount in cents.
QString applySection(const QString& section, unsigned long long cents) {
    const int hash = section.indexOf('#');
    const int zero = section.indexOf('0');
    int start = hash >= 0 ? hash : zero;
    if (start < 0) return section;
    int end = start;
    while (end < section.size() && QString("#,0.").contains(section[end])) ++end;
    const QString number = grouped(cents / 100) + '.' + QString::number(cents % 100).rightJustified(2, '0');
    return section.left(start) + number + section.mid(end);
}
}  // namespace

const QStringList& HowTaxChoices() {
    static const QStringList l = {"We have 1 Tax Rate", "We have 2 Tax Rates", "We don't charge tax at all"};
    return l;
}

const QStringList& HowTaxChargeChoices() {
    static const QStringList l = {"Apply the 2nd tax to the retail price",
                                  "Apply the 2nd tax to the retail price + the first tax total"};
    return l;
}

const QStringList& CurrencyFormatChoices() {
    static const QStringList l = [] {
        QStringList out;
        for (const MoneyChoice& c : kMoney) out.append(QString::fromUtf8(c.text));
        return out;
    }();
    return l;
}

const QStringList& DateFormatChoices() {
    static const QStringList l = [] {
        QStringList out;
        for (const DateChoice& c : kDates) out.append(QString::fromUtf8(c.text));
        return out;
    }();
    return l;
}

QString MoneyFormatFor(const QVariant& choice) {
    if (!choice.isNull()) {
        const QString text = choice.toString();
        for (const MoneyChoice& c : kMoney)
            if (text == QString::fromUtf8(c.text)) return QString::fromUtf8(c.format);
    }
    return kUsaMoney;
}

QString DateFormatFor(const QVariant& choice) {
    if (!choice.isNull()) {
        const QString text = choice.toString();
        for (const DateChoice& c : kDates)
            if (text == QString::fromUtf8(c.text)) return c.format;
    }
    return "mm/dd/yyyy";
}

QString MoneySymbol(const QString& moneyFormat) {
    if (moneyFormat.left(3) == "AU$") return "AU$";
    return moneyFormat.left(1);
}

QString FormatMoney(Currency amount, const QString& moneyFormat) {
    const QString format = moneyFormat.isEmpty() ? QString(kUsaMoney) : moneyFormat;
    const bool negative = amount.raw() < 0;
    const unsigned long long a = negative ? 0ULL - static_cast<unsigned long long>(amount.raw())
                                          : static_cast<unsigned long long>(amount.raw());
    const unsigned long long cents = (a + 50) / 100;  // half away from zero
    const QStringList sections = format.split(';');
    if (negative && cents > 0) {
        if (sections.size() > 1) return applySection(sections[1], cents);
        return '-' + applySection(sections[0], cents);
    }
    return applySection(sections[0], cents);
}

QString FormatMoney(double amount, const QString& moneyFormat) {
    return FormatMoney(Currency::fromDouble(amount), moneyFormat);
}

QString FormatCurrencyNamed(Currency amount) { return FormatMoney(amount, kUsaMoney); }

QString FormatMoneyValue(const QVariant& value, const QString& moneyFormat) {
    if (value.isNull()) return {};
    return FormatMoney(value.value<Currency>(), moneyFormat);
}

QString QtDateFormat(const QString& f) {
    QString out;
    bool afterHour = false;
    for (int i = 0; i < f.size();) {
        auto run = [&](QChar c) {
            int n = 0;
            while (i + n < f.size() && f[i + n].toLower() == c) ++n;
            return n;
        };
        const QChar c = f[i].toLower();
        if (f.mid(i, 5).compare("AM/PM", Qt::CaseInsensitive) == 0) {
            out += "AP";
            i += 5;
            continue;
        }
        int n = 0;
        if (c == 'y') {
            n = run('y');
            out += n <= 2 ? "yy" : "yyyy";
        } else if (c == 'm') {
            n = run('m');
            if (afterHour && n <= 2)
                out += n == 1 ? "m" : "mm";
            else
                out += QString(qMin(n, 4), 'M');
        } else if (c == 'd') {
            n = run('d');
            out += QString(qMin(n, 4), 'd');
        } else if (c == 'h') {
            n = run('h');
            out += QString(qMin(n, 2), 'h');
            afterHour = true;
        } else if (c == 'n') {
            n = run('n');
            out += n == 1 ? "m" : "mm";
        } else if (c == 's') {
            n = run('s');
            out += n == 1 ? "s" : "ss";
        } else {
            n = 1;
            if (f[i].isLetter())
                out += '\'' + QString(f[i]) + '\'';
            else
                out += f[i];
        }
        if (c != 'h' && c != ':' && c != 'm' && c != ' ') afterHour = false;
        i += n;
    }
    return out;
}

namespace {
// Lists format thousands of dates with one format: translate it once.
const QString& cachedQtFormat(const QString& dateFormat) {
    static QString lastIn, lastOut;
    if (dateFormat != lastIn || lastOut.isEmpty()) {
        lastIn = dateFormat;
        lastOut = QtDateFormat(dateFormat);
    }
    return lastOut;
}

const QLocale& usLocale() {
    static const QLocale l(QLocale::English, QLocale::UnitedStates);
    return l;
}
}  // namespace

// A date in a format made of "dd", "MM" and "yyyy" between marks that are not letters, written
// digit by digit: lists format thousands of dates, and the locale's general formatter is slow.
// False, with nothing written, for any other format and for years outside 1000 to 9999.
bool writeNumericDate(const QDate& date, const QString& qtFormat, QString* out) {
    if (date.year() < 1000 || date.year() > 9999) return false;
    QString text;
    text.reserve(qtFormat.size());
    const auto digits = [&](int value, int count) {
        for (int p = count - 1; p >= 0; --p) {
            int unit = 1;
            for (int k = 0; k < p; ++k) unit *= 10;
            text.append(QChar(u'0' + (value / unit) % 10));
        }
    };
    for (int i = 0; i < qtFormat.size();) {
        const QChar c = qtFormat[i];
        int run = 1;
        while (i + run < qtFormat.size() && qtFormat[i + run] == c) ++run;
        if (c == u'd' && run == 2)
            digits(date.day(), 2);
        else if (c == u'M' && run == 2)
            digits(date.month(), 2);
        else if (c == u'y' && run == 4)
            digits(date.year(), 4);
        else if (c.isLetter() || c == u'\'')
            return false;
        else
            text.append(QStringView(qtFormat).mid(i, run));
        i += run;
    }
    *out = text;
    return true;
}

QString FormatDate(const QDate& date, const QString& dateFormat) {
    if (!date.isValid()) return {};
    const QString& qtFormat = cachedQtFormat(dateFormat);
    QString text;
    if (writeNumericDate(date, qtFormat, &text)) return text;
    return usLocale().toString(date, qtFormat);
}

QString FormatDate(const QDateTime& at, const QString& dateFormat) {
    if (!at.isValid()) return {};
    return usLocale().toString(at, cachedQtFormat(dateFormat));
}

QString FormatDateValue(const QVariant& value, const QString& dateFormat) {
    if (value.isNull()) return {};
    if (value.typeId() == QMetaType::QDateTime) return FormatDate(value.toDateTime().date(), dateFormat);
    if (value.typeId() == QMetaType::QDate) return FormatDate(value.toDate(), dateFormat);
    return value.toString();
}

QDate DateOfValue(const QVariant& value) {
    if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().date();
    return value.toDate();
}

QDate ParseDate(const QString& text, const QString& dateFormat) {
    const QString t = text.trimmed();
    QString qt = QtDateFormat(dateFormat);
    QDate d = QDate::fromString(t, qt);
    if (d.isValid()) return d;
    qt.replace("MM", "M").replace("dd", "d");
    return QDate::fromString(t, qt);
}

QString FormatPhone(const QVariant& value) {
    const QString text = value.isNull() ? QString() : value.toString();
    if (text.isEmpty()) return {};
    QString out = "(@@@) @@@-@@@@";
    int next = int(text.size()) - 1;
    for (int i = int(out.size()) - 1; i >= 0; --i) {
        if (out[i] != '@') continue;
        out[i] = next >= 0 ? text[next--] : QChar(' ');
    }
    if (next >= 0) out.insert(1, text.left(next + 1));
    return out;
}

QString ShortDateFormat() {
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains("yyyy")) format.replace("yy", "yyyy");
    return format;
}

QString ShortDateText(const QDate& date) { return QLocale().toString(date, ShortDateFormat()); }

QString LongTimeFormat() {
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    format.remove(QRegularExpression("\\s*\\bt+\\b"));  // no time zone
    return format.trimmed();
}

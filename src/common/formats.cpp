/*
 * Turns stored choices and values into display text: money, dates, phone numbers and names. A
 * choice text is looked up in a table to get a format; money formats are applied here by section,
 * while date formats are first translated to Qt's notation. Purely numeric dates are then written
 * by a fast path, and the rest go to a QLocale. The last translated format and the current
 * locale's short date form are kept in static variables between calls, so repeated formatting
 * skips that work.
 */
#include "common/formats.h"

#include <QLocale>
#include <QRegularExpression>

namespace {
struct MoneyChoice {
    const char* text;
    const char* format;
};
// The first text is both what the list shows and the key that MoneyFormatFor compares with the
// stored choice. Changing one leaves databases that hold the old text with the USA format.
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

// The whole amount with a comma between each group of three digits.
void appendGrouped(QString& out, unsigned long long whole) {
    // The largest 64-bit value has 20 digits, so 24 places are enough.
    char digits[24];
    int n = 0;
    // Runs at least once, so that zero gives "0" and not an empty text.
    do {
        digits[n++] = char('0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    // The digits were stored lowest first, so i is also the number of digits still to come. For
    // 1234567 commas follow at i = 6 and i = 3, giving "1,234,567".
    for (int i = n - 1; i >= 0; --i) {
        out.append(QLatin1Char(digits[i]));
        if (i > 0 && i % 3 == 0) out.append(u',');
    }
}

bool isNumberMark(QChar c) { return c == u'#' || c == u',' || c == u'0' || c == u'.'; }

// Applies one section of a money format to a non-negative amount in cents: the run of number
// marks that begins at its first "#" (or its first "0") becomes the amount.
QString applySection(QStringView section, unsigned long long cents) {
    // Only the place of the marks counts, not how many there are: grouping and two decimals come
    // out whatever the run says. A section without marks is returned as plain text.
    const qsizetype hash = section.indexOf(u'#');
    const qsizetype start = hash >= 0 ? hash : section.indexOf(u'0');
    if (start < 0) return section.toString();
    qsizetype end = start;
    while (end < section.size() && isNumberMark(section[end])) ++end;
    QString out;
    out.reserve(section.size() + 24);
    out.append(section.left(start));
    appendGrouped(out, cents / 100);
    out.append(u'.');
    out.append(QLatin1Char(char('0' + cents % 100 / 10)));
    out.append(QLatin1Char(char('0' + cents % 10)));
    out.append(section.mid(end));
    return out;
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
    // Built from the table on first use, in table order, so the offered texts and the ones
    // MoneyFormatFor recognises cannot drift apart.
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
    // Negated as unsigned, because the most negative 64-bit amount has no positive signed
    // counterpart and negating it as signed would overflow.
    const unsigned long long a = negative ? 0ULL - static_cast<unsigned long long>(amount.raw())
                                          : static_cast<unsigned long long>(amount.raw());
    // The raw amount counts ten-thousandths. 12350 (1.2350) gives 12400 / 100 = 124 cents, while
    // 12349 gives 123. Rounding the magnitude makes negatives round the same way.
    const unsigned long long cents = (a + 50) / 100;  // half away from zero
    // The sections of the format, split at ";": the first for amounts, the second for negatives.
    const QStringView all(format);
    const qsizetype semicolon = all.indexOf(u';');
    const QStringView first = semicolon < 0 ? all : all.left(semicolon);
    // Tested after rounding: a raw amount of -40 comes to 0 cents and shows as "$0.00", not
    // "($0.00)".
    if (negative && cents > 0) {
        // Without a second section nothing in the format marks a negative, so a minus sign is put
        // in front.
        if (semicolon < 0) return '-' + applySection(first, cents);
        const QStringView rest = all.mid(semicolon + 1);
        // A third section, if the format has one, is cut off and not used.
        const qsizetype next = rest.indexOf(u';');
        return applySection(next < 0 ? rest : rest.left(next), cents);
    }
    return applySection(first, cents);
}

QString FormatMoney(double amount, const QString& moneyFormat) {
    return FormatMoney(Currency::fromDouble(amount), moneyFormat);
}

QString FormatCurrencyNamed(Currency amount) { return FormatMoney(amount, kUsaMoney); }

QString FormatMoneyValue(const QVariant& value, const QString& moneyFormat) {
    if (value.isNull()) return {};
    return FormatMoney(value.value<Currency>(), moneyFormat);
}

// Walks the format run by run, ignoring case. The letter m means month unless it follows an hour,
// so "mm/dd/yyyy" becomes "MM/dd/yyyy" while "hh:mm" stays as it is; n means minutes anywhere.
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
        // Tested before the single letters, since the M in "AM/PM" would otherwise be taken for a
        // month or minute field.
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
        // Colons, blanks and m keep the hour in force; other characters end it. In "hh:mm
        // dd/mm/yyyy" the d ends it, so the first mm is minutes and the second is the month.
        if (c != 'h' && c != ':' && c != 'm' && c != ' ') afterHour = false;
        i += n;
    }
    return out;
}

namespace {
// Lists format thousands of dates with one format: translate it once.
const QString& cachedQtFormat(const QString& dateFormat) {
    static QString lastIn, lastOut;
    // An empty result counts as not cached, so the first call translates even when its format
    // equals the still empty lastIn. The returned reference shows the latest translation and
    // changes with the next different format.
    if (dateFormat != lastIn || lastOut.isEmpty()) {
        lastIn = dateFormat;
        lastOut = QtDateFormat(dateFormat);
    }
    return lastOut;
}

// Fixed to US English, so month names and AM/PM do not vary with the workstation's regional
// settings.
const QLocale& usLocale() {
    static const QLocale l(QLocale::English, QLocale::UnitedStates);
    return l;
}
}  // namespace

namespace {
// A date in a format made of day and month numbers ("d", "dd", "M", "MM") and years ("yy",
// "yyyy") between marks that are not letters, written digit by digit: lists format thousands of
// dates, and the locale's general formatter is slow. False, with nothing written, for any other
// format and for years outside 1000 to 9999.
bool writeNumericDate(const QDate& date, const QString& qtFormat, QString* out) {
    // The year is written as exactly four or two digits, which would cut or pad years outside this
    // range.
    if (date.year() < 1000 || date.year() > 9999) return false;
    // Collected apart from the result, because an unsupported field may turn up after several
    // others have been written.
    QString text;
    text.reserve(qtFormat.size());
    // Writes the lowest `count` digits of the value, padded with zeros: 7 with a count of 2 gives
    // "07".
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
        // A single d or M takes two digits only from 10 up. Longer runs such as "MMM" match no
        // numeric branch, reach the letter test and leave the whole date to the locale, which
        // knows the names.
        if (c == u'd' && run <= 2)
            digits(date.day(), run == 2 || date.day() > 9 ? 2 : 1);
        else if (c == u'M' && run <= 2)
            digits(date.month(), run == 2 || date.month() > 9 ? 2 : 1);
        else if (c == u'y' && (run == 2 || run == 4))
            digits(run == 4 ? date.year() : date.year() % 100, run);
        else if (c.isLetter() || c == u'\'')
            return false;
        else
            text.append(QStringView(qtFormat).mid(i, run));
        i += run;
    }
    *out = text;
    return true;
}

}  // namespace

QString FormatDate(const QDate& date, const QString& dateFormat) {
    if (!date.isValid()) return {};
    const QString& qtFormat = cachedQtFormat(dateFormat);
    QString text;
    if (writeNumericDate(date, qtFormat, &text)) return text;
    return usLocale().toString(date, qtFormat);
}

QString FormatDate(const QDateTime& at, const QString& dateFormat) {
    if (!at.isValid()) return {};
    // Goes straight to the locale, since the digit writer handles no time fields.
    return usLocale().toString(at, cachedQtFormat(dateFormat));
}

QString FormatDateValue(const QVariant& value, const QString& dateFormat) {
    if (value.isNull()) return {};
    // Cut down to its date, so it takes the same path as a plain QDate.
    if (value.typeId() == QMetaType::QDateTime) return FormatDate(value.toDateTime().date(), dateFormat);
    if (value.typeId() == QMetaType::QDate) return FormatDate(value.toDate(), dateFormat);
    // A value of another type, such as text, is shown as it stands.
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
    // Second try with one-letter fields, which also accept a single digit: "3/5/2024" fails
    // against "MM/dd/yyyy" but reads with "M/d/yyyy".
    qt.replace("MM", "M").replace("dd", "d");
    return QDate::fromString(t, qt);
}

QString FormatPhone(const QVariant& value) {
    const QString text = value.isNull() ? QString() : value.toString();
    if (text.isEmpty()) return {};
    QString out = "(@@@) @@@-@@@@";
    // Both indexes run from right to left, so a short number keeps its last digits in place:
    // "5551234" gives "(   ) 555-1234". Punctuation in the value is not filtered out and takes up
    // placeholders too.
    int next = int(text.size()) - 1;
    for (int i = int(out.size()) - 1; i >= 0; --i) {
        if (out[i] != '@') continue;
        out[i] = next >= 0 ? text[next--] : QChar(' ');
    }
    // What is left over goes in just after the bracket: "15551234567" gives "(1555) 123-4567".
    if (next >= 0) out.insert(1, text.left(next + 1));
    return out;
}

QString ShortDateFormat() {
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // Guarded, because replacing "yy" in a format that already has "yyyy" would double it to eight
    // letters.
    if (!format.contains("yyyy")) format.replace("yy", "yyyy");
    return format;
}

namespace {
// The short date format of the current locale, worked out again only when the locale changes.
struct ShortDates {
    QLocale locale;
    QString format;
    bool plainDigits = false;  // the locale writes numbers with the digits 0 to 9
};
const ShortDates& shortDates() {
    static ShortDates cache;
    // Needed because a new cache already holds the default locale: comparing locales alone could
    // find them equal and return a format that was never filled in.
    static bool known = false;
    const QLocale now;
    if (!known || now != cache.locale) {
        cache.locale = now;
        cache.format = ShortDateFormat();
        cache.plainDigits = now.zeroDigit() == QLatin1String("0");
        known = true;
    }
    return cache;
}
}  // namespace

QString ShortDateText(const QDate& date) {
    const ShortDates& s = shortDates();
    QString text;
    // The digit writer produces only 0 to 9, so a locale with other digits has to go through its
    // own formatter, as do formats with month or day names.
    if (s.plainDigits && date.isValid() && writeNumericDate(date, s.format, &text)) return text;
    return s.locale.toString(date, s.format);
}

QString LongTimeFormat() {
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    // Removes a word made only of t together with the blanks before it: "HH:mm:ss t" becomes
    // "HH:mm:ss".
    format.remove(QRegularExpression("\\s*\\bt+\\b"));  // no time zone
    return format.trimmed();
}

QString CustomerNameText(const QVariant& lastName, const QVariant& firstName) {
    if (lastName.isNull()) return {};
    return lastName.toString() + ", " + (firstName.isNull() ? QString() : firstName.toString());
}

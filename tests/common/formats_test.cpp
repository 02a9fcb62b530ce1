/*
 * Checks the text in which money, dates, stored values and phone numbers are shown, mostly with
 * tables of inputs and expected results. A settings choice is first turned into a format string by
 * MoneyFormatFor or DateFormatFor, and that string then drives FormatMoney or FormatDate. Some
 * date results are compared with what QLocale writes instead of with fixed text. One test changes
 * the default locale of the whole process and has to put it back for the tests after it.
 */
#include "common/formats.h"

#include <gtest/gtest.h>

#include <QLocale>

// These formats put negative amounts in parentheses without a minus sign, and round to two
// decimals: 1234567.891 ends in .89 and 0.005 becomes 0.01. For Norway the symbol is just "N",
// although amounts are written with the whole "NOK".
TEST(Formats, MoneyFormatChoices) {
    struct Case {
        QVariant choice;
        const char* symbol;
        double amount;
        const char* shown;
    } cases[] = {
        {QVariant(), "$", 1234.5, "$1,234.50"},
        {QString("usa $1,234,567.89"), "$", -3, "($3.00)"},
        {QString("Norway NOK1,234,567.89"), "N", -1234.5, "(NOK1,234.50)"},
        {QString("Australia AU$1,234,567.89"), "AU$", 1234567.891, "AU$1,234,567.89"},
        {QString::fromUtf8("Euro \u20ac1,234,567.89"), "\u20ac", 0, "\u20ac0.00"},
        {QString::fromUtf8("Pound \u00a31,234,567.89"), "\u00a3", 0.005, "\u00a30.01"},
        {QString("Rand R1,234,567.89"), "R", 1000000, "R1,000,000.00"},
    };
    for (const Case& c : cases) {
        const QString f = MoneyFormatFor(c.choice);
        EXPECT_EQ(MoneySymbol(f).toStdString(), c.symbol) << c.choice.toString().toStdString();
        EXPECT_EQ(FormatMoney(c.amount, f).toStdString(), c.shown) << c.choice.toString().toStdString();
    }
    EXPECT_EQ(CurrencyFormatChoices().size(), 7);
}

TEST(Formats, DateFormatChoices) {
    const QDate d(2024, 12, 31);
    EXPECT_EQ(FormatDate(d, DateFormatFor(QString("Europe dd/mm/yyyy"))), "31/12/2024");
    // Date choices are matched with their case: "europe" is not recognised and gets the same
    // month-first format as a Null choice.
    EXPECT_EQ(FormatDate(d, DateFormatFor(QString("europe dd/mm/yyyy"))), "12/31/2024");
    EXPECT_EQ(FormatDate(d, DateFormatFor(QString("International yyyy/mm/dd"))), "2024/12/31");
    EXPECT_EQ(FormatDate(d, DateFormatFor(QVariant())), "12/31/2024");
    // In these formats "nn" is the minutes and "mm" the month; with AM/PM the hour 14 is written
    // as 02.
    EXPECT_EQ(FormatDate(QDateTime(d, QTime(14, 5, 9)), "mm/dd/yyyy hh:nn:ss AM/PM"),
              "12/31/2024 02:05:09 PM");
    EXPECT_EQ(ParseDate("31/12/2024", "dd/mm/yyyy"), d);
    // Read month first, 31 would be the month, so the result is an invalid date and the parts are
    // not swapped to make it fit.
    EXPECT_FALSE(ParseDate("31/12/2024", "mm/dd/yyyy").isValid());
}

// A format with a single section has no parentheses for negative amounts, so -5.5 gets a leading
// minus sign. A format without digit placeholders comes back as it is, and the amount is not
// shown.
TEST(Formats, MoneyInFormatsOfOneSection) {
    EXPECT_EQ(FormatMoney(-5.5, "#,##0.00 kr"), "-5.50 kr");
    EXPECT_EQ(FormatMoney(123.4, "$#,##0.00"), "$123.40");
    EXPECT_EQ(FormatMoney(100000.0, "#,##0.00"), "100,000.00");
    EXPECT_EQ(FormatMoney(-0.001, "$#,##0.00"), "$0.00");  // rounds to nothing: no sign
    EXPECT_EQ(FormatMoney(7.0, "no number"), "no number");
}

// Short dates follow the current locale, its order and its digits.
TEST(Formats, ShortDatesFollowTheLocale) {
    // A default-constructed QLocale copies the current default, so it must be taken before the
    // loop changes it. The EXPECT checks do not leave the test on a mismatch, so the restore below
    // is still reached.
    const QLocale before;
    for (const QLocale& l :
         {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany),
          QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale(QLocale::Arabic, QLocale::Egypt)}) {
        QLocale::setDefault(l);
        for (const QDate& d : {QDate(2024, 1, 5), QDate(2025, 12, 31)})
            EXPECT_EQ(ShortDateText(d), l.toString(d, ShortDateFormat())) << l.name().toStdString();
    }
    QLocale::setDefault(before);
}

// Lists write the plain numeric formats digit by digit; every format reads as the locale writes it.
TEST(Formats, DatesReadAsTheLocaleWritesThem) {
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    for (const char* format : {"mm/dd/yyyy", "dd/mm/yyyy", "yyyy/mm/dd", "yyyy-mm-dd", "m/d/yyyy", "mm/dd/yy",
                               "dd-mmm-yyyy", "dddd, mmmm d, yyyy", "dd.mm.yyyy 'x'"}) {
        // The years 999 and 12345 do not have four digits, which is where digit-by-digit writing
        // could pad or cut differently from QLocale.
        for (const QDate& d : {QDate(2024, 1, 5), QDate(2025, 12, 31), QDate(999, 7, 4), QDate(12345, 2, 3),
                               QDate(1000, 10, 10)})
            EXPECT_EQ(FormatDate(d, format), us.toString(d, QtDateFormat(format)))
                << format << " " << d.toJulianDay();
    }
}

TEST(Formats, StoredValues) {
    const QString usa = MoneyFormatFor(QVariant());
    // A Null amount is shown as nothing, unlike a stored zero, which would read $0.00.
    EXPECT_EQ(FormatMoneyValue(QVariant(), usa), "");
    EXPECT_EQ(FormatMoneyValue(QVariant::fromValue(Currency::fromText("-12.5")), usa), "($12.50)");
    const QDate d(2024, 12, 31);
    EXPECT_EQ(DateOfValue(QDateTime(d, QTime(23, 59))), d);
    EXPECT_EQ(DateOfValue(d), d);
    EXPECT_FALSE(DateOfValue(QVariant()).isValid());
}

// Digits are placed from the right: the last four, the three before them, and the rest in
// parentheses. Seven digits leave three blanks there, eleven put "1555" there, and an empty or
// Null value gives no text at all.
TEST(Formats, PhoneForm) {
    const struct {
        QVariant stored;
        const char* shown;
    } cases[] = {
        {QString("5551234567"), "(555) 123-4567"},
        {QString("1234567"), "(   ) 123-4567"},
        {QString("15551234567"), "(1555) 123-4567"},
        {QString(""), ""},
        {QVariant(), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatPhone(c.stored).toStdString(), c.shown) << c.shown;
}

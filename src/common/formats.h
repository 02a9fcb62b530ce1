#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/core/currency.h"

// The company's fixed choice texts and the rules that turn them into display formats.

// Tax modes, in list order.
const QStringList& HowTaxChoices();
// How the second tax is charged, in list order.
const QStringList& HowTaxChargeChoices();
// Money format choices, in list order, and the money format each gives.
const QStringList& CurrencyFormatChoices();
// Date format choices, in list order.
const QStringList& DateFormatChoices();

// The money format for a stored choice (exact, case-sensitive); the USA format otherwise.
QString MoneyFormatFor(const QVariant& choice);
// The date format for a stored choice (exact, case-sensitive); "mm/dd/yyyy" otherwise.
QString DateFormatFor(const QVariant& choice);
// The symbol that currency boxes show: "AU$" when the format starts with it, else its first
// character.
QString MoneySymbol(const QString& moneyFormat);

// Formats money with a format such as "$#,##0.00;($#,##0.00)": the text before "#" is printed
// as it stands, digits are grouped by thousands, two decimals (a third rounded half away from
// zero), negative amounts use the second section without their minus sign.
QString FormatMoney(Currency amount, const QString& moneyFormat);
QString FormatMoney(double amount, const QString& moneyFormat);
// The platform's named "Currency" format (the regional settings of a US workstation).
QString FormatCurrencyNamed(Currency amount);
// A stored money value (Currency or null) as text; null gives "".
QString FormatMoneyValue(const QVariant& value, const QString& moneyFormat);

// Formats a date with a format written as "mm/dd/yyyy", "dd/mm/yyyy", "yyyy/mm/dd" (mm is the
// month), or longer ones with hh, nn (minutes), ss and AM/PM.
QString FormatDate(const QDate& date, const QString& dateFormat);
QString FormatDate(const QDateTime& at, const QString& dateFormat);
// A stored date value (QDate, QDateTime or null) as text; null gives "".
QString FormatDateValue(const QVariant& value, const QString& dateFormat);
// The date of a stored date value (QDate or QDateTime); an invalid QDate for null.
QDate DateOfValue(const QVariant& value);
// The same format in Qt's notation, for date edit boxes.
QString QtDateFormat(const QString& dateFormat);
// Reads a date typed in the given format; an invalid QDate when it is not one.
QDate ParseDate(const QString& text, const QString& dateFormat);

// A phone number laid into "(@@@) @@@-@@@@": the characters fill the placeholders from the right,
// a placeholder left without one shows as a blank, and characters beyond ten go in front of the
// first placeholder. Null or empty gives "".
QString FormatPhone(const QVariant& value);
// The workstation's short date form (Qt's notation) with the year in full, so that the text
// reads back as the same date ("M/d/yyyy" in the United States).
QString ShortDateFormat();
// A date in that form.
QString ShortDateText(const QDate& date);
// The workstation's time of day with seconds, without a time zone (Qt's notation).
QString LongTimeFormat();

// The name text of customer and supplier lists: "Last, First"; empty without a last name, and the
// last name followed by ", " without a first name.
QString CustomerNameText(const QVariant& lastName, const QVariant& firstName);

#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>
#include <utility>

#include "platform/core/currency.h"

class AmountsBeyondMoney;
class QWidget;
class Recordset;

// What one management report prints: the rows of its query, one line each under a page header,
// a closing rule and a totals line. The frame that draws it is the same for every report.
struct ReportColumn {
    enum Kind {
        Text,        // the text as stored
        BlankText,   // the text as stored; an empty text prints one blank
        Date,        // a date in gDateFormat
        Money,       // money in gMoneyFormat, added to the column's running total
        Balance,     // the row's balance (Balance of payments.h) in gMoneyFormat, not summed
        TaxedItems,  // the row's taxed items (TaxedItems of totals.h), as Money
    };
    QString heading;
    bool right = false;  // right-aligned at x, else starting at x
    float x = 0;
    QString field;  // the column read (none for Balance and TaxedItems)
    Kind kind = Text;
};

// An entry of the totals line: a sum of running totals minus others, right-aligned at x.
struct ReportTotal {
    float x = 0;
    QList<int> plus;   // indexes of the summed columns (in column order) whose totals are added
    QList<int> minus;  // ... and subtracted
};

struct ReportDefinition {
    QString sql;
    QVariantList params;
    bool unpaidOnly = false;  // list only rows whose balance is 0.01 or more
    int orientation = 1;      // 1 portrait, 2 landscape
    QString title;            // the title line, dates included
    QString criteria;         // a second header line, or empty for none
    QList<ReportColumn> columns;
    float breakAt = 0;        // a drawn row whose top reaches it continues the page
    float continuationY = 0;  // where the continuation line stands
    float totalsX = 0;        // where "TOTALS" starts
    QList<ReportTotal> totals;
};

// Draws one pass of the report on gPrintPreview from the first row of `rows`, which the pass
// leaves after its last row. Every running total starts at zero. An empty (null) amount counts
// as zero. An amount that money cannot hold (a stored one, a row's balance or taxed items, a total)
// prints blank, and so does every total it is part of; it is kept in `beyond`, naming its work
// order ("Invoice 12") or the totals line ("TOTALS"). A row whose balance cannot be worked out is
// listed among the unpaid ones.
void DrawReportPass(const ReportDefinition& report, Recordset& rows, AmountsBeyondMoney& beyond);

// Runs a report: its query, the printer set-up, a pass into the page preview and, when the user
// chooses to print all pages there, a pass on the printer. The amounts beyond money of the first
// pass are said under `place` before its preview shows. Failures reach the caller; the engine is
// released and the caller's pointer restored whichever way the run ends.
void RunReport(QWidget* caller, const ReportDefinition& report, const QString& place);

// The first and the last day of the month of `today`.
std::pair<QDate, QDate> DefaultReportDates(const QDate& today);

// The definitions of the three reports, for work orders finished from `from` to `to` (both
// days included).
ReportDefinition InvoiceTotalsReport(const QString& status, const QString& type, const QDate& from,
                                     const QDate& to);
ReportDefinition TaxDetailReport(const QDate& from, const QDate& to);
ReportDefinition UnpaidInvoicesReport(const QDate& from, const QDate& to);

/*
 * Turns a ReportDefinition into a query and drawn pages. The three definition functions share one
 * date-bounded query and differ in conditions, columns and totals. RunReport opens the rows once
 * and gives PrintWithPreview a callback that draws a whole pass with DrawReportPass. Drawing goes
 * through the global gPrintPreview, whose current Y carries the position from header to rows to
 * totals, so the order of the drawing calls matters.
 */
#include "reports/modReportFrame.h"

#include <algorithm>

#include "common/errorreport.h"
#include "common/formats.h"
#include "common/session.h"
#include "platform/db/recordset.h"
#include "printing/printing.h"
#include "workorder_data/payments.h"
#include "workorder_data/totals.h"

namespace {

// The range is half-open: 1 to 31 March binds 1 March and 1 April. A null finish date meets
// neither comparison, so unfinished work orders are left out. Further conditions are appended
// after these two placeholders, and their values must follow the dates in the same order.
const QString kWorkOrderColumns = "SELECT * FROM tblInvoices WHERE datefinished >= ? AND datefinished < ?";

// Dates are bound as ISO days; a finish date with a time of day still falls within its day.
QVariantList dateRange(const QDate& from, const QDate& to) { return {from, to.addDays(1)}; }

QString titleLine(const QString& words, const QDate& from, const QDate& to) {
    return words + FormatDate(from, gDateFormat) + " and " + FormatDate(to, gDateFormat);
}

QList<ReportColumn> landscapeColumns() {
    return {
        {"Invoice #", false, 0.5f, "WorkorderID", ReportColumn::Text},
        {"Completed", false, 1.25f, "DateFinished", ReportColumn::Date},
        {"Status", false, 2.0f, "Status", ReportColumn::BlankText},
        {"Type", false, 2.85f, "InvoiceType", ReportColumn::BlankText},
        {"Items Total", true, 4.85f, "WOSubTotal", ReportColumn::Money},
        {"Shipping", true, 5.55f, "WOShippingTotal", ReportColumn::Money},
        {"Disc.", true, 6.15f, "WODisc", ReportColumn::Money},
        {"Tax 1", true, 6.75f, "WOTax", ReportColumn::Money},
        {"Tax 2", true, 7.35f, "WOTax2", ReportColumn::Money},
        {"Payments", true, 8.2f, "WOPayTotal", ReportColumn::Money},
        {"Inv Total", true, 9.05f, "WOTotal", ReportColumn::Money},
        {"Balance", true, 9.9f, QString(), ReportColumn::Balance},
    };
}

// Indexes count only the summed columns, not all columns: Items Total is 0, Payments 5 and Inv
// Total 6. The last entry is Inv Total less Payments, so 500.00 and 120.00 print 380.00 under
// Balance. Adding, removing or moving a Money column shifts these numbers.
QList<ReportTotal> landscapeTotals() {
    return {{4.85f, {0}, {}}, {5.55f, {1}, {}}, {6.15f, {2}, {}}, {6.75f, {3}, {}},
            {7.35f, {4}, {}}, {8.2f, {5}, {}},  {9.05f, {6}, {}}, {9.9f, {6}, {5}}};
}

// Holds what the two landscape reports share; the caller still has to set the query, its
// parameters and the title.
ReportDefinition landscapeReport() {
    ReportDefinition r;
    r.orientation = 2;
    r.columns = landscapeColumns();
    r.breakAt = 7.0f;
    r.continuationY = 7.25f;
    r.totalsX = 2.85f;
    r.totals = landscapeTotals();
    return r;
}

void rule(clsMultiPgPreview& doc) { doc.pLine(0.5f, doc.GetPaperWidth() - 0.5f, 20, true); }

// Draws the page header; returns the top of the page's first row.
float pageHeader(const ReportDefinition& report) {
    clsMultiPgPreview& doc = *gPrintPreview;
    doc.setCurrentY(0.5f);
    doc.setCurrentX(0.5f);
    doc.setFontBold(true);
    doc.setFontSize(20);
    doc.pPrint(report.title);
    if (!report.criteria.isEmpty()) {
        doc.setCurrentX(0.5f);
        doc.setFontBold(true);
        doc.setFontSize(12);
        doc.pPrint(report.criteria);
    }
    doc.setFontSize(10);
    const float y = doc.CurrentY() + 0.1f;
    for (const ReportColumn& column : report.columns) {
        // Y is set back for each heading so that all of them stand on one line.
        doc.setCurrentY(y);
        if (column.right) {
            doc.pRightJust(column.heading, column.x);
        } else {
            doc.setCurrentX(column.x);
            doc.pPrint(column.heading);
        }
    }
    doc.setCurrentY(doc.CurrentY() + 0.05f);
    rule(doc);
    const float top = doc.CurrentY() + 0.15f;
    doc.setCurrentY(top);
    return top;
}

}  // namespace

void DrawReportPass(const ReportDefinition& report, Recordset& rows, AmountsBeyondMoney& beyond) {
    clsMultiPgPreview& doc = *gPrintPreview;
    // The running totals; empty once an amount of their column, or the total, is beyond money.
    QList<std::optional<Currency>> sums;
    // One entry for each summed column, in column order. The kinds tested here must be the ones
    // that advance `sum` in the switch below, or amounts would land in the wrong total.
    for (const ReportColumn& column : report.columns)
        if (column.kind == ReportColumn::Money || column.kind == ReportColumn::TaxedItems)
            sums.append(Currency());
    const auto totalsLine = [] { return QString("TOTALS"); };
    // The balance is worked out only for reports that show it or filter on it, so the tax report
    // never notes a balance beyond money.
    const bool withBalance = report.unpaidOnly || std::any_of(report.columns.cbegin(), report.columns.cend(),
                                                              [](const ReportColumn& c) {
                                                                  return c.kind == ReportColumn::Balance;
                                                              });

    float y = pageHeader(report);
    // The print pass reuses the rows that the preview pass left at their end; without going back
    // to the first it would list nothing.
    if (rows.recordCount() > 0) rows.moveFirst();
    for (; !rows.eof(); rows.moveNext()) {
        const auto whose = [&] { return "Invoice " + rows.text("WorkorderID"); };
        std::optional<Currency> balance;
        // A balance that cannot be worked out may be owed: the row is listed with it blank.
        const bool balanceRead = !withBalance || beyond.keep(whose, [&] {
            balance = Balance(rows.value("WOTotal"), rows.value("WOPayTotal"));
        });
        // A row left out here is not summed either, so the totals of the unpaid report cover just
        // the listed rows.
        const bool listed = !report.unpaidOnly || !balanceRead || IsOwed(balance);
        if (listed) {
            doc.setFontSize(10);
            // The page header leaves bold on, so each row turns it off again.
            doc.setFontBold(false);
            y = doc.CurrentY();
            int sum = 0;
            for (const ReportColumn& column : report.columns) {
                doc.setCurrentY(y);
                QString text;
                switch (column.kind) {
                    case ReportColumn::Text:
                        text = rows.text(column.field);
                        break;
                    case ReportColumn::BlankText:
                        text = rows.text(column.field);
                        if (text.isEmpty()) text = " ";
                        break;
                    case ReportColumn::Date:
                        text = FormatDateValue(rows.value(column.field), gDateFormat);
                        break;
                    case ReportColumn::Money:
                    case ReportColumn::TaxedItems: {
                        // A work order whose totals were never stored counts as zero.
                        std::optional<Currency> amount;
                        beyond.keep(whose, [&] {
                            amount = column.kind == ReportColumn::Money
                                         ? rows.money(column.field)
                                         : TaxedItems(rows.money("WOSubTotal"), rows.money("WONonTax"),
                                                      rows.money("WOShippingTotal"));
                        });
                        if (amount) text = FormatMoney(*amount, gMoneyFormat);
                        std::optional<Currency>& total = sums[sum++];
                        // One amount beyond money empties the total for the rest of the pass:
                        // 10.00, an unreadable amount and 5.00 give a blank, not 15.00. With no
                        // amount the addition is not tried, so the fault is noted under its
                        // invoice and not under the totals line as well.
                        if (total && !(amount && beyond.keep(totalsLine, [&] { *total += *amount; })))
                            total.reset();
                        break;
                    }
                    case ReportColumn::Balance:
                        // A row whose totals were never stored has no balance to show.
                        text = balance ? FormatMoney(*balance, gMoneyFormat) : QString();
                        break;
                }
                if (column.right) {
                    doc.pRightJust(text, column.x);
                } else {
                    doc.setCurrentX(column.x);
                    doc.pPrint(text);
                }
            }
        }
        // Tested after drawing: with a break at 7.0, a row at 6.9 stays and the next, at 7.1, is
        // still drawn before the page ends. Taking y from the new header keeps unlisted rows that
        // follow from breaking again. If the last row breaks the page, the totals go on the new
        // one.
        if (y >= report.breakAt) {
            ContinueOnNextPage(report.continuationY, [&] { y = pageHeader(report); });
        }
    }

    doc.setCurrentY(doc.CurrentY() + 0.05f);
    rule(doc);
    doc.setFontBold(false);
    const float totalsY = doc.CurrentY() + 0.1f;
    doc.setCurrentX(report.totalsX);
    doc.setCurrentY(totalsY);
    doc.pPrint("TOTALS");
    for (const ReportTotal& total : report.totals) {
        // Blank when a total it is made of is, or when it is beyond money itself.
        std::optional<Currency> value = Currency();
        const auto add = [&](int i, bool plus) {
            // QList::value gives an empty part for an index out of range, so such an entry prints
            // blank.
            const std::optional<Currency> part = sums.value(i);
            if (value &&
                !(part && beyond.keep(totalsLine, [&] { *value = plus ? *value + *part : *value - *part; })))
                value.reset();
        };
        for (int i : total.plus) add(i, true);
        for (int i : total.minus) add(i, false);
        doc.setCurrentY(totalsY);
        doc.pRightJust(value ? FormatMoney(*value, gMoneyFormat) : QString(), total.x);
    }
    doc.pFooter(QString());
}

void RunReport(QWidget* caller, const ReportDefinition& report, const QString& place) {
    Recordset rows(gConnection, report.sql, report.params);
    // Kept outside the callback because that runs once for each pass; otherwise the print pass
    // would repeat the message.
    bool said = false;
    try {
        PrintWithPreview(caller, report.orientation, false, true, [&] {
            AmountsBeyondMoney beyond;
            DrawReportPass(report, rows, beyond);
            // Said once, before the preview shows the report with those amounts blank.
            if (!said) beyond.say(place);
            said = true;
        });
    } catch (...) {
        // A failed pass can leave the engine in the global pointer, so it is released before the
        // failure goes on to the caller.
        gPrintPreview.reset();
        throw;
    }
}

// Stepping back from the first of the next month handles every month length: 10 February 2024
// gives 1 February, then 1 March less a day, 29 February.
std::pair<QDate, QDate> DefaultReportDates(const QDate& today) {
    const QDate first(today.year(), today.month(), 1);
    return {first, first.addMonths(1).addDays(-1)};
}

ReportDefinition InvoiceTotalsReport(const QString& status, const QString& type, const QDate& from,
                                     const QDate& to) {
    ReportDefinition r = landscapeReport();
    r.sql = kWorkOrderColumns + " AND Status = ?";
    r.params = dateRange(from, to) << status;
    // The type's condition and its value are added together, keeping placeholders and parameters
    // equal in number: four with a type, three without.
    if (type != "ALL Types") {
        r.sql += " AND InvoiceType = ?";
        r.params << type;
    }
    r.title = titleLine("Invoice Totals between ", from, to);
    r.criteria = "Report Criteria --- Invoice Status = " + status + " --- Invoice Type = " + type;
    return r;
}

// The status is fixed to "Completed" here. The three leading columns are not summed, so Taxed
// Items has total index 0 and Tax 2 has index 3.
ReportDefinition TaxDetailReport(const QDate& from, const QDate& to) {
    ReportDefinition r;
    r.sql = kWorkOrderColumns + " AND Status = ?";
    r.params = dateRange(from, to) << QString("Completed");
    r.orientation = 1;
    r.title = titleLine("Tax Detail between ", from, to);
    r.columns = {
        {"Invoice #", false, 0.5f, "WorkorderID", ReportColumn::Text},
        {"Completed", false, 1.25f, "DateFinished", ReportColumn::Date},
        {"Type", false, 2.25f, "InvoiceType", ReportColumn::BlankText},
        // With the next column and the shipping it makes the subtotal.
        {"Taxed Items", true, 4.0f, QString(), ReportColumn::TaxedItems},
        {"Non Taxed Items", true, 5.25f, "WONonTax", ReportColumn::Money},
        {"Tax 1", true, 6.25f, "WOTax", ReportColumn::Money},
        {"Tax 2", true, 7.25f, "WOTax2", ReportColumn::Money},
    };
    r.breakAt = 8.0f;
    r.continuationY = 8.25f;
    r.totalsX = 2.35f;
    r.totals = {{4.0f, {0}, {}}, {5.25f, {1}, {}}, {6.25f, {2}, {}}, {7.25f, {3}, {}}};
    return r;
}

// The query sets no condition on status or balance. Unpaid rows are picked while drawing, where
// DrawReportPass works out each balance, so the rows fetched can outnumber those printed.
ReportDefinition UnpaidInvoicesReport(const QDate& from, const QDate& to) {
    ReportDefinition r = landscapeReport();
    r.sql = kWorkOrderColumns;
    r.params = dateRange(from, to);
    r.unpaidOnly = true;
    r.title = titleLine("UnPaid Invoices between ", from, to);
    return r;
}

#include "designer/fixed_invoice/FixedInvoice.h"

#include <algorithm>

#include "common/errorreport.h"
#include "common/formats.h"
#include "common/session.h"
#include "platform/core/numbers.h"
#include "platform/db/recordset.h"
#include "printing/printing.h"
#include "workorder_data/totals.h"

namespace {
constexpr double kPageEnd = 8.5;       // a row ending here or lower ends the page
constexpr double kContinuedAt = 9.5;   // the continuation line
constexpr double kClosingRule = 8.55;  // the closing block's rule
constexpr double kFirstTotals = 8.65;  // its first line of totals
constexpr long kBandGrey = 0xC0C0C0;   // light grey: red, green and blue 192
constexpr float kRuleSpace = 0.06f;    // a rule with its space above and below

clsMultiPgPreview& doc() { return *gPrintPreview; }
float W() { return doc().GetPaperWidth(); }

QString numberText(const QVariant& v) { return v.isNull() ? QString() : num::plainText(v.toDouble()); }
QString moneyText(const QVariant& v) {
    return v.isNull() ? QString() : FormatMoney(v.value<Currency>(), gMoneyFormat);
}
// The line's amount as the totals count it; empty when the price or the quantity is missing.
QString lineTotal(const QVariant& price, const QVariant& quantity) {
    if (price.isNull() || quantity.isNull()) return QString();
    return FormatMoney(LineAmount(price.value<Currency>(), quantity.toDouble()), gMoneyFormat);
}
QString textOf(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
}  // namespace

void PrintFixedLayoutInvoice(const InvoiceSheet& sheet, QWidget* caller) {
    std::optional<FixedInvoiceRun> run;
    if (!ErrorTail("frmInvoice Print Invoice", [&] { run.emplace(sheet); })) return;
    invoiceprint::Run(caller, "frmInvoice Print Invoice", [&] { run->DrawDocument(); });
}

FixedInvoiceRun::FixedInvoiceRun(const InvoiceSheet& sheet) : s_(sheet) {}

void FixedInvoiceRun::DrawDocument() {
    PageHeader();
    pageTop_ = doc().CurrentY();
    ItemSection();
    LaborSection();
    SubletSection();
    ClosingBlock();
    doc().pFooter(QString());
}

// ---------------------------------------------------------------------------------------------
// Page header

void FixedInvoiceRun::PageHeader() {
    clsMultiPgPreview& d = doc();
    const QVariant logoName = company_.value("Logolocation");
    const bool hasLogo = invoiceprint::HasLogo(logoName);
    if (hasLogo) {
        const QImage picture = logo_.picture(logoName);
        if (!picture.isNull()) d.pPrintPicture(picture, 0.5f, 0.5f, 1, 1, false, false);
    }
    const float c = hasLogo ? 1.65f : 0.5f;
    auto companyLine = [&](int size, const QString& text) {
        d.setCurrentX(c);
        d.setFontBold(true);
        d.setFontSize(size);
        d.pPrint(text);
    };
    d.setCurrentY(0.5f);
    companyLine(20, company_.text("CompanyName"));
    companyLine(12, company_.text("Address"));
    companyLine(12, company_.text("City") + ",  " + company_.text("StateOrProvince") + "  " +
                        company_.text("PostalCode"));
    companyLine(12, "Phone: " + company_.text("PhoneNumber") + "   Fax: " + company_.text("FaxNumber"));
    companyLine(12, "Email: " + company_.text("EmailAddr"));

    // The title between two thick rules.
    const float r = d.CurrentY() + 0.25f;
    RowY = r;
    d.setCurrentY(r);
    d.pLine(0.5f, W() - 4, 35, true);
    d.setCurrentY(r);
    d.pLine(W() - 1.5f, W() - 0.5f, 35, true);
    d.setCurrentX(W() - 3.85f);
    d.setCurrentY(r - 0.15f);
    d.setFontBold(true);
    d.setFontSize(18);
    d.pPrint(s_.type);
    d.setFontSize(12);
    LeftX = 0.6f;

    // Customer and equipment headings, the equipment one a little lower.
    const float t = d.CurrentY();
    d.setCurrentY(t + 0.025f);
    d.setCurrentY(d.CurrentY() + 0.015f);
    const float customerY = d.CurrentY();
    d.setCurrentX(0.5f);
    d.pPrint("Customer Information:");
    d.setCurrentY(customerY + 0.025f);
    d.setCurrentX(W() / 2);
    d.pPrint("Equipment Information:");
    const float b = d.CurrentY();

    d.setFontBold(false);
    d.setFontSize(12);
    auto block = [&](float x, const QStringList& lines) {
        d.setCurrentY(b);
        for (const QString& line : lines) {
            d.setCurrentX(x);
            d.pPrint(line);
        }
    };
    const InvoiceAddress& a = s_.billTo;
    // Every line of the address on a row of its own; an empty address keeps its row.
    const QStringList address = AddressLines(a);
    QStringList customer = {a.first + " " + a.last, a.company};
    customer.append(address.isEmpty() ? QStringList{QString()} : address);
    customer.append(a.city + ",  " + a.state + " " + a.postal);
    block(0.5f, customer);
    const float customerEnd = d.CurrentY();
    const InvoiceEquipment& q = s_.equipment;
    block(W() / 2, {q.year + " " + q.make + " " + q.model, q.serial, q.stateId, q.odometer});
    const float e = std::max(customerEnd, d.CurrentY());
    RowY = e;

    // Date, number and carrier at the top right.
    auto pair = [&](float y, const QString& label, const QString& value) {
        d.setCurrentY(y);
        d.setCurrentX(W() - 3);
        d.pPrint(label);
        d.setCurrentY(y);
        d.pRightJust(value, W() - 0.5f);
        return d.CurrentY();
    };
    float y = pair(0.5f, "Date ", FormatDate(s_.completed.value(), gDateFormat));
    y = pair(y, s_.type, s_.workOrder);
    pair(y, "Ship Via ", s_.shipVia);
    d.setCurrentY(e);
}

// ---------------------------------------------------------------------------------------------
// Tables

float FixedInvoiceRun::rowHeight(const QVariant& description, float descLeft, float descRight) {
    clsMultiPgPreview& d = doc();
    d.setFontSize(10);
    d.setFontBold(false);
    const QString text = description.isNull() ? QString() : description.toString();
    const qsizetype lines = text.isEmpty() ? 1 : d.GetWrappedLines(text, descRight - descLeft).size();
    return 0.05f + float(lines) * d.GetTextHeight();
}

bool FixedInvoiceRun::reachesContinuation(double top, float height) const {
    // A block taller than a whole page is carried on by the engine wherever it starts.
    return top + height > kContinuedAt && pageTop_ + height <= kContinuedAt;
}

void FixedInvoiceRun::sectionHead(const QString& title, bool italic,
                                  const QList<std::pair<QString, float>>& headings, float firstRowHeight) {
    clsMultiPgPreview& d = doc();
    // The band, its headings and its first row go on one page, clear of the continuation line.
    d.setFontSize(14);
    const float titleHeight = d.GetTextHeight();
    d.setFontSize(12);
    const float headingsHeight = d.GetTextHeight();
    const float height =
        0.15f + 0.015f + titleHeight + 0.15f + headingsHeight + 0.05f + kRuleSpace + firstRowHeight;
    if (reachesContinuation(d.CurrentY(), height)) pageBreak();
    d.setCurrentY(d.CurrentY() + 0.15f);
    d.pBox(0.5f, -1, W() - 1, 0.25f, kBandGrey, -1, 0);
    d.setCurrentY(d.CurrentY() + 0.015f);
    d.setCurrentX(LeftX);
    d.setFontSize(14);
    d.setFontBold(true);
    d.setFontTransparent(true);
    if (italic) d.setFontItalic(true);
    d.pPrint(title);
    d.setFontItalic(false);
    d.setFontSize(12);
    RowY = d.CurrentY() + 0.15;
    for (const auto& [text, x] : headings) {
        d.setCurrentY(float(RowY));
        if (x < 0)
            d.pPrint(text, -x);
        else
            d.pRightJust(text, x);
    }
    RowY = d.CurrentY() + 0.05;
    d.setCurrentY(float(RowY));
    d.pLine(0.5f, W() - 0.5f, 15, true);
    DescEnd = d.CurrentY();
    afterHeading_ = true;
}

void FixedInvoiceRun::TableRow(const QString& number, const QList<std::pair<QString, float>>& cells,
                               const QVariant& description, float descLeft, float descRight) {
    clsMultiPgPreview& d = doc();
    // A row that would reach the continuation line starts the next page.
    // The first row under a band was weighed with the band.
    if (!afterHeading_ && reachesContinuation(DescEnd, rowHeight(description, descLeft, descRight)))
        pageBreak();
    afterHeading_ = false;
    d.setFontSize(10);
    d.setFontBold(false);
    RowY = DescEnd + 0.05;
    if (!number.isNull()) {
        d.setCurrentY(float(RowY));
        d.pPrint(number, LeftX);
    }
    // The cells go on the row's own page before the description, which the engine may carry
    // onto a new page.
    for (const auto& [text, edge] : cells) {
        d.setCurrentY(float(RowY));
        d.pRightJust(text, edge);
    }
    d.setCurrentY(float(RowY));
    d.setCurrentX(descLeft);
    d.pMultiline(description.isNull() ? QVariant(QString()) : description, -1, descRight, QString(), false,
                 true);
    DescEnd = d.CurrentY();
    breakPageIfLow();
}

void FixedInvoiceRun::breakPageIfLow() {
    if (DescEnd >= kPageEnd) pageBreak();
}

void FixedInvoiceRun::pageBreak() {
    ContinueOnNextPage(float(kContinuedAt), [this] { PageHeader(); });
    DescEnd = pageTop_ = doc().CurrentY();
}

void FixedInvoiceRun::ItemSection() {
    Recordset rs(gConnection, "SELECT * FROM tblInvProducts WHERE WorkorderID = ?", {s_.workOrder},
                 OpenMode::Forward);
    if (rs.eof()) return;
    sectionHead("Item Details List", false,
                {{"Item #", -0.6f},
                 {"Item Description", -1.6f},
                 {"QTY", W() - 2.35f},
                 {"Unit Price", W() - 1.5f},
                 {"Total", W() - 0.5f}},
                rowHeight(rs.value("PartDescription"), 1.6f, W() - 2.75f));
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant price = rs.value("Price"), quantity = rs.value("Quantity");
        TableRow(textOf(rs.value("PartID")),
                 {{numberText(quantity), W() - 2.425f},
                  {moneyText(price), W() - 1.5f},
                  {lineTotal(price, quantity), W() - 0.5f}},
                 rs.value("PartDescription"), 1.6f, W() - 2.75f);
    }
}

void FixedInvoiceRun::LaborSection() {
    Recordset rs(gConnection, "SELECT * FROM tblInvLabor WHERE WorkorderID = ?", {s_.workOrder},
                 OpenMode::Forward);
    if (rs.eof()) return;
    sectionHead("Labor Details", true,
                {{"Labor Code", -0.6f},
                 {"Labor Description", -1.6f},
                 {"Hours", W() - 2.35f},
                 {"Rate", W() - 1.5f},
                 {"Line Total", W() - 0.5f}},
                rowHeight(rs.value("Description"), 1.6f, W() - 2.75f));
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant rate = rs.value("LaborRate"), hours = rs.value("EstTime");
        TableRow(textOf(rs.value("LaborCode")),
                 {{numberText(hours), W() - 2.425f},
                  {moneyText(rate), W() - 1.5f},
                  {lineTotal(rate, hours), W() - 0.5f}},
                 rs.value("Description"), 1.6f, W() - 2.75f);
    }
}

void FixedInvoiceRun::SubletSection() {
    Recordset rs(gConnection, "SELECT * FROM tblInvSublet WHERE WorkorderID = ?", {s_.workOrder},
                 OpenMode::Forward);
    if (rs.eof()) return;
    sectionHead("Sublet Details", true, {{"Sublet Description", -LeftX}, {"Sublet Total", W() - 0.5f}},
                rowHeight(rs.value("SubletDesc"), LeftX, W() - 1));
    for (; !rs.eof(); rs.moveNext())
        TableRow(QString(), {{moneyText(rs.value("SubletSell")), W() - 0.5f}}, rs.value("SubletDesc"), LeftX,
                 W() - 1);
}

// ---------------------------------------------------------------------------------------------
// Closing block

void FixedInvoiceRun::ClosingBlock() {
    clsMultiPgPreview& d = doc();
    if (d.CurrentY() > kClosingRule) pageBreak();
    d.setCurrentY(float(kClosingRule));
    d.pLine(0.5f, W() - 0.5f, 15, true);
    const float textTop = d.CurrentY();
    d.setFontSize(10);

    const TaxMode mode = TaxModeOf(company_.text("HowTax"));
    const bool twoRates = mode == TaxMode::TwoRates;
    // A tax that the mode leaves out still prints when the work order holds an amount of it, so
    // that the lines add up to the total.
    const bool showTax1 = mode != TaxMode::NoTax || !s_.tax1.value().isZero();
    const bool showTax2 = twoRates || mode == TaxMode::Unset || !s_.tax2.value().isZero();
    const Currency sublet = s_.sublet.value();
    const Currency discount = s_.discount.value();
    const Currency oneCent = Currency::fromRaw(100);
    // Sublet charges are itemised in every mode that has any, and always with two rates.
    const bool showSublet = twoRates || sublet >= oneCent;

    float lineY = float(kFirstTotals);
    auto put = [&](const QString& text, float edge, bool bold) {
        d.setCurrentY(lineY);
        d.setFontBold(bold);
        d.pRightJust(text, edge);
    };
    // A line of totals: the right-hand pair, then the left-hand pair when there is one.
    auto line = [&](const QString& label, const QString& amount, const QString& leftLabel = QString(),
                    const QString& leftAmount = QString(), bool amountBold = false) {
        put(label, W() - 1.5f, true);
        put(amount, W() - 0.5f, amountBold);
        if (!leftLabel.isNull()) {
            put(leftLabel, W() - 3.25f, true);
            put(leftAmount, W() - 2.5f, false);
        }
        lineY = d.CurrentY();
    };
    using invoiceprint::MoneyText;
    line("Sub Total", MoneyText(s_.subtotal), "Items Total", MoneyText(s_.items));
    line("Shipping", MoneyText(s_.shipCharge), "Labor Total", MoneyText(s_.labour));
    // The sublet pair stands on the first tax line; without tax lines, on the next line drawn.
    QString subletLabel, subletAmount;
    if (showSublet) {
        subletLabel = "Sublet Total";
        subletAmount = MoneyText(s_.sublet);
    }
    if (showTax1) {
        line(company_.text("SalesTaxRateTxt"), MoneyText(s_.tax1), subletLabel, subletAmount);
        subletLabel = QString();
    }
    if (showTax2) {
        line(company_.text("SalesTaxRate2Txt"), MoneyText(s_.tax2), subletLabel, subletAmount);
        subletLabel = QString();
    }
    if (!discount.isZero()) {
        line("Discount", MoneyText(s_.discount), subletLabel, subletAmount);
        subletLabel = QString();
    }
    line("Grand Total", MoneyText(s_.total), subletLabel, subletAmount);
    line("Payments", MoneyText(s_.payments));
    lineY += 0.15f;
    line("Amount Due", MoneyText(s_.due), QString(), QString(), true);

    // The invoice text beside the totals, drawn last: the engine may carry it onto a new page.
    d.setCurrentY(textTop);
    d.setCurrentX(0.5f);
    d.setFontBold(false);
    d.pMultiline(company_.text("Invoice"), 0.5f, W() - 4, QString(), false, true);
}

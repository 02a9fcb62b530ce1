/*
 * Draws an invoice whose entries are placed and styled by layout files, with the item rows read
 * from the database. PrintCustomInvoice1 checks the files, builds a LayoutInvoiceRun and lets the
 * print protocol call DrawDocument, which draws header, items, closing section, bottom rule and
 * footer in that order. The methods share the engine's current position and font, and DescEnd, the
 * height at which the last item row ended. pageBreak redraws the header and resets DescEnd, so
 * both the item rows and the closing section can move on to a new page.
 */
#include "designer/layout_invoice/CustomInvoice.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <optional>

#include "common/errorreport.h"
#include "common/formats.h"
#include "common/programfolder.h"
#include "common/session.h"
#include "designer/layout_invoice/modInvoice.h"
#include "platform/core/numbers.h"
#include "platform/db/recordset.h"
#include "platform/print/drawtarget.h"
#include "platform/ui/dialogs.h"
#include "printing/printing.h"
#include "workorder_data/totals.h"

namespace {
const QString kPlace = QStringLiteral("PrintCustomInvoice1");
const QString kFields = QStringLiteral("[Fields]");
const QString kLabels = QStringLiteral("[Labels]");
const QString kItemNumber = QStringLiteral("-- Item Number --");
const QString kDescription = QStringLiteral("-- Item Description --");
constexpr double kPageEnd = 8.5;      // a row ending here or lower ends the page
constexpr double kContinuedAt = 9.5;  // the continuation line
// Height of the rule drawn before the footer; PrintLayoutClosing also takes it as the limit for
// item rows when no closing entry starts higher.
constexpr double kClosingRule = 7.95;

clsMultiPgPreview& doc() { return *gPrintPreview; }
float W() { return doc().GetPaperWidth(); }
long windowBackground() { return colorValue(QGuiApplication::palette().color(QPalette::Base)); }
}  // namespace

void PrintCustomInvoice1(const InvoiceSheet& sheet, QWidget* caller) {
    programfolder::provideLayoutFiles(programfolder::path());  // a failure shows as missing files
    QStringList missing;
    for (const QString& path : {layoutfiles::layoutPath(), layoutfiles::headPath(), layoutfiles::footPath()})
        if (!QFileInfo(path).isFile()) missing.append(QFileInfo(path).fileName());
    if (!missing.isEmpty()) {
        MsgBox("The invoice cannot be printed: these layout files are missing from the program folder: " +
                   missing.join(", "),
               mb::OKOnly | mb::Exclamation);
        return;
    }
    std::optional<LayoutInvoiceRun> run;
    // Built under its own ErrorTail: when that fails, the function ends before any print set-up
    // has begun. The run is declared outside the lambda so that it lives through the whole
    // drawing.
    if (!ErrorTail(kPlace, [&] { run.emplace(sheet); })) return;
    invoiceprint::Run(caller, kPlace, [&] { run->DrawDocument(); });
}

LayoutInvoiceRun::LayoutInvoiceRun(const InvoiceSheet& sheet) : s_(sheet) {}

void LayoutInvoiceRun::DrawDocument() {
    PrintLayoutHeader();
    ItemSection();
    PrintLayoutClosing();
    clsMultiPgPreview& d = doc();
    // The closing section may move to a new page, so the rule and footer come after it and land on
    // the last page. pLine is given no height of its own, hence the call before it.
    d.setCurrentY(float(kClosingRule));
    d.pLine(0.5f, W() - 0.5f, 15, true);
    d.pFooter(QString());
}

// ---------------------------------------------------------------------------------------------
// Entries

QString LayoutInvoiceRun::GetFieldText(const QString& caption) {
    // Captions are matched exactly, case and dashes included. One that is not listed gives empty
    // text, which also covers the logo entry that PrintLayoutHeader draws as a picture.
    const InvoiceSheet& s = s_;
    // City "Austin", state "TX", postal "78701" and one blank as separator give "Austin,  TX
    // 78701"; the punctuation stays when a part is empty.
    const auto join3 = [](const QString& city, const QString& state, const QString& sep,
                          const QString& postal) { return city + ",  " + state + sep + postal; };
    using invoiceprint::MoneyText;
    if (caption == "-- Your Company Name --") return company_.text("CompanyName");
    if (caption == "-- Your Address --") return company_.text("Address");
    if (caption == "-- Your City State Postal --")
        return join3(company_.text("City"), company_.text("StateOrProvince"), "  ",
                     company_.text("PostalCode"));
    if (caption == "-- Your Phone --") return company_.text("PhoneNumber");
    if (caption == "-- Your Fax --") return company_.text("FaxNumber");
    if (caption == "-- Invoice Number --") return s.workOrder;
    if (caption == "-- Ship Via --") return s.shipVia;
    if (caption == "-- Your Email Address --") return company_.text("EmailAddr");
    if (caption == "-- Customer Name --") return s.billTo.first + " " + s.billTo.last;
    if (caption == "-- Shipping Company Name --") return s.shipTo.company;
    if (caption == "-- Company Name --") return s.billTo.company;
    // The layouts give an address one line, which holds all of its lines.
    if (caption == "-- Address --") return AddressRow(s.billTo);
    if (caption == "-- Shipping City, State, Postal Code --")
        return join3(s.shipTo.city, s.shipTo.state, " ", s.shipTo.postal);
    if (caption == "-- City, State, Postal Code --")
        return join3(s.billTo.city, s.billTo.state, " ", s.billTo.postal);
    if (caption == "-- Shipping Address --") return AddressRow(s.shipTo);
    if (caption == "-- Shipping Customer Name --") return s.shipTo.first + " " + s.shipTo.last;
    if (caption == "-- Date Finished --") return FormatDate(s.completed.value(), gDateFormat);
    if (caption == "-- Invoice Disclaimer --") return company_.text("Invoice");
    if (caption == "-- Total Payments --") return MoneyText(s.payments);
    if (caption == "-- Discount Amount --") return MoneyText(s.discount);
    if (caption == "-- Shipping Total --") return MoneyText(s.shipCharge);
    if (caption == "-- Amount Due --") return MoneyText(s.due);
    if (caption == "-- Tax 2 Total --") return MoneyText(s.tax2);
    if (caption == "-- Invoice Sub Total --") return MoneyText(s.subtotal);
    if (caption == "-- Invoice Total --") return MoneyText(s.total);
    if (caption == "-- Tax 1 Total --") return MoneyText(s.tax1);
    return QString();
}

// Callers set the current position first, as -1 is passed for both coordinates. Style 0 uses the
// window's base colour where style 1 passes -1; any other style draws no box.
void LayoutInvoiceRun::drawBox(const QString& section, const QString& key) {
    const int16_t style = GetBorderStyle(section, key);
    if (style != 0 && style != 1) return;
    clsMultiPgPreview& d = doc();
    d.setFontTransparent(true);
    d.pBox(-1, -1, float(GetWidth(section, key)), float(GetHeight(section, key)),
           style == 0 ? windowBackground() : -1, GetColorFill(section, key), 0);
}

// Moves to the entry's corner, sets its font, and draws the box before the caller prints, so that
// the text lies on top. The font settings stay in force until something else replaces them.
void LayoutInvoiceRun::ApplyLayoutStyle(const QString& section, const QString& key) {
    clsMultiPgPreview& d = doc();
    d.setCurrentX(float(GetLeft(section, key)));
    d.setCurrentY(float(GetTop(section, key)));
    d.setFontName(GetFontName(section, key));
    d.setFontBold(GetFontBold(section, key));
    d.setFontSize(GetFontSize(section, key));
    d.setForeColor(num::toInt32(num::parse(GetColor(section, key))));
    d.setFontItalic(GetItalic(section, key));
    d.setFontUnderline(GetFontUnderline(section, key));
    drawBox(section, key);
}

// Needs ApplyLayoutStyle first: left and right alignment work from the current position. With left
// 1.0 and width 2.5, alignment "1" ends the text at 3.5. A value other than "0", "1" or "2" prints
// nothing.
void LayoutInvoiceRun::PlaceLayoutText(const QString& section, const QString& key, const QString& text) {
    clsMultiPgPreview& d = doc();
    const QString alignment = GetAlignMent(section, key);
    if (alignment == "0")
        d.pPrint(text, -1, false);
    else if (alignment == "1")
        d.pRightJust(text, d.CurrentX() + float(GetWidth(section, key)), false);
    else if (alignment == "2")
        d.pCenter(text, true, float(GetWidth(section, key)), float(GetLeft(section, key)));
}

void LayoutInvoiceRun::labelEntry(const QString& index) {
    ApplyLayoutStyle(kLabels, index);
    QString text;
    if (index == "3") {
        // The type left or right aligned, the carrier centred.
        const QString alignment = GetAlignMent(kLabels, index);
        text = alignment == "2" ? s_.shipVia : s_.type;
    } else {
        text = GetlblCaption("Label", index);
    }
    PlaceLayoutText(kLabels, index, text);
}

// ---------------------------------------------------------------------------------------------
// Page header

void LayoutInvoiceRun::PrintLayoutHeader() {
    // Runs for the first page and again from pageBreak. It leaves the current height and font size
    // at its own last values, so callers set the height before going on.
    clsMultiPgPreview& d = doc();
    const layoutfiles::EntryList list = layoutfiles::readList(layoutfiles::headPath());
    for (const QString& caption : list.fields) {
        const QString text = GetFieldText(caption);
        ApplyLayoutStyle(kFields, caption);
        if (caption == "-- Company Logo --") {
            const QImage picture = logo_.picture(company_.value("Logolocation"));
            if (!picture.isNull())
                d.pPrintPicture(picture, float(GetLeft(kFields, caption)), float(GetTop(kFields, caption)),
                                float(GetWidth(kFields, caption)), float(GetHeight(kFields, caption)), false,
                                false);
        } else {
            PlaceLayoutText(kFields, caption, text);
        }
    }
    for (const QString& index : list.labels) labelEntry(index);

    // Two rules with a gap for the sheet's type: on paper 8.5 wide they run from 0.5 to 4.5 and
    // from 7.0 to 8.0, and the type starts at 4.65. The height is set anew before each, so none
    // depends on where the last drawing ended.
    d.setCurrentY(1.75f);
    d.pLine(0.5f, W() - 4, 35, true);
    d.setCurrentY(1.75f);
    d.pLine(W() - 1.5f, W() - 0.5f, 35, true);
    d.setCurrentY(1.6f);
    d.setCurrentX(W() - 3.85f);
    d.setFontSize(20);
    d.pPrint(s_.type, -1, false);
    d.setCurrentY(4.05f);
    d.pLine(0.5f, W() - 0.5f, 15, true);
}

// ---------------------------------------------------------------------------------------------
// Item rows

void LayoutInvoiceRun::itemField(const QString& caption, const QVariant& value) {
    // Takes only the horizontal place, box and alignment from the layout. The height comes from
    // the caller, since each row sits lower than the one before, and the font is whatever is in
    // force.
    clsMultiPgPreview& d = doc();
    d.setCurrentX(float(GetLeft(kFields, caption)));
    drawBox(kFields, caption);
    if (value.isNull()) return;  // a missing value prints nothing; its box stays
    const QString text = value.toString();
    const QString alignment = GetAlignMent(kFields, caption);
    if (alignment == "0")
        d.pPrint(text, -1, false);
    else if (alignment == "1")
        d.pRightJust(text, d.CurrentX() + float(GetWidth(kFields, caption)), false);
    else if (alignment == "2")
        d.pCenter(text, true, float(GetWidth(kFields, caption)), float(GetLeft(kFields, caption)));
}

void LayoutInvoiceRun::ItemSection() {
    clsMultiPgPreview& d = doc();
    DescEnd = GetTop(kFields, kItemNumber);
    d.setCurrentY(float(DescEnd));
    Recordset rs(gConnection, "SELECT * FROM tblInvProducts WHERE WorkorderID = ?", {s_.workOrder},
                 OpenMode::Forward);
    const double firstRow = DescEnd;
    const float left = float(GetLeft(kFields, kDescription));
    const float right = float(GetLeft(kFields, kDescription) + GetWidth(kFields, kDescription));
    for (; !rs.eof(); rs.moveNext()) {
        // Set before measuring, because the header leaves font size 20 in force and the wrapped
        // lines and text height below depend on the font.
        d.setFontBold(false);
        d.setFontSize(10);
        const QVariant description = rs.value("PartDescription");
        // A row that would reach the continuation line starts the next page, unless it is taller
        // than a page: the engine carries that one on wherever it starts.
        const QString descriptionText = description.isNull() ? QString() : description.toString();
        const qsizetype lines =
            descriptionText.isEmpty() ? 1 : d.GetWrappedLines(descriptionText, right - left).size();
        // 0.05 is the gap above the row. With a text height of 0.16 and DescEnd at 8.4, six lines
        // need 1.01 and fit at 9.41, while seven need 1.17 and would reach 9.57, past 9.5.
        const double height = 0.05 + double(lines) * d.GetTextHeight();
        if (DescEnd + height > kContinuedAt && firstRow + height <= kContinuedAt) pageBreak();
        const double rowY = DescEnd + 0.05;
        const QVariant partId = rs.value("PartID"), quantity = rs.value("Quantity"),
                       price = rs.value("Price");
        const auto at = [&](const QString& caption, const QVariant& value) {
            d.setCurrentY(float(rowY));
            itemField(caption, value);
        };
        at(kItemNumber, partId);
        at("-- Quantity --", quantity.isNull() ? QVariant() : QVariant(num::plainText(quantity.toDouble())));
        at("-- Item Retail Price --",
           price.isNull() ? QVariant() : QVariant(FormatMoney(price.value<Currency>(), gMoneyFormat)));
        // Worked out from price and quantity, and left blank when either is null rather than shown
        // as zero.
        at("-- Item Extended Price --",
           price.isNull() || quantity.isNull()
               ? QVariant()
               : QVariant(
                     FormatMoney(LineAmount(price.value<Currency>(), quantity.toDouble()), gMoneyFormat)));
        // The description last: the engine may carry it onto a new page, after the other fields
        // are on the row's own page.
        d.setCurrentY(float(rowY));
        d.setCurrentX(left);
        d.pMultiline(descriptionText, left, right, QString(), false, true);
        // Read back from the engine, not computed from `height`, because the description may have
        // ended on a new page.
        DescEnd = d.CurrentY();
        // Applies after the last row too; the closing section could not have followed on that page
        // anyway, as its limit is 7.95 at most.
        if (DescEnd >= kPageEnd) pageBreak();
    }
}

void LayoutInvoiceRun::pageBreak() {
    // The header is passed as a callback to be drawn for the new page. It leaves the current
    // height elsewhere, so DescEnd and the position go back to the first row afterwards.
    ContinueOnNextPage(float(kContinuedAt), [this] { PrintLayoutHeader(); });
    DescEnd = GetTop(kFields, kItemNumber);
    doc().setCurrentY(float(DescEnd));
}

// ---------------------------------------------------------------------------------------------
// Closing section

void LayoutInvoiceRun::PrintLayoutClosing() {
    clsMultiPgPreview& d = doc();
    const layoutfiles::EntryList list = layoutfiles::readList(layoutfiles::footPath());
    // With one tax rate the second tax is left out, unless the work order holds an amount of it.
    const bool oneRate = TaxModeOf(company_.text("HowTax")) == TaxMode::OneRate && s_.tax2.value().isZero();
    const bool noDiscount = s_.discount.value().isZero();
    QStringList fields, labels;
    for (const QString& caption : list.fields) {
        if (caption == "-- Tax 2 Total --" && oneRate) continue;
        if (caption == "-- Discount Amount --" && noDiscount) continue;
        fields.append(caption);
    }
    // Labels 16 and 12 go out on the same conditions as the two amounts, so that no caption stands
    // beside a missing amount. They are matched by number, so renumbering the labels in the layout
    // needs a change here.
    for (const QString& index : list.labels) {
        if (index == "16" && oneRate) continue;
        if (index == "12" && noDiscount) continue;
        labels.append(index);
    }

    // The closing entries and rule need the page below the highest of them.
    double highest = kClosingRule;
    // Uses the filtered lists, so an entry left out takes no space. With entries at 6.4 and 7.1
    // the limit is 6.4: items ending at 6.4 stay, items ending at 6.6 send the closing section to
    // a new page.
    for (const QString& caption : fields) highest = std::min(highest, GetTop(kFields, caption));
    for (const QString& index : labels) highest = std::min(highest, GetTop(kLabels, index));
    if (DescEnd > highest) pageBreak();

    for (const QString& caption : fields) {
        const QString text = GetFieldText(caption);
        ApplyLayoutStyle(kFields, caption);
        if (caption == "-- Invoice Disclaimer --") {
            const float left = float(GetLeft(kFields, caption));
            // Wrapped within the entry's width; its alignment setting is not used.
            d.pMultiline(text, left, left + float(GetWidth(kFields, caption)), QString(), false, true);
        } else {
            PlaceLayoutText(kFields, caption, text);
        }
    }
    for (const QString& index : labels) labelEntry(index);
}

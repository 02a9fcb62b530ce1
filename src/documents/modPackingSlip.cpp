#include "documents/modPackingSlip.h"

#include <algorithm>

#include "common/errorreport.h"
#include "common/formats.h"
#include "common/session.h"
#include "platform/db/recordset.h"
#include "printing/printing.h"

namespace {

constexpr float kLeft = 0.5f;
constexpr float kItemX = 0.6f;
constexpr float kDescriptionX = kItemX + 1;
// A row that ends this low continues the list on the next page.
constexpr float kListEnd = 8.5f;
// No line of a row starts this low: the closing rule of the last page lies here.
constexpr float kClosingRule = 8.55f;
constexpr float kContinuedAt = 9.5f;
constexpr long kBarGrey = 0xC0C0C0;

// The completion date as the slip shows it; text that is not a date prints as typed.
QString completionDate(const SheetDate& date) {
    if (date.mismatch) return date.text;
    return date.read.isValid() ? FormatDate(date.read, gDateFormat) : QString();
}

// A phone number of digits alone laid into the phone pattern; one that already holds other
// characters ("555-0100", "+44 20 7946 0000") prints as typed.
QString phoneText(const QVariant& value) {
    const QString text = value.isNull() ? QString() : value.toString();
    if (!std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); })) return text;
    return FormatPhone(value);
}

// One action's drawing: the company row read at its start and the invoice as shown.
class PackingSlip {
  public:
    PackingSlip(const InvoiceSheet& sheet, const Recordset& company) : s_(sheet), company_(company) {}

    // One pass: every page, with the closing rule and the footer of the last.
    void Draw();

  private:
    // Drawn at the top of every page; leaves the position just below the column rule.
    void Header();
    // A grey bar across the page with its caption centred on it.
    void Bar(float top, const QString& caption);
    // A label at W - 3 and its value right-aligned to W - 0.5 on the same line.
    void Labelled(const QString& label, const QString& value);
    void AddressBlock(float x, const InvoiceAddress& a);
    void Row(const Recordset& line);
    void ContinueList();
    void RowFont();

    clsMultiPgPreview& doc() const { return *gPrintPreview; }
    float W() const { return doc().GetPaperWidth(); }

    const InvoiceSheet& s_;
    const Recordset& company_;
    bool rowsOnPage_ = false;
};

void PackingSlip::Draw() {
    clsMultiPgPreview& d = doc();
    Header();
    {
        Recordset lines(gConnection, "SELECT * FROM tblInvProducts WHERE WorkOrderID = ?", {s_.workOrder},
                        OpenMode::Forward);
        for (; !lines.eof(); lines.moveNext()) {
            Row(lines);
            if (d.CurrentY() >= kListEnd) ContinueList();
        }
    }
    d.setCurrentY(kClosingRule);
    d.pLine(kLeft, W() - kLeft, 15);
    d.pFooter(QString());
}

void PackingSlip::Header() {
    clsMultiPgPreview& d = doc();
    const float w = W();
    auto company = [&](const char* column) { return company_.text(column); };

    d.setFontBold(true);
    d.setFontItalic(false);
    d.setFontSize(20);
    d.setCurrentY(0.5f);
    d.pPrint(company("CompanyName"), kLeft);
    d.setFontSize(12);
    d.pPrint(company("Address"), kLeft);
    d.pPrint(company("City") + ",  " + company("StateOrProvince") + "  " + company("PostalCode"), kLeft);
    d.pPrint("Phone: " + phoneText(company_.value("PhoneNumber")) +
                 "   Fax: " + phoneText(company_.value("FaxNumber")),
             kLeft);
    d.pPrint("Email: " + company("EmailAddr"), kLeft);

    const float title = d.CurrentY() + 0.25f;
    d.setCurrentY(title);
    d.pLine(kLeft, w - 4, 35);
    d.setCurrentY(title);
    d.pLine(w - 2, w - kLeft, 35);
    d.setFontSize(20);
    d.setCurrentY(title - 0.15f);
    d.pPrint("Packing Slip", w - 3.85f);

    Bar(d.CurrentY() + 0.15f, "Customer Information");
    d.setFontSize(12);
    const float labels = d.CurrentY() + 0.015f;
    d.setCurrentY(labels);
    d.pPrint("Bill To:", 1.5f);
    d.setCurrentY(labels + 0.025f);
    d.pPrint("Ship To:", w / 2 + 1.5f);

    d.setFontBold(false);
    const float addresses = d.CurrentY();
    AddressBlock(kLeft, s_.billTo);
    d.setCurrentY(addresses);
    AddressBlock(w / 2, s_.shipTo);

    Bar(d.CurrentY() + 0.15f, "Item Details");
    d.setFontSize(12);
    const float headings = d.CurrentY() + 0.15f;
    d.setCurrentY(headings);
    d.pPrint("Item #", kItemX);
    d.setCurrentY(headings);
    d.pPrint("Item Description", kDescriptionX);
    d.setCurrentY(headings);
    d.pRightJust("QTY", w - kLeft);
    d.pLine(kLeft, w - kLeft, 15);
    const float listTop = d.CurrentY();

    // Beside the company block, at the top right.
    d.setCurrentY(0.5f);
    Labelled("Date ", completionDate(s_.completed));
    Labelled(s_.type + " #", s_.workOrder);
    Labelled("Ship Via ", s_.shipVia);
    d.setCurrentY(listTop);
    rowsOnPage_ = false;
}

void PackingSlip::Bar(float top, const QString& caption) {
    clsMultiPgPreview& d = doc();
    d.pBox(kLeft, top, W() - 2 * kLeft, 0.25f, kBarGrey, -1, 0);
    d.setCurrentY(top + 0.015f);
    d.setFontSize(14);
    d.setFontBold(true);
    d.setFontItalic(true);
    d.setFontTransparent(true);
    d.pCenter(caption);
    d.setFontItalic(false);
}

void PackingSlip::Labelled(const QString& label, const QString& value) {
    clsMultiPgPreview& d = doc();
    const float y = d.CurrentY();
    d.pPrint(label, W() - 3);
    d.setCurrentY(y);
    d.pRightJust(value, W() - kLeft);
}

// First and last name, company, address, and city, state and postal code: always four lines.
void PackingSlip::AddressBlock(float x, const InvoiceAddress& a) {
    clsMultiPgPreview& d = doc();
    d.pPrint(a.first + " " + a.last, x);
    d.pPrint(a.company, x);
    d.pPrint(AddressRow(a), x);
    d.pPrint(a.city + ",  " + a.state + " " + a.postal, x);
}

void PackingSlip::RowFont() {
    doc().setFontSize(10);
    doc().setFontBold(false);
}

// The item number wraps within its column and the description before the quantity; the row takes
// as many lines as the longer of them, and the next row starts below it.
void PackingSlip::Row(const Recordset& line) {
    clsMultiPgPreview& d = doc();
    RowFont();
    const QVariant quantity = line.value("Quantity");
    const float quantityRight = W() - 0.425f;
    const float descriptionRight =
        std::max(quantityRight - d.GetTextWidth(quantity) - 0.1f, kDescriptionX + 1);
    const QStringList item = d.GetWrappedLines(line.text("PartID"), kDescriptionX - 0.1f - kItemX);
    const QStringList description =
        d.GetWrappedLines(line.text("PartDescription"), descriptionRight - kDescriptionX);
    const qsizetype count = std::max(item.size(), description.size());

    float y = d.CurrentY() + 0.05f;
    // A row of several lines that would reach below the list keeps together on the next page.
    if (count > 1 && rowsOnPage_ && y + float(count - 1) * d.GetTextHeight() >= kClosingRule) {
        ContinueList();
        RowFont();
        y = d.CurrentY() + 0.05f;
    }
    for (qsizetype i = 0; i < count; ++i) {
        // A row longer than a page's list goes on below the next page's header.
        if (i > 0 && y >= kClosingRule) {
            ContinueList();
            RowFont();
            y = d.CurrentY() + 0.05f;
        }
        if (i < item.size()) {
            d.setCurrentY(y);
            d.pPrint(item[i], kItemX);
        }
        if (i < description.size()) {
            d.setCurrentY(y);
            d.pPrint(description[i], kDescriptionX);
        }
        if (i == 0) {
            d.setCurrentY(y);
            d.pRightJust(quantity, quantityRight);
        }
        y = d.CurrentY();
    }
    rowsOnPage_ = true;
}

void PackingSlip::ContinueList() {
    ContinueOnNextPage(kContinuedAt, [this] { Header(); });
}

}  // namespace

void PrintPackingSlip(const InvoiceSheet& sheet, QWidget* caller) {
    ErrorTail("frmInvoice", [&] {
        // A company column without a value prints as empty text.
        const Recordset company = OpenCompanyRow(OpenMode::Forward);
        PackingSlip slip(sheet, company);
        PrintWithPreview(caller, 1, true, false, [&] { slip.Draw(); });
    });
}

/*
 * Lays out reports page by page on one of two drawing targets, the current printer or an in-memory
 * image page, with sendToPrinter_ deciding which. A pass begins with pStartDoc, which measures the
 * paper and opens the print job or a new page set, and the drawing methods then work from the
 * target's current position and font. When pEndOfPage reports a full page, the usual steps are
 * pFooter, pNewPage and pHeader, as pMultiline does by itself while wrapping. A pass ends through
 * one of the pEndDoc methods, pFinishPages or pAbortDoc. For image pages, drawing fails unless a
 * page set is open.
 */
#include "printing/clsMultiPgPreview.h"

#include <QDate>
#include <QLocale>
#include <climits>
#include <cmath>
#include <functional>

#include "common/programfolder.h"
#include "platform/core/currency.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/core/numbers.h"
#include "platform/desktop/desktop.h"
#include "platform/print/imagetarget.h"
#include "platform/print/printers.h"
#include "platform/ui/dialogs.h"
#include "printing/frmMultiPgPreview.h"

namespace {

// Vertical step that pLine and pDoubleLine put around their rules, in the same unit as PaperWidth
// and PaperHeight.
constexpr float kRuleGap = 0.03f;

// The text form of a value handed to the print operations; Null is no text.
QString textOf(const QVariant& v) {
    // Fails instead of returning an empty string, so callers that accept Null, such as pMultiline,
    // must test for it before calling.
    if (v.isNull()) throw Failure(err::InvalidUseOfNull, "Invalid use of Null");
    switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            return num::plainText(v.toDouble());
        case QMetaType::Bool:
            return v.toBool() ? "True" : "False";
        default:
            break;
    }
    // The exact type test matters because canConvert alone would also accept other types that
    // merely convert to Currency.
    if (v.canConvert<Currency>() && v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>().toPlainText();
    return v.toString();
}

// Everything below code 33 counts, so a space, a tab, a carriage return and a line feed are all
// places where a line may end.
bool isBreak(QChar c) { return c.unicode() < 33; }
bool hasLineBreaks(const QString& s) { return s.contains('\r') || s.contains('\n'); }

// Removes leading and trailing spaces (only spaces).
QString trimSpaces(const QString& s) {
    int a = 0, b = s.size();
    while (a < b && s[a] == ' ') ++a;
    while (b > a && s[b - 1] == ' ') --b;
    return s.mid(a, b - a);
}

// Texts of up to 32767 characters pass, and one of 32768 fails with Overflow before any of it is
// measured or printed.
void checkLength(const QString& s) {
    if (s.size() > 32767) throw Failure(err::Overflow, "Overflow");
}

// Cuts `text` into the lines that fit `width` as `widthOf` measures them: a line ends at the last
// blank or control character that still fits, or, with none, before the character that does not
// fit; with `atReturns` a line also ends at each carriage return. Lines after the first begin
// with `indent`, which counts in their width. `line` receives each line's characters, the indent
// it begins with and whether it is the last. A width that holds not even the indent fails with
// error 5.
void cutLines(const QString& text, float width, const QString& indent, bool atReturns,
              const std::function<float(const QString&)>& widthOf,
              const std::function<void(const QString& chars, const QString& indent, bool last)>& line) {
    const int L = int(text.size());
    // Positions count from 1: s is the line's first character, c the number of characters already
    // handed out, and b the length to cut at. b starts at L, meaning that no blank has been seen
    // yet.
    int s = 1, c = 0, b = L;
    QString p;
    for (int i = 1; i <= L; ++i) {
        const int n = i - c;
        const QChar ch = text[i - 1];
        if (isBreak(ch)) b = n;
        const float widthP = p.isEmpty() ? 0.0f : widthOf(p);
        const float widthN = widthOf(text.mid(s - 1, n));
        // A line must stay strictly below the width. With characters 1 wide and a width of 4, "ab
        // cd" reaches 4 at the "c", is cut after the blank and gives "ab " and "cd".
        if (float(widthP + widthN) >= width || (atReturns && ch == '\r')) {
            // Without a blank the cut falls before the current character, less one character for
            // each one in the indent. "abcdef" at width 4 with no indent gives "abc" and "def".
            if (b > n) b = n - int(p.size()) - 1;
            if (b < 0) throw Failure(5, "Invalid procedure call or argument");
            line(text.mid(s - 1, b), p, false);
            // The loop index is not moved back. Characters after the cut belong to the new line
            // because the next n is counted from the new c.
            c = c + b;
            s = c + 1;
            b = L;
            p = indent;
        }
    }
    // The callback is reached here on every normal return, so callers get at least one line, and
    // this is the one call with last set.
    line(text.mid(s - 1), p, true);
}

// "Printed: " date texts of the footer and of the print date line.
QString printedAt(const QString& qtFormat) {
    return "Printed: " + QLocale().toString(Clock::now(), qtFormat);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction and targets

clsMultiPgPreview::clsMultiPgPreview() {
    colorMode_ = 2;  // only stored: the printer is not the target yet
    // Orientation and copies go to the current printer at once. Both setters skip failures, so an
    // object can be created when no printer answers.
    setOrientation(1);
    setPrintCopies(1);
    sendToPrinter_ = true;
    italicTitle_ = true;
}

clsMultiPgPreview::~clsMultiPgPreview() = default;

// Tied to pages_, not to page_ itself: once pFinishPages has handed the page set over, or
// pAbortDoc has dropped it, there is no surface and target() fails.
ImageTarget* clsMultiPgPreview::surface() { return pages_ ? &page_ : nullptr; }

// Every drawing and font method goes through here, so changing sendToPrinter_ in the middle of a
// pass would send the rest of the page to the other target.
DrawTarget& clsMultiPgPreview::target() {
    if (sendToPrinter_) return Printers::current().target();
    if (ImageTarget* s = surface()) return *s;
    throw Failure(err::ObjectNotSet, "Object variable or With block variable not set");
}

// ---------------------------------------------------------------------------------------------
// Documents and pages

void clsMultiPgPreview::pStartDoc() {
    PageIndex = 0;
    bool sized = false;
    // The printer is measured even when the output is an image, so that line and page breaks in
    // the preview follow the printer's printable area.
    skipFailure([&] {
        const QSizeF area = Printers::current().printableSize();
        PaperWidth = float(area.width());
        PaperHeight = float(area.height());
        sized = PaperWidth > 0 && PaperHeight > 0;
    });
    // Without a page size neither wrapping nor pEndOfPage could work, so the pass stops before any
    // target is opened.
    if (!sized) {
        QString name;
        // Asking for the name may fail as well. It then stays empty and the message without a
        // printer name is used.
        skipFailure([&] { name = Printers::current().currentName(); });
        throw Failure(err::PrinterError,
                      name.isEmpty() ? QString("Printer error: no printer is available, so the document "
                                               "cannot be laid out.")
                                     : QString("Printer error: the printer \"%1\" gives no page size, so the "
                                               "document cannot be laid out. Choose another printer.")
                                           .arg(name));
    }
    if (sendToPrinter_) {
        DrawTarget& printer = Printers::current().target();
        printer.setDocumentName(reportTitle_.isEmpty() ? QStringLiteral("Billara") : reportTitle_);
        printer.print(QString(), true);  // opens the job
        return;
    }
    // A new set replaces one left from a pass that was not finished. From here on surface()
    // answers, so the drawing methods can be used.
    pages_ = std::make_shared<PageSet>();
    pages_->check();
    ImageTarget& s = page_;
    skipFailure([&] { s.setPageSize(QSizeF(PaperWidth, PaperHeight)); });
    skipFailure([&] {
        // The image page starts with the printer's font and colour, so text measures from a
        // comparable starting point on both targets.
        DrawTarget& printer = Printers::current().target();
        s.setFontName(printer.fontName());
        s.setFontSize(printer.fontSize());
        s.setForeColor(printer.foreColor());
    });
    skipFailure([&] { s.cls(); });
}

// On the printer the target counts its own pages and PageIndex stays as it is. For images the page
// just drawn is stored under PageIndex before the surface is cleared for the next one.
void clsMultiPgPreview::pNewPage() {
    if (sendToPrinter_) {
        skipFailure([&] { Printers::current().target().newPage(); });
        return;
    }
    if (!pages_) return;
    skipFailure([&] { page_.save(pages_->file(PageIndex)); });
    // Set outside skipFailure, so the count moves on even when saving failed. After the page with
    // index 0 it is 1.
    pages_->setCount(PageIndex + 1);
    skipFailure([&] { page_.cls(); });
    if (PageIndex < INT_MAX) ++PageIndex;
}

void clsMultiPgPreview::pEndDoc(int oModal, QWidget* OwnerForm) { endDocument(oModal, OwnerForm, false); }

void clsMultiPgPreview::pEndDocReports(int oModal, QWidget* OwnerForm) {
    endDocument(oModal, OwnerForm, false);
}

void clsMultiPgPreview::pEndDocEmail(int oModal, QWidget* OwnerForm) { endDocument(oModal, OwnerForm, true); }

// Shared ending of the pEndDoc methods. The printer case comes first, so keepForMail, oModal and
// OwnerForm have no effect there.
void clsMultiPgPreview::endDocument(int oModal, QWidget* OwnerForm, bool keepForMail) {
    if (sendToPrinter_) {
        Printers::current().target().endDoc();
        // Printing is chosen for one document at a time: the next pass draws images unless the
        // flag is set again.
        sendToPrinter_ = false;
        return;
    }
    if (keepForMail) {
        skipFailure([&] {
            // Only the page now on the surface is written, under a fixed name that each later call
            // uses again. pages_ stays open afterwards.
            if (ImageTarget* s = surface()) s->save(programfolder::file("Invoice.bmp"));
        });
        return;
    }
    std::shared_ptr<PageSet> pages = pFinishPages();
    if (!pages) return;
    skipFailure([&] {
        auto* w = new frmMultiPgPreview(pages);
        // The window flags are passed along because setParent with a parent alone would clear them
        // and embed the form in its owner instead of keeping it a window.
        if (OwnerForm) w->setParent(OwnerForm, w->windowFlags());
        if (oModal != 1) {
            // A form that is not modal outlives this call and nothing here keeps a pointer to it,
            // so it has to delete itself when closed.
            w->setAttribute(Qt::WA_DeleteOnClose);
            w->show();
            return;
        }
        const ModalChild window(w);
        Dialogs::current().runModal(*window);
        // The form is tested again after the modal run, before its answer is read. A choice to
        // print all makes the next pass go to the printer.
        if (window) sendToPrinter_ = window->printAllChosen();
    });
}

// Stores the last page, which pNewPage has not saved since it only saves pages being left. Returns
// null when no image pass is open.
std::shared_ptr<PageSet> clsMultiPgPreview::pFinishPages() {
    if (!pages_) return nullptr;
    skipFailure([&] { page_.save(pages_->file(PageIndex)); });
    pages_->setCount(PageIndex + 1);
    pages_->setTitle(reportTitle_);
    // Moving, not copying, empties pages_, so the caller takes over this reference and the drawing
    // surface is closed.
    return std::move(pages_);
}

// For images it is enough to drop this object's hold on the page set. For the printer the flag is
// cleared first, so it is off even if aborting fails, and the printer is therefore addressed
// directly instead of through target().
void clsMultiPgPreview::pAbortDoc() {
    if (!sendToPrinter_) {
        pages_.reset();
        return;
    }
    sendToPrinter_ = false;
    skipFailure([&] { Printers::current().target().abortDoc(); });  // the failure that ended the pass counts
}

// Asks whether another line would still leave room below it. With a text height of 0.25, a
// 10-point height of 0.125 and paper 11 high, the reserve is 2 * 0.125 and the page counts as full
// from 10.5 on. Without the footer the reserve is one more line of the current font.
bool clsMultiPgPreview::pEndOfPage(float Less, bool SaveRoomForFooter) {
    const float t = GetTextHeight("TextString");
    float r = t;
    if (SaveRoomForFooter) {
        const int remembered = FontSize();
        setFontSize(10);
        r = 2 * GetTextHeight("TextString");
        setFontSize(remembered);
    }
    return CurrentY() + t + r + Less >= PaperHeight;
}

// Prints at a fixed place two 10-point lines above the bottom edge, wherever the text ended, and
// puts the caller's font back so that text can go on unchanged on the next page.
void clsMultiPgPreview::pFooter(const QString& FooterText) {
    const float m = 0.5f;
    const QString name = FontName();
    const int size = FontSize();
    const bool bold = FontBold(), italic = FontItalic(), underline = FontUnderline(),
               strike = FontStrikethru();
    pFontName("Times New Roman");
    setFontSize(10);
    setFontBold(false);
    setFontItalic(false);
    setFontUnderline(false);
    setFontStrikethru(false);
    // Measured only after the footer font is set. Taken earlier, the height would follow the
    // caller's font and shift the footer.
    const float h = GetTextHeight("Sample Text");
    setCurrentY(PaperHeight - 2 * h);
    pLine(0, -1, 6, true);
    const QString text = FooterText.isEmpty() ? printedAt("ddd. MMMM d, yyyy @ h:mm AP") : FooterText;
    // The row is kept open so that the page number can be set right-justified on it, with the same
    // margin of 0.5 from the other edge.
    pPrint(text, m, true);
    pRightJust("Pg. " + GetPage().toString(), PaperWidth - m, false);
    setFontName(name);
    setFontSize(size);
    setFontBold(bold);
    setFontItalic(italic);
    setFontUnderline(underline);
    setFontStrikethru(strike);
}

// Titles and the italic setting are remembered, so a later call without arguments, as after a page
// break in pMultiline, repeats the same header. Nothing is printed until a main title has been
// given.
void clsMultiPgPreview::pHeader(const QString& MainTitle, const QVariant& SubTitle,
                                const QVariant& ItalicMain) {
    if (MainTitle.isEmpty() && reportTitle_.isEmpty()) return;
    const QString name = FontName();
    const int size = FontSize();
    const bool bold = FontBold(), italic = FontItalic(), underline = FontUnderline(),
               strike = FontStrikethru();
    setCurrentY(0);
    setCurrentX(0);
    if (!MainTitle.isEmpty()) reportTitle_ = MainTitle;
    // An invalid variant means the argument was left out and keeps the stored subtitle, while an
    // empty string replaces it and removes the line.
    if (SubTitle.isValid()) reportSubTitle_ = textOf(SubTitle);
    if (ItalicMain.isValid()) italicTitle_ = ItalicMain.toBool();
    pFontName("Times New Roman");
    setFontSize(16);
    setFontBold(true);
    setFontItalic(italicTitle_);
    pCenter(reportTitle_, false, -1, 0);
    setFontSize(11);
    setFontBold(false);
    setFontItalic(false);
    if (!reportSubTitle_.isEmpty()) pCenter(reportSubTitle_, false, -1, 0);
    pDoubleLine(0, -1, 1, true);
    pHalfSpace();
    setFontName(name);
    setFontSize(size);
    setFontBold(bold);
    setFontItalic(italic);
    setFontUnderline(underline);
    setFontStrikethru(strike);
}

QVariant clsMultiPgPreview::GetPage() {
    if (sendToPrinter_) return QVariant(Printers::current().target().page());
    // PageIndex counts from 0, page numbers from 1.
    return QVariant(PageIndex + 1);
}

float clsMultiPgPreview::GetTextHeight(const QString& TextString) {
    return float(target().textHeight(TextString));
}

float clsMultiPgPreview::GetTextWidth(const QVariant& TextString) {
    return float(target().textWidth(textOf(TextString)));
}

// Prints an empty quarter-height line on a white background and then returns to the old position,
// so the layout does not move. It passes a real colour to setBackColor, not -1, which keeps the
// two methods from calling each other endlessly.
void clsMultiPgPreview::PrimePrinterBackground() {
    const float x = CurrentX(), y = CurrentY();
    setBackColor(0xFFFFFF);
    pQuarterSpace();
    setCurrentX(x);
    setCurrentY(y);
}

// ---------------------------------------------------------------------------------------------
// Properties

long clsMultiPgPreview::BackColor() { return target().backColor(); }

// The value -1 asks for a transparent background, and any other value is a colour that also turns
// transparency off.
void clsMultiPgPreview::setBackColor(long NewColor) {
    DrawTarget& t = target();
    if (NewColor == -1) {
        if (sendToPrinter_) PrimePrinterBackground();
        t.setBackColor(0xFFFFFF);
        // Must follow PrimePrinterBackground, which turns transparency off when it sets its own
        // colour.
        t.setFontTransparent(true);
        return;
    }
    t.setFontTransparent(false);
    t.setBackColor(NewColor);
}

void clsMultiPgPreview::setColorMode(long vNewValue) {
    // The value is stored in eight bits, so anything outside 0 to 255 is refused before it could
    // be cut short.
    if (vNewValue < 0 || vNewValue > 255) throw Failure(err::Overflow, "Overflow");
    colorMode_ = uint8_t(vNewValue);
    if (sendToPrinter_) Printers::current().setColorMode(int(vNewValue));
}

float clsMultiPgPreview::CurrentX() { return float(target().currentX()); }
void clsMultiPgPreview::setCurrentX(float NewXvalue) { target().setCurrentX(NewXvalue); }
float clsMultiPgPreview::CurrentY() { return float(target().currentY()); }
void clsMultiPgPreview::setCurrentY(float NewYvalue) { target().setCurrentY(NewYvalue); }

// Image pages hold half the width that callers work with, so reading doubles it. Saving a width
// and setting it again is therefore exact: a stored 3 reads as 6 and is set back as 3.
int clsMultiPgPreview::DrawWidth() {
    DrawTarget& t = target();
    return sendToPrinter_ ? t.drawWidth() : 2 * t.drawWidth();
}

// Zero and negative widths become 1, and the halved width for images never falls below 1 either.
void clsMultiPgPreview::setDrawWidth(int NewWidth) {
    if (NewWidth <= 0) NewWidth = 1;
    DrawTarget& t = target();
    if (sendToPrinter_)
        t.setDrawWidth(NewWidth);
    else
        t.setDrawWidth(std::max(1, int(num::roundHalfEven(NewWidth / 2.0))));
}

bool clsMultiPgPreview::FontBold() { return target().fontBold(); }
void clsMultiPgPreview::setFontBold(bool YesNo) { target().setFontBold(YesNo); }
bool clsMultiPgPreview::FontItalic() { return target().fontItalic(); }
void clsMultiPgPreview::setFontItalic(bool YesNo) { target().setFontItalic(YesNo); }
QString clsMultiPgPreview::FontName() { return target().fontName(); }

void clsMultiPgPreview::setFontName(const QString& NewFont) {
    DrawTarget& t = target();
    t.setFontName(NewFont);
    t.print(QString(), true);
}

// Sizes are whole points here, so methods that save and restore the size through this getter work
// with the rounded value.
int clsMultiPgPreview::FontSize() { return int(num::roundHalfEven(target().fontSize())); }
void clsMultiPgPreview::setFontSize(int pSize) { target().setFontSize(pSize); }
bool clsMultiPgPreview::FontStrikethru() { return target().fontStrikethru(); }
void clsMultiPgPreview::setFontStrikethru(bool YesNo) { target().setFontStrikethru(YesNo); }
bool clsMultiPgPreview::FontTransparent() { return target().fontTransparent(); }

// On the printer, turning transparency on goes through setBackColor(-1) and so also makes the
// background white. On an image page only the flag changes.
void clsMultiPgPreview::setFontTransparent(bool vNewValue) {
    DrawTarget& t = target();
    if (!sendToPrinter_) {
        t.setFontTransparent(vNewValue);
    } else if (vNewValue) {
        PrimePrinterBackground();
        setBackColor(-1);
    } else {
        t.setFontTransparent(false);
    }
}

bool clsMultiPgPreview::FontUnderline() { return target().fontUnderline(); }
void clsMultiPgPreview::setFontUnderline(bool YesNo) { target().setFontUnderline(YesNo); }
long clsMultiPgPreview::ForeColor() { return target().foreColor(); }
void clsMultiPgPreview::setForeColor(long NewColor) { target().setForeColor(NewColor); }

void clsMultiPgPreview::setOrientation(long vNewValue) {
    skipFailure([&] { Printers::current().setOrientation(int(vNewValue)); });
    // Kept apart from the printer call so that the value is remembered even when the printer
    // refuses it. A value outside the 16-bit range leaves the old one in place without an error.
    skipFailure([&] {
        if (vNewValue < SHRT_MIN || vNewValue > SHRT_MAX) throw Failure(err::Overflow, "Overflow");
        orientation_ = int16_t(vNewValue);
    });
}

// Returns 0 when the printer cannot be asked.
int clsMultiPgPreview::PrintCopies() {
    int copies = 0;
    skipFailure([&] { copies = Printers::current().copies(); });
    return copies;
}

void clsMultiPgPreview::setPrintCopies(int pNumber) {
    skipFailure([&] { Printers::current().setCopies(pNumber); });
}

// ---------------------------------------------------------------------------------------------
// Text

void clsMultiPgPreview::pPrint(const QString& PrintVar, float LeftMargin, bool SameLine) {
    // Empty text needs no measuring. It goes straight to the print call and, unless SameLine is
    // set, ends the row, which is how the spacing methods move down.
    if (!PrintVar.isEmpty()) {
        if (LeftMargin == -1) LeftMargin = CurrentX();
        // On paper 8 wide, a text of 7.6 starting at 0.5 would end at 8.1, so it is wrapped
        // between 0.5 and 7.9. Text that fits but contains line breaks takes the same way.
        if (float(GetTextWidth(PrintVar) + LeftMargin) > PaperWidth || hasLineBreaks(PrintVar)) {
            pMultiline(PrintVar, LeftMargin, PaperWidth - 0.1f, QString(), SameLine, true);
            return;
        }
    }
    if (LeftMargin >= 0) setCurrentX(LeftMargin);
    target().print(PrintVar, SameLine);
}

// Wraps the text between the margins and, with UsePageBreaks, starts new pages as needed. The
// lines go directly to the target, not through pPrint, which would send wide ones back here.
void clsMultiPgPreview::pMultiline(const QVariant& PrintVar, float LeftMargin, float RightMargin,
                                   const QString& IndentChar, bool SameLine, bool UsePageBreaks) {
    if (PrintVar.isNull()) return;  // a Null field prints nothing
    const QString text = textOf(PrintVar);
    if (LeftMargin == -1) LeftMargin = CurrentX();
    // A start too close to the right edge leaves no usable width, so it is moved in: on paper 8
    // wide, 7.95 becomes 7.5.
    if (LeftMargin > float(PaperWidth - 0.1f)) LeftMargin = PaperWidth - 0.5f;
    if (RightMargin < LeftMargin) RightMargin = PaperWidth - 0.1f;
    const float W = RightMargin - LeftMargin;
    if (text.isEmpty()) {
        pPrint(QString(), -1, SameLine);
        return;
    }
    const QStringList lines = GetWrappedLines(text, W, IndentChar);
    // The last line is held back because SameLine applies to it alone, and because a page break is
    // only wanted when more text follows.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        setCurrentX(LeftMargin);
        target().print(lines[i], false);
        if (UsePageBreaks && pEndOfPage(0, true)) {
            // Footer and header both restore the font, so the remaining lines keep the
            // measurements they were wrapped with.
            pFooter(QString());
            pNewPage();
            pHeader();
        }
    }
    setCurrentX(LeftMargin);
    target().print(lines.last(), SameLine);
}

QStringList clsMultiPgPreview::GetWrappedLines(const QString& text, float Width, const QString& IndentChar) {
    checkLength(text);
    const bool breaks = hasLineBreaks(text);
    QStringList lines;
    cutLines(
        text, Width, IndentChar, true, [this](const QString& t) { return GetTextWidth(t); },
        [&](const QString& chars, const QString& indent, bool) {
            // The indent is added after trimming, otherwise an indent made of spaces would be
            // lost. "A\r\nB" is cut into "A\r" and "\nB", and the cleaning turns these into "A"
            // and "B".
            lines.append(indent + (breaks ? trimSpaces(GetRemoveCRLF(chars)) : chars));
        });
    return lines;
}

void clsMultiPgPreview::pCenterMultiline(const QVariant& PrintVar, float LeftMargin, float RightMargin,
                                         bool RemoveCrLf, bool SameLine) {
    if (RightMargin == -1) RightMargin = PaperWidth;
    const float W = RightMargin - LeftMargin;
    const QString text = textOf(PrintVar);
    if (text.isEmpty()) {
        pPrint(QString(), -1, false);
        return;
    }
    checkLength(text);
    const bool breaks = hasLineBreaks(text);
    cutLines(
        text, W, QString(), !RemoveCrLf, [this](const QString& t) { return GetTextWidth(t); },
        [&](const QString& chars, const QString&, bool last) {
            const QString trimmed = trimSpaces(chars);
            const QString line = breaks ? GetRemoveCRLF(trimmed) : trimmed;
            setCurrentX((W - GetTextWidth(line)) / 2 + LeftMargin);
            target().print(line, last && SameLine);
        });
}

void clsMultiPgPreview::pCenter(const QString& PrintVar, bool SameLine, float COLWIDTH, float LeftMargin) {
    if (COLWIDTH == -1) COLWIDTH = PaperWidth - LeftMargin;
    const float w = GetTextWidth(PrintVar);
    // The page width decides, not the column width. A text wider than its column but not than the
    // page stays on one line and hangs over the column equally on both sides.
    if (w > PaperWidth) {
        pCenterMultiline(PrintVar, LeftMargin, LeftMargin + COLWIDTH, true, SameLine);
        return;
    }
    setCurrentX((COLWIDTH - w) / 2 + LeftMargin);
    pPrint(PrintVar, -1, SameLine);
}

void clsMultiPgPreview::pRightJust(const QVariant& PrintVar, float RightMargin, bool SameLine) {
    const QString text = textOf(PrintVar);
    const float w = GetTextWidth(text);
    // With -1 the text starts at the current position, since its own width is added here and taken
    // off again below.
    if (RightMargin == -1) RightMargin = CurrentX() + w;
    setCurrentX(RightMargin - w);
    target().print(text, SameLine);
}

// xFromRight is the gap left between the end of the text and the page edge: on paper 8 wide, a
// text of 1.5 with a gap of 0.5 starts at 6.
void clsMultiPgPreview::pRightTab(const QVariant& PrintVar, float xFromRight, bool SameLine) {
    const QString text = textOf(PrintVar);
    setCurrentX(PaperWidth - (GetTextWidth(text) + xFromRight));
    target().print(text, SameLine);
}

// Dots are added while the position is left of RightMargin, so the last one may reach past it. A
// LeftMargin of zero or less starts at the current position.
void clsMultiPgPreview::pDots(float RightMargin, float LeftMargin) {
    if (LeftMargin > 0) setCurrentX(LeftMargin);
    while (CurrentX() < RightMargin) {
        const float before = CurrentX();
        pPrint(".", -1, true);
        if (!(CurrentX() > before)) break;  // no room left to advance
    }
}

void clsMultiPgPreview::pSpaces(float RightMargin, float LeftMargin, bool UseSymbol) {
    const QString name = FontName();
    const long color = ForeColor();
    if (LeftMargin != -1) setCurrentX(LeftMargin);
    if (RightMargin == -1) RightMargin = PaperWidth;
    QString fillChar = " ";
    if (UseSymbol) {
        setFontName("Symbol");
        setForeColor(65280);
        fillChar = "\\";
    }
    while (CurrentX() < RightMargin) {
        const float before = CurrentX();
        pPrint(fillChar, -1, true);
        // Near the page edge pPrint wraps and may move the position back. On paper 8 wide, a blank
        // of 0.06 at 7.95 is printed at 7.5 instead, and without this test the loop would never
        // end.
        if (!(CurrentX() > before)) break;
    }
    setFontName(name);
    setForeColor(color);
}

void clsMultiPgPreview::pBullet(float LeftMargin) {
    if (LeftMargin == -1) LeftMargin = CurrentX();
    const QString name = FontName();
    const bool bold = FontBold(), italic = FontItalic(), underline = FontUnderline(),
               strike = FontStrikethru();
    setFontName("Symbol");
    setFontBold(false);
    setFontItalic(false);
    setFontUnderline(false);
    setFontStrikethru(false);
    // The row stays open so that the caller's text follows the bullet in the restored font.
    pPrint(QString(QChar(183)) + "  ", LeftMargin, true);
    setFontName(name);
    setFontBold(bold);
    setFontItalic(italic);
    setFontUnderline(underline);
    setFontStrikethru(strike);
}

void clsMultiPgPreview::pHalfSpace() {
    const int size = FontSize();
    // Integer division turns 11 into 5. The lower limit of 1 keeps a size of 1 from becoming 0.
    setFontSize(std::max(1, size / 2));
    pPrint(QString(), -1, false);
    setFontSize(size);
}

void clsMultiPgPreview::pQuarterSpace() {
    const int size = FontSize();
    setFontSize(std::max(1, size / 4));
    pPrint(QString(), -1, false);
    setFontSize(size);
}

// Moves down one and a half lines: at size 12, an empty line of 12 points and then one of 6.
void clsMultiPgPreview::p15Space() {
    const int size = FontSize();
    pPrint(QString(), -1, false);
    setFontSize(std::max(1, size / 2));
    pPrint(QString(), -1, false);
    setFontSize(size);
}

void clsMultiPgPreview::pPrintedDate(bool PrintCentered, float LeftMargin, bool SameLine) {
    const int size = FontSize();
    const bool bold = FontBold(), italic = FontItalic(), underline = FontUnderline(),
               strike = FontStrikethru();
    setFontSize(9);
    setFontBold(false);
    setFontUnderline(false);
    setFontItalic(false);
    setFontStrikethru(false);
    const QString text = printedAt("ddd. MMM. d, yyyy @ h:mm AP");
    if (PrintCentered)
        pCenter(text, SameLine, -1, 0);
    else
        pPrint(text, LeftMargin, SameLine);
    setFontSize(size);
    setFontBold(bold);
    setFontItalic(italic);
    setFontUnderline(underline);
    setFontStrikethru(strike);
}

// Size, bold and colour stay changed afterwards, so a caller that goes on printing has to set its
// own again.
void clsMultiPgPreview::pCancled() {
    setFontSize(12);
    setFontBold(true);
    setForeColor(255);
    pPrint();
    pPrint("**** PRINTING CANCLED ****", 0.5f);
}

void clsMultiPgPreview::pFontName(const QString& pFontName) { setFontName(pFontName); }

// Lowers everything but the first letter and then raises the letter after each mark: "JOHN
// MCDONALD" becomes "John mcdonald", then "John Mcdonald", then "John McDonald".
QString clsMultiPgPreview::GetFormalCase(const QString& TextString) {
    QString t = TextString;
    checkLength(t);
    if (t.isEmpty()) return t;
    t = t.left(1).toUpper() + t.mid(1).toLower();
    auto upperAfter = [&t](const QString& mark) {
        for (qsizetype at = t.indexOf(mark); at >= 0; at = t.indexOf(mark, at + 1)) {
            const qsizetype next = at + mark.size();
            if (next < t.size()) t[next] = t[next].toUpper();
        }
    };
    // Blanks must come before "Mc" and "O'", because those marks match only with their capital and
    // inside a text get it from this step.
    upperAfter(" ");
    upperAfter(".");
    upperAfter("Mc");
    upperAfter("O'");
    upperAfter("-");
    // Leading spaces are removed last, since the pass for blanks is what raises the first letter
    // of a text that begins with one.
    qsizetype lead = 0;
    while (lead < t.size() && t[lead] == ' ') ++lead;
    return t.mid(lead);
}

// Each pass handles the first carriage return and the first line feed, until none are left. A
// return becomes a space and a feed found in the same pass is dropped, so "A\r\nB" gives "A B"
// with one space. A feed alone becomes a space, except at the very start, where it is removed.
QString clsMultiPgPreview::GetRemoveCRLF(const QString& TextString) {
    QString t = TextString;
    for (;;) {
        bool changed = false;
        bool replacedCr = false;
        const qsizetype cr = t.indexOf('\r');
        if (cr >= 0) {
            t[cr] = ' ';
            replacedCr = changed = true;
        }
        const qsizetype lf = t.indexOf('\n');
        if (lf >= 0) {
            if (lf == 0 || replacedCr)
                t.remove(lf, 1);
            else
                t[lf] = ' ';
            changed = true;
        }
        if (!changed) return t;
    }
}

// Takes at most one quote from each end, each independently of the other, so a text with a quote
// on one side only loses that one.
QString clsMultiPgPreview::GetStripQuotes(const QString& TextString) {
    QString t = TextString;
    if (t.startsWith('"')) t.remove(0, 1);
    if (t.endsWith('"')) t.chop(1);
    return t;
}

// ---------------------------------------------------------------------------------------------
// Lines, shapes and pictures

void clsMultiPgPreview::pLine(float LeftMargin, float RightMargin, int LineWidth, bool IncludeSpace) {
    if (LeftMargin == -1) LeftMargin = CurrentX();
    if (IncludeSpace) setCurrentY(CurrentY() + kRuleGap);
    int savedWidth = 0;
    // A width of zero or less draws with the current one, and then nothing has to be restored.
    if (LineWidth > 0) {
        savedWidth = DrawWidth();
        setDrawWidth(LineWidth);
    }
    DrawTarget& t = target();
    const double x = t.currentX();
    // Any right end not beyond the left one, including -1, means the page edge.
    if (!(RightMargin > LeftMargin)) RightMargin = PaperWidth;
    const float y = CurrentY();
    t.line(LeftMargin, y, RightMargin, y);
    t.setCurrentX(x);
    if (LineWidth > 0) setDrawWidth(savedWidth);
    if (IncludeSpace) setCurrentY(CurrentY() + kRuleGap);
}

void clsMultiPgPreview::pDoubleLine(float LeftPos, float RightPos, int LineWidth, bool IncludeSpace) {
    const int savedWidth = DrawWidth();
    if (LineWidth > 0) setDrawWidth(LineWidth);
    DrawTarget& t = target();
    const double x = t.currentX();
    if (!(RightPos > LeftPos)) RightPos = PaperWidth;
    // From a position of 1 the rules lie at 1.03 and 1.06 and the position ends at 1.09, or at
    // 1.12 with IncludeSpace.
    for (int i = 0; i < 2; ++i) {
        setCurrentY(CurrentY() + kRuleGap);
        const float y = CurrentY();
        t.line(LeftPos, y, RightPos, y);
    }
    setCurrentY(CurrentY() + kRuleGap);
    t.setCurrentX(x);
    if (LineWidth > 0) setDrawWidth(savedWidth);
    if (IncludeSpace) setCurrentY(CurrentY() + kRuleGap);
}

void clsMultiPgPreview::pVerticalLine(float LeftPos, float TopPos, float BottomPos, int LineWidth) {
    const int savedWidth = DrawWidth();
    const float x = CurrentX(), y = CurrentY();
    if (LineWidth > 0) setDrawWidth(LineWidth);
    // By default the line stops two 10-point text heights above the bottom edge, the space that
    // pFooter uses.
    if (BottomPos == -1) {
        const int size = FontSize();
        setFontSize(10);
        BottomPos = PaperHeight - 2 * GetTextHeight("Sample Text");
        setFontSize(size);
    }
    if (LeftPos == -1)
        LeftPos = x;
    else if (LeftPos > PaperWidth)
        LeftPos = PaperWidth - 0.01f;
    if (TopPos == -1) TopPos = y;
    target().line(LeftPos, TopPos, LeftPos, BottomPos);
    setCurrentX(x);
    setCurrentY(y);
    if (LineWidth > 0) setDrawWidth(savedWidth);
}

void clsMultiPgPreview::pBox(float bLeft, float bTop, float bWidth, float bHeight, long ColorLine,
                             long ColorFill, long FilledBox) {
    const float x = CurrentX(), y = CurrentY();
    if (ColorLine == -1) ColorLine = ForeColor();
    // Must follow the line above, so that a box without any colours is filled with the resolved
    // text colour and not with -1.
    if (ColorFill == -1) ColorFill = ColorLine;
    if (bLeft == -1) bLeft = x;
    if (bTop == -1) bTop = y;
    if (bWidth == -1) bWidth = PaperWidth;
    if (bHeight == -1) bHeight = GetTextHeight("Sample Text");
    if (FilledBox < 0 || FilledBox > 7) throw Failure(err::InvalidPropertyValue, "Invalid property value");
    DrawTarget& t = target();
    if (FilledBox == 1) {
        t.setFillStyle(fill::Transparent);
        t.rectangle(bLeft, bTop, bLeft + bWidth, bTop + bHeight, ColorLine);
    } else {
        t.setFillColor(ColorFill);
        t.setFillStyle(int(FilledBox));
        t.rectangle(bLeft, bTop, bLeft + bWidth, bTop + bHeight, ColorLine);
        // The fill style stays with the target, so it is reset to keep later shapes from being
        // filled too.
        t.setFillStyle(fill::Transparent);
    }
    setCurrentX(x);
    setCurrentY(y);
}

void clsMultiPgPreview::pCircle(float bLeft, float bTop, float bRadius, long ColorLine, long ColorFill,
                                long FilledCircle, float AspectRatio) {
    if (ColorLine == -1) ColorLine = ForeColor();
    if (ColorFill == -1) ColorFill = ColorLine;
    if (FilledCircle < 0 || FilledCircle > 7)
        throw Failure(err::InvalidPropertyValue, "Invalid property value");
    DrawTarget& t = target();
    // Style 1 sets nothing here and relies on the transparent style that each box or circle leaves
    // behind.
    if (FilledCircle != 1) {
        t.setFillStyle(int(FilledCircle));
        t.setFillColor(ColorFill);
    }
    t.circle(bLeft, bTop, bRadius, ColorLine, AspectRatio);
    t.setFillStyle(fill::Transparent);
}

void clsMultiPgPreview::pPrintPicture(const QImage& NewPic, float LeftMargin, float TopMargin, float pWidth,
                                      float pHeight, bool ScaleToFit, bool MaintainRatio) {
    // One missing size is taken from the other, giving a square area, and with both missing the
    // picture is fitted to the page.
    if (pWidth == 0) pWidth = pHeight;
    if (pHeight == 0) pHeight = pWidth;
    if (pWidth == 0 && pHeight == 0) ScaleToFit = true;
    // Checked before the ratio below is formed, which divides by the picture width.
    if (NewPic.isNull() || NewPic.width() == 0) throw Failure(481, "Invalid picture");
    DrawTarget& t = target();
    const float r = float(NewPic.height()) / float(NewPic.width());
    const float pageW = float(t.scaleWidth()), pageH = float(t.scaleHeight());
    float W = ScaleToFit ? pageW : pWidth;
    float H = ScaleToFit ? pageH : pHeight;
    float X = 0, Y = 0;
    if (MaintainRatio) {
        // A picture of 400 by 300 has a ratio of 0.75. In an area 8 wide and 10 high the width is
        // the limit and the height becomes 6, while in one 8 by 4 the height is the limit and the
        // width becomes about 5.33.
        if (float(H / W) > r) {
            H = W * r;
            X = LeftMargin == -1 ? 0 : LeftMargin;
            // A missing margin centres the picture on the page, not within the requested area.
            Y = TopMargin == -1 ? (pageH - H) / 2 : TopMargin;
        } else {
            W = H / r;
            X = LeftMargin == -1 ? (pageW - W) / 2 : LeftMargin;
            Y = TopMargin == -1 ? 0 : TopMargin;
        }
    } else {
        X = LeftMargin == -1 ? 0 : LeftMargin;
        Y = TopMargin == -1 ? (pageH - H) / 2 : TopMargin;
    }
    t.paintPicture(NewPic, X, Y, W, H);
}

void clsMultiPgPreview::pPrintRotate(const QString& PrintVar, int Degree, float LeftMargin) {
    if (PrintVar.isEmpty()) return;
    // Angles are limited, not wrapped around: 360 becomes 359 and -90 becomes 0.
    Degree = std::clamp(Degree, 0, 359);
    if (LeftMargin != -1) setCurrentX(LeftMargin);
    skipFailure([&] {
        DrawTarget& t = target();
        if (sendToPrinter_) {
            t.print(QString(), true);
            t.printRotated(PrintVar, Degree, false);
        } else {
            t.printRotated(PrintVar, Degree, true);
        }
    });
}

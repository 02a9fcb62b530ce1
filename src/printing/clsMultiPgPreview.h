#pragma once
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <memory>

#include "platform/print/imagetarget.h"
#include "printing/pageset.h"

class QWidget;

// The drawing interface of the documents the program prints itself. A document is drawn page by
// page in inches from the top-left corner of the printable area, either straight to the current
// printer or onto the pages of the page preview (SendToPrinter). A preview document is drawn on
// the engine's own page and kept as a page set (one picture file per page), which pEndDoc hands
// to a page preview window. Failures are passed on to the caller unchanged, except where an
// operation says it skips a step.
class clsMultiPgPreview {
  public:
    clsMultiPgPreview();
    ~clsMultiPgPreview();
    clsMultiPgPreview(const clsMultiPgPreview&) = delete;
    clsMultiPgPreview& operator=(const clsMultiPgPreview&) = delete;

    // Capitalises a name: "JOHN mcdonald-smith" gives "John McDonald-Smith".
    QString GetFormalCase(const QString& TextString);
    // Number of the page being drawn, from 1.
    QVariant GetPage();
    // Printable height and width, as the last pStartDoc read them (0 before).
    float GetPaperHeight() const { return PaperHeight; }
    float GetPaperWidth() const { return PaperWidth; }
    // Line breaks to spaces (CR LF becomes one space; an LF at the very start disappears).
    QString GetRemoveCRLF(const QString& TextString);
    // Removes one double quote at the start and one at the end.
    QString GetStripQuotes(const QString& TextString);
    // The lines pMultiline draws for a text in a column Width inches wide in the current font:
    // broken after the last space or control character before the line would reach the width
    // (or where it reaches it), and at every carriage return; lines after the first begin with
    // IndentChar. A text of more than 32767 characters fails with error 6.
    QStringList GetWrappedLines(const QString& text, float Width, const QString& IndentChar = QString());
    float GetTextHeight(const QString& TextString = QStringLiteral("Sample Text"));
    float GetTextWidth(const QVariant& TextString);

    void p15Space();
    void pBox(float bLeft = -1, float bTop = -1, float bWidth = -1, float bHeight = -1, long ColorLine = -1,
              long ColorFill = -1, long FilledBox = 1);
    void pBullet(float LeftMargin = -1);
    void pCancled();
    void pCenter(const QString& PrintVar, bool SameLine = false, float COLWIDTH = -1, float LeftMargin = 0);
    void pCenterMultiline(const QVariant& PrintVar, float LeftMargin = 0, float RightMargin = -1,
                          bool RemoveCrLf = true, bool SameLine = false);
    void pCircle(float bLeft, float bTop, float bRadius, long ColorLine = -1, long ColorFill = -1,
                 long FilledCircle = 1, float AspectRatio = 1);
    void pDots(float RightMargin, float LeftMargin = 0);
    void pDoubleLine(float LeftPos = 0, float RightPos = -1, int LineWidth = 1, bool IncludeSpace = true);
    // Ends the document: the printer sends its job; the preview saves its last page and shows the
    // page preview, modally when oModal is 1. Leaving a modal preview by "Print All" sets
    // SendToPrinter; the preview window takes the page set.
    void pEndDoc(int oModal = 1, QWidget* OwnerForm = nullptr);
    // Ends a preview document without showing it: saves its last page and gives the page set,
    // which the engine no longer holds (null when no preview document was begun).
    std::shared_ptr<PageSet> pFinishPages();
    // Ends the document keeping the last preview page as "Invoice.bmp" in the program folder.
    void pEndDocEmail(int oModal = 1, QWidget* OwnerForm = nullptr);
    void pEndDocReports(int oModal = 1, QWidget* OwnerForm = nullptr);
    // Abandons a document whose drawing failed: a printer job is cancelled, so that the next
    // document starts a job of its own; the pages of a preview document are removed.
    void pAbortDoc();
    // True when the next line would not fit above the page end (and the footer).
    bool pEndOfPage(float Less = 0, bool SaveRoomForFooter = true);
    void pFontName(const QString& pFontName = QStringLiteral("Times New Roman"));
    // Rule, print date (or the text) and page number at the bottom of the page.
    void pFooter(const QString& FooterText = QString());
    void pHalfSpace();
    void pHeader(const QString& MainTitle = QString(), const QVariant& SubTitle = QVariant(),
                 const QVariant& ItalicMain = QVariant());
    void pLine(float LeftMargin = -1, float RightMargin = -1, int LineWidth = 1, bool IncludeSpace = true);
    // Word-wrapped text between two margins, with page breaks.
    void pMultiline(const QVariant& PrintVar, float LeftMargin = -1, float RightMargin = -1,
                    const QString& IndentChar = QString(), bool SameLine = false, bool UsePageBreaks = true);
    void pNewPage();
    void pPrint(const QString& PrintVar = QString(), float LeftMargin = -1, bool SameLine = false);
    void pPrintedDate(bool PrintCentered = false, float LeftMargin = -1, bool SameLine = false);
    void pPrintPicture(const QImage& NewPic, float LeftMargin = -1, float TopMargin = -1, float pWidth = 0,
                       float pHeight = 0, bool ScaleToFit = false, bool MaintainRatio = true);
    void pPrintRotate(const QString& PrintVar = QString(), int Degree = 0, float LeftMargin = -1);
    void pQuarterSpace();
    void pRightJust(const QVariant& PrintVar, float RightMargin = -1, bool SameLine = false);
    void pRightTab(const QVariant& PrintVar, float xFromRight = 0.1f, bool SameLine = false);
    void pSpaces(float RightMargin = -1, float LeftMargin = -1, bool UseSymbol = false);
    // Begins a document on the target that SendToPrinter names; fails when the printer gives no
    // page size.
    void pStartDoc();
    void pVerticalLine(float LeftPos = -1, float TopPos = -1, float BottomPos = -1, int LineWidth = 0);

    // Properties (read, then write).
    long BackColor();
    void setBackColor(long NewColor);  // -1: no text background
    long ColorMode() const { return colorMode_; }
    void setColorMode(long vNewValue);
    float CurrentX();
    void setCurrentX(float NewXvalue);
    float CurrentY();
    void setCurrentY(float NewYvalue);
    int DrawWidth();
    void setDrawWidth(int NewWidth);
    bool FontBold();
    void setFontBold(bool YesNo);
    bool FontItalic();
    void setFontItalic(bool YesNo);
    QString FontName();
    void setFontName(const QString& NewFont);
    int FontSize();
    void setFontSize(int pSize);
    bool FontStrikethru();
    void setFontStrikethru(bool YesNo);
    bool FontTransparent();
    void setFontTransparent(bool vNewValue);
    bool FontUnderline();
    void setFontUnderline(bool YesNo);
    long ForeColor();
    void setForeColor(long NewColor);
    long Orientation() const { return orientation_; }
    void setOrientation(long vNewValue);
    int PrintCopies();
    void setPrintCopies(int pNumber);
    QString ReportSubTitle() const { return reportSubTitle_; }
    void setReportSubTitle(const QString& vNewValue) { reportSubTitle_ = vNewValue; }
    QString ReportTitle() const { return reportTitle_; }
    void setReportTitle(const QString& vNewValue) { reportTitle_ = vNewValue; }
    bool SendToPrinter() const { return sendToPrinter_; }
    void setSendToPrinter(bool vNewValue) { sendToPrinter_ = vNewValue; }

    // Index of the preview page being drawn, from 0.
    int pageIndex() const { return PageIndex; }
    // The pages of the preview document being drawn (null outside one): those that pNewPage
    // ended so far.
    const PageSet* pages() const { return pages_.get(); }

  private:
    DrawTarget& target();
    ImageTarget* surface();
    void PrimePrinterBackground();
    void endDocument(int oModal, QWidget* OwnerForm, bool keepForMail);

    bool sendToPrinter_ = false;
    ImageTarget page_;                // the preview page being drawn
    std::shared_ptr<PageSet> pages_;  // the preview document's pages
    float PaperWidth = 0, PaperHeight = 0;
    int16_t orientation_ = 0;
    uint8_t colorMode_ = 0;
    QString reportTitle_, reportSubTitle_;
    bool italicTitle_ = false;
    int32_t PageIndex = 0;
};

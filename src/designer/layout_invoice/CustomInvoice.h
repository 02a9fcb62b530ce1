#pragma once
#include <QString>

#include "designer/invoiceprint.h"
#include "documents/invoicesheet.h"

class QWidget;

// Prints a work order's invoice laid out by the layout files of the program folder
// ("newinvoice.txt", "head.txt", "foot.txt"): the entries of "head.txt" and a title block on every
// page, one row per stored product line, and the entries of "foot.txt" after the rows. The
// work-order window saves the work order before it hands over the invoice. A program folder
// holding none of the three files receives the sample ones, and a missing layout file stops it
// with one message. `caller` (when given) is busy while drawing. Failures are reported under
// "PrintCustomInvoice1".
void PrintCustomInvoice1(const InvoiceSheet& sheet, QWidget* caller = nullptr);

// One run of the layout-driven invoice. Draws on gPrintPreview.
class LayoutInvoiceRun {
  public:
    explicit LayoutInvoiceRun(const InvoiceSheet& sheet);

    // One pass: page header, item rows, closing section, the closing rule and the footer.
    void DrawDocument();
    // The entries of "head.txt", then the work order's type between two thick rules and a thin
    // rule under the header area.
    void PrintLayoutHeader();
    // One row per product line from below the Top of "-- Item Number --", with page breaks: a row
    // that would reach the continuation line goes to the next page.
    void ItemSection();
    // The entries of "foot.txt" (no second tax of 0 with one tax rate, no discount when it is 0); on a
    // new page when the rows end below the highest of them.
    void PrintLayoutClosing();

    // The text a field caption stands for; "" for a caption the print does not know.
    QString GetFieldText(const QString& caption);
    // Moves to the entry's position and sets its font, colour and background box.
    void ApplyLayoutStyle(const QString& section, const QString& key);
    // Draws a text in the entry's cell by the entry's alignment ("0", "1", "2"; else nothing).
    void PlaceLayoutText(const QString& section, const QString& key, const QString& text);

    double DescEnd = 0;  // where the last row's description ended

  private:
    void drawBox(const QString& section, const QString& key);
    void itemField(const QString& caption, const QVariant& value);
    void pageBreak();
    void labelEntry(const QString& index);

    InvoiceSheet s_;
    invoiceprint::CompanyRow company_;
    invoiceprint::RunLogo logo_;
};

#pragma once
#include <QString>
#include <QVariant>
#include <optional>

#include "designer/invoiceprint.h"
#include "documents/invoicesheet.h"

class QWidget;

// Prints a work order's invoice in a fixed layout: on every page the company, customer and
// equipment blocks; then the item, labour and sublet tables (the work order's stored lines) and,
// on the last page, the invoice text and the totals by the company's tax mode. The work-order
// window saves the work order before it hands over the invoice. Drawn through the print engine by
// the print protocol, with `caller` (when given) busy while drawing. Failures are reported under
// "frmInvoice Print Invoice".
void PrintFixedLayoutInvoice(const InvoiceSheet& sheet, QWidget* caller = nullptr);

// One run of the fixed-layout invoice: the company row read at its start, the logo, and the
// positions shared by the page header, the tables and the closing block. Draws on gPrintPreview.
class FixedInvoiceRun {
  public:
    explicit FixedInvoiceRun(const InvoiceSheet& sheet);

    // One pass: the first page header, the three tables, the closing block and the last footer.
    void DrawDocument();
    // Company, title, customer, equipment and date blocks; leaves the current Y (and RowY) at
    // the header's end, 12 points, not bold.
    void PageHeader();
    void ItemSection();
    void LaborSection();
    void SubletSection();
    // The rule at 8.55 in, the totals and the company's invoice text beside them; on a new page
    // when what was drawn before reaches the rule.
    void ClosingBlock();
    // One table row 0.05 in below DescEnd, on the next page when it would reach the continuation
    // line: the number at the left column (none when null), the
    // cells right-aligned against their X, then the description wrapped between two X (a null
    // one as empty text); DescEnd becomes where it ended, and the page ends there when that is
    // 8.5 in or lower.
    void TableRow(const QString& number, const QList<std::pair<QString, float>>& cells,
                  const QVariant& description, float descLeft, float descRight);

    float LeftX = 0.6f;  // first column of the table rows
    double RowY = 0;     // the row being drawn
    double DescEnd = 0;  // where the last row's description ended

  private:
    void sectionHead(const QString& title, bool italic, const QList<std::pair<QString, float>>& headings,
                     float firstRowHeight);
    // The height of a table row with this description, its gap above included.
    float rowHeight(const QVariant& description, float descLeft, float descRight);
    // True when a block of this height drawn from `top` would reach the continuation line and
    // would not on a new page.
    bool reachesContinuation(double top, float height) const;
    void breakPageIfLow();
    void pageBreak();

    double pageTop_ = 0;         // where the rows of the page begin, below its header
    bool afterHeading_ = false;  // the next row is the first under a band
    InvoiceSheet s_;
    invoiceprint::CompanyRow company_;
    invoiceprint::RunLogo logo_;
};

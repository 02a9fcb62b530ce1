/*
 * Turns laid-out report pages into one worksheet in two passes: the first gathers the left edges
 * of the texts and settles the columns, the second walks the lines and writes a cell for each
 * column a line touches. The row counter runs on from page to page, so the pages follow one
 * another down the sheet. Results from ExcelFile go through check(), so the first non-zero one
 * ends the export with a Failure.
 */
#include "documents/xlsexport.h"

#include <algorithm>
#include <cmath>

#include "platform/core/failure.h"
#include "platform/report/exports.h"
#include "printing/ExcelFile.h"

namespace {
// Turns twips into the character units of a column width: a gap of 2100 twips gives a width of 20.
constexpr double kTwipsPerCharacter = 105;

void check(long result, const QString& what) {
    if (result != 0) throw Failure(result, "The worksheet could not be written: " + what);
}
}  // namespace

void XlsExport::exportPages(const report::Pages& pages) const {
    // Columns: the left edges of the texts, those closer than the minimum width taken together.
    QList<double> lefts;
    for (const report::Page& p : pages)
        for (const report::PageItem& i : p.items)
            if (i.kind == report::PageItem::Text) lefts.append(i.rect.left());
    std::sort(lefts.begin(), lefts.end());
    QList<double> columns;
    // The distance is measured from the last column's own edge, not from the previous text. With
    // 1011 as the minimum, edges at 0, 600, 1100 and 2000 give columns at 0 and 1100, since 2000
    // is just 900 further on.
    for (double x : lefts)
        if (columns.isEmpty() || x - columns.last() >= std::max(1, minColumnWidth)) columns.append(x);
    // Gives the 1-based number of the last column that starts at or left of x: with columns at 0
    // and 1100, 600 gives 1 and 1100 gives 2.
    auto columnOf = [&](double x) {
        int c = 0;
        while (c + 1 < columns.size() && columns[c + 1] <= x) ++c;
        return c + 1;
    };

    ExcelFile xls;
    check(xls.CreateFile(fileName), fileName);
    check(xls.SetFont("Arial", 10, 0), "font");
    check(xls.SetFont("Arial", 10, ExcelFile::FontBold), "font");
    for (int c = 0; c < columns.size() && c < 255; ++c) {
        // The last column has no right neighbour to measure to, so it gets 1440 twips, which
        // rounds to 14 characters.
        const double width = c + 1 < columns.size() ? columns[c + 1] - columns[c] : 1440;
        check(xls.SetColumnWidth(c + 1, c + 1,
                                 std::clamp(int(std::lround(width / kTwipsPerCharacter)), 1, 127)),
              "column width");
    }
    int row = 0;
    for (int p = 0; p < pages.size(); ++p) {
        double lastBottom = -1;
        bool firstOfPage = true;
        for (const auto& line : report::textRows(pages[p])) {
            const report::PageItem& lead = line.first();
            if (!trimEmptySpace && lastBottom >= 0) {
                const double step = std::max<double>(lead.rect.height(), minRowHeight);
                row += std::min(50, int(std::floor((lead.rect.top() - lastBottom) / step + 0.5)));
            }
            ++row;
            if (firstOfPage && p > 0 && genPageBreaks) check(xls.InsertHorizPageBreak(row), "page break");
            firstOfPage = false;
            // Texts that fall into one column share its cell.
            QMap<int, QPair<QString, bool>> cells;
            for (const report::PageItem& i : line) {
                auto& cell = cells[columnOf(i.rect.left())];
                cell.first += (cell.first.isEmpty() ? QString() : QStringLiteral(" ")) + i.text;
                cell.second = cell.second || i.font.bold;
            }
            // The map is ordered by column, so a row is written from left to right. A cell turns
            // bold as soon as one of its texts is, and text beyond 255 characters is cut off.
            for (auto it = cells.cbegin(); it != cells.cend(); ++it)
                check(xls.WriteValue(ExcelFile::LabelCell, it->second ? ExcelFile::Font1 : ExcelFile::Font0,
                                     ExcelFile::AlignLeft, ExcelFile::CellNormal, row, it.key(),
                                     it->first.left(255)),
                      "cell");
            lastBottom = lead.rect.bottom();
        }
    }
    check(xls.CloseFile(), fileName);
}

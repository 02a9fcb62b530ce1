#pragma once
#include <QString>

#include "platform/report/pages.h"

// The spreadsheet export filter of the report viewer: the texts of the pages as cells of one
// worksheet, written through ExcelFile. Each line of a page becomes a row; texts that start at the
// same place across the pages share a column. Measures are in twips.
struct XlsExport {
    QString fileName;
    int fileVersion = -1;  // the worksheet is written in the one format ExcelFile knows
    bool autoRowHeight = true;
    int borderSpace = 59;
    bool doubleBoundaries = true;
    bool genPageBreaks = true;  // a page break before the first row of every page but the first
    int minColumnWidth = 1011;  // texts that start closer than this share a column
    int minRowHeight = 128;
    bool multiSheet = true;  // one worksheet all the same
    bool showMarginSpace = true;
    bool trimEmptySpace = true;  // no empty rows for the gaps between lines
    // Fails with the number ExcelFile reported.
    void exportPages(const report::Pages& pages) const;
};

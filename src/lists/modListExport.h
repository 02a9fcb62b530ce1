#pragma once
#include <QString>

class ListView;

// One list's spreadsheet export.
struct ListExport {
    QString fileName;        // bare name, written into the program folder, e.g. "Billara Customers.xls"
    QString sheetHeader;     // page header of the sheet
    QString place;           // error place
    int skippedColumn = -1;  // a list column left out of the sheet, or -1
};

// Writes every row of `list`, as shown and in its order, into the file in the program folder:
// the column headers in row 1 (bold), then one text cell per column and row (the row's key
// column first). The row being written is the list's selected row when the export ends, however
// it ends: the last row after a complete export.
// Every step of the writer is checked: on the first failure the export stops, the file is not
// left behind, and the failure is shown (a file that cannot be written: "Please close the file
// before creating a new one."; anything else: the error window with the export's place). Only a
// complete file is announced, with "Excel Spreadsheet File Created." and its full name.
// Returns true when the file was written.
bool ExportListToSpreadsheet(ListView& list, const ListExport& what);

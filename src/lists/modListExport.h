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
// column first). A text longer than a cell holds is cut to fit, and the export goes on. The row
// being written is the list's selected row when the export ends, however it ends: the last row
// after a complete export.
// A list of more rows than the file holds below its heading row is refused, with both counts,
// before anything is written; the list's selection stays as it was.
// The file is written beside the earlier export and replaces it only once it is complete. On
// the first failure the export stops, the earlier file stays as it was, and the failure is shown:
// a folder or file that cannot be written by a message naming it and the system's reason,
// anything else by the error window with the export's place and the file's path. Only a
// complete file is announced, with "Excel Spreadsheet File Created.", its full name and, in one
// note, how many texts were cut and how many held characters that the file's character set cannot
// hold (written as "?"). Returns true when the file was written.
bool ExportListToSpreadsheet(ListView& list, const ListExport& what);

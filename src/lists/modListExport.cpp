#include "lists/modListExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "common/errorreport.h"
#include "common/programfolder.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/desktop/desktop.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/listview.h"
#include "printing/ExcelFile.h"

namespace {

// The description of a writer's error number.
QString describe(long number) {
    switch (number) {
        case err::Overflow:
            return "Overflow";
        case err::InvalidUseOfNull:
            return "Invalid use of Null";
        case err::TypeMismatch:
            return "Type mismatch";
        case err::BadFileNameOrNumber:
            return "Bad file name or number";
        case err::DeviceIOError:
            return "Device I/O error";
        case err::DiskFull:
            return "Disk full";
        case err::PermissionDenied:
            return "Permission denied";
        case err::PathFileAccessError:
            return "Path/File access error";
        case err::PathNotFound:
            return "Path not found";
        default:
            return "Invalid procedure call or argument";
    }
}

// A writer's result: anything but 0 stops the export.
void check(long result) {
    if (result != 0) throw Failure(result, describe(result));
}

// The list's selection follows the rows written: when the writing ends, however it ends, the row
// being written is the selected row. It moves once, at the end: moving it through every row of a
// long list costs more than writing the file, and nothing shows the rows in between.
class SelectionFollows {
  public:
    explicit SelectionFollows(ListView& list) : list_(list) {}
    ~SelectionFollows() {
        if (row >= 0) list_.selectRow(row);
    }
    SelectionFollows(const SelectionFollows&) = delete;
    SelectionFollows& operator=(const SelectionFollows&) = delete;
    int row = -1;

  private:
    ListView& list_;
};

// Removes an earlier export; a missing file is no error, one that cannot be removed is 70.
void removeEarlier(const QString& path) {
    QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) return;
    if (!QFile::remove(path)) throw Failure(err::PermissionDenied, "Permission denied");
}

}  // namespace

bool ExportListToSpreadsheet(ListView& list, const ListExport& what) {
    const QString path = QDir::toNativeSeparators(programfolder::file(what.fileName));
    bool written = false;
    bool denied = false;
    ErrorTail(
        what.place,
        [&] {
            removeEarlier(path);
            // The writer keeps its records aside until CloseFile succeeds: a failure below leaves
            // no file behind.
            ExcelFile xl;
            check(xl.CreateFile(path));
            xl.PrintGridLines(false);
            check(xl.SetMargin(ExcelFile::TopMargin, 0.75));
            check(xl.SetMargin(ExcelFile::LeftMargin, 0.75));
            check(xl.SetMargin(ExcelFile::RightMargin, 0.75));
            check(xl.SetMargin(ExcelFile::BottomMargin, 0.75));
            check(xl.InsertHorizPageBreak(10));
            check(xl.InsertHorizPageBreak(20));
            check(xl.SetDefaultRowHeight(14));
            check(xl.SetFont("Arial", 10, 0));
            check(xl.SetFont("Arial", 10, ExcelFile::FontBold));
            check(xl.SetFont("Arial", 10, ExcelFile::FontBold | ExcelFile::FontUnderline));
            check(xl.SetFont("Courier", 16, ExcelFile::FontBold | ExcelFile::FontItalic));
            check(xl.SetColumnWidth(1, 5, 18));
            check(xl.SetHeader(what.sheetHeader));
            check(
                xl.SetFooter("List Created On " + QLocale().toString(Clock::today(), QLocale::ShortFormat)));

            const QStringList& headers = list.rows().headers();
            const int columns = int(headers.size());
            for (int k = 0; k < columns; ++k) {
                check(xl.WriteValue(ExcelFile::LabelCell, ExcelFile::Font1, ExcelFile::AlignLeft, 0, 1, k + 1,
                                    headers[k], 1));
            }
            int32_t sheetRow = 2;
            SelectionFollows selection(list);
            for (int r = 0; r < list.count(); ++r, ++sheetRow) {
                selection.row = r;
                for (int k = 0; k < columns; ++k) {
                    if (k > 0 && k == what.skippedColumn) continue;
                    check(xl.WriteValue(ExcelFile::LabelCell, ExcelFile::Font0, ExcelFile::AlignLeft, 0,
                                        sheetRow, k + 1, list.text(r, k), 1));
                }
            }
            xl.ProtectSpreadsheet(false);
            check(xl.CloseFile());
            written = true;
        },
        {err::PermissionDenied}, [&](long) { denied = true; });
    if (denied) {
        MsgBox("Please close the file before creating a new one.", mb::OKOnly | mb::Information);
        return false;
    }
    if (!written) return false;
    MsgBox("Excel Spreadsheet File Created.\r\nFilename: " + path, mb::OKOnly | mb::Information,
           "Excel Class");
    return true;
}

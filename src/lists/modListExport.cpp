#include "lists/modListExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "common/errorreport.h"
#include "common/formats.h"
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

// The text of a cell as the sheet takes it, counting the texts that had to be cut.
QStringView cellText(QStringView text, int* cut) {
    const qsizetype fit = ExcelFile::fitLength(text);
    if (fit != text.size()) ++*cut;
    return text.first(fit);
}

// Writes the sheet into the writer's file and closes it. Returns the number of texts that were
// cut to fit their cells.
int writeSheet(ExcelFile& xl, ListView& list, const ListExport& what) {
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
    check(xl.SetFooter("List Created On " + ShortDateText(Clock::today())));

    int cut = 0;
    const QStringList& headers = list.rows().headers();
    const int columns = int(headers.size());
    for (int k = 0; k < columns; ++k) {
        check(
            xl.WriteText(ExcelFile::Font1, ExcelFile::AlignLeft, 0, 1, k + 1, cellText(headers[k], &cut), 1));
    }
    int32_t sheetRow = 2;
    SelectionFollows selection(list);
    for (int r = 0; r < list.count(); ++r, ++sheetRow) {
        selection.row = r;
        for (int k = 0; k < columns; ++k) {
            if (k > 0 && k == what.skippedColumn) continue;
            const QString text = list.text(r, k);
            check(xl.WriteText(ExcelFile::Font0, ExcelFile::AlignLeft, 0, sheetRow, k + 1,
                               cellText(text, &cut), 1));
        }
    }
    xl.ProtectSpreadsheet(false);
    check(xl.CloseFile());
    return cut;
}

// What the user is told when the file could not be begun, written or put in place: the folder
// when no file could be begun in it, else the file; with the system's reason.
QString cannotWrite(const QString& path, bool begun, const QString& reason) {
    const QFileInfo target(path);
    const bool fileAtFault = begun || target.isDir() || (target.exists() && !target.isWritable());
    const QString what = fileAtFault ? QStringLiteral("file") : QStringLiteral("folder");
    const QString where = fileAtFault ? path : QDir::toNativeSeparators(target.absolutePath());
    return QStringLiteral("The %1 \"%2\" cannot be written: %3.").arg(what, where, reason);
}

// What the file could not keep of the list, in one note: the cells cut to length and the cells
// whose characters the file's character set cannot hold; empty when it kept everything.
QString keptNote(int cut, int substituted) {
    QStringList parts;
    if (cut == 1)
        parts << QStringLiteral("1 cell was longer than %1 characters and was cut to %1.")
                     .arg(ExcelFile::kTextLimit);
    else if (cut > 1)
        parts << QStringLiteral("%1 cells were longer than %2 characters and were cut to %2.")
                     .arg(cut)
                     .arg(ExcelFile::kTextLimit);
    const QString held = QStringLiteral(
        "characters that the spreadsheet's character set (Windows-1252) cannot hold; they were written as "
        "\"?\".");
    if (substituted == 1)
        parts << "1 cell held " + held;
    else if (substituted > 1)
        parts << QString::number(substituted) + " cells held " + held;
    return parts.join(' ');
}

}  // namespace

bool ExportListToSpreadsheet(ListView& list, const ListExport& what) {
    // The heading takes the sheet's first row; a list longer than the rest is refused before
    // anything is written or selected.
    constexpr int kMostRows = ExcelFile::kRowLimit - 1;
    const int rows = list.count();
    if (rows > kMostRows) {
        const QLocale locale;
        MsgBox(
            QStringLiteral("This list has %1 rows; a spreadsheet file holds at most %2. Narrow the list and "
                           "export again.")
                .arg(locale.toString(rows), locale.toString(kMostRows)),
            mb::OKOnly | mb::Exclamation);
        return false;
    }
    const QString path = QDir::toNativeSeparators(programfolder::file(what.fileName));
    int cut = 0, substituted = 0;
    bool written = false;
    QString problem;
    ErrorTail(what.place, [&] {
        // The writer keeps its records in a temporary file beside the target, which replaces the
        // earlier export only once it is complete: a failure leaves the earlier file as it was.
        ExcelFile xl;
        bool begun = false;
        try {
            check(xl.CreateFile(path));
            begun = true;
            cut = writeSheet(xl, list, what);
            substituted = xl.substitutedCells();
            written = true;
        } catch (const Failure& f) {
            if (xl.fileError().isEmpty()) throw Failure(f.number(), f.description() + ": " + path);
            problem = cannotWrite(path, begun, xl.fileError());
        }
    });
    if (!problem.isEmpty()) {
        MsgBox(problem, mb::OKOnly | mb::Exclamation);
        return false;
    }
    if (!written) return false;
    QString text = "Excel Spreadsheet File Created.\r\nFilename: " + path;
    if (const QString note = keptNote(cut, substituted); !note.isEmpty()) text += "\r\n" + note;
    MsgBox(text, mb::OKOnly | mb::Information, "Excel Class");
    return true;
}

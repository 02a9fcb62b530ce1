// A list of 16,384 rows exported to a spreadsheet file.
#include <QApplication>
#include <QFile>
#include <QtEndian>

#include "common/programfolder.h"
#include "harness.h"
#include "lists/modListExport.h"
#include "platform/ui/listview.h"

namespace {

// Times the export of a 16,384-row list by the program against the same cells written by hand.
// Both sides read one ListView, which exportList fills at its first call from joined work orders
// and customers, repeated until there are enough rows. programExport passes that list to
// ExportListToSpreadsheet, while rawExport encodes headings and cells through label and record
// into a byte buffer and writes it with a single QFile call. Both fetch the list before their
// loops, so building it is not timed.
constexpr int kRows = 16384;
const QStringList kHeaders = {"Invoice Number", "Customer Name", "Company Name", "Date Recieved",
                              "Status",         "Invoice Type",  "Total"};

// The rows: work orders with their customers, as many times over as it takes.
std::vector<QStringList> exportRows() {
    RawDb db;
    RawQuery q(
        db.handle(),
        "SELECT i.WorkorderID, c.LastBill || ', ' || c.FirstBill, c.CompBill, i.DateReceived, i.Status, "
        "i.InvoiceType, i.WOTotal FROM tblInvoices i JOIN tblInvCustomers c ON c.WorkorderID = i.WorkorderID "
        "ORDER BY i.WorkorderID LIMIT ?");
    q.bind(1, qlonglong(kRows));
    std::vector<QStringList> rows;
    while (q.step())
        rows.push_back({q.text(0), q.text(1), q.text(2), RawDate(q.text(3)), q.text(4), q.text(5),
                        RawMoney(q.integer(6))});
    // Copies from the front and runs on into its own copies: with 5,000 rows read, i = 5000 copies
    // row 5000, itself a copy of row 0. The query must give at least one row.
    for (size_t i = 0; rows.size() < size_t(kRows); ++i) rows.push_back(rows[i]);
    return rows;
}

// The list the export reads, shown as the list windows show theirs.
ListView& exportList() {
    static ListView* list = nullptr;
    if (!list) {
        list = new ListView;
        list->setColumns(kHeaders, {110, 190, 190, 110, 90, 100, 100});
        for (const QStringList& row : exportRows()) list->addRow(row[0], row);
        list->resize(1000, 700);
        list->show();
        QCoreApplication::processEvents();
    }
    return *list;
}

void programExport(benchmark::State& state) {
    ListView& list = exportList();
    const ListExport what{"Billara Bench Export.xls", "Work Orders", "bench export"};
    for (auto _ : state)
        if (!ExportListToSpreadsheet(list, what)) Fail(state, "no file written");
    if (const QStringList e = TakeProgramErrors(); !e.isEmpty()) Fail(state, e.join("; "));
}

// One spreadsheet record: number, length, body.
void record(QByteArray& out, uint16_t number, const QByteArray& body) {
    char head[4];
    qToLittleEndian<uint16_t>(number, head);
    // The length field has 16 bits; the longest body written here is a label of 8 + 255 = 263
    // bytes.
    qToLittleEndian<uint16_t>(uint16_t(body.size()), head + 2);
    out.append(head, 4);
    out.append(body);
}

QByteArray label(int row, int column, const QString& text) {
    QByteArray body(8, '\0');
    qToLittleEndian<uint16_t>(uint16_t(row), body.data());
    qToLittleEndian<uint16_t>(uint16_t(column), body.data() + 2);
    // Converted before the cut, so that 255 counts bytes and the length fits the single byte at
    // offset 7.
    const QByteArray bytes = text.toLatin1().left(255);
    body[7] = char(bytes.size());
    return body + bytes;
}

// The same cells written as bare records into one buffer and one file.
void rawExport(benchmark::State& state) {
    ListView& list = exportList();
    const QString path = programfolder::file("raw export.xls");
    for (auto _ : state) {
        QByteArray out;
        // The length is passed because the bytes contain zeros, where a plain C string would end.
        record(out, 0x0009, QByteArray("\x02\x00\x10\x00", 4));
        for (int k = 0; k < kHeaders.size(); ++k) record(out, 0x0004, label(0, k, kHeaders[k]));
        // Row 0 holds the headings, so list row r is written as r + 1.
        for (int r = 0; r < list.count(); ++r)
            for (int k = 0; k < kHeaders.size(); ++k) record(out, 0x0004, label(r + 1, k, list.text(r, k)));
        record(out, 0x000A, {});
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(out) != out.size())
            Fail(state, "cannot write");
    }
}

}  // namespace

void AddExportActions() { AddAction("Spreadsheet export, 16,384 rows", programExport, rawExport); }

// Opening a work order, its totals after an edit, and its invoice PDF.
#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <cmath>

#include "common/programfolder.h"
#include "documents/modInvoicePrint.h"
#include "harness.h"
#include "platform/ui/forms.h"
#include "platform/ui/listview.h"
#include "workorder_data/modGlobals.h"
#include "workorders/frmInvoice.h"
#include "workorders/modWorkOrder.h"

namespace {

// Rounds to whole cents, halves away from zero: 0.125 dollars becomes 13 and -0.125 becomes -13.
qlonglong cents(double dollars) { return std::llround(dollars * 100.0); }

// A line of a work order as the totals read it.
struct Line {
    double amount = 0;  // dollars, not yet rounded
    bool taxable = false;
};

}  // namespace

// The header's rates, every line, and one UPDATE when a total differs from the stored one.
void RawStoreTotals(sqlite3* db, const QString& id) {
    // Columns 5 to 13 are the nine stored totals, in the same order as values and the UPDATE's
    // placeholders below. All three must be changed together. Stored money is in ten-thousandths
    // of a dollar, so 12.50 dollars is 125000.
    RawQuery header(
        db,
        "SELECT PartsDisC, SalesTaxRate, SalesTaxRate2, WOShippingTotal, TaxExempt, WOTotal, WOSubTotal, "
        "WOPartsTotal, WOLaborTotal, WOSubletTotal, WOTax, WOTax2, WODisc, WONonTax FROM tblInvoices "
        "WHERE WorkorderID = ?");
    header.bind(1, id);
    // An unknown work order is left alone, with nothing written.
    if (!header.step()) return;
    const double discountRate = header.number(0);
    // The rate is a fraction, 0.1 for ten percent. A null rate or one below 0.01 means no discount
    // at all.
    const bool discounts = !header.isNull(0) && discountRate >= 0.01;
    const double rate1 = header.number(1), rate2 = header.number(2);
    // Rounds ten-thousandths to cents, for amounts from zero up: 12349 gives 123 and 12350 gives
    // 124.
    const qlonglong shipping = (header.integer(3) + 50) / 100;
    const bool exempt = header.integer(4) != 0;

    // From here on the sums are whole cents. The index in totals follows the queries: 0 parts, 1
    // labour, 2 sublet.
    qlonglong totals[3] = {0, 0, 0}, taxable = 0, taxableDiscount = 0, nonTaxable = 0;
    // Each query yields a price, a quantity and a taxable flag, so one loop can read all three.
    // Sublet work has no quantity here and supplies a constant 1.
    const char* queries[3] = {
        "SELECT Price, Quantity, PartTaxable FROM tblInvProducts WHERE WorkorderID = ?",
        "SELECT LaborRate, EstTime, LaborTaxable FROM tblInvLabor WHERE WorkorderID = ?",
        "SELECT SubletSell, 1, SubletTaxable FROM tblInvSublet WHERE WorkorderID = ?"};
    for (int t = 0; t < 3; ++t) {
        RawQuery lines(db, queries[t]);
        lines.bind(1, id);
        while (lines.step()) {
            // A price of 12500 with quantity 3 is 1.25 * 3 = 3.75 dollars. The line is rounded to
            // 375 cents before it is added, so the totals are sums of rounded lines.
            const double amount = lines.number(0) / 10000.0 * lines.number(1);
            const qlonglong c = cents(amount);
            totals[t] += c;
            // Only -1 counts as taxable; a flag of 0 or 1 puts the line under nonTaxable.
            if (lines.integer(2) == -1) {
                taxable += c;
                // Rounded line by line from the unrounded amount, so it can differ from the
                // overall discount below. At a rate of 0.1, three lines of 0.04 dollars give 0
                // cents each here, but 1 cent on their sum of 12.
                if (discounts) taxableDiscount += cents(amount * discountRate);
            } else {
                nonTaxable += c;
            }
        }
    }
    // Taken on parts, labour and sublet together; shipping is not discounted.
    const qlonglong discount =
        discounts ? cents(discountRate * double(totals[0] + totals[1] + totals[2]) / 100.0) : 0;
    // With 10000 taxable cents, 1000 of discount and a rate of 0.08, the tax is 9000 * 0.08 / 100
    // = 7.20 dollars, or 720 cents. TaxExempt clears this first tax alone; the second is worked
    // out either way.
    const qlonglong tax1 = exempt ? 0 : cents(double(taxable - taxableDiscount) * rate1 / 100.0);
    const qlonglong tax2 = cents(double(taxable - taxableDiscount) * rate2 / 100.0);
    // Shipping joins the subtotal but was never part of the taxable sum.
    const qlonglong subTotal = totals[0] + totals[1] + shipping + totals[2];
    const qlonglong values[9] = {subTotal + tax1 + tax2 - discount,
                                 subTotal,
                                 totals[0],
                                 totals[1],
                                 totals[2],
                                 tax1,
                                 tax2,
                                 discount,
                                 nonTaxable};
    // Cents times 100 are the stored units. A null stored total counts as different, so a work
    // order whose totals were never filled in gets written.
    bool same = true;
    for (int i = 0; i < 9; ++i)
        same = same && !header.isNull(5 + i) && header.integer(5 + i) == values[i] * 100;
    // A second run on unchanged lines therefore only reads.
    if (same) return;
    RawQuery update(
        db,
        "UPDATE tblInvoices SET WOTotal = ?, WOSubTotal = ?, WOPartsTotal = ?, WOLaborTotal = ?, "
        "WOSubletTotal = ?, WOTax = ?, WOTax2 = ?, WODisc = ?, WONonTax = ? WHERE WorkorderID = ?");
    for (int i = 0; i < 9; ++i) update.bind(i + 1, values[i] * 100);
    // The nine totals take placeholders 1 to 9, which leaves the tenth for the work order.
    update.bind(10, id);
    update.step();
}

namespace {

// Every column of every row a query gives, as texts.
QStringList rawTexts(sqlite3* db, const char* sql, const QString& id) {
    RawQuery q(db, sql);
    // An empty id stands for a query without a placeholder, such as the company query.
    if (!id.isEmpty()) q.bind(1, id);
    // Rows are joined end to end with no mark between them, so picking a text by its column number
    // works only within the first row.
    QStringList texts;
    while (q.step())
        for (int c = 0; c < q.columns(); ++c) texts.append(q.text(c));
    return texts;
}

// Measures opening alone, as the start is done beforehand. The checks come after the loop and look
// at what the last opening left: product and labour lines may not both be absent, and errors the
// program collected fail the action.
void programOpen(benchmark::State& state, const QString& id) {
    EnsureProgramStarted();
    for (auto _ : state) OpenWorkOrder(id);
    if (Forms::get<frmInvoice>().lstItems->count() + Forms::get<frmInvoice>().lstLaborItems->count() == 0)
        Fail(state, "no lines shown");
    if (const QStringList e = TakeProgramErrors(); !e.isEmpty()) Fail(state, e.join("; "));
}

// What the window shows, read with bare SQL, and its totals stored once.
void rawOpen(benchmark::State& state, const QString& id) {
    RawDb db;
    // Using the size keeps the compiler from dropping a result nobody reads.
    for (auto _ : state) benchmark::DoNotOptimize(RawWorkOrder(db.handle(), id).size());
}

// The edit before each totals run: the quantity of the work order's first product line.
class LineEdit {
  public:
    // The statement is prepared once and reused for each edit. It belongs to the given connection,
    // so the RawDb must be declared before the LineEdit and thus outlive it.
    explicit LineEdit(sqlite3* db)
        : q_(db,
             "UPDATE tblInvProducts SET Quantity = ? WHERE WorkOrderPartID = (SELECT min(WorkOrderPartID) "
             "FROM "
             "tblInvProducts WHERE WorkorderID = ?)") {}
    void operator()(const QString& id) {
        // The quantity alternates 1, 2, 1, 2. An edit that repeated the same value would leave the
        // totals unchanged, and RawStoreTotals would return before its UPDATE.
        q_.bind(1, double(1 + (n_++ % 2))).bind(2, id);
        q_.step();
        // SQLite accepts new bindings only after a reset, so the next edit depends on this.
        q_.reset();
    }

  private:
    RawQuery q_;
    int n_ = 0;
};

void programTotals(benchmark::State& state, const QString& id) {
    RawDb db;
    LineEdit edit(db.handle());
    for (auto _ : state) {
        // The edit is needed before each pass but must not be part of the time.
        state.PauseTiming();
        edit(id);
        state.ResumeTiming();
        InvTotalCalc(id);
    }
    if (const QStringList e = TakeProgramErrors(); !e.isEmpty()) Fail(state, e.join("; "));
}

// Uses the same edit as programTotals, so both sides face the same changed line.
void rawTotals(benchmark::State& state, const QString& id) {
    RawDb db;
    LineEdit edit(db.handle());
    for (auto _ : state) {
        state.PauseTiming();
        edit(id);
        state.ResumeTiming();
        RawStoreTotals(db.handle(), id);
    }
}

int pdfPages(const QString& path) {
    QFile f(path);
    // A file that cannot be opened counts as no pages, which then fails the comparison with the
    // expected number.
    if (!f.open(QIODevice::ReadOnly)) return 0;
    // The character after Page must not be an s, or the page tree's own /Pages entry would be
    // counted too.
    static const QRegularExpression page(R"(/Type\s*/Page[^s])");
    // Latin-1 maps each byte to one character, so the binary streams in the file cannot upset the
    // search.
    return int(QString::fromLatin1(f.readAll()).count(page));
}

// Pages of each work order's invoice as the program writes it, for the raw side to match.
QHash<QString, int> gPages;

void programPdf(benchmark::State& state, const QString& id, int expectedPages) {
    EnsureProgramStarted();
    OpenWorkOrder(id);
    // Taken once from the filled invoice window, so the loop times the export and not the
    // gathering of its data.
    const InvoiceSheet sheet = Forms::get<frmInvoice>().sheet();
    for (auto _ : state)
        if (!ExportInvoicePdf(sheet, InvoiceMode::Mail)) Fail(state, "no PDF written");
    // Every pass is for the same work order, so the file counted here is the one left by the last
    // pass.
    const int pages = pdfPages(InvoicePdfPath(id));
    // Kept even when the count is not the expected one, because the raw side should match what was
    // really written.
    gPages[id] = pages;
    state.counters["pages"] = pages;
    if (pages != expectedPages) Fail(state, QString("the invoice has %1 pages").arg(pages));
    if (const QStringList e = TakeProgramErrors(); !e.isEmpty()) Fail(state, e.join("; "));
}

// The same invoice drawn plainly: company and customer blocks, the lines in rows over as many
// pages as the program's invoice has, and the totals.
void rawPdf(benchmark::State& state, const QString& id, int expectedPages) {
    // The expected number stands in when programPdf has not run for this work order.
    const int pages = gPages.value(id, expectedPages);
    const QString path = programfolder::file("raw-" + id + ".pdf");
    RawDb db;
    for (auto _ : state) {
        // Nine texts: the first eight form the company block and the ninth, index 8, is the note
        // at the foot.
        const QStringList company = rawTexts(
            db.handle(),
            "SELECT CompanyName, Address, City, StateOrProvince, PostalCode, PhoneNumber, FaxNumber, "
            "EmailAddr, Invoice FROM tblMCI",
            {});
        // Sixteen customer and equipment texts come first, then eight totals; the drawing below
        // splits the list at 16. The inner joins give no row at all when the customer or equipment
        // record is missing, and those blocks then stay blank.
        const QStringList customer = rawTexts(
            db.handle(),
            "SELECT c.CompBill, c.FirstBill, c.LastBill, c.CityBill, c.StBill, c.PostalBill, c.Addr1Bill, "
            "c.PhoneBill, c.WorkPhone, e.Year, e.Model, e.Make, e.OdoMeter, e.SerialNumber, e.Trans, "
            "e.Engine, "
            "i.WOPartsTotal, i.WOLaborTotal, i.WOSubTotal, i.WOPayTotal, i.WOTax, i.WOSubletTotal, "
            "i.WOTotal, "
            "i.WODisc FROM tblInvCustomers c JOIN tblInvEquipment e ON e.WorkorderID = c.WorkorderID JOIN "
            "tblInvoices i ON i.WorkorderID = c.WorkorderID WHERE c.WorkorderID = ?",
            id);
        // Each row needs exactly five cells, as the drawing loop indexes 0 to 4: code,
        // description, quantity or time, unit price, amount.
        std::vector<QStringList> rows;
        RawQuery parts(
            db.handle(),
            "SELECT PartID, PartDescription, Quantity, Price FROM tblInvProducts WHERE WorkorderID = ?");
        parts.bind(1, id);
        // The amount is rounded once in stored units: quantity 2.5 at 125000 is 312500, or 31.25
        // dollars.
        while (parts.step())
            rows.push_back({parts.text(0), parts.text(1), parts.text(2), RawMoney(parts.integer(3)),
                            RawMoney(qlonglong(std::llround(parts.number(2) * double(parts.integer(3)))))});
        RawQuery labour(db.handle(),
                        "SELECT LaborCode, Title, Description, EstTime, LaborRate FROM tblInvLabor WHERE "
                        "WorkorderID = ?");
        labour.bind(1, id);
        // Title and description share a cell, split by a line break that the drawing loop later
        // uses to give the row double height.
        while (labour.step())
            rows.push_back({labour.text(0), labour.text(1) + "\n" + labour.text(2), labour.text(3),
                            RawMoney(labour.integer(4)),
                            RawMoney(qlonglong(std::llround(labour.number(3) * double(labour.integer(4)))))});

        QPdfWriter pdf(path);
        // Size and resolution are set before the painter starts, so they hold from the first page
        // on.
        pdf.setPageSize(QPageSize(QPageSize::Letter));
        pdf.setResolution(1200);
        // Declared after the writer, so it is destroyed first at the end of the pass and finishes
        // the document while the writer still exists.
        QPainter p(&pdf);
        // Device units per inch, here 1200. Positions below are inches times this, so 0.4 * in is
        // 480.
        const double in = pdf.resolution();
        // The faces the invoice uses: each one is embedded in the file.
        const auto face = [](const char* family, double points, bool bold, bool italic) {
            QFont f(family);
            f.setPointSizeF(points);
            f.setBold(bold);
            f.setItalic(italic);
            return f;
        };
        const QFont title = face("Arial", 11, true, false), label = face("Arial", 8, true, false),
                    text = face("Arial", 8.5, false, false), note = face("Arial", 8, true, true),
                    lines = face("Times New Roman", 8, false, false);
        // Rounded up so that no row is left over: 203 rows on 5 pages give 41 a page, with 39 on
        // the last.
        const int perPage = int((rows.size() + size_t(pages) - 1) / size_t(pages));
        // Runs on across the pages, so each page continues where the one before stopped.
        size_t next = 0;
        for (int page = 0; page < pages; ++page) {
            // The writer already begins with a page, so a new one is asked for only from the
            // second on.
            if (page > 0) pdf.newPage();
            double y = 0.4 * in;
            p.setFont(title);
            for (const QString& t : company.mid(0, 8)) {
                p.drawText(QRectF(0.4 * in, y, 4 * in, 0.2 * in), t);
                y += 0.18 * in;
                // Only the first company line keeps the title face; the rest use the plain one.
                p.setFont(text);
            }
            y = 0.4 * in;
            // Sixteen lines of 0.15 inch from 0.4 end at 2.8, just above the rows that start at
            // 3.0.
            for (const QString& t : customer.mid(0, 16)) {
                p.setFont(label);
                p.drawText(QRectF(4.5 * in, y, 1 * in, 0.2 * in), "Label:");
                p.setFont(text);
                p.drawText(QRectF(5.5 * in, y, 2.5 * in, 0.2 * in), t);
                y += 0.15 * in;
            }
            y = 3.0 * in;
            p.setFont(lines);
            for (int k = 0; k < perPage && next < rows.size(); ++k, ++next) {
                const QStringList& r = rows[next];
                // Left edges in inches. The description is 3.6 wide and ends at 5.1, short of the
                // quantity at 5.2.
                const double xs[5] = {0.4, 1.5, 5.2, 6.0, 7.0};
                for (int c = 0; c < 5; ++c)
                    p.drawText(QRectF(xs[c] * in, y, (c == 1 ? 3.6 : 1.0) * in, 0.4 * in), Qt::TextWordWrap,
                               r[c]);
                // Only a line break in the description doubles the step; text that merely wraps
                // does not.
                y += (r[1].contains('\n') ? 0.34 : 0.17) * in;
            }
        }
        // Drawn after the page loop, so the totals and the note land on the last page only.
        double y = 9.0 * in;
        p.setFont(text);
        for (const QString& t : customer.mid(16)) {
            p.drawText(QRectF(6.0 * in, y, 1.5 * in, 0.2 * in), t);
            y += 0.16 * in;
        }
        p.setFont(note);
        // value gives an empty string when there is no company row, where indexing would run past
        // the end of the list.
        p.drawText(QRectF(0.4 * in, 9.0 * in, 5 * in, 1 * in), Qt::TextWordWrap, company.value(8));
    }
}

}  // namespace

// Reads all the work order's tables and returns their texts in one flat list.
QStringList RawWorkOrder(sqlite3* db, const QString& id) {
    QStringList shown;
    for (const char* sql :
         {"SELECT * FROM tblInvPayments WHERE WorkorderID = ?",
          "SELECT * FROM tblInvoices WHERE WorkorderID = ?",
          "SELECT PartID, PartDescription, Quantity, Price, WorkOrderPartID FROM tblInvProducts "
          "WHERE WorkorderID = ? ORDER BY WorkOrderPartID",
          "SELECT LaborCode, Title, EstTime, LaborRate, LaborID FROM tblInvLabor WHERE "
          "WorkorderID = ? ORDER BY LaborID",
          "SELECT * FROM tblInvRevisions WHERE WorkorderID = ?",
          "SELECT * FROM tblInvSublet WHERE WorkorderID = ?",
          "SELECT * FROM tblInvCustomers WHERE WorkorderID = ?",
          "SELECT * FROM tblInvEquipment WHERE WorkorderID = ?"})
        shown += rawTexts(db, sql, id);
    // Stored after the reads, so the returned texts hold the totals as they were before this call.
    RawStoreTotals(db, id);
    return shown;
}

// A smaller read than RawWorkOrder: one query each for the header, customer and equipment, without
// lines, and nothing is written.
QStringList RawShownRows(sqlite3* db, const QString& id) {
    QStringList shown;
    for (const char* sql : {"SELECT * FROM tblInvoices WHERE WorkorderID = ?",
                            "SELECT * FROM tblInvCustomers WHERE WorkorderID = ?",
                            "SELECT * FROM tblInvEquipment WHERE WorkorderID = ?"})
        shown += rawTexts(db, sql, id);
    return shown;
}

void AddWorkOrderActions() {
    const Shop& shop = Bench().shop;
    // Copied into locals and captured by value, so each action owns its work order number and does
    // not depend on this function's variables.
    const QString ten = shop.tenLines, many = shop.twoHundredLines, five = shop.fivePages;
    AddAction(
        "Open a work order, 10 lines", [ten](benchmark::State& s) { programOpen(s, ten); },
        [ten](benchmark::State& s) { rawOpen(s, ten); });
    AddAction(
        "Open a work order, 200 lines", [many](benchmark::State& s) { programOpen(s, many); },
        [many](benchmark::State& s) { rawOpen(s, many); });
    AddAction(
        "InvTotalCalc after one edit, 10 lines", [ten](benchmark::State& s) { programTotals(s, ten); },
        [ten](benchmark::State& s) { rawTotals(s, ten); });
    AddAction(
        "InvTotalCalc after one edit, 200 lines", [many](benchmark::State& s) { programTotals(s, many); },
        [many](benchmark::State& s) { rawTotals(s, many); });
    // The last argument is the page count the invoice must have; programPdf fails on any other.
    AddAction(
        "Invoice PDF, 1 page", [ten](benchmark::State& s) { programPdf(s, ten, 1); },
        [ten](benchmark::State& s) { rawPdf(s, ten, 1); });
    AddAction(
        "Invoice PDF, 5 pages", [five](benchmark::State& s) { programPdf(s, five, 5); },
        [five](benchmark::State& s) { rawPdf(s, five, 5); });
}

// The management reports over a year, drawn into the page preview.
#include <QApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "common/errorreport.h"
#include "common/session.h"
#include "harness.h"
#include "platform/db/recordset.h"
#include "platform/ui/forms.h"
#include "printing/frmMultiPgPreview.h"
#include "printing/printing.h"
#include "reports/modReportFrame.h"

namespace {

// Times year-long reports drawn by the program's preview against the same pages drawn directly
// with QPainter. Both sides take one ReportDefinition, which supplies the SQL, parameters, columns
// and totals. programReport runs DrawReportPass with the global gPrintPreview, built anew each
// round and torn down outside the timing. rawReport walks the query itself, places text in inches
// and has RawPages store each finished page as an image file; its running sums feed the totals
// line after the last row. AddReportActions registers both sides for three reports.
void programReport(benchmark::State& state, const ReportDefinition& report) {
    EnsureProgramStarted();
    int pages = 0;
    for (auto _ : state) {
        gPrintPreview = std::make_shared<clsMultiPgPreview>();
        gPrintPreview->setOrientation(report.orientation);
        gPrintPreview->setSendToPrinter(false);
        gPrintPreview->pStartDoc();
        Recordset rows(gConnection, report.sql, report.params);
        AmountsBeyondMoney beyond;
        DrawReportPass(report, rows, beyond);
        beyond.say("DrawReportPass");
        // pageIndex counts from 0; it is read here because the preview is dropped below.
        pages = gPrintPreview->pageIndex() + 1;
        state.PauseTiming();
        gPrintPreview.reset();
        Forms::unload<frmMultiPgPreview>();
        // Carries out pending deleteLater calls now, so that no remains of the old preview window
        // are destroyed within the next round's time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    if (const QStringList e = TakeProgramErrors(); !e.isEmpty()) Fail(state, e.join("; "));
}

// The same pages drawn plainly with QPainter at the preview's resolution, each kept as a file as
// the preview keeps its pages.
class RawPages {
  public:
    // At 96 pixels an inch, with a quarter inch added each way: 8.0 by 10.5 inches gives 792 by
    // 1032 pixels.
    RawPages(const QSizeF& inches)
        : page_(int((inches.width() + 0.25) * 96), int((inches.height() + 0.25) * 96), QImage::Format_RGB32) {
        page_.fill(Qt::white);
        painter_.begin(&page_);
    }
    QPainter& painter() { return painter_; }
    // Keeps the page drawn and starts a blank one with the same painter settings.
    void newPage() {
        // Fetched before save, because ending the painter drops its font and begin starts with
        // default settings.
        const QFont font = painter_.font();
        save();
        page_.fill(Qt::white);
        painter_.begin(&page_);
        painter_.setFont(font);
    }
    void save() {
        // Leaves the painter inactive: drawing may go on only after newPage has begun it again.
        painter_.end();
        // Files are numbered from 0, and count_ is the number of pages saved. The page being drawn
        // is therefore page count_ + 1.
        page_.save(dir_.filePath(QString("page%1.bmp").arg(count_++)));
    }
    int count() const { return count_; }

  private:
    // Removes the directory and its page files when the object goes, which in rawReport happens at
    // the end of every round.
    QTemporaryDir dir_;
    QImage page_;
    // Declared after page_ so that it is destroyed first; a painter must not outlive the image it
    // draws on.
    QPainter painter_;
    int count_ = 0;
};

void rawReport(benchmark::State& state, const ReportDefinition& report) {
    const QSizeF paper = report.orientation == 2 ? QSizeF(10.5, 8.0) : QSizeF(8.0, 10.5);
    RawDb db;
    for (auto _ : state) {
        RawQuery q(db.handle(), report.sql.toUtf8().constData());
        // SQL parameters count from 1, the list from 0. Dates are bound as ISO text.
        for (int i = 0; i < report.params.size(); ++i) {
            const QVariant& v = report.params[i];
            q.bind(i + 1, v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString());
        }
        RawPages pages(paper);
        QPainter& p = pages.painter();
        // Inches to pixels, shifted by 12, half of the 24 pixels the page has in excess: 1 inch
        // falls at 108.
        const auto at = [](double inches) { return inches * 96 + 12; };
        QFont big("Arial"), head("Arial"), body("Arial");
        big.setPointSize(20);
        big.setBold(true);
        head.setPointSize(12);
        head.setBold(true);
        body.setPointSize(10);
        // Lines advance by the line spacing of their font, as the preview's do.
        const auto spacing = [&](const QFont& f) {
            // Divided back to inches, the unit in which y is kept.
            return QFontMetricsF(f, p.device()).lineSpacing() / 96.0;
        };
        const double line = spacing(body);
        const auto text = [&](double x, double y, bool right, const QString& t) {
            // For right-aligned text x is the right edge: x = 7.5 gives a box from pixel 432 to
            // 732.
            const QRectF r = right ? QRectF(at(x) - 300, at(y), 300, 40) : QRectF(at(x), at(y), 400, 40);
            p.drawText(r, (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop, t);
        };
        QFont headings = body;
        headings.setBold(true);
        // Draws title, criteria, column headings and rule on the current page and returns the y of
        // the first row. It leaves the heading font set, so callers must choose their own before
        // drawing.
        const auto header = [&]() {
            p.setFont(big);
            text(0.5, 0.5, false, report.title);
            double y = 0.5 + spacing(big);
            if (!report.criteria.isEmpty()) {
                p.setFont(head);
                text(0.5, y, false, report.criteria);
                y += spacing(head);
            }
            p.setFont(headings);
            y += 0.1;
            for (const ReportColumn& c : report.columns) text(c.x, y, c.right, c.heading);
            y += spacing(headings) + 0.05;
            p.drawLine(QPointF(at(0.5), at(y)), QPointF(at(paper.width() - 0.5), at(y)));
            return y + 0.15;
        };
        // Column positions are looked up once, before the rows. -1 marks a column without a field;
        // the TaxedItems and Balance cases do not use this list.
        std::vector<int> fields;
        for (const ReportColumn& c : report.columns)
            fields.push_back(c.field.isEmpty() ? -1 : q.column(c.field));
        const int total = q.column("WOTotal"), paid = q.column("WOPayTotal");
        std::vector<qlonglong> sums;  // of the money columns, in column order
        double y = header();
        while (q.step()) {
            // For an unpaid-only report a row needs both amounts and a balance of at least one
            // cent: 250000 less 249950 leaves 50, so that row is not listed.
            const bool listed = !report.unpaidOnly || (!q.isNull(total) && !q.isNull(paid) &&
                                                       q.integer(total) - q.integer(paid) >= 100);
            if (listed) {
                p.setFont(body);
                // Starts again at 0 for each row, so the nth summed column always adds to sums[n].
                // Money and TaxedItems columns take a slot; Balance columns do not, which matters
                // for the indexes in report.totals.
                size_t money = 0;
                for (int c = 0; c < int(report.columns.size()); ++c) {
                    const ReportColumn& column = report.columns[c];
                    QString t;
                    switch (column.kind) {
                        case ReportColumn::Text:
                            t = q.text(fields[size_t(c)]);
                            break;
                        case ReportColumn::BlankText:
                            t = q.text(fields[size_t(c)]);
                            if (t.isEmpty()) t = " ";
                            break;
                        case ReportColumn::Date:
                            t = RawDate(q.text(fields[size_t(c)]));
                            break;
                        case ReportColumn::Money:
                            if (sums.size() <= money) sums.push_back(0);
                            sums[money++] += q.integer(fields[size_t(c)]);
                            t = RawMoney(q.integer(fields[size_t(c)]));
                            break;
                        case ReportColumn::TaxedItems: {
                            // The shipping is rounded to cents, half away from zero.
                            const qlonglong shipping = q.integer(q.column("WOShippingTotal"));
                            // The remainder keeps the sign of the amount: 12349 leaves 49 and
                            // becomes 12300, while -12350 leaves -50 and becomes -12400.
                            const qlonglong rest = shipping % 100;
                            const qlonglong cents = shipping - rest +
                                                    (rest >= 50    ? 100
                                                     : rest <= -50 ? -100
                                                                   : 0);
                            const qlonglong taxed =
                                q.integer(q.column("WOSubTotal")) - q.integer(q.column("WONonTax")) - cents;
                            if (sums.size() <= money) sums.push_back(0);
                            sums[money++] += taxed;
                            t = RawMoney(taxed);
                            break;
                        }
                        case ReportColumn::Balance:
                            t = RawMoney(q.integer(total) - q.integer(paid));
                            break;
                    }
                    text(column.x, y, column.right, t);
                }
                y += line;
            }
            // Tested after the row is drawn, so breakAt is a threshold that the last row's advance
            // may pass. If the final row reaches it, the totals go onto a new page under a fresh
            // header.
            if (y >= report.breakAt) {
                QFont continued("Arial");
                continued.setPointSize(16);
                continued.setBold(true);
                p.setFont(continued);
                p.drawText(QRectF(0, at(report.continuationY), at(paper.width()), 40), Qt::AlignHCenter,
                           "Continued onto next page...........");
                p.setFont(body);
                text(0.5, paper.height() - 0.3, false, "Page " + QString::number(pages.count() + 1));
                pages.newPage();
                y = header();
            }
        }
        p.setFont(body);
        text(report.totalsX, y + 0.15, false, "TOTALS");
        for (const ReportTotal& t : report.totals) {
            qlonglong value = 0;
            // The indexes refer to sums; one past its end counts as 0, as when no row was listed.
            // With sums of 50000 and 12000, plus {0} and minus {1} give 38000.
            for (int i : t.plus) value += i < int(sums.size()) ? sums[size_t(i)] : 0;
            for (int i : t.minus) value -= i < int(sums.size()) ? sums[size_t(i)] : 0;
            text(t.x, y + 0.15, true, RawMoney(value));
        }
        // newPage has saved the earlier pages; the last one is saved here, before the count is
        // taken.
        pages.save();
        state.counters["pages"] = pages.count();
    }
}

}  // namespace

void AddReportActions() {
    const Shop& shop = Bench().shop;
    const QDate from = shop.reportFrom, to = shop.reportTo;
    const QList<QPair<QString, ReportDefinition>> reports = {
        {"Invoice totals report, a year", InvoiceTotalsReport("Completed", "ALL Types", from, to)},
        {"Tax detail report, a year", TaxDetailReport(from, to)},
        {"Unpaid invoices report, a year", UnpaidInvoicesReport(from, to)},
    };
    // Each lambda captures its own copy of the definition, because the list is gone once this
    // function returns.
    for (const auto& [name, report] : reports) {
        AddAction(
            name, [report](benchmark::State& s) { programReport(s, report); },
            [report](benchmark::State& s) { rawReport(s, report); }, Length::Long);
    }
}

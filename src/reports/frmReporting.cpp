/*
 * Builds a fixed-size dialog in code and turns what the user picks there into a ReportDefinition
 * for RunReport. The constructor creates the widgets first, connects the buttons next and calls
 * Form_Load last, since that writes to all six date boxes. The three report buttons meet in run,
 * which reads a frame's two dates and calls the definition function it was given. Work done on a
 * click goes through ErrorTail under the form's name.
 */
#include "reports/frmReporting.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "common/errorreport.h"
#include "common/formats.h"
#include "common/session.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/desktop/desktop.h"
#include "platform/ui/datebox.h"
#include "platform/ui/forms.h"

namespace {

// Positions are laid out in twips, 15 to a screen pixel.
QRect twips(int x, int y, int w, int h) { return QRect(x / 15, y / 15, w / 15, h / 15); }

// The width is the same for every frame; only y varies. At 15 twips to a pixel the label is 241 by
// 25 pixels.
QLabel* frameLabel(QWidget* parent, const QString& text, int y) {
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    f.setPointSizeF(9.75);
    label->setFont(f);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label->setGeometry(twips(120, y, 3615, 375));
    return label;
}

// The rectangle is taken in pixels, so callers convert it with twips first. The colour reaches the
// style sheet as a hex name: QColor(0, 0, 255) gives #0000ff.
QGroupBox* frame(QWidget* parent, const QString& caption, const QColor& colour, const QRect& at) {
    auto* box = new QGroupBox(caption, parent);
    box->setGeometry(at);
    box->setStyleSheet(
        QString("QGroupBox { font-weight: bold; font-size: 9.75pt; } QGroupBox::title { color: %1; }")
            .arg(colour.name()));
    return box;
}

// The two pointers are passed by reference because this call is what sets the form's members; they
// hold nothing usable before it.
void dateRow(QWidget* parent, DateBox*& from, DateBox*& to, const char* fromName, const char* toName) {
    from = new DateBox(parent);
    to = new DateBox(parent);
    from->setObjectName(fromName);
    to->setObjectName(toName);
    from->setGeometry(twips(120, 720, 1695, 375));
    to->setGeometry(twips(2040, 720, 1695, 375));
}

QPushButton* runButton(QWidget* parent, const char* name, const QString& text, int y) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(twips(120, y, 3615, 615));
    return b;
}

}  // namespace

frmReporting::frmReporting() {
    setObjectName("frmReporting");
    setWindowTitle("Available Reports");
    setWindowIcon(QApplication::windowIcon());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The window deletes itself once closed, so it has to be created with new, and a pointer kept
    // to it is dead after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(12210 / 15, 9105 / 15);

    auto* band = new QWidget(this);
    // width() is already the final 814 pixels because setFixedSize ran above.
    band->setGeometry(0, 0, width(), 735 / 15);
    band->setAutoFillBackground(true);
    // A style set on the band also reaches its children, which is why the title and the exit
    // button set backgrounds of their own below.
    band->setStyleSheet("background: rgb(0, 128, 0);");
    auto* picture = new QLabel(band);
    picture->setPixmap(QApplication::windowIcon().pixmap(735 / 15));
    picture->setGeometry(twips(120, 120, 735, 735));
    auto* title = new QLabel("Billara Reporting", band);
    QFont tf = title->font();
    tf.setBold(true);
    tf.setPointSize(18);
    title->setFont(tf);
    title->setStyleSheet("color: white; background: transparent;");
    title->setGeometry(twips(840, 120, 4575, 735));
    cmdClose = new QPushButton("Exit Reporting", band);
    cmdClose->setObjectName("cmdClose");
    cmdClose->setStyleSheet("background: palette(button);");
    cmdClose->setGeometry(twips(5760, 0, 2175, 735));

    QGroupBox* inv = frame(this, "Invoice Report", QColor(0, 0, 255), twips(120, 840, 3855, 3975));
    frameLabel(inv, "Date Range", 360);
    dateRow(inv, pvInvFrom, pvInvTo, "pvInvFrom", "pvInvTo");
    frameLabel(inv, "Invoice Type", 1320);
    cboInvType = new QComboBox(inv);
    cboInvType->setObjectName("cboInvType");
    // These texts are data as well as labels: the chosen one is compared with the stored
    // InvoiceType. Only "ALL Types" is special, as InvoiceTotalsReport then leaves the type
    // condition out.
    cboInvType->addItems({"ALL Types", "Invoice", "Estimate", "Quote", "Purchase Order", "Reciept", "Bill",
                          "Credit Memo", "Statement", "Draft"});
    cboInvType->setGeometry(twips(120, 1680, 3615, 315));
    frameLabel(inv, "Invoice Status", 2160);
    cboStatus = new QComboBox(inv);
    cboStatus->setObjectName("cboStatus");
    // There is no entry for all statuses, so the invoice report is always limited to one; "Open"
    // is selected at first.
    cboStatus->addItems({"Open", "In Work", "On Hold", "Completed", "VOID"});
    cboStatus->setGeometry(twips(120, 2520, 3615, 315));
    cmdInvPreview = runButton(inv, "cmdInvPreview", "Run Invoice Report", 3240);

    QGroupBox* tax = frame(this, "Tax Detail Report", QColor(128, 0, 128), twips(4080, 840, 3855, 1935));
    frameLabel(tax, "Date Range", 360);
    dateRow(tax, pvTaxFrom, pvTaxTo, "pvTaxFrom", "pvTaxTo");
    cmdTax = runButton(tax, "cmdTax", "Run Tax Detail Report", 1200);

    QGroupBox* unpaid = frame(this, "Unpaid Invoices", QColor(255, 0, 0), twips(4080, 2880, 3855, 1935));
    frameLabel(unpaid, "Date Range", 360);
    dateRow(unpaid, pvUnpaidFrom, pvUnapidTo, "pvUnpaidFrom", "pvUnapidTo");
    cmdunPaid = runButton(unpaid, "cmdunPaid", "Run UnPaid Invoices Report", 1200);

    connect(cmdClose, &QPushButton::clicked, this, &frmReporting::cmdClose_Click);
    connect(cmdInvPreview, &QPushButton::clicked, this, &frmReporting::cmdInvPreview_Click);
    connect(cmdTax, &QPushButton::clicked, this, &frmReporting::cmdTax_Click);
    connect(cmdunPaid, &QPushButton::clicked, this, &frmReporting::cmdunPaid_Click);
    Form_Load();
}

void frmReporting::Form_Load() {
    ErrorTail("frmReporting", [&] {
        const auto [from, to] = DefaultReportDates(Clock::today());
        for (DateBox* box : {pvInvFrom, pvTaxFrom, pvUnpaidFrom}) box->setDate(from);
        for (DateBox* box : {pvInvTo, pvTaxTo, pvUnapidTo}) box->setDate(to);
    });
}

void frmReporting::cmdClose_Click() {
    ErrorTail("frmReporting", [&] { close(); });
}

// The definition is built only after both dates prove valid, and inside ErrorTail, so a failure in
// building it is handled like one in running it. A start later than the end is not refused; the
// query then matches no rows.
void frmReporting::run(DateBox* from, DateBox* to,
                       const std::function<ReportDefinition(QDate, QDate)>& report) {
    ErrorTail("frmReporting", [&] {
        const QDate first = from->date();
        const QDate last = to->date();
        if (!first.isValid() || !last.isValid()) throw Failure(err::InvalidUseOfNull, "Invalid use of Null");
        RunReport(this, report(first, last), "frmReporting");
    });
}

void frmReporting::cmdInvPreview_Click() {
    const QString status = cboStatus->currentText();
    const QString type = cboInvType->currentText();
    // The lambda can hold status and type by reference because run uses it during this call;
    // keeping it for later would leave both dangling.
    run(pvInvFrom, pvInvTo,
        [&](QDate from, QDate to) { return InvoiceTotalsReport(status, type, from, to); });
}

void frmReporting::cmdTax_Click() { run(pvTaxFrom, pvTaxTo, TaxDetailReport); }

void frmReporting::cmdunPaid_Click() { run(pvUnpaidFrom, pvUnapidTo, UnpaidInvoicesReport); }

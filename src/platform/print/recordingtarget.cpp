/*
 * Keeps a list of drawing calls instead of printing them, so that a finished job can be examined.
 * An operation starts as a stamp from make(), which holds the job, page, font and colours in force
 * at that moment, and then receives its own coordinates or text. A job is open from beginOutput()
 * until endDoc() or abortDoc(). The stamp reads the counters directly, so the order of stamping
 * and counting decides which page an operation belongs to.
 */
#include "platform/print/recordingtarget.h"

RecordingTarget::RecordingTarget() = default;

QList<DrawOp> RecordingTarget::of(DrawOp::Kind kind, int job) const {
    QList<DrawOp> out;
    for (const DrawOp& op : ops)
        if (op.kind == kind && (job == 0 || op.job == job)) out.append(op);
    return out;
}

int RecordingTarget::pagesOf(int job) const {
    if (job == 0) job = jobsStarted;
    int pages = 0;
    // EndDoc carries the page that was open, so newPage() followed at once by endDoc() counts as 2
    // pages.
    for (const DrawOp& op : ops)
        if (op.job == job && op.page > pages) pages = op.page;
    return pages;
}

// Job numbers start from 1 again; area and onBeginJob stay as they were.
void RecordingTarget::clear() {
    ops.clear();
    jobsStarted = jobsEnded = jobsAborted = 0;
    open_ = false;
    page_ = 1;
    resetPosition();
}

DrawOp RecordingTarget::make(DrawOp::Kind kind) const {
    DrawOp op;
    op.kind = kind;
    op.job = jobsStarted;
    op.page = page_;
    op.fontName = fontName();
    op.fontSize = fontSize();
    op.bold = fontBold();
    op.italic = fontItalic();
    op.underline = fontUnderline();
    op.color = foreColor();
    op.drawWidth = drawWidth();
    op.fillStyle = fillStyle();
    op.fillColor = fillColor();
    return op;
}

void RecordingTarget::beginOutput() {
    if (open_) return;
    open_ = true;
    page_ = 1;
    // Counted before the callback, which therefore already sees the new job's number.
    ++jobsStarted;
    if (onBeginJob) onBeginJob();
}

void RecordingTarget::newPage() {
    beginOutput();
    // Stamped before the page number rises, so it carries the page being left.
    ops.append(make(DrawOp::NewPage));
    ++page_;
    resetPosition();
}

void RecordingTarget::endDoc() {
    if (open_) {
        // Must precede the reset of page_, or the operation would be stamped with page 1.
        ops.append(make(DrawOp::EndDoc));
        ++jobsEnded;
    }
    open_ = false;
    page_ = 1;
    resetPosition();
}

void RecordingTarget::abortDoc() {
    if (open_) {
        ops.append(make(DrawOp::AbortDoc));
        ++jobsAborted;
    }
    open_ = false;
    page_ = 1;
    resetPosition();
}

// Five characters at 10 points measure 0.5 inch.
double RecordingTarget::measureLine(const QString& line) { return line.size() * fontSize() / 100.0; }

double RecordingTarget::lineHeight() { return fontSize() / 50.0; }

void RecordingTarget::drawText(double x, double y, const QString& line, double, double) {
    DrawOp op = make(DrawOp::Text);
    op.x = x;
    op.y = y;
    op.text = line;
    ops.append(op);
}

void RecordingTarget::drawLine(double x1, double y1, double x2, double y2) {
    DrawOp op = make(DrawOp::Line);
    op.x = x1;
    op.y = y1;
    op.x2 = x2;
    op.y2 = y2;
    ops.append(op);
}

void RecordingTarget::drawRectangle(double x1, double y1, double x2, double y2, long outline) {
    DrawOp op = make(DrawOp::Rectangle);
    op.x = x1;
    op.y = y1;
    op.x2 = x2;
    op.y2 = y2;
    // The outline replaces the fore colour that make() put in.
    op.color = outline;
    ops.append(op);
}

void RecordingTarget::drawEllipse(double cx, double cy, double rx, double ry, long outline) {
    DrawOp op = make(DrawOp::Ellipse);
    op.x = cx;
    op.y = cy;
    op.x2 = rx;
    op.y2 = ry;
    op.color = outline;
    ops.append(op);
}

void RecordingTarget::drawPicture(const QImage&, double x, double y, double width, double height) {
    DrawOp op = make(DrawOp::Picture);
    op.x = x;
    op.y = y;
    op.x2 = width;
    op.y2 = height;
    ops.append(op);
}

void RecordingTarget::drawRotated(double x, double y, const QString& text, int degrees) {
    DrawOp op = make(DrawOp::Rotated);
    op.x = x;
    op.y = y;
    op.text = text;
    op.degrees = degrees;
    ops.append(op);
}

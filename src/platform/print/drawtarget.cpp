/*
 * Keeps the print position and turns public drawing calls into the protected hooks that a concrete
 * target supplies. Each drawing call runs beginOutput() before its hook, so that a job or painter
 * can be opened in time, and then moves the position where the call has one to move. Printing and
 * measuring split text the same way, so a measured size matches the lines printed.
 */
#include "platform/print/drawtarget.h"

#include <algorithm>

#include "platform/core/errors.h"
#include "platform/core/failure.h"

QColor colorFromValue(long value) {
    // Bits above the low 24 are dropped: 0xFF8010 gives red 16, green 128 and blue 255.
    const unsigned long v = static_cast<unsigned long>(value) & 0xFFFFFFul;
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

long colorValue(const QColor& c) { return long(c.red()) | long(c.green()) << 8 | long(c.blue()) << 16; }

QStringList splitTextLines(const QString& text) {
    // Measuring and drawing split every text they are given, mostly a single line.
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
        lines.append(text.mid(start, i - start));
        // Skips the LF of a CR LF pair, which would otherwise add an empty line.
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
        start = i + 1;
    }
    // The result has at least one line: an empty text is one empty line, and a trailing break adds
    // an empty last one.
    lines.append(start == 0 ? text : text.mid(start));
    return lines;
}

void DrawTarget::setFontSize(double points) {
    // The negated test also rejects NaN, which a plain "points <= 0" would let through.
    if (!(points > 0) || points > 2048) throw Failure(err::InvalidPropertyValue, "Invalid property value");
    fontSize_ = points;
}

double DrawTarget::textWidth(const QString& text) {
    double widest = 0;
    for (const QString& l : splitTextLines(text)) widest = std::max(widest, measureLine(l));
    return widest;
}

double DrawTarget::textHeight(const QString& text) { return lineHeight() * splitTextLines(text).size(); }

void DrawTarget::print(const QString& text, bool sameLine) {
    beginOutput();
    const QStringList lines = splitTextLines(text);
    for (int i = 0; i < lines.size(); ++i) {
        const QString& l = lines[i];
        const double h = lineHeight();
        double w = 0;
        if (!l.isEmpty()) {
            w = measureLine(l);
            drawText(x_, y_, l, w, h);
        }
        const bool last = i == lines.size() - 1;
        // With line height 0.2, "ab\ncd" printed from (1, 1) on the same line puts "cd" at (0,
        // 1.2) and leaves the position at its right end.
        if (last && sameLine) {
            x_ += w;
        } else {
            x_ = 0;
            y_ += h;
        }
    }
}

void DrawTarget::line(double x1, double y1, double x2, double y2) {
    beginOutput();
    drawLine(x1, y1, x2, y2);
    x_ = x2;
    y_ = y2;
}

void DrawTarget::rectangle(double x1, double y1, double x2, double y2, long outline) {
    beginOutput();
    drawRectangle(x1, y1, x2, y2, outline);
    x_ = x2;
    y_ = y2;
}

void DrawTarget::circle(double x, double y, double radius, long outline, double aspect) {
    beginOutput();
    double rx = radius, ry = radius;
    // Radius 2 gives rx 2, ry 1 at aspect 0.5, and rx 1, ry 2 at aspect 2.
    if (aspect < 1)
        ry = radius * aspect;
    else if (aspect > 1)
        rx = radius / aspect;
    drawEllipse(x, y, rx, ry, outline);
    x_ = x;
    y_ = y;
}

void DrawTarget::paintPicture(const QImage& picture, double x, double y, double width, double height) {
    beginOutput();
    drawPicture(picture, x, y, width, height);
}

void DrawTarget::printRotated(const QString& text, int degrees, bool movePosition) {
    beginOutput();
    drawRotated(x_, y_, text, degrees);
    if (movePosition) x_ += textWidth(text);
}

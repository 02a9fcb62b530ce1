/*
 * Draws the items of finished pages on a print-layer target, converting twips to inches measured
 * from the target's drawing area. renderPage does the drawing; renderPages repeats it over a range
 * and ends the document. pageImage and printPages choose the target, an image or the current
 * printer, and work out resolution or origin for it.
 */
#include "platform/report/render.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/print/drawtarget.h"
#include "platform/print/paintertarget.h"
#include "platform/print/printers.h"
#include "platform/report/measure.h"
#include "platform/report/rastertarget.h"

namespace report {

namespace {

constexpr double kDash = 0.06, kGap = 0.04;  // inches

// Lower layers are drawn first, so a filled box cannot cover the pictures, lines or texts of its
// page, whatever the order of the items.
int layerOf(const PageItem& i) {
    switch (i.kind) {
        case PageItem::Box:
            return 0;
        case PageItem::Picture:
            return 1;
        case PageItem::Line:
            return 2;
        default:
            return 3;
    }
}

// A point is 1/72 inch: at 96 dpi, 2 points are 2.67 pixels and round to 3. A weight of 0 still
// gives one pixel.
int penPixels(DrawTarget& t, double points) {
    return std::max(1, int(std::lround(points / 72.0 / t.pixelSize())));
}

void drawLine(DrawTarget& t, const QLineF& l, bool dashed) {
    if (!dashed) {
        t.line(l.x1(), l.y1(), l.x2(), l.y2());
        return;
    }
    const double length = l.length();
    // Each step is a dash and its gap, 0.1 inch together. A line of 0.25 inch gets dashes at 0 to
    // 0.06, 0.1 to 0.16 and 0.2 to 0.25, the last cut at the line's end. With length 0 the loop is
    // skipped, and so is the division by it.
    for (double at = 0; at < length; at += kDash + kGap) {
        const QPointF a = l.pointAt(at / length), b = l.pointAt(std::min(length, at + kDash) / length);
        t.line(a.x(), a.y(), b.x(), b.y());
    }
}

}  // namespace

void renderPage(const Page& page, DrawTarget& target, QPointF origin) {
    QList<const PageItem*> order;
    for (const PageItem& i : page.items) order.append(&i);
    // The sort must be stable: items of one layer keep their order on the page, which decides what
    // overlaps what.
    std::stable_sort(order.begin(), order.end(),
                     [](const PageItem* a, const PageItem* b) { return layerOf(*a) < layerOf(*b); });
    // With an origin of 0.25 inch, 2880 twips become 2 - 0.25 = 1.75 inches.
    auto in = [&](double twips, double base) { return twips / kTwipsPerInch - base; };
    const long oldFore = target.foreColor();
    for (const PageItem* i : order) {
        switch (i->kind) {
            case PageItem::Box: {
                if (!i->fill.isValid() && !i->color.isValid()) break;
                target.setFillStyle(i->fill.isValid() ? fill::Solid : fill::Transparent);
                if (i->fill.isValid()) target.setFillColor(colorValue(i->fill));
                target.setDrawWidth(penPixels(target, i->weight));
                // A box without an outline colour gets its edge in the fill colour, so no
                // differing border shows.
                const long outline = colorValue(i->color.isValid() ? i->color : i->fill);
                target.rectangle(in(i->rect.left(), origin.x()), in(i->rect.top(), origin.y()),
                                 in(i->rect.right(), origin.x()), in(i->rect.bottom(), origin.y()), outline);
                target.setFillStyle(fill::Transparent);
                break;
            }
            case PageItem::Picture:
                target.paintPicture(i->picture, in(i->rect.left(), origin.x()), in(i->rect.top(), origin.y()),
                                    i->rect.width() / kTwipsPerInch, i->rect.height() / kTwipsPerInch);
                break;
            case PageItem::Line: {
                target.setForeColor(colorValue(i->color));
                target.setDrawWidth(penPixels(target, i->weight));
                const QLineF l(in(i->line.x1(), origin.x()), in(i->line.y1(), origin.y()),
                               in(i->line.x2(), origin.x()), in(i->line.y2(), origin.y()));
                drawLine(target, l, i->dashed);
                break;
            }
            case PageItem::Text:
                applyFont(target, i->font);
                target.setForeColor(colorValue(i->color));
                target.setFontTransparent(true);
                target.setCurrentX(in(i->rect.left(), origin.x()));
                target.setCurrentY(in(i->rect.top(), origin.y()));
                target.print(i->text, true);
                break;
        }
    }
    // The colour returns to what the caller had; the width becomes 1 whatever it was before.
    target.setForeColor(oldFore);
    target.setDrawWidth(1);
}

void renderPages(const Pages& pages, DrawTarget& target, QPointF origin, int from, int to) {
    // With 3 pages, a range of 0 to 99 becomes 1 to 3. An empty range draws nothing but still ends
    // the document.
    from = std::max(from, 1);
    to = std::min<int>(to, int(pages.size()));
    for (int p = from; p <= to; ++p) {
        if (p > from) target.newPage();
        renderPage(pages[p - 1], target, origin);
    }
    target.endDoc();
}

QImage pageImage(const Page& page, double dpi) {
    RasterTarget target(QSizeF(page.size.width() / kTwipsPerInch, page.size.height() / kTwipsPerInch), dpi);
    renderPage(page, target);
    return target.image();
}

void printPages(const Pages& pages, int from, int to) {
    if (pages.isEmpty()) return;
    DrawTarget& target = Printers::current().target();
    const QSizeF paper = pages.first().size / kTwipsPerInch;
    // The first page's size counts for the whole job. Paper 8.5 inches wide with a drawing area of
    // 8 gives an origin of 0.25; an area larger than the paper gives 0.
    const QPointF origin(std::max(0.0, (paper.width() - target.scaleWidth()) / 2),
                         std::max(0.0, (paper.height() - target.scaleHeight()) / 2));
    try {
        renderPages(pages, target, origin, from, to);
    } catch (...) {
        target.abortDoc();  // nothing of a failed pass is kept
        throw;
    }
}

}  // namespace report

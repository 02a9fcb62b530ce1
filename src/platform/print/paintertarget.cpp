/*
 * Implements the drawing hooks with QPainter, converting inches to device pixels through dpiX(),
 * dpiY() and origin(). Text is measured on a 1200 dpi reference image instead of the output
 * device, and the results are cached per font settings for all targets together. Drawing uses the
 * real device only to find the baseline. Each drawing hook brackets its work with save() and
 * restore(), so pens, brushes, fonts and rotation do not leak into the next call.
 */
#include "platform/print/paintertarget.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPen>
#include <memory>
#include <vector>

#include "platform/print/fonts.h"

namespace {
constexpr double kReferenceDpi = 1200;

// A device that only lends its resolution to font measurement.
QImage& referenceDevice() {
    static QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        // Gives 47244 dots per metre; adding 0.5 rounds to the nearest whole number.
        const int dpm = int(kReferenceDpi / 0.0254 + 0.5);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return image;
}

Qt::BrushStyle brushStyle(int style) {
    switch (style) {
        case fill::Solid:
            return Qt::SolidPattern;
        case fill::Horizontal:
            return Qt::HorPattern;
        case fill::Vertical:
            return Qt::VerPattern;
        case fill::UpwardDiagonal:
            return Qt::BDiagPattern;
        case fill::DownwardDiagonal:
            return Qt::FDiagPattern;
        case fill::Cross:
            return Qt::CrossPattern;
        case fill::DiagonalCross:
            return Qt::DiagCrossPattern;
        // Transparent and unknown styles leave the shape unfilled.
        default:
            return Qt::NoBrush;
    }
}
}  // namespace

struct PainterTarget::Measures {
    FontKey key;
    QFont font;
    bool made = false;
    double lineHeight = -1;
    QHash<QString, double> widths;
};

PainterTarget::Measures& PainterTarget::measuresOf(const FontKey& key) {
    // A document uses a handful of fonts: a list is quick to look through.
    static std::vector<std::unique_ptr<Measures>> all;
    // Targets keep plain pointers to the entries, so each is allocated on its own: growing the
    // vector moves the owners, not the Measures, and entries are not removed.
    for (const auto& m : all)
        if (m->key == key) return *m;
    all.push_back(std::make_unique<Measures>());
    all.back()->key = key;
    return *all.back();
}

PainterTarget::Measures& PainterTarget::measures() const {
    const FontKey key{fontName(), fontSize(), fontBold(), fontItalic(), fontUnderline(), fontStrikethru()};
    // The settings are compared at each use, so the font setters need not invalidate anything. A
    // changed font also resets the resolution of the cached ascent, which makes drawText() find it
    // again.
    if (!measures_ || !(measures_->key == key)) {
        measures_ = &measuresOf(key);
        ascentDpi_ = 0;
    }
    return *measures_;
}

QFont PainterTarget::currentFont() const {
    Measures& m = measures();
    // The font is made at first need and then shared by the targets with the same settings.
    if (!m.made) {
        const FontKey& k = m.key;
        m.font = printfonts::make(k.name, k.size, k.bold, k.italic, k.underline, k.strikethru);
        m.made = true;
    }
    return m.font;
}

double PainterTarget::measureLine(const QString& line) {
    Measures& m = measures();
    const auto known = m.widths.constFind(line);
    if (known != m.widths.cend()) return *known;
    QFontMetricsF fm(currentFont(), &referenceDevice());
    // Dividing by the reference resolution gives inches: an advance of 600 pixels is 0.5. The text
    // is translated as for drawing, while the cache is keyed by the untranslated line.
    const double width = fm.horizontalAdvance(printfonts::symbolText(fontName(), line)) / kReferenceDpi;
    // Long runs of different texts are not kept without end.
    if (m.widths.size() >= 50000) m.widths.clear();
    m.widths.insert(line, width);
    return width;
}

double PainterTarget::lineHeight() {
    Measures& m = measures();
    // A negative height means not measured yet.
    if (m.lineHeight < 0) {
        QFontMetricsF fm(currentFont(), &referenceDevice());
        m.lineHeight = fm.lineSpacing() / kReferenceDpi;
    }
    return m.lineHeight;
}

QPointF PainterTarget::toDevice(double x, double y) const {
    // On a 96 dpi page with an origin of (12, 12), the point (1, 2) inches becomes pixel (108,
    // 204).
    return QPointF(x * dpiX(), y * dpiY()) + origin();
}

QColor PainterTarget::colour(long value) const {
    const QColor c = colorFromValue(value);
    if (!grayscale()) return c;
    const int g = qGray(c.rgb());
    return QColor(g, g, g, c.alpha());
}

void PainterTarget::preparePen(QPainter& p, long color) const {
    QPen pen(colour(color));
    // Converts target pixels to inches and then to device pixels: a width of 3 with pixels of
    // 1/600 inch is 6 device pixels at 1200 dpi.
    pen.setWidthF(drawWidth() * pixelSize() * dpiX());
    // Flat caps end a line exactly at its end points; Qt's default square caps would lengthen it
    // by half the pen width at each end.
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
}

void PainterTarget::prepareBrush(QPainter& p) const {
    const Qt::BrushStyle s = brushStyle(fillStyle());
    p.setBrush(s == Qt::NoBrush ? QBrush() : QBrush(colour(fillColor()), s));
}

void PainterTarget::drawText(double x, double y, const QString& line, double width, double height) {
    QPainter* p = painter();
    if (!p) return;
    p->save();
    const QPointF at = toDevice(x, y);
    // The box uses the width and height measured by the caller, so it covers the same space by
    // which the position advances.
    if (!fontTransparent())
        p->fillRect(QRectF(at, QSizeF(width * dpiX(), height * dpiY())), colour(backColor()));
    p->setFont(currentFont());
    p->setPen(colour(foreColor()));
    // A font's metrics on a device follow from the device's resolution.
    if (ascentDpi_ != p->device()->logicalDpiY()) {
        ascent_ = QFontMetricsF(p->font(), p->device()).ascent();
        ascentDpi_ = p->device()->logicalDpiY();
    }
    // QPainter places text by its baseline, so the ascent is added to put the top of the line at
    // y.
    p->drawText(at + QPointF(0, ascent_), printfonts::symbolText(fontName(), line));
    p->restore();
}

void PainterTarget::drawLine(double x1, double y1, double x2, double y2) {
    QPainter* p = painter();
    if (!p) return;
    p->save();
    preparePen(*p, foreColor());
    p->drawLine(toDevice(x1, y1), toDevice(x2, y2));
    p->restore();
}

void PainterTarget::drawRectangle(double x1, double y1, double x2, double y2, long outline) {
    QPainter* p = painter();
    if (!p) return;
    p->save();
    preparePen(*p, outline);
    prepareBrush(*p);
    // The corners may come in any order; normalizing avoids a negative width or height.
    p->drawRect(QRectF(toDevice(x1, y1), toDevice(x2, y2)).normalized());
    p->restore();
}

void PainterTarget::drawEllipse(double cx, double cy, double rx, double ry, long outline) {
    QPainter* p = painter();
    if (!p) return;
    p->save();
    preparePen(*p, outline);
    prepareBrush(*p);
    p->drawEllipse(toDevice(cx, cy), rx * dpiX(), ry * dpiY());
    p->restore();
}

void PainterTarget::drawPicture(const QImage& picture, double x, double y, double width, double height) {
    QPainter* p = painter();
    if (!p) return;
    p->save();
    p->setRenderHint(QPainter::SmoothPixmapTransform);
    QImage shown = picture;
    if (grayscale()) {
        // This format guarantees one 32-bit QRgb per pixel, which the loop relies on, and keeps
        // transparency. The conversion works on a copy, so the caller's picture is unchanged.
        shown = picture.convertToFormat(QImage::Format_ARGB32);
        for (int row = 0; row < shown.height(); ++row) {
            auto* line = reinterpret_cast<QRgb*>(shown.scanLine(row));
            for (int col = 0; col < shown.width(); ++col) {
                const int g = qGray(line[col]);
                line[col] = qRgba(g, g, g, qAlpha(line[col]));
            }
        }
    }
    p->drawImage(QRectF(toDevice(x, y), QSizeF(width * dpiX(), height * dpiY())), shown);
    p->restore();
}

void PainterTarget::drawRotated(double x, double y, const QString& text, int degrees) {
    QPainter* p = painter();
    if (!p) return;
    p->save();
    p->setFont(printfonts::make(fontName(), fontSize()));
    p->setPen(colour(foreColor()));
    // Moving the origin to the print position first makes the text turn around that point and not
    // around the page corner.
    p->translate(toDevice(x, y));
    // QPainter turns clockwise for positive angles, hence the sign.
    p->rotate(-degrees);
    const QFontMetricsF fm(p->font(), p->device());
    p->drawText(QPointF(0, fm.ascent()), printfonts::symbolText(fontName(), text));
    p->restore();
}

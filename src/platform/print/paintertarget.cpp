#include "platform/print/paintertarget.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include "platform/print/fonts.h"

namespace {
constexpr double kReferenceDpi = 1200;

// A device that only lends its resolution to font measurement.
QImage& referenceDevice() {
    static QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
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
        default:
            return Qt::NoBrush;
    }
}
}  // namespace

PainterTarget::FontKey PainterTarget::fontKey() const {
    return {fontName(), fontSize(), fontBold(), fontItalic(), fontUnderline(), fontStrikethru()};
}

QFont PainterTarget::currentFont() const {
    const FontKey key = fontKey();
    if (!made_ || !(key == madeFor_)) {
        font_ = printfonts::make(key.name, key.size, key.bold, key.italic, key.underline, key.strikethru);
        madeFor_ = key;
        made_ = true;
    }
    return font_;
}

double PainterTarget::measureLine(const QString& line) {
    const QFont font = currentFont();
    if (measuredWidth_ >= 0 && measuredLine_ == line && measuredFont_ == madeFor_) return measuredWidth_;
    QFontMetricsF fm(font, &referenceDevice());
    measuredWidth_ = fm.horizontalAdvance(printfonts::symbolText(fontName(), line)) / kReferenceDpi;
    measuredLine_ = line;
    measuredFont_ = madeFor_;
    return measuredWidth_;
}

double PainterTarget::lineHeight() {
    QFontMetricsF fm(currentFont(), &referenceDevice());
    return fm.lineSpacing() / kReferenceDpi;
}

QPointF PainterTarget::toDevice(double x, double y) const {
    return QPointF(x * dpiX(), y * dpiY()) + origin();
}

void PainterTarget::preparePen(QPainter& p, long color) const {
    QPen pen(colorFromValue(color));
    pen.setWidthF(drawWidth() * pixelSize() * dpiX());
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
}

void PainterTarget::prepareBrush(QPainter& p) const {
    const Qt::BrushStyle s = brushStyle(fillStyle());
    p.setBrush(s == Qt::NoBrush ? QBrush() : QBrush(colorFromValue(fillColor()), s));
}

void PainterTarget::drawText(double x, double y, const QString& line, double width, double height) {
    QPainter* p = painter();
    if (!p) return;
    p->save();
    const QPointF at = toDevice(x, y);
    if (!fontTransparent())
        p->fillRect(QRectF(at, QSizeF(width * dpiX(), height * dpiY())), colorFromValue(backColor()));
    p->setFont(currentFont());
    p->setPen(colorFromValue(foreColor()));
    const QFontMetricsF fm(p->font(), p->device());
    p->drawText(at + QPointF(0, fm.ascent()), printfonts::symbolText(fontName(), line));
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
    p->drawImage(QRectF(toDevice(x, y), QSizeF(width * dpiX(), height * dpiY())), picture);
    p->restore();
}

void PainterTarget::drawRotated(double x, double y, const QString& text, int degrees) {
    QPainter* p = painter();
    if (!p) return;
    p->save();
    p->setFont(printfonts::make(fontName(), fontSize()));
    p->setPen(colorFromValue(foreColor()));
    p->translate(toDevice(x, y));
    p->rotate(-degrees);
    const QFontMetricsF fm(p->font(), p->device());
    p->drawText(QPointF(0, fm.ascent()), printfonts::symbolText(fontName(), text));
    p->restore();
}

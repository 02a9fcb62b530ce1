#pragma once
#include <QColor>
#include <QFont>
#include <QPointF>

#include "platform/print/drawtarget.h"

class QPainter;

// A target drawn with QPainter on a device of some resolution. Text is measured on a fixed
// high-resolution reference, so that a document wraps the same on the screen and on paper.
class PainterTarget : public DrawTarget {
  protected:
    // The painter to draw with, or nullptr when the output goes nowhere.
    virtual QPainter* painter() = 0;
    // Device pixels per inch, and the device position of the drawing area's top-left corner.
    virtual double dpiX() const = 0;
    virtual double dpiY() const = 0;
    virtual QPointF origin() const { return {}; }
    // Whether colours are drawn as their shades of grey.
    virtual bool grayscale() const { return false; }

    QFont currentFont() const;
    double measureLine(const QString& line) override;
    double lineHeight() override;
    void drawText(double x, double y, const QString& line, double width, double height) override;
    void drawLine(double x1, double y1, double x2, double y2) override;
    void drawRectangle(double x1, double y1, double x2, double y2, long outline) override;
    void drawEllipse(double cx, double cy, double rx, double ry, long outline) override;
    void drawPicture(const QImage& picture, double x, double y, double width, double height) override;
    void drawRotated(double x, double y, const QString& text, int degrees) override;

  private:
    // The font settings that a QFont is made for.
    struct FontKey {
        QString name;
        double size = 0;
        bool bold = false, italic = false, underline = false, strikethru = false;
        bool operator==(const FontKey&) const = default;
    };
    // One font with what is measured of it on the reference: its line height and the widths of the
    // lines measured in it. Making a font and shaping a line again for every line is most of the
    // cost of a long report, and a report measures its lines when it lays them out and again when
    // it draws them. The measures depend on the font settings alone, so every target shares them.
    struct Measures;
    static Measures& measuresOf(const FontKey& key);
    // Those of the current font settings.
    Measures& measures() const;
    mutable Measures* measures_ = nullptr;
    // The ascent of the current font on the device drawn on, found once per font and resolution.
    mutable int ascentDpi_ = 0;
    double ascent_ = 0;

    QPointF toDevice(double x, double y) const;
    QColor colour(long value) const;
    void preparePen(QPainter& p, long color) const;
    void prepareBrush(QPainter& p) const;
};

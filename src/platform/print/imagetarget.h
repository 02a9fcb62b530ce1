#pragma once
#include <QImage>
#include <QSizeF>
#include <memory>

#include "platform/print/paintertarget.h"

// A page drawn into an image: the page of a preview. The image is a quarter inch larger than the
// drawing area in each direction, with the area in its middle, at a fixed screen resolution.
class ImageTarget : public PainterTarget {
  public:
    static constexpr double kDpi = 96;
    static constexpr double kBorder = 0.25;  // inches added to each dimension

    ImageTarget();
    ~ImageTarget() override;

    // Sets the drawing area (inches) and makes a blank page of the matching size.
    void setPageSize(const QSizeF& inches);
    const QImage& image() const;
    // Erases the drawing and returns the position to the top-left corner.
    void cls();
    // Writes the page to an image file (the format follows the name); fails with error 75.
    void save(const QString& path) const;
    // Replaces the page with the picture of an image file; fails with error 53 when it cannot be read.
    void load(const QString& path);
    // Replaces the page with a picture.
    void setImage(const QImage& picture);

    double scaleWidth() const override { return area_.width(); }
    double scaleHeight() const override { return area_.height(); }
    double pixelSize() const override { return 1.0 / kDpi; }
    void newPage() override { cls(); }
    void endDoc() override {}
    int page() const override { return 1; }

  protected:
    QPainter* painter() override;
    double dpiX() const override { return kDpi; }
    double dpiY() const override { return kDpi; }
    QPointF origin() const override;
    void beginOutput() override;

  private:
    void endPainting();
    QSizeF area_;
    QImage image_;
    std::unique_ptr<QPainter> painter_;
};

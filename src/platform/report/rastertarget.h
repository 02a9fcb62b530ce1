#pragma once
#include <QImage>
#include <QSizeF>
#include <memory>

#include "platform/print/paintertarget.h"

class QPagedPaintDevice;

namespace report {

// A whole sheet drawn into a white picture at a chosen resolution.
class RasterTarget : public PainterTarget {
  public:
    RasterTarget(QSizeF inches, double dpi);
    ~RasterTarget() override;
    const QImage& image();

    double scaleWidth() const override { return inches_.width(); }
    double scaleHeight() const override { return inches_.height(); }
    double pixelSize() const override { return 1.0 / dpi_; }
    void newPage() override;
    void endDoc() override { end(); }
    int page() const override { return 1; }

  protected:
    QPainter* painter() override;
    double dpiX() const override { return dpi_; }
    double dpiY() const override { return dpi_; }
    void beginOutput() override { painter(); }

  private:
    void end();
    QSizeF inches_;
    double dpi_;
    QImage image_;
    std::unique_ptr<QPainter> painter_;
};

// The sheets of a paged device (a PDF writer), drawn at the device's resolution. The device is
// set up (page size, no margins) by its owner.
class PagedTarget : public PainterTarget {
  public:
    PagedTarget(QPagedPaintDevice& device, QSizeF inches, double dpi);
    ~PagedTarget() override;

    double scaleWidth() const override { return inches_.width(); }
    double scaleHeight() const override { return inches_.height(); }
    double pixelSize() const override { return 1.0 / dpi_; }
    void newPage() override;
    // Ends painting; false when the device reported a failure.
    void endDoc() override;
    bool finished() const { return ok_; }
    int page() const override { return page_; }

  protected:
    QPainter* painter() override;
    double dpiX() const override { return dpi_; }
    double dpiY() const override { return dpi_; }
    void beginOutput() override { painter(); }

  private:
    QPagedPaintDevice& device_;
    QSizeF inches_;
    double dpi_;
    std::unique_ptr<QPainter> painter_;
    int page_ = 1;
    bool ok_ = false;
};

}  // namespace report

/*
 * Draws a page into an image that can be shown, saved or replaced. The painter is made at the
 * first output and kept for later calls; whatever reads, fills or replaces the image ends it
 * first, and the next output makes a new one.
 */
#include "platform/print/imagetarget.h"

#include <QImageWriter>
#include <QPainter>
#include <cmath>

#include "platform/core/errors.h"
#include "platform/core/failure.h"

namespace {
QImage blankPage(const QSizeF& area, long color) {
    // An area of 8 by 10.5 inches gives 792 by 1032 pixels. The minimum of 1 keeps the image
    // paintable while the area is still unset.
    const int w = std::max(1, int(std::lround((area.width() + ImageTarget::kBorder) * ImageTarget::kDpi)));
    const int h = std::max(1, int(std::lround((area.height() + ImageTarget::kBorder) * ImageTarget::kDpi)));
    QImage image(w, h, QImage::Format_RGB32);
    // Rounds to 3780 dots per metre for 96 dpi; QPainter sizes fonts given in points by this
    // resolution.
    const int dpm = int(std::lround(ImageTarget::kDpi / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(colorFromValue(color));
    return image;
}
}  // namespace

ImageTarget::ImageTarget() {
    setFontName("Times New Roman");
    setFontSize(8.25);
    image_ = blankPage(area_, backColor());
}

ImageTarget::~ImageTarget() { endPainting(); }

void ImageTarget::setPageSize(const QSizeF& inches) {
    endPainting();
    area_ = inches;
    image_ = blankPage(area_, backColor());
}

const QImage& ImageTarget::image() const {
    // Drawing must be finished before the image is read, although the call is const to its users.
    const_cast<ImageTarget*>(this)->endPainting();
    return image_;
}

void ImageTarget::cls() {
    endPainting();
    image_.fill(colorFromValue(backColor()));
    resetPosition();
}

void ImageTarget::save(const QString& path) const {
    const_cast<ImageTarget*>(this)->endPainting();
    QImageWriter writer(path);
    if (!writer.write(image_)) throw Failure(75, "Path/File access error: " + writer.errorString());
}

void ImageTarget::load(const QString& path) {
    QImage picture;
    if (!picture.load(path)) throw Failure(err::FileNotFound, "File not found: " + path);
    setImage(picture);
}

void ImageTarget::setImage(const QImage& picture) {
    endPainting();
    image_ = picture.convertToFormat(QImage::Format_RGB32);
    // A picture brings its own resolution, which would change the size of text drawn on it later.
    const int dpm = int(std::lround(kDpi / 0.0254));
    image_.setDotsPerMeterX(dpm);
    image_.setDotsPerMeterY(dpm);
}

// Half the border on each side: 0.125 inches, or 12 pixels.
QPointF ImageTarget::origin() const { return QPointF(kBorder / 2 * kDpi, kBorder / 2 * kDpi); }

void ImageTarget::beginOutput() {
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing);
        painter_->setRenderHint(QPainter::TextAntialiasing);
    }
}

QPainter* ImageTarget::painter() {
    beginOutput();
    return painter_.get();
}

void ImageTarget::endPainting() {
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

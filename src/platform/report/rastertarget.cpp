/*
 * Supplies PainterTarget with a painter that is opened on demand, either over an image in memory
 * or over a paged device. The image target ends its painter whenever the image is read or wiped,
 * and the next drawing opens a new one. The paged target keeps one painter across its pages until
 * endDoc.
 */
#include "platform/report/rastertarget.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <cmath>

namespace report {

RasterTarget::RasterTarget(QSizeF inches, double dpi) : inches_(inches), dpi_(dpi) {
    image_ = QImage(std::max(1, int(std::lround(inches.width() * dpi))),
                    std::max(1, int(std::lround(inches.height() * dpi))), QImage::Format_RGB32);
    // An inch is 0.0254 metres: 96 dpi becomes 3780 dots per metre.
    const int dpm = int(std::lround(dpi / 0.0254));
    image_.setDotsPerMeterX(dpm);
    image_.setDotsPerMeterY(dpm);
    image_.fill(Qt::white);
}

RasterTarget::~RasterTarget() { end(); }

const QImage& RasterTarget::image() {
    end();
    return image_;
}

void RasterTarget::newPage() {
    end();
    image_.fill(Qt::white);
    resetPosition();
}

QPainter* RasterTarget::painter() {
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(&image_);
        painter_->setRenderHint(QPainter::Antialiasing);
        painter_->setRenderHint(QPainter::TextAntialiasing);
    }
    return painter_.get();
}

void RasterTarget::end() {
    if (painter_) painter_->end();
    painter_.reset();
}

PagedTarget::PagedTarget(QPagedPaintDevice& device, QSizeF inches, double dpi)
    : device_(device), inches_(inches), dpi_(dpi) {}

PagedTarget::~PagedTarget() {
    if (painter_ && painter_->isActive()) painter_->end();
}

QPainter* PagedTarget::painter() {
    if (!painter_) {
        painter_ = std::make_unique<QPainter>();
        // After a failed begin the inactive painter stays, so later calls return nullptr without
        // trying again.
        if (!painter_->begin(&device_)) return nullptr;
        painter_->setRenderHint(QPainter::Antialiasing);
        // Pictures go into the file as they are, without lossy compression.
        painter_->setRenderHint(QPainter::LosslessImageRendering);
    }
    return painter_->isActive() ? painter_.get() : nullptr;
}

void PagedTarget::newPage() {
    // The device breaks pages only under an active painter, even when nothing was drawn yet.
    painter();
    device_.newPage();
    ++page_;
    resetPosition();
}

void PagedTarget::endDoc() {
    QPainter* p = painter();
    ok_ = p && p->end();
}

}  // namespace report

/*
 * Answers paint events of watched boxes from stored images. On a paint, the filter compares the
 * box's present Look with the stored one: a match draws the image and stops the event, while a
 * mismatch lets the box paint and queues it for drawPending(), which renders it and stores image
 * and Look together. The containers are keyed by box address, so forget() must clear them when a
 * box is destroyed.
 */
#include "platform/ui/linepaintcache.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <utility>

namespace {

// Reading pixels as QRgb needs a 32-bit format, which drawPending() supplies. The scan ends at the
// first pixel that is not fully opaque.
bool opaque(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255) return false;
    }
    return true;
}

}  // namespace

// Watching a box twice is harmless: Qt keeps one filter entry per object, and the connection is
// unique.
void LinePaintCache::watch(QLineEdit* box) {
    box->installEventFilter(this);
    connect(box, &QObject::destroyed, this, &LinePaintCache::forget, Qt::UniqueConnection);
}

// The box is already being destroyed, so its pointer serves only as a key. A stale entry could
// give its image to a new box at the same address, or leave drawPending() a dangling pointer.
void LinePaintCache::forget(QObject* box) {
    drawn_.remove(box);
    dragged_.remove(box);
    pending_.remove(static_cast<QLineEdit*>(box));
}

std::optional<LinePaintCache::Look> LinePaintCache::lookOf(const QLineEdit& box) const {
    // No Look means the box must paint itself.
    if (box.hasFocus() || box.hasSelectedText() || dragged_.contains(&box)) return std::nullopt;
    // The cursor position counts even without focus, since a long text is scrolled to show it.
    return Look{.size = box.size(),
                .ratio = box.devicePixelRatioF(),
                .text = box.displayText(),
                .placeholder = box.placeholderText(),
                .cursor = box.cursorPosition(),
                .palette = box.palette().cacheKey(),
                .colorGroup = !box.isEnabled()       ? int(QPalette::Disabled)
                              : box.isActiveWindow() ? int(QPalette::Active)
                                                     : int(QPalette::Inactive),
                .hover = box.testAttribute(Qt::WA_Hover) && box.underMouse(),
                .frame = box.hasFrame(),
                .readOnly = box.isReadOnly(),
                .clearButton = box.isClearButtonEnabled(),
                .alignment = int(box.alignment()),
                .direction = int(box.layoutDirection()),
                .margins = box.textMargins(),
                .actions = box.actions().size()};
}

bool LinePaintCache::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Paint:
            break;
        case QEvent::DragEnter:
            dragged_.insert(watched);
            drawn_.remove(watched);
            return false;
        case QEvent::DragLeave:
        case QEvent::Drop:
            dragged_.remove(watched);
            return false;
        // Font and style are not part of Look, so the comparison would miss these changes.
        case QEvent::FontChange:
        case QEvent::StyleChange:
            drawn_.remove(watched);
            return false;
        default:
            return false;
    }
    // render() in drawPending() sends the box a paint event through this filter; it must reach the
    // box, or there would be nothing to capture.
    if (watched == rendering_) return false;
    auto* box = qobject_cast<QLineEdit*>(watched);
    const std::optional<Look> look = box ? lookOf(*box) : std::nullopt;
    if (!look) {
        drawn_.remove(watched);
        return false;
    }
    const auto drawn = drawn_.constFind(watched);
    if (drawn == drawn_.cend() || drawn->look != *look) {
        // The box paints itself (a box cannot be drawn into an image while it paints), and is
        // drawn into its image once the event loop is free.
        drawn_.remove(watched);
        // Only the first box queued posts the call: thirty boxes painted in one pass share one
        // drawPending(). The test must come before the insert.
        if (pending_.isEmpty())
            QMetaObject::invokeMethod(this, &LinePaintCache::drawPending, Qt::QueuedConnection);
        pending_.insert(box);
        return false;
    }
    QPainter painter(box);
    painter.drawImage(QPoint(0, 0), drawn->image);
    return true;
}

void LinePaintCache::drawPending() {
    // The set is emptied first, so a box queued from here on posts a new call.
    const QSet<QLineEdit*> boxes = std::exchange(pending_, {});
    for (QLineEdit* box : boxes) {
        // Taken afresh, as the box may have gained the focus or changed since it was queued.
        const std::optional<Look> look = lookOf(*box);
        if (!look) continue;
        // Sized in device pixels: a 100 x 20 box at ratio 1.5 gets 150 x 30. Setting the ratio on
        // the image then lets drawing use the box's own units.
        QImage image(look->size * look->ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(look->ratio);
        // A new image holds undefined pixels, and parts the box leaves unpainted must let its
        // background show through.
        image.fill(Qt::transparent);
        rendering_ = box;
        // Empty flags leave out the window background and child widgets, which paint themselves.
        box->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        rendering_ = nullptr;
        // A box its panel covers whole is copied, not blended.
        if (opaque(image)) image.convertTo(QImage::Format_RGB32);
        drawn_.insert(box, {*look, image});
    }
}

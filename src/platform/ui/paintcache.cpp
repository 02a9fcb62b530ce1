/*
 * Answers the paint events of watched line boxes and tab bars from stored images. The event filter
 * takes the widget's present look and compares it with the looks stored for it: a match draws the
 * image and ends the event, a miss lets the widget paint itself and queues it. A single-shot timer
 * then renders the queued widgets and stores each image under the look taken at that moment. A
 * state without a look is neither drawn from an image nor rendered into one.
 */
#include "platform/ui/paintcache.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTabBar>
#include <QTimer>
#include <utility>

namespace {

// Rows are read as QRgb values, so the image must have 32-bit pixels with alpha, as the one made
// in drawPending has. The scan stops at the first pixel that is not fully opaque.
bool opaque(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) != 255) return false;
    }
    return true;
}

// The palette's colour group a widget is drawn in.
int colorGroupOf(const QWidget& widget) {
    // Disabled is tested first, so a disabled widget in the active window counts as Disabled.
    return !widget.isEnabled()       ? int(QPalette::Disabled)
           : widget.isActiveWindow() ? int(QPalette::Active)
                                     : int(QPalette::Inactive);
}

// A tab bar keeps the images of this many looks.
constexpr int kTabLooks = 6;

}  // namespace

PaintCache::PaintCache(int delay, QObject* parent) : QObject(parent) {
    drawLater_.setSingleShot(true);
    drawLater_.setInterval(delay);
    connect(&drawLater_, &QTimer::timeout, this, &PaintCache::drawPending);
}

void PaintCache::watch(QLineEdit* box) { watchWidget(box); }

void PaintCache::watch(QTabBar* tabs) { watchWidget(tabs); }

void PaintCache::watchWidget(QWidget* widget) {
    widget->installEventFilter(this);
    // The unique connection keeps a second watch of the same widget from calling forget twice.
    connect(widget, &QObject::destroyed, this, &PaintCache::forget, Qt::UniqueConnection);
}

void PaintCache::forget(QObject* widget) {
    // QObject's destructor emits destroyed, when the widget's own part is already gone, so the
    // pointer serves only as a key here. Taking it out of pending_ keeps drawPending from calling
    // into a dead widget.
    drawn_.remove(widget);
    dragged_.remove(widget);
    pointers_.remove(widget);
    pending_.remove(static_cast<QWidget*>(widget));
}

std::optional<PaintCache::Look> PaintCache::lookOf(const QWidget& widget) const {
    if (const auto* box = qobject_cast<const QLineEdit*>(&widget)) return boxLook(*box);
    if (const auto* tabs = qobject_cast<const QTabBar*>(&widget)) return tabsLook(*tabs);
    return std::nullopt;
}

std::optional<PaintCache::Look> PaintCache::boxLook(const QLineEdit& box) const {
    if (box.hasFocus() || box.hasSelectedText() || dragged_.contains(&box)) return std::nullopt;
    const QMargins margins = box.textMargins();
    // The pixel ratio is kept in thousandths to fit among whole numbers: 1.25 becomes 1250.
    return Look{{box.width(), box.height(), qRound64(box.devicePixelRatioF() * 1000), box.cursorPosition(),
                 box.palette().cacheKey(), colorGroupOf(box),
                 box.testAttribute(Qt::WA_Hover) && box.underMouse(), box.hasFrame(), box.isReadOnly(),
                 box.isClearButtonEnabled(), int(box.alignment()), int(box.layoutDirection()), margins.left(),
                 margins.top(), margins.right(), margins.bottom(), box.actions().size()},
                {box.displayText(), box.placeholderText()}};
}

std::optional<PaintCache::Look> PaintCache::tabsLook(const QTabBar& tabs) const {
    if (tabs.isMovable()) return std::nullopt;
    const Pointer pointer = pointers_.value(&tabs);
    // The tab under the mouse counts only when the bar reacts to hovering and a position is known;
    // otherwise it is -1, so mouse moves do not make new looks.
    const int hovered =
        tabs.testAttribute(Qt::WA_Hover) && tabs.underMouse() && pointer.at ? tabs.tabAt(*pointer.at) : -1;
    Look look{
        {tabs.width(), tabs.height(), qRound64(tabs.devicePixelRatioF() * 1000), tabs.palette().cacheKey(),
         colorGroupOf(tabs), tabs.hasFocus(), tabs.currentIndex(), hovered, pointer.pressed,
         int(tabs.shape()), tabs.documentMode(), tabs.drawBase(), int(tabs.layoutDirection()), tabs.count()},
        {}};
    // Each tab adds eight numbers and one text to the fourteen numbers of the bar itself, so a bar
    // of two tabs has thirty numbers and two texts.
    for (int i = 0; i < tabs.count(); ++i) {
        // The tab's place stands for all that lays it out (its text elided, the bar scrolled).
        const QRect place = tabs.tabRect(i);
        look.numbers.insert(look.numbers.end(),
                            {place.x(), place.y(), place.width(), place.height(), tabs.isTabEnabled(i),
                             tabs.isTabVisible(i), tabs.tabTextColor(i).rgba(), tabs.tabIcon(i).cacheKey()});
        look.texts.append(tabs.tabText(i));
    }
    return look;
}

// Keeps what a tab bar is drawn from that it does not tell: the tab under the mouse and the tab
// pressed.
void PaintCache::follow(QObject* watched, QEvent* event) {
    auto* tabs = qobject_cast<QTabBar*>(watched);
    if (!tabs) return;
    switch (event->type()) {
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
            pointers_[tabs].at = static_cast<QHoverEvent*>(event)->position().toPoint();
            break;
        case QEvent::HoverLeave:
        case QEvent::Leave:
            pointers_[tabs].at.reset();
            break;
        case QEvent::MouseButtonPress:
        // Qt sends the second press of a double click as this event instead of a plain press, so
        // both must record the pressed tab.
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            pointers_[tabs].at = mouse->position().toPoint();
            if (mouse->button() == Qt::LeftButton)
                pointers_[tabs].pressed = tabs->tabAt(mouse->position().toPoint());
            break;
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) pointers_[tabs].pressed = -1;
            break;
        default:
            break;
    }
}

bool PaintCache::eventFilter(QObject* watched, QEvent* event) {
    // Only a paint event goes on past this switch. The others update what is stored and return
    // false, so that the widget still handles them itself.
    switch (event->type()) {
        case QEvent::Paint:
            break;
        case QEvent::DragEnter:
            dragged_.insert(watched);
            return false;
        case QEvent::DragLeave:
        case QEvent::Drop:
            dragged_.remove(watched);
            return false;
        // The look holds neither font nor style, so an old image would still match after such a
        // change; the images are dropped instead.
        case QEvent::FontChange:
        case QEvent::StyleChange:
            drawn_.remove(watched);
            return false;
        default:
            follow(watched, event);
            return false;
    }
    // Rendering in drawPending sends the widget a paint event that passes through here too. It
    // must reach the widget, or the new image would be made from an old one or the widget queued
    // again.
    if (watched == rendering_) return false;
    auto* widget = static_cast<QWidget*>(watched);
    const std::optional<Look> look = lookOf(*widget);
    if (!look) return false;
    if (const auto images = drawn_.constFind(watched); images != drawn_.cend())
        for (const Drawn& drawn : *images)
            if (drawn.look == *look) {
                QPainter painter(widget);
                painter.drawImage(QPoint(0, 0), drawn.image);
                // Returning true keeps the widget's own paint from running over the image.
                return true;
            }
    // The widget paints itself (a widget cannot be drawn into an image while it paints), and is
    // drawn into an image of this look a moment later.
    pending_.insert(widget);
    // A running timer is not started again, so steady repaints cannot put the rendering off: the
    // delay counts from the first queued widget.
    if (!drawLater_.isActive()) drawLater_.start();
    return false;
}

void PaintCache::drawPending() {
    // The set is emptied before the loop, so a widget queued while others render waits for the
    // next run and does not change the set being walked.
    const QSet<QWidget*> widgets = std::exchange(pending_, {});
    for (QWidget* widget : widgets) {
        // A widget hidden meanwhile (its page left) is drawn as well: it is shown again as it was.
        const std::optional<Look> look = lookOf(*widget);
        // The look is taken afresh, so a box that gained the focus since it was queued is left
        // out.
        if (!look) continue;
        const qreal ratio = widget->devicePixelRatioF();
        // The image is sized in device pixels: a widget of 100 by 20 at a ratio of 1.5 gets 150 by
        // 30. Setting the ratio on the image lets painting go on in the widget's own coordinates.
        QImage image(widget->size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        rendering_ = widget;
        // With no flags set, neither the window background nor child widgets go into the image;
        // pixels the widget leaves alone stay transparent and show what lies beneath.
        widget->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        rendering_ = nullptr;
        // A widget that covers all of its pixels is copied, not blended.
        if (opaque(image)) image.convertTo(QImage::Format_RGB32);
        QList<Drawn>& drawn = drawn_[widget];
        drawn.prepend({*look, image});
        const qsizetype keep = qobject_cast<QTabBar*>(widget) ? kTabLooks : 1;
        // The newest image stands first, so cutting the list drops the one rendered longest ago,
        // even if it was drawn from recently.
        if (drawn.size() > keep) drawn.resize(keep);
    }
}

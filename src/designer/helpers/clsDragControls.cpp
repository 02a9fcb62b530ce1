/*
 * Converts a control's place between twips of its container and screen pixels, so that it can be
 * dragged or sized as a plain rectangle. SetRectToCtrl loads the rectangle and SetCtrlToRect
 * writes it back, both in twips. TwipsToScreen and ScreenToTwips overwrite the same four fields,
 * so the caller must know which unit they hold and be back in twips before writing. Lines are
 * handled by their end points, which, unlike a widget's geometry, can run in either direction.
 */
#include "designer/helpers/clsDragControls.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/core/numbers.h"

namespace {
// Takes 64 bits so that sums and differences of 32-bit edges arrive whole and fail here instead of
// wrapping.
int32_t checked(long long v) {
    if (v < INT32_MIN || v > INT32_MAX) throw Failure(err::Overflow, "Overflow");
    return int32_t(v);
}

const QWidget& containerOf(const QWidget& ctl) {
    if (!ctl.parentWidget())
        throw Failure(err::ObjectNotSet, "Object variable or With block variable not set");
    return *ctl.parentWidget();
}

// Falls back to 96 when there is no screen or no positive resolution, so the twips factors never
// divide by zero; 1440 / 96 gives 15 twips per pixel.
double dpi(bool horizontal) {
    const QScreen* s = QGuiApplication::primaryScreen();
    const double d = s ? (horizontal ? s->logicalDotsPerInchX() : s->logicalDotsPerInchY()) : 96.0;
    return d > 0 ? d : 96.0;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// LineControl

LineControl::LineControl(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineControl::setX1(double v) {
    x1_ = v;
    place();
}
void LineControl::setY1(double v) {
    y1_ = v;
    place();
}
void LineControl::setX2(double v) {
    x2_ = v;
    place();
}
void LineControl::setY2(double v) {
    y2_ = v;
    place();
}

void LineControl::place() {
    const double tx = clsDragControls::twipsPerPixelX(), ty = clsDragControls::twipsPerPixelY();
    const int l = int(std::lround(std::min(x1_, x2_) / tx)), t = int(std::lround(std::min(y1_, y2_) / ty));
    const int r = int(std::lround(std::max(x1_, x2_) / tx)), b = int(std::lround(std::max(y1_, y2_) / ty));
    // The added 1 keeps a vertical or horizontal line one pixel thick instead of empty. At 15
    // twips per pixel, X1 = 1500 and X2 = 300 give l = 20, r = 100 and a width of 81.
    setGeometry(l, t, r - l + 1, b - t + 1);
    update();
}

void LineControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const double tx = clsDragControls::twipsPerPixelX(), ty = clsDragControls::twipsPerPixelY();
    // The end points count from the container's corner but the painter from the widget's own, so
    // the widget's position is taken off.
    const QPointF origin = pos();
    p.drawLine(QPointF(x1_ / tx, y1_ / ty) - origin, QPointF(x2_ / tx, y2_ / ty) - origin);
}

// ---------------------------------------------------------------------------------------------
// clsDragControls

double clsDragControls::twipsPerPixelX() { return 1440.0 / dpi(true); }
double clsDragControls::twipsPerPixelY() { return 1440.0 / dpi(false); }

void clsDragControls::NormalizeRect() {
    if (right_ < left_) std::swap(left_, right_);
    if (bottom_ < top_) std::swap(top_, bottom_);
}

int16_t clsDragControls::PtInRect(float x, float y) const {
    const double px = x, py = y;
    return (left_ <= px && px < right_ && top_ <= py && py < bottom_) ? -1 : 0;
}

int32_t clsDragControls::Width() const { return checked((long long)right_ - left_); }
int32_t clsDragControls::Height() const { return checked((long long)bottom_ - top_); }
void clsDragControls::setWidth(int32_t NewWidth) { right_ = checked((long long)left_ + NewWidth); }
void clsDragControls::setHeight(int32_t NewHeight) { bottom_ = checked((long long)top_ + NewHeight); }

void clsDragControls::SetRectToCtrl(const QWidget& ctl) {
    direction_ = 0;
    if (const auto* line = qobject_cast<const LineControl*>(&ctl)) {
        left_ = num::toInt32(line->X1());
        top_ = num::toInt32(line->Y1());
        right_ = num::toInt32(line->X2());
        bottom_ = num::toInt32(line->Y2());
        // The direction must be noted before NormalizeRect loses it. A line from X1 = 3000 to X2 =
        // 1000 sets bit 1 and is held as left 1000, right 3000; SetCtrlToRect then gives X1 the
        // right edge again.
        if (left_ > right_) direction_ |= 1;
        if (top_ > bottom_) direction_ |= 2;
        if (direction_ != 0) NormalizeRect();
        return;
    }
    const double tx = twipsPerPixelX(), ty = twipsPerPixelY();
    const QRect g = ctl.geometry();
    left_ = num::toInt32(g.x() * tx);
    top_ = num::toInt32(g.y() * ty);
    right_ = num::toInt32(g.x() * tx + g.width() * tx);
    bottom_ = num::toInt32(g.y() * ty + g.height() * ty);
}

void clsDragControls::SetCtrlToRect(QWidget& ctl) {
    if (auto* line = qobject_cast<LineControl*>(&ctl)) {
        // Written before normalising, so a line whose edges have crossed turns round.
        line->setX1((direction_ & 1) ? right_ : left_);
        line->setX2((direction_ & 1) ? left_ : right_);
        line->setY1((direction_ & 2) ? bottom_ : top_);
        line->setY2((direction_ & 2) ? top_ : bottom_);
        NormalizeRect();
        return;
    }
    // A widget has no direction: crossed edges are put in order first, or the width or height
    // would be negative.
    NormalizeRect();
    const double tx = twipsPerPixelX(), ty = twipsPerPixelY();
    ctl.setGeometry(int(std::lround(left_ / tx)), int(std::lround(top_ / ty)),
                    int(std::lround((double(right_) - left_) / tx)),
                    int(std::lround((double(bottom_) - top_) / ty)));
}

void clsDragControls::ScreenToTwips(const QWidget& ctl) {
    // Fetched first, so that a control without a container fails before the rectangle changes.
    const QWidget& box = containerOf(ctl);
    const double tx = twipsPerPixelX(), ty = twipsPerPixelY();
    const QPoint a = box.mapFromGlobal(QPoint(left_, top_));
    left_ = num::toInt32(a.x() * tx);
    top_ = num::toInt32(a.y() * ty);
    const QPoint b = box.mapFromGlobal(QPoint(right_, bottom_));
    right_ = num::toInt32(b.x() * tx);
    bottom_ = num::toInt32(b.y() * ty);
}

void clsDragControls::TwipsToScreen(const QWidget& ctl) {
    const QWidget& box = containerOf(ctl);
    const double tx = twipsPerPixelX(), ty = twipsPerPixelY();
    const QPoint a = box.mapToGlobal(QPoint(num::toInt32(left_ / tx), num::toInt32(top_ / ty)));
    left_ = a.x();
    top_ = a.y();
    const QPoint b = box.mapToGlobal(QPoint(num::toInt32(right_ / tx), num::toInt32(bottom_ / ty)));
    right_ = b.x();
    bottom_ = b.y();
}

#pragma once
#include <QWidget>
#include <cstdint>

// A line drawn on a window between two end points given in twips of its container; its
// widget covers the box around the two points.
class LineControl : public QWidget {
    Q_OBJECT
  public:
    explicit LineControl(QWidget* parent = nullptr);
    double X1() const { return x1_; }
    double Y1() const { return y1_; }
    double X2() const { return x2_; }
    double Y2() const { return y2_; }
    void setX1(double v);
    void setY1(double v);
    void setX2(double v);
    void setY2(double v);

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    void place();
    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
};

// The rectangle of one control while it is dragged or sized: taken from the control in twips of
// its container, converted to screen pixels and back, tested against points, kept normalised and
// written back. A line keeps the direction it had when its rectangle was taken. Values outside
// the 32-bit range fail with error 6; a control without a container fails with error 91 where
// one is needed.
class clsDragControls {
  public:
    // Exchanges left and right when right < left, and top and bottom when bottom < top.
    void NormalizeRect();
    // -1 when left <= x < right and top <= y < bottom, else 0.
    int16_t PtInRect(float x, float y) const;
    // The rectangle, in screen pixels, becomes client twips of the control's container.
    void ScreenToTwips(const QWidget& ctl);
    // Moves the control (or the line's end points) to the rectangle.
    void SetCtrlToRect(QWidget& ctl);
    // Takes the control's rectangle, in twips of its container.
    void SetRectToCtrl(const QWidget& ctl);
    // The rectangle, in client twips of the control's container, becomes screen pixels.
    void TwipsToScreen(const QWidget& ctl);

    int32_t Bottom() const { return bottom_; }
    void setBottom(int32_t NewBottom) { bottom_ = NewBottom; }
    int32_t Height() const;
    void setHeight(int32_t NewHeight);
    int32_t Left() const { return left_; }
    void setLeft(int32_t NewLeft) { left_ = NewLeft; }
    int32_t Right() const { return right_; }
    void setRight(int32_t NewRight) { right_ = NewRight; }
    int32_t Top() const { return top_; }
    void setTop(int32_t NewTop) { top_ = NewTop; }
    int32_t Width() const;
    void setWidth(int32_t NewWidth);

    // Bit 1: the line ran from right to left; bit 2: from bottom to top.
    int16_t lineDirection() const { return direction_; }

    // Twips per screen pixel, horizontally and vertically.
    static double twipsPerPixelX();
    static double twipsPerPixelY();

  private:
    int32_t left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
    int16_t direction_ = 0;
};

// A point of two single-precision coordinates.
class clsPoint {
  public:
    float x() const { return x_; }
    void setX(float vData) { x_ = vData; }
    float y() const { return y_; }
    void setY(float vData) { y_ = vData; }

  private:
    float x_ = 0, y_ = 0;
};

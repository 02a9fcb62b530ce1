#pragma once
#include <QList>
#include <QSizeF>
#include <QString>
#include <functional>

#include "platform/print/drawtarget.h"

// One drawing call as a recording target saw it.
struct DrawOp {
    enum Kind { Text, Line, Rectangle, Ellipse, Picture, Rotated, NewPage, EndDoc, AbortDoc };
    Kind kind = Text;
    int job = 0;                          // from 1
    int page = 0;                         // from 1, within the job
    double x = 0, y = 0, x2 = 0, y2 = 0;  // text: top-left; ellipse: centre and radii; picture: rectangle
    QString text;
    QString fontName;
    double fontSize = 0;
    bool bold = false, italic = false, underline = false;
    long color = 0;  // fore colour, or the outline of shapes
    int drawWidth = 0;
    int fillStyle = 0;
    long fillColor = 0;
    int degrees = 0;
};

// A target that records what is drawn, with fixed character metrics: every character is
// fontSize / 100 inch wide and a line is fontSize / 50 inch high (at 10 points: 0.1 and 0.2).
// Jobs open at the first output, as on a printer.
class RecordingTarget : public DrawTarget {
  public:
    RecordingTarget();

    QList<DrawOp> ops;
    int jobsStarted = 0;
    int jobsEnded = 0;
    int jobsAborted = 0;
    QSizeF area{8.0, 10.5};
    // Called when a job opens.
    std::function<void()> onBeginJob;

    // The recorded operations of one kind (of one job when job > 0).
    QList<DrawOp> of(DrawOp::Kind kind, int job = 0) const;
    // The pages of a job (the last job when 0).
    int pagesOf(int job = 0) const;
    void clear();

    double scaleWidth() const override { return area.width(); }
    double scaleHeight() const override { return area.height(); }
    double pixelSize() const override { return 1.0 / 600; }
    void newPage() override;
    void endDoc() override;
    void abortDoc() override;
    int page() const override { return page_; }

  protected:
    void beginOutput() override;
    double measureLine(const QString& line) override;
    double lineHeight() override;
    void drawText(double x, double y, const QString& line, double width, double height) override;
    void drawLine(double x1, double y1, double x2, double y2) override;
    void drawRectangle(double x1, double y1, double x2, double y2, long outline) override;
    void drawEllipse(double cx, double cy, double rx, double ry, long outline) override;
    void drawPicture(const QImage& picture, double x, double y, double width, double height) override;
    void drawRotated(double x, double y, const QString& text, int degrees) override;

  private:
    DrawOp make(DrawOp::Kind kind) const;
    bool open_ = false;
    int page_ = 1;
};

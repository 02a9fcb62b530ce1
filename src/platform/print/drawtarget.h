#pragma once
#include <QColor>
#include <QImage>
#include <QString>

// Colours as the documents write them: red in the lowest byte, then green, then blue.
QColor colorFromValue(long value);
long colorValue(const QColor& c);

// Fill styles of boxes and circles.
namespace fill {
enum Style {
    Solid = 0,
    Transparent = 1,
    Horizontal = 2,
    Vertical = 3,
    UpwardDiagonal = 4,
    DownwardDiagonal = 5,
    Cross = 6,
    DiagonalCross = 7
};
}

// A surface that documents are drawn on: a printer, a preview page or a recording. Positions and
// sizes are inches from the top-left corner of the drawing area; X grows to the right, Y downwards.
// The target keeps a print position, a font and drawing colours, as a printer does.
class DrawTarget {
  public:
    virtual ~DrawTarget() = default;

    double currentX() const { return x_; }
    double currentY() const { return y_; }
    void setCurrentX(double x) { x_ = x; }
    void setCurrentY(double y) { y_ = y; }

    QString fontName() const { return fontName_; }
    void setFontName(const QString& name) { fontName_ = name; }
    double fontSize() const { return fontSize_; }
    // Points; sizes that no font can take fail with error 380.
    void setFontSize(double points);
    bool fontBold() const { return bold_; }
    void setFontBold(bool on) { bold_ = on; }
    bool fontItalic() const { return italic_; }
    void setFontItalic(bool on) { italic_ = on; }
    bool fontUnderline() const { return underline_; }
    void setFontUnderline(bool on) { underline_ = on; }
    bool fontStrikethru() const { return strikethru_; }
    void setFontStrikethru(bool on) { strikethru_ = on; }
    // Transparent text leaves what is below it; otherwise its box is filled with the back colour.
    bool fontTransparent() const { return transparent_; }
    void setFontTransparent(bool on) { transparent_ = on; }
    long foreColor() const { return foreColor_; }
    void setForeColor(long c) { foreColor_ = c; }
    long backColor() const { return backColor_; }
    void setBackColor(long c) { backColor_ = c; }
    long fillColor() const { return fillColor_; }
    void setFillColor(long c) { fillColor_ = c; }
    int fillStyle() const { return fillStyle_; }
    void setFillStyle(int s) { fillStyle_ = s; }
    // Line width in pixels of the target (see pixelSize).
    int drawWidth() const { return drawWidth_; }
    void setDrawWidth(int w) { drawWidth_ = w < 1 ? 1 : w; }

    // The drawing area, in inches.
    virtual double scaleWidth() const = 0;
    virtual double scaleHeight() const = 0;
    // The size of one pixel of line width, in inches.
    virtual double pixelSize() const = 0;

    // Width of a text in the current font (the widest of its lines) and its height (one line
    // height per line).
    double textWidth(const QString& text);
    double textHeight(const QString& text);

    // Prints a text with its top-left corner at the print position. On the same line the position
    // moves to the right of the text; otherwise to the left edge of the next line. Line breaks in
    // the text start new lines. The empty text on the same line changes nothing.
    void print(const QString& text, bool sameLine);
    // A line in the fore colour and line width; the position becomes its end.
    void line(double x1, double y1, double x2, double y2);
    // A rectangle outlined in `outline`, filled with the fill colour in the fill style; the position
    // becomes the second corner.
    void rectangle(double x1, double y1, double x2, double y2, long outline);
    // A circle or ellipse around (x, y): `aspect` is height to width; below 1 the radius is the
    // horizontal one, above 1 the vertical one. Filled as rectangles; the position becomes the centre.
    void circle(double x, double y, double radius, long outline, double aspect);
    // A picture stretched into a rectangle; the position does not move.
    void paintPicture(const QImage& picture, double x, double y, double width, double height);
    // A text turned counter-clockwise by `degrees` at the print position, in the font's name and
    // size only; `movePosition` moves the position on as for text on the same line.
    void printRotated(const QString& text, int degrees, bool movePosition);

    // Ends the page; the position returns to the top-left corner.
    virtual void newPage() = 0;
    // Ends the document (a printer sends the job).
    virtual void endDoc() = 0;
    // Abandons the document after a failure: a printer cancels its job so that nothing of it is
    // kept, and the next output opens a job of its own. Targets without jobs ignore it.
    virtual void abortDoc() {}
    // Number of the page being drawn, from 1.
    virtual int page() const = 0;
    // The name a job is known by.
    virtual void setDocumentName(const QString&) {}

  protected:
    // Called before any output: a printer opens its job here.
    virtual void beginOutput() {}
    // One line of text without line breaks.
    virtual double measureLine(const QString& line) = 0;
    virtual double lineHeight() = 0;
    virtual void drawText(double x, double y, const QString& line, double width, double height) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2) = 0;
    virtual void drawRectangle(double x1, double y1, double x2, double y2, long outline) = 0;
    virtual void drawEllipse(double cx, double cy, double rx, double ry, long outline) = 0;
    virtual void drawPicture(const QImage& picture, double x, double y, double width, double height) = 0;
    virtual void drawRotated(double x, double y, const QString& text, int degrees) = 0;

    void resetPosition() { x_ = y_ = 0; }

  private:
    double x_ = 0, y_ = 0;
    QString fontName_ = QStringLiteral("Arial");
    double fontSize_ = 10;
    bool bold_ = false, italic_ = false, underline_ = false, strikethru_ = false, transparent_ = true;
    long foreColor_ = 0, backColor_ = 0xFFFFFF, fillColor_ = 0;
    int fillStyle_ = fill::Transparent;
    int drawWidth_ = 1;
};

// Splits a text at its line breaks (CR LF, CR or LF).
QStringList splitTextLines(const QString& text);

#pragma once

#include <QGroupBox>
#include <QImage>
#include <QStaticText>
#include <utility>

class QGridLayout;

// A caption as a user names its box: without its accelerator mark, its colon and outer spaces.
QString PlainCaption(QString caption);

// A group frame of boxes in a grid, one per row, that draws each box's caption itself at the
// left of its row, right-aligned as a column of labels would stand. A window shows dozens of
// captions; as labels, each would be shown, hidden and laid out again at every change of page
// and its text shaped again at every paint, where a caption drawn here is laid out once.
class CaptionFrame : public QGroupBox {
    Q_OBJECT

  public:
    explicit CaptionFrame(const QString& title, QWidget* parent = nullptr);

    // `box` in column 1 of `row`, with `caption` (none when empty) in column 0, which is at
    // least `captionWidth` wide. A box without an accessible name takes its caption as one, so
    // that a screen reader names it by its caption rather than by the frame's title.
    void addRow(int row, const QString& caption, QWidget* box);
    void setCaptionWidth(int captionWidth);
    // The caption of the row that holds `box`; empty when it has none or `box` is not here.
    QString captionOf(const QWidget* box) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // A text drawn once, in one colour at one pixel ratio, into an image of its own, which every
    // paint then copies: drawn as text, each of its glyphs would be blended anew at every paint.
    struct Inked {
        QImage image;
        QColor color;
        qreal ratio = 0;
    };
    struct Caption {
        int row;
        QString text;
        QStaticText laidOut;
        Inked inked;
    };
    QGridLayout* grid() const;
    void layOutCaptions();
    int layOut(Caption& caption) const;
    void layOutTitle();
    QColor textColor() const;
    void drawInked(QPainter& painter, const QPoint& at, const QStaticText& text, Inked& inked) const;

    QList<Caption> captions_;
    int captionWidth_ = 0;
    QStaticText title_;
    Inked titleInked_;
    QRect frameRect_, titleRect_;
    std::pair<QSize, QString> titleFor_;  // the size and title the places above are for
};

#include "platform/ui/captionframe.h"

#include <QEvent>
#include <QGridLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QtMath>

namespace {

// The caption's cell: an item of no size that the grid counts as taken, so that it puts its
// spacing between the caption and the box as it would after a label (a blank item gets none).
class CaptionCell : public QSpacerItem {
  public:
    CaptionCell() : QSpacerItem(0, 0) {}
    bool isEmpty() const override { return false; }
};

}  // namespace

CaptionFrame::CaptionFrame(const QString& title, QWidget* parent) : QGroupBox(title, parent) {
    new QGridLayout(this);
}

QGridLayout* CaptionFrame::grid() const { return static_cast<QGridLayout*>(layout()); }

QString PlainCaption(QString caption) {
    caption.remove('&');
    caption = caption.trimmed();
    if (caption.endsWith(':')) caption.chop(1);
    return caption.trimmed();
}

void CaptionFrame::addRow(int row, const QString& caption, QWidget* box) {
    grid()->addWidget(box, row, 1);
    if (caption.isEmpty()) return;
    if (box->accessibleName().isEmpty()) box->setAccessibleName(PlainCaption(caption));
    grid()->addItem(new CaptionCell, row, 0);
    QStaticText text(caption);
    text.setTextFormat(Qt::PlainText);
    captions_.append({row, caption, text, {}});
    const int width = std::max(captionWidth_, layOut(captions_.last()));
    grid()->setColumnMinimumWidth(0, std::max(grid()->columnMinimumWidth(0), width));
}

// Lays a caption out in the frame's font; its width.
int CaptionFrame::layOut(Caption& caption) const {
    caption.laidOut.prepare(QTransform(), font());
    caption.inked = {};
    return fontMetrics().horizontalAdvance(caption.text);
}

void CaptionFrame::setCaptionWidth(int captionWidth) {
    captionWidth_ = captionWidth;
    layOutCaptions();
}

QString CaptionFrame::captionOf(const QWidget* box) const {
    const int index = grid()->indexOf(box);
    if (index < 0) return {};
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid()->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    if (column < 1) return {};
    for (const Caption& c : captions_)
        if (c.row == row) return c.text;
    return {};
}

QColor CaptionFrame::textColor() const {
    return palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
}

// Each caption laid out in the frame's font, and the caption column as wide as the widest.
void CaptionFrame::layOutCaptions() {
    int widest = captionWidth_;
    for (Caption& c : captions_) widest = std::max(widest, layOut(c));
    grid()->setColumnMinimumWidth(0, captions_.isEmpty() ? 0 : widest);
    update();
}

void CaptionFrame::changeEvent(QEvent* event) {
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        layOutCaptions();
        titleFor_ = {};
    }
}

// Where the style puts the frame's outline and title, for the frame's size, title and font. The
// style works the title's place out by laying its text out, which it would do at every paint.
void CaptionFrame::layOutTitle() {
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    frameRect_ = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);
    titleRect_ = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    QString text = title();
    text.replace("&&", QString(QChar(0xFFFF))).remove('&').replace(QChar(0xFFFF), "&");
    title_.setText(text);
    title_.setTextFormat(Qt::PlainText);
    title_.prepare(QTransform(), font());
    titleInked_ = {};
    titleFor_ = {size(), title()};
}

// A glyph may reach past the box its text is laid out in (a slanted or overhanging letter).
constexpr int kInkMargin = 2;

// Draws `text` with its top left at `at`, from its image in `inked`, which is drawn again when the
// text colour or the pixel ratio has changed since.
void CaptionFrame::drawInked(QPainter& painter, const QPoint& at, const QStaticText& text,
                             Inked& inked) const {
    const QColor color = textColor();
    const qreal ratio = painter.device()->devicePixelRatioF();
    if (inked.image.isNull() || inked.color != color || inked.ratio != ratio) {
        const QSizeF size = text.size() + QSizeF(2 * kInkMargin, 2 * kInkMargin);
        QImage image(QSize(qCeil(size.width() * ratio), qCeil(size.height() * ratio)),
                     QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter ink(&image);
        ink.setPen(color);
        ink.setFont(font());
        ink.drawStaticText(QPointF(kInkMargin, kInkMargin), text);
        ink.end();
        inked = {image, color, ratio};
    }
    painter.drawImage(at - QPoint(kInkMargin, kInkMargin), inked.image);
}

void CaptionFrame::paintEvent(QPaintEvent* event) {
    // A frame with a check box or none drawn is the group box's own.
    const bool own = !isCheckable() && !isFlat();
    if (!own) QGroupBox::paintEvent(event);
    QPainter painter(this);
    if (own) {
        // The frame and its title as the style draws them, from their places kept.
        if (titleFor_ != std::pair{size(), title()}) layOutTitle();
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        QStyleOptionFrame frame;
        frame.QStyleOption::operator=(option);
        frame.features = option.features;
        frame.lineWidth = option.lineWidth;
        frame.midLineWidth = option.midLineWidth;
        frame.rect = frameRect_;
        style()->drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &painter, this);
        if (!title().isEmpty() && event->region().intersects(titleRect_))
            drawInked(painter, titleRect_.topLeft(), title_, titleInked_);
    }
    for (Caption& c : captions_) {
        const QRect cell = grid()->cellRect(c.row, 0);
        if (!cell.isValid()) continue;
        const QSize size = c.laidOut.size().toSize();
        const QRect at(cell.right() + 1 - size.width(), cell.top() + (cell.height() - size.height()) / 2,
                       size.width(), size.height());
        if (event->region().intersects(at)) drawInked(painter, at.topLeft(), c.laidOut, c.inked);
    }
}

#include "platform/ui/plainstyle.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

class PlainStyle : public QProxyStyle {
  public:
    PlainStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        switch (element) {
            case PE_PanelLineEdit:
                if (const auto* panel = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
                    painter->fillRect(option->rect.adjusted(1, 1, -1, -1), option->palette.base());
                    if (panel->lineWidth > 0) drawPrimitive(PE_FrameLineEdit, option, painter, widget);
                    return;
                }
                break;
            case PE_FrameLineEdit: {
                const bool focused = option->state & State_HasFocus;
                outline(painter, option->rect,
                        focused ? option->palette.highlight().color().darker(125) : frameColor(option));
                return;
            }
            case PE_FrameGroupBox:
                outline(painter, option->rect, frameColor(option).lighter(115));
                return;
            case PE_FrameTabWidget:
                painter->fillRect(option->rect, option->palette.window().color().lighter(104));
                outline(painter, option->rect, frameColor(option).lighter(110));
                return;
            default:
                break;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

  private:
    static QColor frameColor(const QStyleOption* option) {
        return option->palette.window().color().darker(140);
    }

    // A one-pixel rectangle just inside `rect`: four filled strips, which the painter fills
    // directly where a drawn outline would go through its general line drawing.
    static void outline(QPainter* painter, const QRect& rect, const QColor& color) {
        if (rect.width() <= 0 || rect.height() <= 0) return;
        const int x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
        painter->fillRect(QRect(x, y, w, 1), color);
        painter->fillRect(QRect(x, y + h - 1, w, 1), color);
        painter->fillRect(QRect(x, y + 1, 1, h - 2), color);
        painter->fillRect(QRect(x + w - 1, y + 1, 1, h - 2), color);
    }
};

}  // namespace

void UsePlainStyle() {
    // The application takes ownership of its style.
    QApplication::setStyle(new PlainStyle);
}

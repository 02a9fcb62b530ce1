#include "platform/ui/plainstyle.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStackedWidget>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>

namespace {

// A tab widget lays out its bar and pages again at every layout request and then repaints
// itself whole, pages and the window beneath them included. Showing another page sends it one
// although nothing it lays out has changed; this filter lets a request through only when the
// tab widget's size, its bar's or its pages' size hints have changed since the last one.
class TabLayoutFilter : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::LayoutRequest) return false;
        auto* tabs = qobject_cast<QTabWidget*>(watched);
        if (!tabs) return false;
        const QVariant said = tabs->property(kLaidOut);
        const QList<QSize> now = sizesOf(tabs);
        if (said.isValid() && said.value<QList<QSize>>() == now) return true;
        tabs->setProperty(kLaidOut, QVariant::fromValue(now));
        return false;
    }

  private:
    static constexpr const char* kLaidOut = "billaraTabsLaidOut";

    // The sizes a tab widget lays its bar and pages out by.
    static QList<QSize> sizesOf(const QTabWidget* tabs) {
        const auto* pages = tabs->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
        return {tabs->size(),
                tabs->tabBar()->sizeHint(),
                tabs->tabBar()->minimumSizeHint(),
                pages ? pages->sizeHint() : QSize(),
                pages ? pages->minimumSizeHint() : QSize(),
                pages ? pages->maximumSize() : QSize()};
    }
};

class PlainStyle : public QProxyStyle {
  public:
    PlainStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

    void polish(QWidget* widget) override {
        QProxyStyle::polish(widget);
        if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            tabs->installEventFilter(&tabLayoutFilter_);
            // A tab widget fills its own background, so that a page shown or changed repaints the
            // tab widget alone, not the window and its frame beneath it as well.
            tabs->setAutoFillBackground(true);
        }
    }
    using QProxyStyle::polish;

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
                outline(painter, option->rect, frameColor(option).lighter(110));
                return;
            default:
                break;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        // A tab along the top of its pages as a plain box open at its foot: the chosen one stands
        // higher, in the pages' colour, over the pages' top edge; the others a shade darker.
        if (element == CE_TabBarTabShape)
            if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
                tab && tab->shape == QTabBar::RoundedNorth) {
                const bool chosen = option->state & State_Selected;
                const QRect r = chosen ? option->rect : option->rect.adjusted(0, 2, 0, -1);
                const QColor ground = option->palette.window().color();
                painter->fillRect(r, chosen ? ground : ground.darker(104));
                const QColor edge = frameColor(option).lighter(110);
                const int x = r.x(), y = r.y(), w = r.width(), h = r.height();
                painter->fillRect(QRect(x, y, w, 1), edge);
                painter->fillRect(QRect(x, y + 1, 1, h - 1), edge);
                painter->fillRect(QRect(x + w - 1, y + 1, 1, h - 1), edge);
                return;
            }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

  private:
    TabLayoutFilter tabLayoutFilter_;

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

#include "platform/ui/linepaintcache.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// Fusion with the box's panel filled to its edges: a box that covers all of its pixels.
class SquareBoxStyle : public QProxyStyle {
  public:
    SquareBoxStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_PanelLineEdit) {
            painter->fillRect(option->rect, option->palette.base());
            painter->fillRect(option->rect.adjusted(0, 0, 0, -option->rect.height() + 1), Qt::gray);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

}  // namespace

// A box drawn from its image is, pixel for pixel, the box as it paints itself, through every change
// of what it shows; with the focus it paints itself.
TEST(LinePaintCache, ABoxDrawnFromItsImageIsTheBoxAsItPaintsItselfThroughEveryChange) {
    for (const bool square : {false, true}) {
        SCOPED_TRACE(square ? "square panel" : "rounded panel");
        std::unique_ptr<QStyle> style(square ? static_cast<QStyle*>(new SquareBoxStyle)
                                             : QStyleFactory::create("Fusion"));
        QWidget window;
        auto* box = new QLineEdit(&window);
        box->setStyle(style.get());
        box->setGeometry(10, 10, 160, 24);
        auto* other = new QLineEdit(&window);  // where the focus stands until the end
        other->setGeometry(10, 40, 160, 24);
        window.resize(200, 80);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        other->setFocus();
        LinePaintCache cache;
        cache.watch(box);

        const QString longText = QString("A description too long for its box ").repeated(3);
        const struct {
            const char* name;
            std::function<void()> change;
        } changes[] = {
            {"text", [&] { box->setText("First Name"); }},
            {"other text", [&] { box->setText("12,345.678"); }},  // as long: the cursor stands as before
            {"right-aligned", [&] { box->setAlignment(Qt::AlignRight); }},
            {"too long, cursor at its end", [&] { box->setText(longText); }},
            {"cursor at its start", [&] { box->setCursorPosition(0); }},
            {"read-only", [&] { box->setReadOnly(true); }},
            {"disabled", [&] { box->setEnabled(false); }},
            {"empty", [&] { box->setEnabled(true), box->setText(""); }},
            {"placeholder", [&] { box->setPlaceholderText("none"); }},
            {"font", [&] { box->setFont(QFont(box->font().family(), 15)); }},
        };
        for (const auto& c : changes) {
            SCOPED_TRACE(c.name);
            c.change();
            QApplication::processEvents();
            box->removeEventFilter(&cache);
            const QImage itself = box->grab().toImage();
            box->installEventFilter(&cache);
            box->grab();                    // the box paints itself: its look is new
            QApplication::processEvents();  // ... and is drawn into its image
            EXPECT_EQ(box->grab().toImage(), itself);
        }

        // With the focus (and its cursor) the box paints itself, not its image from before.
        box->setFocus();
        QApplication::processEvents();
        if (box->hasFocus()) {
            box->removeEventFilter(&cache);
            const QImage itself = box->grab().toImage();
            box->installEventFilter(&cache);
            EXPECT_EQ(box->grab().toImage(), itself);
        }
    }
}

#include "platform/ui/paintcache.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTest>
#include <algorithm>
#include <cstdlib>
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

// The largest difference of a colour channel between two images of one size.
int largestDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return 255;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return largest;
}

// `widget` in a window, shown and active, with the focus in another box of the window.
struct Stage {
    QWidget window;
    QLineEdit* other = new QLineEdit(&window);
    Stage(QWidget* widget, QStyle* style, const QRect& place) {
        widget->setParent(&window);
        widget->setStyle(style);
        widget->setGeometry(place);
        other->setGeometry(10, place.bottom() + 10, 160, 24);
        window.resize(place.right() + 20, place.bottom() + 50);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        other->setFocus();
    }
};

// The largest difference between `widget` as it paints itself and as `cache` draws it once the
// widget, in its present look, has painted itself and the cache has drawn it into an image.
int differenceFromItself(QWidget* widget, PaintCache& cache) {
    QApplication::processEvents();
    widget->removeEventFilter(&cache);
    const QImage itself = widget->grab().toImage();
    widget->installEventFilter(&cache);
    widget->grab();
    QApplication::processEvents();
    return largestDifference(widget->grab().toImage(), itself);
}

}  // namespace

// A box drawn from its image is, pixel for pixel, the box as it paints itself, through every change
// of what it shows; with the focus it paints itself.
TEST(PaintCache, ABoxDrawnFromItsImageIsTheBoxAsItPaintsItselfThroughEveryChange) {
    for (const bool square : {false, true}) {
        SCOPED_TRACE(square ? "square panel" : "rounded panel");
        std::unique_ptr<QStyle> style(square ? static_cast<QStyle*>(new SquareBoxStyle)
                                             : QStyleFactory::create("Fusion"));
        auto* box = new QLineEdit;
        Stage stage(box, style.get(), QRect(10, 10, 160, 24));
        PaintCache cache(0);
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
            EXPECT_EQ(differenceFromItself(box, cache), 0);
        }

        // With the focus (and its cursor) the box paints itself, not its image from before.
        box->setFocus();
        if (box->hasFocus()) {
            EXPECT_EQ(differenceFromItself(box, cache), 0);
        }
    }
}

// A tab bar drawn from the image of one of its looks is the bar as it paints itself, through changes
// of tab and back, of a tab's text and state, a press and the focus. (The image blended over the
// bar's ground may differ from the bar's own paint by one level where a rounded tab's smoothed edge
// lets the ground through.)
TEST(PaintCache, ATabBarDrawnFromAnImageIsTheBarAsItPaintsItselfThroughEveryChange) {
    std::unique_ptr<QStyle> style(QStyleFactory::create("Fusion"));
    auto* bar = new QTabBar;
    for (const char* text : {"Customer Information", "Lines", "Invoice"}) bar->addTab(text);
    Stage stage(bar, style.get(), QRect(0, 0, 400, bar->sizeHint().height()));
    PaintCache cache(0);
    cache.watch(bar);

    const auto center = [&](int tab) { return bar->tabRect(tab).center(); };
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"first tab", [&] { bar->setCurrentIndex(0); }},
        {"last tab", [&] { bar->setCurrentIndex(2); }},
        {"first tab again", [&] { bar->setCurrentIndex(0); }},
        {"last tab again", [&] { bar->setCurrentIndex(2); }},
        {"a tab's text", [&] { bar->setTabText(1, "Lines and Labour"); }},
        {"a tab disabled", [&] { bar->setTabEnabled(1, false); }},
        {"a tab pressed", [&] { QTest::mousePress(bar, Qt::LeftButton, {}, center(0)); }},
        {"and let go", [&] { QTest::mouseRelease(bar, Qt::LeftButton, {}, center(0)); }},
        {"focus", [&] { bar->setFocus(); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_LE(differenceFromItself(bar, cache), 1);
    }
}

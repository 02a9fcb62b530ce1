/*
 * Switches tabs and grows a page in a real, shown window, then checks which widgets repaint, lay
 * out or change size. TabbedWindow lets the window settle before a test goes on, so an
 * EventCounter installed afterwards sees what the tab change causes and not the first showing.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Counts the paints and layout requests a widget receives.
class EventCounter : public QObject {
  public:
    // Qt drops an event filter when the filter object is destroyed, so a counter may go before the
    // widget it watches.
    explicit EventCounter(QWidget* watched) { watched->installEventFilter(this); }
    int paints = 0, layouts = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        if (event->type() == QEvent::LayoutRequest) ++layouts;
        // False lets the event go on to the widget, so counting changes nothing.
        return false;
    }
};

struct TabbedWindow {
    QWidget window;
    QTabWidget* tabs = new QTabWidget;
    QLineEdit* first = new QLineEdit("first page");
    QLineEdit* second = new QLineEdit("second page");
    TabbedWindow() {
        auto* column = new QVBoxLayout(&window);
        column->addWidget(tabs);
        for (QLineEdit* box : {first, second}) {
            auto* page = new QWidget;
            (new QVBoxLayout(page))->addWidget(box);
            tabs->addTab(page, box->text());
        }
        window.resize(400, 300);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Handles events still queued from showing, which would otherwise be counted later.
        QApplication::processEvents();
    }
};

}  // namespace

TEST(PlainStyle, AnotherTabRepaintsThatPageButNeitherLaysOutNorRepaintsTheWindowBeneath) {
    TabbedWindow w;
    EventCounter window(&w.window), shown(w.second);
    w.tabs->setCurrentIndex(1);
    QTest::qWait(50);
    EXPECT_GT(shown.paints, 0);
    EXPECT_EQ(window.paints, 0);
    EXPECT_EQ(window.layouts, 0);
    EXPECT_TRUE(w.second->isVisible());
    EXPECT_FALSE(w.first->isVisible());
}

TEST(PlainStyle, APageThatGrowsStillGrowsItsTabWidgetAndWindow) {
    TabbedWindow w;
    w.tabs->setCurrentIndex(1);
    QTest::qWait(20);
    // 500 is more than the window's 300, so the page fits only if the window grows.
    w.second->setMinimumHeight(500);
    QTest::qWait(50);
    EXPECT_GE(w.second->height(), 500);
    EXPECT_GE(w.tabs->height(), 500 + w.tabs->tabBar()->height());
    EXPECT_GE(w.window.height(), w.tabs->height());
}

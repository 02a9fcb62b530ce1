#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <optional>
#include <vector>

class QLineEdit;
class QTabBar;

// Draws a widget from an image of how it paints itself, for as long as all that it is drawn from
// stays the same: a line box's paint lays its text out twice and blends each of its glyphs, a tab
// bar's elides and lays out each tab's text, and a page of a window shows dozens of boxes and its
// tabs each time it is shown again. A widget paints itself when its look is not one it has been
// drawn in; it is drawn into an image of that look a moment later (30 ms by default), shown or
// hidden by then. A box with the focus, a selection or a drag over it, and a tab bar whose tabs
// move, always paint themselves. A box keeps the image of its last look; a tab bar those of its
// last few (a tab bar changes between a few looks, one for each tab that is current).
class PaintCache : public QObject {
  public:
    // Widgets that painted themselves are drawn into images `delay` milliseconds after the first
    // of them did: after the paints under way and what follows them at once, before a user acts.
    explicit PaintCache(int delay = 30, QObject* parent = nullptr);

    // Draws the widget from images from now on.
    void watch(QLineEdit* box);
    void watch(QTabBar* tabs);
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // What a widget's paint depends on, beside its font and style (a change of either drops its
    // images): numbers and texts.
    struct Look {
        std::vector<qint64> numbers;
        QStringList texts;
        bool operator==(const Look&) const = default;
    };
    struct Drawn {
        Look look;
        QImage image;
    };
    // Where the mouse stands over a tab bar, and the tab pressed.
    struct Pointer {
        std::optional<QPoint> at;
        int pressed = -1;
    };
    std::optional<Look> lookOf(const QWidget& widget) const;
    std::optional<Look> boxLook(const QLineEdit& box) const;
    std::optional<Look> tabsLook(const QTabBar& tabs) const;
    void watchWidget(QWidget* widget);
    void forget(QObject* widget);
    void follow(QObject* watched, QEvent* event);
    void drawPending();

    QHash<const QObject*, QList<Drawn>> drawn_;  // the newest first
    QSet<const QObject*> dragged_;               // boxes with a drag over them
    QHash<const QObject*, Pointer> pointers_;    // of tab bars
    QSet<QWidget*> pending_;                     // widgets that painted themselves, to be drawn into images
    QTimer drawLater_;                           // draws the pending widgets
    const QObject* rendering_ = nullptr;         // the widget drawing itself into its image
};

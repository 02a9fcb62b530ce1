#pragma once

#include <QHash>
#include <QImage>
#include <QMargins>
#include <QObject>
#include <QSet>
#include <optional>

class QLineEdit;

// Draws a line box that is not being edited from an image of how it paints itself, for as long as
// all that the box is drawn from stays the same: the box's own paint lays its text out twice and
// blends each of its glyphs, and a page of a window shows dozens of boxes each time it is shown
// again. A box paints itself when its look has changed since its image was drawn (the image is
// drawn again once the event loop is free), and whenever it has the focus, a selection or a drag
// over it.
class LinePaintCache : public QObject {
  public:
    using QObject::QObject;

    // Draws `box` from images from now on.
    void watch(QLineEdit* box);
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // What a box's paint depends on, beside its font and style (a change of either drops the
    // image).
    struct Look {
        QSize size;
        qreal ratio = 1;
        QString text, placeholder;
        int cursor = 0;
        qint64 palette = 0;
        int colorGroup = 0;
        bool hover = false, frame = false, readOnly = false, clearButton = false;
        int alignment = 0, direction = 0;
        QMargins margins;
        qsizetype actions = 0;
        bool operator==(const Look&) const = default;
    };
    struct Drawn {
        Look look;
        QImage image;
    };
    std::optional<Look> lookOf(const QLineEdit& box) const;
    void forget(QObject* box);
    void drawPending();

    QHash<const QObject*, Drawn> drawn_;
    QSet<const QObject*> dragged_;        // boxes with a drag over them
    QSet<QLineEdit*> pending_;            // boxes that painted themselves, to be drawn into images
    const QObject* rendering_ = nullptr;  // the box drawing itself into its image
};

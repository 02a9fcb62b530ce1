#pragma once
#include <QColor>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace report {

constexpr double kTwipsPerInch = 1440;

// A font as layouts name it; the name resolves to an installed family when drawn.
struct Font {
    QString name = QStringLiteral("Arial");
    double size = 10;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const Font&) const = default;
};

// One thing drawn on a page of a finished run. Positions and sizes are twips from the top-left
// corner of the paper.
struct PageItem {
    enum Kind { Text, Line, Box, Picture };
    Kind kind = Text;
    QString control;  // name of the control that drew it
    // Text: the box of one line (its top-left corner is where the text starts); Box and Picture:
    // the rectangle.
    QRectF rect;
    QLineF line;  // Line: its two ends
    QString text;
    Font font;
    QColor color = Qt::black;  // text, line or outline colour; invalid: a box without outline
    QColor fill;               // Box: fill colour; invalid: not filled
    double weight = 0.5;       // Line and Box outline: pen width in points
    bool dashed = false;
    QImage picture;

    // Where the item starts vertically.
    double top() const;
};

struct Page {
    QSizeF size{12240, 15840};  // twips
    QList<PageItem> items;

    // The texts of the page, in drawing order.
    QStringList texts() const;
    // The first text line drawn by a control, or nullptr.
    const PageItem* textOf(const QString& control) const;
    // Every item drawn by a control.
    QList<PageItem> itemsOf(const QString& control) const;
};

using Pages = QList<Page>;

}  // namespace report

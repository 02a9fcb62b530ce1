#pragma once
#include <QFont>
#include <QString>

namespace printfonts {

// The installed family that stands for a font name used by the documents: "Arial", "Times New
// Roman" and "Courier" resolve to their metric-compatible Liberation families; other names stay.
QString family(const QString& name);

// A font for drawing: the resolved family at a size in points, unhinted so that text measures
// the same on every device.
QFont make(const QString& name, double points, bool bold = false, bool italic = false, bool underline = false,
           bool strikeOut = false);

// Text written for the "Symbol" font uses its own character codes; turns the ones the documents use
// (the bullet 183 and the mark 92) into the characters they show.
QString symbolText(const QString& fontName, const QString& text);

}  // namespace printfonts

#pragma once
#include <QString>
#include <QStringList>

#include "platform/report/pages.h"

class DrawTarget;

namespace report {

// Text measures in twips, taken from the print layer's painter metrics so that what the engine
// lays out is what the targets draw.
double textWidthTwips(const QString& line, const Font& font);
double lineHeightTwips(const Font& font);
// Breaks a text into the lines that fit a width: at its line breaks, between words, and inside
// a word that is wider than the whole width.
QStringList wrapText(const QString& text, const Font& font, double width);
// Sets a target's font.
void applyFont(DrawTarget& target, const Font& font);

}  // namespace report

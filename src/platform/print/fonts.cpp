/*
 * Turns font names and text as the documents write them into fonts and characters that can be
 * drawn, so that measuring and drawing agree on both.
 */
#include "platform/print/fonts.h"

namespace printfonts {

QString family(const QString& name) {
    // Only the comparison ignores case and outer spaces; an unmatched name is returned as it was
    // given.
    const QString key = name.trimmed().toLower();
    if (key == "arial" || key == "helvetica" || key == "ms sans serif")
        return QStringLiteral("Liberation Sans");
    if (key == "times new roman" || key == "times") return QStringLiteral("Liberation Serif");
    if (key == "courier" || key == "courier new") return QStringLiteral("Liberation Mono");
    return name;
}

QFont make(const QString& name, double points, bool bold, bool italic, bool underline, bool strikeOut) {
    QFont f(family(name));
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strikeOut);
    // Hinting would round glyph widths to the pixels of a device, and line widths would then
    // differ between screen and paper.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

QString symbolText(const QString& fontName, const QString& text) {
    if (fontName.compare("Symbol", Qt::CaseInsensitive) != 0) return text;
    QString out = text;
    for (QChar& c : out) {
        if (c.unicode() == 183)
            c = QChar(0x2022);  // bullet
        else if (c.unicode() == 92)
            c = QChar(0x2234);  // three-dot mark
    }
    return out;
}

}  // namespace printfonts

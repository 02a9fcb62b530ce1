#include "platform/report/measure.h"

#include "platform/print/imagetarget.h"

namespace report {

namespace {
// A page target that is only asked for measures.
ImageTarget& meter() {
    static ImageTarget* target = new ImageTarget;
    return *target;
}
}  // namespace

void applyFont(DrawTarget& target, const Font& font) {
    target.setFontName(font.name);
    target.setFontSize(font.size);
    target.setFontBold(font.bold);
    target.setFontItalic(font.italic);
    target.setFontUnderline(font.underline);
    target.setFontStrikethru(false);
}

double textWidthTwips(const QString& line, const Font& font) {
    applyFont(meter(), font);
    return meter().textWidth(line) * kTwipsPerInch;
}

double lineHeightTwips(const Font& font) {
    applyFont(meter(), font);
    return meter().textHeight(QStringLiteral("X")) * kTwipsPerInch;
}

QStringList wrapText(const QString& text, const Font& font, double width) {
    QStringList out;
    for (const QString& para : splitTextLines(text)) {
        // A paragraph that fits is one line: no need to measure it word by word.
        if (textWidthTwips(para, font) <= width) {
            out.append(para);
            continue;
        }
        QString line;
        bool started = false;
        for (const QString& word : para.split(QLatin1Char(' '))) {
            const QString candidate = started ? line + QLatin1Char(' ') + word : word;
            const double candidateWidth = textWidthTwips(candidate, font);
            if (!started || candidateWidth <= width) {
                line = candidate;
                started = true;
                if (candidateWidth <= width || line.size() <= 1) continue;
            } else {
                out.append(line);
                line = word;
            }
            // A word wider than the box is broken where it reaches the edge.
            while (line.size() > 1 && textWidthTwips(line, font) > width) {
                int n = 1;
                while (n < line.size() && textWidthTwips(line.left(n + 1), font) <= width) ++n;
                out.append(line.left(n));
                line = line.mid(n);
            }
        }
        out.append(line);
    }
    return out;
}

}  // namespace report

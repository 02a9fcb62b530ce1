/*
 * Turns a report's layout into a list of strings: the report's own line, then each section in
 * order with its controls indented beneath it. The tests take two layouts as equal when their
 * lists are equal, and the first line that differs names the section or control concerned. A
 * property that is not written here cannot make a comparison fail, so a new property or control
 * kind has to be added here too. The path in layoutFile is left out, which lets a report built in
 * code match one read from a file.
 */
#pragma once
#include <QCryptographicHash>
#include <QStringList>

#include "platform/report/report.h"

// Every property of a report's layout, one line per report, section and control, so that two
// layouts compare with a readable difference.
inline QStringList DumpLayout(const report::Report& r) {
    // Seventeen significant digits tell any two different doubles apart, so a height that loses
    // its last digit on the way through a file shows as a difference.
    auto n = [](double v) { return QString::number(v, 'g', 17); };
    // An invalid colour gets a word of its own, because QColor would name it like plain black. For
    // valid colours the alpha is part of the name.
    auto c = [](const QColor& color) {
        return color.isValid() ? color.name(QColor::HexArgb) : QString("none");
    };
    auto b = [](bool v) { return v ? QString("yes") : QString("no"); };
    QStringList out;
    out << QString("report %1 paper %2x%3 margins %4 %5 %6 %7 width %8")
               .arg(r.caption, n(r.paperSize.width()), n(r.paperSize.height()), n(r.leftMargin),
                    n(r.rightMargin), n(r.topMargin), n(r.bottomMargin), n(r.printWidth));
    for (const auto& s : r.sections()) {
        out << QString("section %1 %2 height %3 visible %4 group %5")
                   .arg(int(s->kind()))
                   .arg(s->name(), n(s->height), b(s->visible), s->groupField);
        for (const auto& ctl : s->controls()) {
            QString line = QString("  %1 %2 at %3 %4 size %5 %6 visible %7")
                               .arg(int(ctl->kind()))
                               .arg(ctl->name(), n(ctl->left), n(ctl->top), n(ctl->width), n(ctl->height),
                                    b(ctl->visible));
            // The static_casts rely on kind() matching the object's real class. Labels and text
            // boxes are both TextControl and share a branch.
            switch (ctl->kind()) {
                case report::Control::Label:
                case report::Control::TextBox: {
                    const auto& t = static_cast<const report::TextControl&>(*ctl);
                    line += QString(" text [%1] field %2 format %3 align %4 font %5 %6 %7 %8 %9")
                                .arg(t.text, t.dataField, t.outputFormat)
                                .arg(int(t.align))
                                .arg(t.font.name, n(t.font.size), b(t.font.bold), b(t.font.italic),
                                     b(t.font.underline));
                    line +=
                        QString(" colours %1 %2 border %3 %4 grows %5")
                            .arg(c(t.foreColor), c(t.backColor), b(t.border), c(t.borderColor), b(t.canGrow));
                    break;
                }
                case report::Control::Picture: {
                    const auto& p = static_cast<const report::Picture&>(*ctl);
                    // Converting to one pixel format makes the digest depend on the pixels and not
                    // on how the image was stored. Rows of 32-bit pixels carry no padding, so a 3
                    // x 2 image hashes exactly 24 bytes.
                    const QImage image = p.picture.convertToFormat(QImage::Format_ARGB32);
                    line += QString(" mode %1 image %2x%3 %4")
                                .arg(int(p.sizeMode))
                                .arg(image.width())
                                .arg(image.height())
                                .arg(QString::fromLatin1(
                                    QCryptographicHash::hash(
                                        QByteArrayView(image.constBits(), image.sizeInBytes()),
                                        QCryptographicHash::Sha1)
                                        .toHex()));
                    break;
                }
                case report::Control::Line: {
                    const auto& l = static_cast<const report::Line&>(*ctl);
                    line +=
                        QString(" ends %1 %2 %3 %4 weight %5 dashed %6 colour %7")
                            .arg(n(l.x1), n(l.y1), n(l.x2), n(l.y2), n(l.weight), b(l.dashed), c(l.color));
                    break;
                }
                case report::Control::Shape: {
                    const auto& s2 = static_cast<const report::Shape&>(*ctl);
                    line += QString(" colours %1 %2 weight %3")
                                .arg(c(s2.lineColor), c(s2.fillColor), n(s2.lineWeight));
                    break;
                }
                case report::Control::SubReport:
                    line += " report " + static_cast<const report::SubReport&>(*ctl).reportName;
                    break;
            }
            out << line;
        }
    }
    return out;
}

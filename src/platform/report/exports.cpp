/*
 * Turns the drawn items of finished report pages into PDF, RTF, HTML, TIFF or text files. PDF and
 * TIFF draw whole pages through the shared rendering code, while the other three walk the items
 * and translate them one by one. Item positions are in twips (1440 to the inch, 20 to the point),
 * so much of the work is conversion to the units of the format. Output is built in memory or in a
 * pending file and put in place at the end, and failures to write leave through accessError().
 */
#include "platform/report/exports.h"

#include <tiffio.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/core/savefile.h"
#include "platform/core/savefileset.h"
#include "platform/core/windows1252.h"
#include "platform/print/fonts.h"
#include "platform/print/pdffile.h"
#include "platform/report/rastertarget.h"
#include "platform/report/render.h"

namespace report {

namespace {

// Being noreturn, it lets callers go on without a branch for the failed case. The reason is added
// after a colon when there is one.
[[noreturn]] void accessError(const QString& path, const QString& why) {
    throw Failure(err::PathFileAccessError,
                  "Path/File access error: " + path + (why.isEmpty() ? "" : ": " + why));
}

// Writes a whole file, replacing an older one only when the new one is complete.
void writeFile(const QString& path, const QByteArray& data) {
    SaveFile f(path);
    if (!f.open()) accessError(path, f.reason());
    f.write(data);
    if (!f.finish()) accessError(path, f.reason());
}

// The files of one export, put in place together once all are written whole; a failure leaves
// every earlier file of their names as it was and names the file that failed.
class FileSet {
  public:
    // Adding a file does not put it in place; that waits for complete(), which must be the last
    // call. An exception thrown in between therefore leaves the set unfinished.
    void write(const QString& path, const QByteArray& data) {
        if (!files_.add(path, data)) failed();
    }
    void complete() {
        if (!files_.finish()) failed();
    }

  private:
    [[noreturn]] void failed() { accessError(files_.failedFile(), files_.reason()); }
    SaveFileSet files_;
};

// A page of 12240 by 15840 twips gives 8.5 by 11 inches.
QSizeF inches(const Page& p) { return p.size / kTwipsPerInch; }

QString hex(const QByteArray& data) {
    QString out = QString::fromLatin1(data.toHex());
    // Breaks the digits into lines of 128, that is 64 bytes. The step is 129 because the inserted
    // newline itself takes a place: breaks land at 128, 257 and so on. Exactly 128 digits get no
    // break.
    for (qsizetype i = 128; i < out.size(); i += 129) out.insert(i, QLatin1Char('\n'));
    return out;
}

QByteArray png(const QImage& image) {
    QByteArray data;
    // QBuffer writes straight into data, so the array is complete once save() returns.
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// PDF

void PdfExport::exportPages(const Pages& pages) const {
    PdfFile file(fileName);
    if (!file.open()) accessError(fileName, file.errorString());
    // The paper of the first page serves the whole file; without pages it is US Letter.
    const QSizeF paper = pages.isEmpty() ? QSizeF(8.5, 11) : inches(pages.first());
    QPdfWriter& writer = file.writer();
    // At this resolution one device unit is one twip, so item positions need no scaling.
    // Resolution, size and margins are set before the target exists, because QPdfWriter applies a
    // later change of page size only from the next page on.
    writer.setResolution(int(kTwipsPerInch));
    writer.setPageSize(QPageSize(paper, QPageSize::Inch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    if (!title.isEmpty()) writer.setTitle(title);
    {
        // The inner block destroys the target before commit(), so that nothing still draws on the
        // writer when the file is put in place. finished() has to be asked while the target lives.
        PagedTarget target(writer, paper, kTwipsPerInch);
        renderPages(pages, target, {}, 1, int(pages.size()));
        if (!target.finished()) accessError(fileName, "the PDF writer failed");
    }
    if (!file.commit()) accessError(fileName, file.errorString());
}

// ---------------------------------------------------------------------------------------------
// RTF

namespace {

// Escapes text for RTF and returns plain ASCII. Backslash and braces get a backslash, a tab
// becomes a control word, and other characters below 32, line breaks included, are dropped.
QString rtfText(const QString& s) {
    QString out;
    for (QChar ch : s) {
        const ushort u = ch.unicode();
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('{') || ch == QLatin1Char('}')) {
            out += QLatin1Char('\\');
            out += ch;
        } else if (u == '\t') {
            // The space ends the control word and is not shown as text.
            out += QStringLiteral("\\tab ");
        } else if (u < 32) {
            continue;
        } else if (u < 128) {
            out += ch;
        } else {
            out += QStringLiteral("\\u%1?").arg(int(int16_t(u)));
        }
    }
    return out;
}

// Collects the fonts and colours used while the body is written and hands out their numbers. A
// name or colour seen before gets its earlier number back. header() has to be called after the
// last item, or later entries would be missing from the tables.
class RtfTables {
  public:
    int font(const QString& name) {
        auto it = std::find(fonts_.begin(), fonts_.end(), name);
        if (it != fonts_.end()) return int(it - fonts_.begin());
        fonts_.append(name);
        return int(fonts_.size()) - 1;
    }
    int color(const QColor& c) {
        // Drops the alpha byte, so colours that differ only in transparency share one entry.
        const QRgb key = c.rgb() & 0xFFFFFF;
        auto it = std::find(colors_.begin(), colors_.end(), key);
        // Colour numbers start at 1, because entry 0 is the reader's automatic colour, written as
        // the lone semicolon in the header. Font numbers start at 0.
        if (it != colors_.end()) return int(it - colors_.begin()) + 1;
        colors_.append(key);
        return int(colors_.size());
    }
    QString header() const {
        QString out = QStringLiteral("{\\fonttbl");
        for (int i = 0; i < fonts_.size(); ++i)
            out += QStringLiteral("{\\f%1\\fnil\\fcharset0 %2;}")
                       .arg(i)
                       .arg(rtfText(printfonts::family(fonts_[i])));
        out += QStringLiteral("}\n{\\colortbl;");
        for (QRgb c : colors_)
            out += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
        return out + QStringLiteral("}\n");
    }

  private:
    QStringList fonts_;
    QList<QRgb> colors_;
};

// Opens a drawing group and leaves it open: the caller adds the line and fill properties and the
// closing brace. Position and size are in twips from the corner of the page.
QString rtfShape(const QString& kind, const QRectF& r) {
    return QStringLiteral("{\\*\\do\\dobxpage\\dobypage\\%1\\dpx%2\\dpy%3\\dpxsize%4\\dpysize%5")
        .arg(kind)
        .arg(qRound(r.left()))
        .arg(qRound(r.top()))
        .arg(qRound(r.width()))
        .arg(qRound(r.height()));
}

}  // namespace

void RtfExport::exportPages(const Pages& pages) const {
    // Filled by the loop below as a side effect of writing items, which is why the body is built
    // before the header.
    RtfTables tables;
    QString body;
    // The paper size of the document comes from here; without pages the default Page supplies it.
    const Page first = pages.isEmpty() ? Page{} : pages.first();
    for (int p = 0; p < pages.size(); ++p) {
        for (const PageItem& i : pages[p].items) {
            switch (i.kind) {
                case PageItem::Text: {
                    const int f = tables.font(i.font.name);
                    const int c = tables.color(i.color);
                    // Places the text in a frame measured from the page corner. The literal is
                    // split in the middle of a placeholder, and the two pieces join to form %5.
                    // The frame is 60 twips (3 points) wider than the item, the minus sign after
                    // \absh makes the height exact, and \fs counts half points, so 10 points
                    // become 20.
                    body += QStringLiteral(
                                "{\\pard\\pvpg\\phpg\\posx%1\\posy%2\\absw%3\\absh-%4\\nowrap\\plain\\f%"
                                "5\\fs%6\\cf%7")
                                .arg(qRound(i.rect.left()))
                                .arg(qRound(i.rect.top()))
                                .arg(qRound(i.rect.width()) + 60)
                                .arg(qRound(i.rect.height()))
                                .arg(f)
                                .arg(qRound(i.font.size * 2))
                                .arg(c);
                    if (i.font.bold) body += QStringLiteral("\\b");
                    if (i.font.italic) body += QStringLiteral("\\i");
                    if (i.font.underline) body += QStringLiteral("\\ul");
                    // The space ends the last control word; without it the first letters of the
                    // text would be read as part of that word.
                    body += QLatin1Char(' ') + rtfText(i.text) + QStringLiteral("\\par}\n");
                    break;
                }
                case PageItem::Line: {
                    const QLineF& l = i.line;
                    // The shape needs a rectangle with its corner at the top left, and end points
                    // relative to it. A line from (1000, 500) to (400, 500) has its left edge at
                    // 400 and a width of 600, so its points become (600, 0) and (0, 0) and the
                    // direction is kept. Weights are in points, hence the factor 20.
                    const QRectF bounds = QRectF(l.p1(), l.p2()).normalized();
                    body +=
                        rtfShape(QStringLiteral("dpline"), bounds) +
                        QStringLiteral(
                            "\\dpptx%1\\dppty%2\\dpptx%3\\dppty%4\\dplinew%5\\dplinecor%6\\dplinecog%7"
                            "\\dplinecob%8%9}\n")
                            .arg(qRound(l.x1() - bounds.left()))
                            .arg(qRound(l.y1() - bounds.top()))
                            .arg(qRound(l.x2() - bounds.left()))
                            .arg(qRound(l.y2() - bounds.top()))
                            .arg(qRound(i.weight * 20))
                            .arg(i.color.red())
                            .arg(i.color.green())
                            .arg(i.color.blue())
                            .arg(i.dashed ? QStringLiteral("\\dplinedash") : QStringLiteral("\\dplinesolid"));
                    break;
                }
                case PageItem::Box: {
                    QString s = rtfShape(QStringLiteral("dprect"), i.rect);
                    // An invalid colour stands for no outline, and an invalid fill for no filling.
                    if (i.color.isValid())
                        s += QStringLiteral("\\dplinew%1\\dplinecor%2\\dplinecog%3\\dplinecob%4\\dplinesolid")
                                 .arg(qRound(i.weight * 20))
                                 .arg(i.color.red())
                                 .arg(i.color.green())
                                 .arg(i.color.blue());
                    else
                        s += QStringLiteral("\\dplinehollow");
                    if (i.fill.isValid())
                        s += QStringLiteral("\\dpfillfgcr%1\\dpfillfgcg%2\\dpfillfgcb%3\\dpfillpat1")
                                 .arg(i.fill.red())
                                 .arg(i.fill.green())
                                 .arg(i.fill.blue());
                    else
                        s += QStringLiteral("\\dpfillpat0");
                    body += s + QStringLiteral("}\n");
                    break;
                }
                case PageItem::Picture: {
                    const QImage& img = i.picture;
                    // The pixel size goes to \picw and \pich, the size on paper in twips to the
                    // two goal values. %3 and %4 occur twice, so the frame and the picture get the
                    // same size.
                    body += QStringLiteral(
                                "{\\pard\\pvpg\\phpg\\posx%1\\posy%2\\absw%3\\absh-%4{\\pict\\pngblip\\picw%5"
                                "\\pich%6\\picwgoal%3\\pichgoal%4\n%7}\\par}\n")
                                .arg(qRound(i.rect.left()))
                                .arg(qRound(i.rect.top()))
                                .arg(qRound(i.rect.width()))
                                .arg(qRound(i.rect.height()))
                                .arg(img.width())
                                .arg(img.height())
                                .arg(hex(png(img)));
                    break;
                }
            }
        }
        // An ordinary paragraph closes the page after the positioned frames. The break goes
        // between pages and not after the last, which would add a blank sheet.
        body += QStringLiteral("\\pard\\plain\\par\n");
        if (p + 1 < pages.size()) body += QStringLiteral("\\page\n");
    }
    // The arg() calls apply to the paper size literal alone, since the body is joined on
    // afterwards; percent signs in report text are therefore not taken for placeholders.
    QString doc = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n") + tables.header() +
                  QStringLiteral("\\paperw%1\\paperh%2\\margl0\\margr0\\margt0\\margb0\n")
                      .arg(qRound(first.size.width()))
                      .arg(qRound(first.size.height())) +
                  body + QStringLiteral("}\n");
    // Nothing is lost in the conversion, because rtfText() has already turned characters beyond
    // ASCII into codes.
    writeFile(fileName, doc.toLatin1());
}

// ---------------------------------------------------------------------------------------------
// HTML

namespace {

// The text with the HTML specials and every character beyond ASCII as entities, so that the
// files are plain ASCII whatever their declared character set (a character beyond the 16-bit
// range is one entity, not two halves).
QString htmlText(const QString& s) {
    QString out;
    // Double quotes are replaced as well, because the result also goes into attribute values. Line
    // breaks and tabs pass through unchanged.
    for (const char32_t u : s.toUcs4()) {
        if (u == U'&')
            out += QStringLiteral("&amp;");
        else if (u == U'<')
            out += QStringLiteral("&lt;");
        else if (u == U'>')
            out += QStringLiteral("&gt;");
        else if (u == U'"')
            out += QStringLiteral("&quot;");
        else if (u >= 128)
            out += QStringLiteral("&#%1;").arg(uint(u));
        else
            out += QChar(u);
    }
    return out;
}

// 1440 twips become "72.00pt". QString::number() writes a decimal point whatever the locale, as
// CSS requires.
QString pt(double twips) { return QString::number(twips / 20.0, 'f', 2) + QStringLiteral("pt"); }

QString cssColor(const QColor& c) { return c.name(QColor::HexRgb); }

// The items are positioned absolutely within their page, which is why .page itself is relative.
// "white-space: pre" keeps runs of spaces and prevents wrapping.
const char* kCss =
    "body { background: #808080; margin: 0; padding: 12pt 0; }\n"
    ".page { position: relative; background: #ffffff; margin: 0 auto 12pt auto; overflow: hidden; }\n"
    ".page svg, .page img, .page div { position: absolute; }\n"
    ".page div { white-space: pre; }\n";

}  // namespace

// Writes the pages with their pictures, contents and frameset as the options ask, and returns the
// paths of the page files or of the archive. Style sheet, picture, contents and frameset files are
// written but not listed in the result.
QStringList HtmlExport::exportPages(const Pages& pages) const {
    // An empty pages folder means the current directory, and an empty pictures folder means the
    // pages folder.
    const QDir pagesDir(htmlOutputPath.isEmpty() ? QStringLiteral(".") : htmlOutputPath);
    const QDir imagesDir(auxOutputPath.isEmpty() ? pagesDir.path() : auxOutputPath);
    const QString set = charset.isEmpty() ? QStringLiteral("utf-8") : charset;
    FileSet written;
    if (createCssFile) written.write(pagesDir.filePath(fileNamePrefix + ".css"), kCss);
    // The start of an HTML file up to its title.
    auto opening = [&](const QString& shownTitle) {
        // Both values go into one arg() call, which replaces them in a single pass; a title
        // containing "%1" stays as it is.
        return QStringLiteral(
                   "<!DOCTYPE html>\n<html>\n<head>\n<meta http-equiv=\"Content-Type\" "
                   "content=\"text/html; charset=%1\">\n<title>%2</title>\n")
            .arg(htmlText(set), htmlText(shownTitle));
    };
    auto head = [&]() {
        QString h = opening(title);
        if (createCssFile)
            h += QStringLiteral("<link rel=\"stylesheet\" href=\"%1.css\">\n").arg(htmlText(fileNamePrefix));
        else
            h += QStringLiteral("<style>\n") + QString::fromLatin1(kCss) + QStringLiteral("</style>\n");
        return h + QStringLiteral("</head>\n<body>\n");
    };
    // Runs on across pages, so picture names do not repeat within an export. pageHtml() advances
    // it and adds to pictureFiles, so it must run exactly once for each page; a second run would
    // store the pictures again under new numbers.
    int pictures = 0;
    struct PictureFile {
        QString link;  // as the pages refer to it
        QString path;
        QByteArray data;
    };
    QList<PictureFile> pictureFiles;
    auto pageHtml = [&](const Page& page, int number) {
        // The two-value arg() fills %1 and %2, the lowest numbers, although %3 comes first in the
        // text. The id is what links such as "#page2" point to.
        QString out = QStringLiteral("<div class=\"page\" id=\"page%3\" style=\"width:%1;height:%2\">\n")
                          .arg(pt(page.size.width()), pt(page.size.height()))
                          .arg(number);
        // Boxes and lines are gathered apart from text and pictures and end up in one drawing
        // placed first. Text and pictures thus lie above the shapes whatever the order of the
        // items.
        QString shapes;
        QString rest;
        for (const PageItem& i : page.items) {
            switch (i.kind) {
                case PageItem::Box:
                    // Coordinates are divided by 20 to give points, the unit of the drawing's
                    // viewBox: 720 twips become 36. The weight is already in points.
                    shapes += QStringLiteral(
                                  "<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\" "
                                  "stroke=\"%6\" stroke-width=\"%7\"/>\n")
                                  .arg(i.rect.left() / 20)
                                  .arg(i.rect.top() / 20)
                                  .arg(i.rect.width() / 20)
                                  .arg(i.rect.height() / 20)
                                  .arg(i.fill.isValid() ? cssColor(i.fill) : QStringLiteral("none"))
                                  .arg(i.color.isValid() ? cssColor(i.color) : QStringLiteral("none"))
                                  .arg(i.weight);
                    break;
                case PageItem::Line:
                    shapes += QStringLiteral(
                                  "<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" "
                                  "stroke-width=\"%6\"%7/>\n")
                                  .arg(i.line.x1() / 20)
                                  .arg(i.line.y1() / 20)
                                  .arg(i.line.x2() / 20)
                                  .arg(i.line.y2() / 20)
                                  .arg(cssColor(i.color))
                                  .arg(i.weight)
                                  .arg(i.dashed ? QStringLiteral(" stroke-dasharray=\"4,3\"") : QString());
                    break;
                case PageItem::Picture: {
                    ++pictures;
                    const QString name = QStringLiteral("%1_img%2.png").arg(fileNamePrefix).arg(pictures);
                    const QString path = imagesDir.filePath(name);
                    // The link is relative to the pages folder: with pages in "out" and pictures
                    // in "out/img" it reads "img/" and the file name. The archive labels the
                    // picture's part with the same link, which is how the page finds it there.
                    pictureFiles.append({pagesDir.relativeFilePath(path), path, png(i.picture)});
                    rest += QStringLiteral(
                                "<img src=\"%1\" style=\"left:%2;top:%3;width:%4;height:%5\" alt=\"\">\n")
                                .arg(htmlText(pagesDir.relativeFilePath(path)), pt(i.rect.left()),
                                     pt(i.rect.top()), pt(i.rect.width()), pt(i.rect.height()));
                    break;
                }
                case PageItem::Text: {
                    // Only the top left corner is set, so the text keeps its natural width and is
                    // not wrapped at the item's rectangle. The font size is in points already.
                    QString style = QStringLiteral("left:%1;top:%2;font-family:'%3';font-size:%4pt;color:%5")
                                        .arg(pt(i.rect.left()), pt(i.rect.top()),
                                             htmlText(printfonts::family(i.font.name)))
                                        .arg(i.font.size)
                                        .arg(cssColor(i.color));
                    if (i.font.bold) style += QStringLiteral(";font-weight:bold");
                    if (i.font.italic) style += QStringLiteral(";font-style:italic");
                    if (i.font.underline) style += QStringLiteral(";text-decoration:underline");
                    rest += QStringLiteral("<div style=\"%1\">%2</div>\n").arg(style, htmlText(i.text));
                    break;
                }
            }
        }
        // The viewBox holds the same number of units as the drawing has points: a page 12240 twips
        // wide is 612pt with 612 units. A page without shapes gets no drawing at all.
        if (!shapes.isEmpty())
            out += QStringLiteral(
                       "<svg width=\"%1\" height=\"%2\" viewBox=\"0 0 %3 %4\" style=\"left:0;top:0\">\n")
                       .arg(pt(page.size.width()), pt(page.size.height()))
                       .arg(page.size.width() / 20)
                       .arg(page.size.height() / 20) +
                   shapes + QStringLiteral("</svg>\n");
        return out + rest + QStringLiteral("</div>\n");
    };
    const QByteArray tail = "</body>\n</html>\n";
    // Builds the single document and, through pageHtml(), fills pictureFiles. It therefore has to
    // run before the pictures are written.
    auto wholeDocument = [&] {
        QString doc = head();
        for (int p = 0; p < pages.size(); ++p) doc += pageHtml(pages[p], p + 1);
        return doc.toLatin1() + tail;
    };

    // A MIME archive holds the whole document and its pictures in one file, and nothing else is
    // written.
    if (mimeHtmlArchive) {
        // Made before the parts are put together, since the picture loop below relies on the list
        // this call fills.
        const QByteArray document = wholeDocument();
        // The base64 alphabet has no hyphen, so this line cannot turn up inside the data of a
        // part.
        const QByteArray boundary = "----=_NextPart_Billara_Export";
        auto base64Lines = [](const QByteArray& data) {
            const QByteArray b64 = data.toBase64();
            QByteArray out;
            // MIME allows 76 characters in a base64 line, which hold 57 bytes.
            for (qsizetype i = 0; i < b64.size(); i += 76) out += b64.mid(i, 76) + "\r\n";
            return out;
        };
        auto part = [&](const QByteArray& type, const QString& location, const QByteArray& data) {
            return "--" + boundary + "\r\nContent-Type: " + type +
                   "\r\nContent-Transfer-Encoding: base64\r\nContent-Location: " + location.toUtf8() +
                   "\r\n\r\n" + base64Lines(data);
        };
        QByteArray mht = "MIME-Version: 1.0\r\nContent-Type: multipart/related; boundary=\"" + boundary +
                         "\"; type=\"text/html\"\r\n\r\n";
        // The document comes first because a multipart/related reader takes the first part as the
        // root unless told otherwise.
        mht += part("text/html; charset=\"" + set.toLatin1() + "\"", fileNamePrefix + ".htm", document);
        for (const PictureFile& f : std::as_const(pictureFiles)) mht += part("image/png", f.link, f.data);
        // The two hyphens after the boundary mark the end of the archive.
        mht += "--" + boundary + "--\r\n";
        const QString path = pagesDir.filePath(fileNamePrefix + ".mht");
        written.write(path, mht);
        written.complete();
        return {path};
    }

    QStringList files;
    QStringList links;  // where each page is, from the pages folder
    // With the prefix "report", page 2 is the file "report2.htm" in the first form and the link
    // "report.htm#page2" in the second. Either way links gets one entry per page, in page order,
    // for the contents and the frameset.
    if (multiPageOutput) {
        for (int p = 0; p < pages.size(); ++p) {
            const QString name = QStringLiteral("%1%2.htm").arg(fileNamePrefix).arg(p + 1);
            const QString path = pagesDir.filePath(name);
            written.write(path, (head() + pageHtml(pages[p], p + 1)).toLatin1() + tail);
            files.append(path);
            links.append(name);
        }
    } else {
        const QString path = pagesDir.filePath(fileNamePrefix + ".htm");
        written.write(path, wholeDocument());
        files.append(path);
        for (int p = 0; p < pages.size(); ++p)
            links.append(QStringLiteral("%1.htm#page%2").arg(fileNamePrefix).arg(p + 1));
    }
    // Possible only now, because the pictures were gathered while the pages were built.
    for (const PictureFile& f : std::as_const(pictureFiles)) written.write(f.path, f.data);

    // The table of contents: a link to each page, as a plain list (1), a list that folds under
    // the title (2) or an XML list (3). A frameset page shows the contents beside the pages, and
    // its contents links open in the pages' frame.
    const QString shownTitle = title.isEmpty() ? fileNamePrefix : title;
    // The frameset loads the HTML contents into its left frame, so they are written for it even
    // when the chosen format is the XML list or none.
    const bool htmlContents = tocFormat == 1 || tocFormat == 2 || createFramesetPage;
    if (htmlContents) {
        QString items;
        for (int p = 0; p < links.size(); ++p)
            items +=
                QStringLiteral("<li><a href=\"%1\">Page %2</a></li>\n").arg(htmlText(links[p])).arg(p + 1);
        QString toc = opening(shownTitle);
        if (createFramesetPage) toc += QStringLiteral("<base target=\"pages\">\n");
        toc += QStringLiteral("</head>\n<body>\n");
        if (tocFormat == 2)
            toc += QStringLiteral("<details open>\n<summary>%1</summary>\n<ul>\n").arg(htmlText(shownTitle)) +
                   items + QStringLiteral("</ul>\n</details>\n");
        else
            toc += QStringLiteral("<h3>%1</h3>\n<ul>\n").arg(htmlText(shownTitle)) + items +
                   QStringLiteral("</ul>\n");
        written.write(pagesDir.filePath(fileNamePrefix + "_toc.htm"), toc.toLatin1() + tail);
    }
    if (tocFormat == 3) {
        // The entities of htmlText() are also valid in XML, which predefines the four named ones
        // and accepts numbers.
        QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n<toc title=\"%2\">\n")
                          .arg(htmlText(set), htmlText(shownTitle));
        for (int p = 0; p < links.size(); ++p)
            xml += QStringLiteral("  <page number=\"%1\" href=\"%2\"/>\n").arg(p + 1).arg(htmlText(links[p]));
        written.write(pagesDir.filePath(fileNamePrefix + "_toc.xml"),
                      (xml + QStringLiteral("</toc>\n")).toLatin1());
    }
    if (createFramesetPage) {
        // The percent signs in the column widths have no digit after them, so arg() leaves them
        // alone. The right frame opens with the first page.
        const QString frames =
            QStringLiteral(
                "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\" "
                "\"http://www.w3.org/TR/html4/frameset.dtd\">\n<html>\n<head>\n<meta "
                "http-equiv=\"Content-Type\" "
                "content=\"text/html; charset=%1\">\n<title>%2</title>\n</head>\n<frameset "
                "cols=\"20%,80%\">\n"
                "<frame name=\"contents\" src=\"%3\">\n<frame name=\"pages\" "
                "src=\"%4\">\n</frameset>\n</html>\n")
                .arg(htmlText(set), htmlText(shownTitle), htmlText(fileNamePrefix + "_toc.htm"),
                     htmlText(links.isEmpty() ? fileNamePrefix + ".htm" : links.first()));
        written.write(pagesDir.filePath(fileNamePrefix + "_frames.htm"), frames.toLatin1());
    }
    // Up to here no file has been put in place; pages, pictures and contents appear together.
    written.complete();
    return files;
}

// ---------------------------------------------------------------------------------------------
// TIFF

namespace {

// libtiff's file operations on a buffer in memory, so that the finished picture file is written
// whole like every other export.
tmsize_t bufferRead(thandle_t h, void* data, tmsize_t n) {
    // The handle is the QBuffer given to TIFFClientOpen(), which passes it back to these
    // functions.
    return static_cast<QBuffer*>(h)->read(static_cast<char*>(data), n);
}
tmsize_t bufferWrite(thandle_t h, void* data, tmsize_t n) {
    return static_cast<QBuffer*>(h)->write(static_cast<const char*>(data), n);
}
toff_t bufferSeek(thandle_t h, toff_t offset, int whence) {
    auto* b = static_cast<QBuffer*>(h);
    // The offset type is unsigned, so a step backwards arrives as a huge number; the cast to
    // qint64 in the next line makes it negative again. Failure is reported as -1 in the unsigned
    // type.
    const qint64 base = whence == SEEK_CUR ? b->pos() : whence == SEEK_END ? b->size() : 0;
    return b->seek(base + qint64(offset)) ? toff_t(b->pos()) : toff_t(-1);
}
// Nothing to close: the buffer belongs to exportPages(), which still needs its contents
// afterwards.
int bufferClose(thandle_t) { return 0; }
toff_t bufferSize(thandle_t h) { return toff_t(static_cast<QBuffer*>(h)->size()); }
// Zero says that mapping is unavailable, and libtiff then uses the read function.
int bufferMap(thandle_t, void**, toff_t*) { return 0; }
void bufferUnmap(thandle_t, void*, toff_t) {}

}  // namespace

void TiffExport::exportPages(const Pages& pages) const {
    QByteArray data;
    QBuffer buffer(&data);
    // Reading is needed as well as writing, because libtiff goes back to earlier directories to
    // chain a further page to them.
    buffer.open(QIODevice::ReadWrite);
    TIFF* tif = TIFFClientOpen("picture", "w", &buffer, bufferRead, bufferWrite, bufferSeek, bufferClose,
                               bufferSize, bufferMap, bufferUnmap);
    if (!tif) accessError(fileName, "the picture file cannot be made");
    bool ok = true;
    const int count = int(pages.size());
    for (int p = 0; p < count && ok; ++p) {
        // Three bytes per pixel, matching the 8 bits and 3 samples declared below. Qt pads rows to
        // a multiple of four bytes, so they are handed over row by row and not as one block.
        const QImage image = pageImage(pages[p], dpi).convertToFormat(QImage::Format_RGB888);
        // The fields are set again for each page, because TIFFWriteDirectory() starts an empty
        // directory.
        TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(image.width()));
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(image.height()));
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(3));
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
        // Must follow the compression, since the LZW codec is what makes this field known to
        // libtiff.
        TIFFSetField(tif, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
        // The default is worked out from the row size, so width, bits and samples have to be set
        // before.
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
        TIFFSetField(tif, TIFFTAG_XRESOLUTION, float(dpi));
        TIFFSetField(tif, TIFFTAG_YRESOLUTION, float(dpi));
        TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        // Page numbers count from 0 here and are followed by the total.
        TIFFSetField(tif, TIFFTAG_PAGENUMBER, uint16_t(p), uint16_t(count));
        for (int row = 0; row < image.height() && ok; ++row)
            ok = TIFFWriteScanline(tif, const_cast<uchar*>(image.constScanLine(row)), uint32_t(row), 0) >= 0;
        // A page whose rows failed gets no directory, and the failure also ends the outer loop.
        ok = ok && TIFFWriteDirectory(tif);
    }
    // Closing writes out what libtiff still holds, so it comes before data is used. It also comes
    // before the failure is thrown, so that the handle is released in that case too.
    TIFFClose(tif);
    if (!ok) accessError(fileName, "the picture file cannot be made");
    writeFile(fileName, data);
}

// ---------------------------------------------------------------------------------------------
// Text

QList<QList<PageItem>> textRows(const Page& page) {
    // Pointers into the page avoid copying items while sorting; the rows returned hold copies.
    QList<const PageItem*> texts;
    for (const PageItem& i : page.items)
        if (i.kind == PageItem::Text) texts.append(&i);
    // Sorted from the top down so that one pass can form the rows. Items at the same position keep
    // their drawing order.
    std::stable_sort(texts.begin(), texts.end(), [](const PageItem* a, const PageItem* b) {
        return a->rect.top() < b->rect.top() ||
               (a->rect.top() == b->rect.top() && a->rect.left() < b->rect.left());
    });
    QList<QList<PageItem>> rows;
    for (const PageItem* i : texts) {
        // An item joins the row when its top lies less than half a height below that of the item
        // that opened the row. With a top of 100 and a height of 240, an item at 219 joins and one
        // at 220 starts a new row. Comparing with the opening item keeps a slow downward drift
        // from stretching the row.
        if (!rows.isEmpty() &&
            i->rect.top() < rows.last().first().rect.top() + rows.last().first().rect.height() / 2)
            rows.last().append(*i);
        else
            rows.append({*i});
    }
    // Small differences in height may have put a right-hand item first, so the row is put in
    // reading order once it is complete. Its first item is then the leftmost one.
    for (auto& row : rows)
        std::stable_sort(row.begin(), row.end(),
                         [](const PageItem& a, const PageItem& b) { return a.rect.left() < b.rect.left(); });
    return rows;
}

QString TextExport::text(const Pages& pages) const {
    QStringList lines;
    for (int p = 0; p < pages.size(); ++p) {
        if (p > 0 && !suppressEmptyLines) lines.append(QString());
        // Starts afresh on each page; the negative value means no row yet, so space above the
        // first row gives no empty lines.
        double lastBottom = -1;
        for (const auto& row : textRows(pages[p])) {
            const PageItem& lead = row.first();
            if (lastBottom >= 0 && !suppressEmptyLines) {
                // The space since the last row in units of this row's height, rounded to the
                // nearest whole number. From a bottom of 340 to a top of 600 with a height of 240
                // it is 1.08, giving one empty line. Overlapping rows can give a negative number,
                // which adds none, and the loop stops at 50.
                const int gaps = int(std::floor((lead.rect.top() - lastBottom) / lead.rect.height() + 0.5));
                for (int g = 0; g < std::min(gaps, 50); ++g) lines.append(QString());
            }
            QStringList cells;
            for (const PageItem& i : row) cells.append(i.text);
            lines.append(cells.join(textDelimiter));
            lastBottom = lead.rect.bottom();
        }
    }
    QString out;
    // The last line gets its line end too; without lines the result is empty.
    for (const QString& l : lines) out += l + QStringLiteral("\r\n");
    return out;
}

void TextExport::exportPages(const Pages& pages) const {
    const QString t = text(pages);
    QByteArray data;
    if (unicode) {
        // The byte order mark of little-endian UTF-16. The length is given because these bytes are
        // not meant as text.
        data.append("\xFF\xFE", 2);
        for (QChar ch : t) {
            const ushort u = ch.unicode();
            // Low byte first, whatever the byte order of the machine: U+20AC is written as AC 20.
            // Characters beyond 16 bits are already two units in a QString and need no special
            // case.
            data.append(char(u & 0xFF));
            data.append(char(u >> 8));
        }
    } else {
        data = windows1252::encode(t);
    }
    writeFile(fileName, data);
}

}  // namespace report

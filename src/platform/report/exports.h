#pragma once
#include <QString>
#include <QStringList>

#include "platform/report/pages.h"

// Export filters: each writes the pages of a finished run to a file (or a set of files). An
// existing file is replaced only once the new one is complete; a failure leaves the old file in
// place and raises error 75 (path or file access) to the caller.
namespace report {

// PDF through Qt's PDF writer: PDF 1.4, 1440 units to the inch, every font it uses embedded,
// pictures stored losslessly. The version, picture quality and font list are taken as given;
// the writer offers no choice in them.
struct PdfExport {
    QString fileName;
    QString title;
    int acrobatVersion = -1;
    int jpegQuality = -1;  // -1: not set
    QString fontsNotEmbedded;
    void exportPages(const Pages& pages) const;
};

// Rich text: every page's texts, lines, boxes and pictures at their places on the page, with a
// page break between pages.
struct RtfExport {
    QString fileName;
    void exportPages(const Pages& pages) const;
};

// HTML: each page as a block with its items at their places; pictures as PNG files in the
// images folder. One file "<prefix>.htm" holds all pages, or with multiPageOutput each page has
// its own file "<prefix><page>.htm". A table of contents links every page: "<prefix>_toc.htm"
// (1 a plain list, 2 a list folding under the title) or "<prefix>_toc.xml" (3); a frameset page
// "<prefix>_frames.htm" shows the HTML contents beside the pages. A MIME archive instead writes
// the whole document and its pictures as the one file "<prefix>.mht". The pages are positioned
// with styles whatever the HTML version. Returns the pages' files (or the archive). All of the
// files are put in place or none: after a failure every earlier file of their names is as it was,
// and the failure (75) names the file that failed and the system's reason.
struct HtmlExport {
    QString fileNamePrefix;
    QString htmlOutputPath;  // folder of the pages
    QString auxOutputPath;   // folder of the pictures
    QString charset;         // empty: "utf-8"
    QString title;
    int htmlVersion = -1;
    int tocFormat = -1;
    bool createCssFile = false;  // the styles in "<prefix>.css" instead of in each page
    bool createFramesetPage = false;
    bool mimeHtmlArchive = false;
    bool multiPageOutput = false;
    QStringList exportPages(const Pages& pages) const;
};

// A multi-page TIFF picture, one image per page (RGB, LZW-compressed).
struct TiffExport {
    QString fileName;
    double dpi = 200;
    void exportPages(const Pages& pages) const;
};

// Plain text: the texts of each line of a page, left to right, joined by the delimiter; empty
// lines stand for the gaps between lines unless suppressed. Lines end in CR LF. Unicode text is
// UTF-16LE with a byte-order mark, other text Windows-1252 ("?" for a character it lacks).
struct TextExport {
    QString fileName;
    QString textDelimiter = QStringLiteral(",");
    bool suppressEmptyLines = false;
    bool unicode = false;
    void exportPages(const Pages& pages) const;
    // The text that exportPages writes, before encoding.
    QString text(const Pages& pages) const;
};

// The text lines of a page, top to bottom: texts whose tops lie within half a line of the first
// text of a line share it, left to right.
QList<QList<PageItem>> textRows(const Page& page);

}  // namespace report

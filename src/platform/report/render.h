#pragma once
#include <QImage>
#include <QPointF>

#include "platform/report/pages.h"

class DrawTarget;

namespace report {

// Draws a page of a run on a print-layer target. `origin` is where the target's drawing area
// starts on the paper, in inches; the page is drawn on the target's current page.
void renderPage(const Page& page, DrawTarget& target, QPointF origin = {});

// Draws pages `from` to `to` (from 1) on a target, a new target page between them, and ends
// the document.
void renderPages(const Pages& pages, DrawTarget& target, QPointF origin, int from, int to);

// A page as a picture at `dpi`, the paper white and whole.
QImage pageImage(const Page& page, double dpi);

// Prints pages `from` to `to` on the current printer; the page is placed as if the printer's
// drawing area were centred on the paper.
void printPages(const Pages& pages, int from, int to);

}  // namespace report

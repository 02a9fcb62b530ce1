#pragma once
#include <QIcon>
#include <QPixmap>

// Small pictures of the printing windows, drawn rather than loaded.
namespace printpictures {

// A sheet as the printer set-up shows it: portrait or landscape, single-sided (0), two-sided
// turned on the short side (1, tablet) or on the long side (2, book).
QPixmap page(bool landscape, int duplex);
// Print quality 0 draft, 1 normal, 2 best, in colour or in grey.
QPixmap quality(int level, bool color);
QPixmap copies();
// The Fit button off and on; the choice bullets of the print panel off and on.
QPixmap fit(bool on);
QPixmap bullet(bool on);
QIcon printer();
QIcon exit();
QIcon arrow(bool next);

}  // namespace printpictures

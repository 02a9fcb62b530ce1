/*
 * Paints the program's pictures with QPainter, each onto a new pixmap returned by value.
 * ProgramIcon and StartupPicture both build on ProgramIconPixmap, so a change to the tile shows in
 * the window icon and the start-up window alike. Pixmaps need the application object, so these
 * functions are to be called after it has been created.
 */
#include "common/artwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
const QColor kGreen(0, 102, 51);
const QColor kLightGreen(190, 206, 183);
}  // namespace

QPixmap ProgramIconPixmap(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal r = size * 0.18;
    QPainterPath tile;
    // The half-pixel inset keeps a one-pixel outline, which is centred on the path, wholly inside
    // the pixmap.
    tile.addRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), r, r);
    QLinearGradient fill(0, 0, 0, size);
    fill.setColorAt(0, kGreen.lighter(135));
    fill.setColorAt(1, kGreen);
    p.fillPath(tile, fill);
    // The outline is size / 32 wide but at least 1: 16 gives 1, 128 gives 4.
    p.setPen(QPen(kGreen.darker(130), qMax(1.0, size / 32.0)));
    p.drawPath(tile);
    QFont f("Sans Serif");
    f.setBold(true);
    f.setPixelSize(qRound(size * 0.72));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, size, size * 0.98), Qt::AlignCenter, "B");
    return pm;
}

QIcon ProgramIcon() {
    QIcon icon;
    // Each size is painted afresh, so small icons are not scaled down from a large one.
    for (int s : {16, 24, 32, 48, 64, 128}) icon.addPixmap(ProgramIconPixmap(s));
    return icon;
}

QPixmap StartupPicture() {
    const int w = 420, h = 240;
    QPixmap pm(w, h);
    pm.fill(Qt::black);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.drawPixmap(32, 52, ProgramIconPixmap(96));

    QFont title("Sans Serif");
    title.setBold(true);
    title.setPixelSize(46);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(146, 50, w - 160, 60), Qt::AlignLeft | Qt::AlignVCenter, "Billara");

    QFont sub("Sans Serif");
    sub.setPixelSize(18);
    p.setFont(sub);
    p.setPen(kLightGreen);
    p.drawText(QRect(148, 108, w - 160, 30), Qt::AlignLeft | Qt::AlignVCenter, "Workshop Edition");

    p.setPen(QPen(kGreen.lighter(150), 2));
    p.drawLine(32, 176, w - 32, 176);
    QFont small("Sans Serif");
    small.setPixelSize(13);
    p.setFont(small);
    p.setPen(Qt::gray);
    p.drawText(QRect(32, 184, w - 64, 30), Qt::AlignLeft | Qt::AlignVCenter, "Loading...");
    return pm;
}

QPixmap RemovePicture(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(150, 20, 20), qMax(1.0, size / 24.0)));
    p.setBrush(QColor(205, 40, 40));
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    // The cross keeps 30 percent clear on each side: at size 24 its lines run from 7.2 to 16.8,
    // inside the disc.
    const qreal m = size * 0.3;
    p.setPen(QPen(Qt::white, qMax(2.0, size / 8.0), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(m, m), QPointF(size - m, size - m));
    p.drawLine(QPointF(size - m, m), QPointF(m, size - m));
    return pm;
}

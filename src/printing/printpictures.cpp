/*
 * Paints the small pixmaps and icons of the printing windows at fixed pixel sizes, starting each
 * on a cleared transparent canvas. The page, copies and fit pictures share one lined sheet of
 * paper. Many coordinates end in .5, which puts a one-pixel antialiased outline on whole pixels
 * instead of blurring it over two.
 */
#include "printing/printpictures.h"

#include <QPainter>
#include <QPainterPath>

namespace printpictures {

namespace {
QPixmap canvas(int w, int h) {
    QPixmap p(w, h);
    // A new QPixmap has undefined content, so it must be filled before anything is painted on it.
    p.fill(Qt::transparent);
    return p;
}

// Changes the painter's pen and brush and leaves them changed, so a caller sets its own pen before
// drawing more.
void sheet(QPainter& g, const QRectF& r, const QColor& fillColor = Qt::white) {
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(fillColor);
    g.drawRect(r);
    g.setPen(QPen(Qt::gray, 1));
    // For the portrait sheet, top 1.5 and bottom 23.5, y runs from 5.5 to 20.5 and gives six lines
    // of text.
    for (qreal y = r.top() + 4; y < r.bottom() - 2; y += 3)
        g.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}
}  // namespace

QPixmap page(bool landscape, int duplex) {
    QPixmap p = canvas(27, 31);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QRectF front = landscape ? QRectF(1.5, 8.5, 22, 15) : QRectF(1.5, 1.5, 16, 22);
    // The back sheet comes first so that the front one covers it, leaving a 3-pixel edge in view.
    if (duplex > 0) sheet(g, front.translated(3, 3), QColor(230, 230, 230));
    sheet(g, front);
    if (duplex > 0) {
        g.setPen(QPen(Qt::darkBlue, 2));
        // Portrait turns on the top edge for 1 and on the left for 2; landscape swaps them, since
        // its short side is the left one.
        const bool alongTop = (duplex == 1) != landscape;  // where the sheet turns
        if (alongTop)
            g.drawLine(front.topLeft(), front.topRight());
        else
            g.drawLine(front.topLeft(), front.bottomLeft());
    }
    return p;
}

QPixmap quality(int level, bool color) {
    QPixmap p = canvas(26, 32);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor colors[3] = {QColor(0, 160, 220), QColor(220, 0, 140), QColor(240, 200, 0)};
    // Better quality means more and finer dots: 4, 10 or 16 of them, with a radius of 2.5, 2 or
    // 1.5.
    const int dots = 4 + level * 6;
    for (int i = 0; i < dots; ++i) {
        QColor c = colors[i % 3];
        if (!color) c = QColor(qGray(c.rgb()), qGray(c.rgb()), qGray(c.rgb()));
        // The remainders scatter the dots in a fixed pattern: dot 3 lands at x = 3 + 21 % 20 = 4,
        // y = 18.
        const qreal x = 3 + (i * 7) % 20, y = 3 + (i * 5) % 26;
        g.setPen(Qt::NoPen);
        g.setBrush(c);
        g.drawEllipse(QPointF(x, y), 2.5 - level * 0.5, 2.5 - level * 0.5);
    }
    return p;
}

QPixmap copies() {
    QPixmap p = canvas(60, 34);
    QPainter g(&p);
    for (int i = 0; i < 3; ++i) sheet(g, QRectF(2.5 + i * 8, 2.5 + i * 4, 18, 24));
    return p;
}

QPixmap fit(bool on) {
    QPixmap p = canvas(20, 20);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    sheet(g, QRectF(4.5, 2.5, 11, 15));
    g.setPen(QPen(on ? Qt::darkGreen : Qt::darkBlue, 1.5));
    if (on) {
        g.drawLine(QPointF(1, 10), QPointF(19, 10));
    } else {
        g.drawRect(QRectF(1.5, 0.5, 17, 19));
    }
    return p;
}

QPixmap bullet(bool on) {
    QPixmap p = canvas(14, 14);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(Qt::white);
    g.drawEllipse(QRectF(1.5, 1.5, 11, 11));
    if (on) {
        g.setBrush(Qt::black);
        g.drawEllipse(QRectF(4.5, 4.5, 5, 5));
    }
    return p;
}

QIcon printer() {
    QPixmap p = canvas(20, 20);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(Qt::white);
    g.drawRect(QRectF(5.5, 1.5, 9, 6));
    g.setBrush(QColor(120, 120, 120));
    g.drawRoundedRect(QRectF(1.5, 7.5, 17, 7), 2, 2);
    // Drawn after the body, so the sheet coming out covers its lower edge.
    g.setBrush(Qt::white);
    g.drawRect(QRectF(5.5, 12.5, 9, 6));
    return QIcon(p);
}

QIcon exit() {
    QPixmap p = canvas(20, 20);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(180, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(5, 5), QPointF(15, 15));
    g.drawLine(QPointF(15, 5), QPointF(5, 15));
    return QIcon(p);
}

QIcon arrow(bool next) {
    QPixmap p = canvas(12, 16);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The two triangles mirror each other about x = 6.
    if (next) {
        path.moveTo(3, 2);
        path.lineTo(10, 8);
        path.lineTo(3, 14);
    } else {
        path.moveTo(9, 2);
        path.lineTo(2, 8);
        path.lineTo(9, 14);
    }
    path.closeSubpath();
    g.fillPath(path, Qt::darkBlue);
    return QIcon(p);
}

}  // namespace printpictures

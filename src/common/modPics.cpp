#include "common/modPics.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPainter>

#include "common/errorreport.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/core/numbers.h"
#include "platform/ui/dialogs.h"

namespace {
const char* kPictureFilter =
    "JPEG (*.jpg; *.jpeg)|*.jpg; *.jpeg|GIF (*.gif)|*.gif|BMP (*.bmp)|*.bmp|All Files (*.*)|*.*|";

int g_tokens = 0;

QColor colourOf(unsigned bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

int rounded(double v) { return int(num::roundHalfEven(v)); }

// The picture, filled with the background colour.
QImage initCanvas(unsigned backColor, int width, int height) {
    if (width <= 0 || height <= 0) return QImage();
    QImage canvas(width, height, QImage::Format_RGB32);
    if (!canvas.isNull()) canvas.fill(colourOf(backColor));
    return canvas;
}

// Draws the image on the canvas, stretched or fitted with its aspect kept.
void drawImage(const QImage& image, QImage& canvas, int width, int height, bool keepAspect) {
    ErrorTail("gdipResize", [&] {
        QRect target(0, 0, width, height);
        if (keepAspect) {
            if (image.height() == 0 || height == 0) throw Failure(err::DivisionByZero, "Division by zero");
            const double r = double(image.width()) / image.height();
            const double b = double(width) / height;
            int drawnWidth, drawnHeight;
            if (b < r) {  // the box is relatively narrower than the image
                drawnWidth = width;
                drawnHeight = rounded(width / r);
            } else {
                drawnWidth = rounded(height * r);
                drawnHeight = height;
            }
            target = QRect(rounded((width - drawnWidth) / 2.0), rounded((height - drawnHeight) / 2.0),
                           drawnWidth, drawnHeight);
        }
        if (canvas.isNull() || target.isEmpty()) return;
        // Scaled first with Qt's smooth (area-averaging) filter, then placed pixel for pixel.
        const QImage scaled = image.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QPainter p(&canvas);
        p.drawImage(target.topLeft(), scaled);
    });
}
}  // namespace

int InitGDIPlus() {
    // Qt's image reading needs no start-up; the token only pairs the calls.
    if (++g_tokens <= 0) g_tokens = 1;
    return g_tokens;
}

void FreeGDIPlus(int) {}

QPixmap LoadPictureGDIPlus(const QString& file, int& width, int& height, unsigned backColor,
                           bool keepAspect) {
    QPixmap picture;
    ErrorTail("LoadPictureGDIPlus", [&] {
        QImageReader reader(file);
        reader.setAutoTransform(true);
        const QImage image = reader.read();  // null when missing or not decodable: nothing is drawn
        if (width == -1 || height == -1) {
            width = image.width();
            height = image.height();
        }
        QImage canvas = initCanvas(backColor, width, height);
        if (!image.isNull()) drawImage(image, canvas, width, height, keepAspect);
        picture = QPixmap::fromImage(canvas);
    });
    return picture;
}

void DrawPictureFile(QLabel& box, const QString& file) {
    const QSize inner = box.contentsRect().size();
    int width = inner.width(), height = inner.height();
    const int token = InitGDIPlus();
    const QPixmap picture = LoadPictureGDIPlus(file, width, height, 0xFFFFFF, false);
    if (picture.isNull())
        box.clear();
    else
        box.setPixmap(picture);
    FreeGDIPlus(token);
}

bool SelectPictureFile(const QString& title, const QString& folder, QLabel& box, QString& name) {
    const QString chosen = Dialogs::current().openFile(title, kPictureFilter, folder);
    if (chosen.isEmpty()) return false;
    // The name without its folder, whichever separator the path uses.
    QString fileName = chosen.mid(qMax(chosen.lastIndexOf('/'), chosen.lastIndexOf('\\')) + 1);
    if (fileName == chosen && chosen.indexOf(':') == 1) fileName = chosen.mid(2);
    name = fileName;

    // A file that already lies there under that name is itself the copy: copying it onto
    // itself would destroy it. A copy that fails leaves whatever file of that name is there.
    const QString target = QDir(folder).filePath(fileName);
    const QFileInfo from(chosen), to(target);
    const bool same = to.exists() && from.exists() && from.canonicalFilePath() == to.canonicalFilePath();
    if (!same && from.isFile()) {
        const QString part = target + ".part";
        QFile::remove(part);
        if (QFile::copy(chosen, part)) {
            QFile::remove(target);
            if (!QFile::rename(part, target)) QFile::remove(part);
        }
    }
    DrawPictureFile(box, target);
    return true;
}

void RedrawPictureOnResize(const QString& name, const QString& folder, QLabel& box) {
    if (name.isEmpty()) return;
    DrawPictureFile(box, QDir(folder).filePath(name));
}

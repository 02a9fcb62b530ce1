#include "common/modPics.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPainter>

#include "common/cardsecrets.h"
#include "common/errorreport.h"
#include "common/programfolder.h"
#include "common/session.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/core/numbers.h"
#include "platform/core/savefile.h"
#include "platform/ui/dialogs.h"

namespace {
const char* kPictureFilter =
    "JPEG (*.jpg; *.jpeg)|*.jpg; *.jpeg|GIF (*.gif)|*.gif|BMP (*.bmp)|*.bmp|All Files (*.*)|*.*|";

int g_tokens = 0;

QColor colourOf(unsigned bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// The path of a file as the system finds it: its folder's links resolved, and its own when it is
// one, so that two names of one file compare equal (a file not there yet: its folder resolved).
QString resolvedPath(const QString& path) {
    const QFileInfo info(path);
    if (info.exists()) return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
}

// The file that a write under `target` reaches: the target, or the file at the end of its chain
// of links, which need not exist yet.
QString reachedFile(const QString& target) {
    QFileInfo info(target);
    for (int depth = 0; info.isSymLink() && depth < 64; ++depth) info.setFile(info.symLinkTarget());
    return resolvedPath(info.absoluteFilePath());
}

// One of the files the program reads from its folder, or the database or card key in use: a
// picture never takes its place.
bool namesProgramFile(const QString& target) {
    if (programfolder::isOwnFile(target)) return true;
    QStringList inUse = {CardKeyFile()};
    if (!gDatabasePath.isEmpty()) inUse << gDatabasePath << gDatabasePath + "-journal";
    const QString path = resolvedPath(target);
    for (const QString& own : std::as_const(inUse))
        if (resolvedPath(own).compare(path, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The name itself or, through a link of that name, the file a copy would write.
bool isProgramFile(const QString& target) {
    return namesProgramFile(target) || namesProgramFile(reachedFile(target));
}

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

    const QString target = QDir(folder).filePath(fileName);
    const QString shown = QDir::toNativeSeparators(target);
    const QFileInfo from(chosen), to(target);
    if (isProgramFile(target) || to.isDir()) {
        MsgBox("The picture cannot be copied to " + shown + ": Billara keeps one of its own files under " +
                   "that name, and it is never replaced. Give the picture another name and choose it again.",
               mb::OKOnly | mb::Exclamation, title);
        return false;
    }
    // A file that already lies there under that name is itself the copy: copying it onto
    // itself would destroy it.
    const bool same = to.exists() && from.exists() && from.canonicalFilePath() == to.canonicalFilePath();
    if (!same && from.isFile()) {
        if (to.exists() &&
            MsgBox("A file named " + fileName + " is already in " + QDir::toNativeSeparators(folder) +
                       ". Replace it with the chosen picture?",
                   mb::YesNo | mb::Question, title) != mb::Yes)
            return false;
        // Written whole beside the target, which it replaces only once complete.
        QFile source(chosen);
        SaveFile copy(target);
        QString why;
        if (!source.open(QIODevice::ReadOnly)) {
            why = "cannot read " + QDir::toNativeSeparators(chosen) + ": " + source.errorString();
        } else {
            if (copy.open()) copy.write(source.readAll());
            if (!copy.finish()) why = copy.reason();
        }
        if (!why.isEmpty()) {
            MsgBox("The picture could not be copied to " + shown + ": " + why, mb::OKOnly | mb::Exclamation,
                   title);
            return false;
        }
    }
    name = fileName;
    DrawPictureFile(box, target);
    return true;
}

void RedrawPictureOnResize(const QString& name, const QString& folder, QLabel& box) {
    if (name.isEmpty()) return;
    DrawPictureFile(box, QDir(folder).filePath(name));
}

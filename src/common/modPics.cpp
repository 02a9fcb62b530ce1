#include "common/modPics.h"

#include <sys/stat.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <cerrno>
#include <cstdlib>
#include <cstring>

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

// The program's own files: those it keeps in its folder, and the database and card key in use
// wherever they are.
QStringList ownFiles() {
    QStringList files = programfolder::ownFiles();
    files << CardKeyFile();
    if (!gDatabasePath.isEmpty()) files << gDatabasePath << gDatabasePath + "-journal";
    return files;
}

// Whether both paths lead to one file of one device, as another name of it (a hard link) does too.
bool sameFile(const QString& a, const QString& b) {
    struct stat x {};
    struct stat y {};
    return ::stat(QFile::encodeName(a).constData(), &x) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &y) == 0 && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

// The own file that `path` names or, through links, is; empty when none.
QString ownFileAt(const QString& path) {
    const QString at = resolvedPath(path);
    const QStringList own = ownFiles();
    for (const QString& file : own)
        if (resolvedPath(file).compare(at, Qt::CaseInsensitive) == 0 || sameFile(file, path)) return file;
    return {};
}

// One of the files the program reads from its folder, or the database or card key in use, or a
// link the system resolves to one: a picture never takes its place. Any other link of the name is
// replaced by the copy itself.
bool isProgramFile(const QString& target) {
    return programfolder::isOwnFile(target) || !ownFileAt(target).isEmpty();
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

QString PictureSourceRefusal(const QString& chosen) {
    const QString shown = QDir::toNativeSeparators(chosen);
    char* resolved = ::realpath(QFile::encodeName(chosen).constData(), nullptr);
    if (!resolved) {
        // A missing file is left to the copy, which says so.
        if (errno == ENOENT) return {};
        return "The file " + shown +
               " cannot be taken as a picture: the system cannot follow it to a file (" +
               QString::fromLocal8Bit(std::strerror(errno)) + "). Choose the picture file itself.";
    }
    const QString own = ownFileAt(QFile::decodeName(resolved));
    std::free(resolved);
    if (own.isEmpty()) return {};
    const bool itself = QFileInfo(chosen).absoluteFilePath().compare(QFileInfo(own).absoluteFilePath(),
                                                                     Qt::CaseInsensitive) == 0;
    return "The file " + shown + " cannot be taken as a picture: " +
           (itself ? QString("it is one of Billara's own files")
                   : "it leads to " + QDir::toNativeSeparators(own) + ", one of Billara's own files") +
           ", which is never copied. Choose the picture file itself.";
}

QString CopyPictureFile(const QString& from, const QString& to) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return "cannot read " + QDir::toNativeSeparators(from) + ": " + source.errorString();
    SaveFile copy(to);
    if (copy.open()) copy.write(source.readAll());
    return copy.finish() ? QString() : copy.reason();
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
    const QString refusal = PictureSourceRefusal(chosen);
    if (!refusal.isEmpty()) {
        MsgBox(refusal, mb::OKOnly | mb::Exclamation, title);
        return false;
    }
    // A file that already lies there under that name is itself the copy: copying it onto
    // itself would destroy it.
    const bool same = to.exists() && from.exists() && from.canonicalFilePath() == to.canonicalFilePath();
    if (!same && from.isFile()) {
        if ((to.exists() || to.isSymLink()) &&
            MsgBox("A file named " + fileName + " is already in " + QDir::toNativeSeparators(folder) +
                       ". Replace it with the chosen picture?",
                   mb::YesNo | mb::Question, title) != mb::Yes)
            return false;
        const QString why = CopyPictureFile(chosen, target);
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

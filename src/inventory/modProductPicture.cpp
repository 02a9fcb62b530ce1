/*
 * Keeps product pictures as files in one folder and draws them. StoreProductPicture derives a
 * name, steps past names that other products use and copies the file; PictureForNewProduct uses it
 * to give a new product its own copy. The functions return the name and leave writing it to
 * tblProducts.ImgName to the caller.
 */
#include "inventory/modProductPicture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include "common/modPics.h"
#include "common/programfolder.h"
#include "common/session.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/db/recordset.h"

namespace {

// A product other than `partNumber` names this picture (any product, for an empty number).
bool namedByAnother(const QString& name, const QString& partNumber) {
    Recordset rs(gConnection, "SELECT PartID FROM tblProducts WHERE ImgName = ? AND PartID <> ?",
                 {name, partNumber}, OpenMode::Forward);
    return !rs.eof();
}

}  // namespace

QString ProductPicturesFolder() { return programfolder::file("products"); }

QString DerivePictureName(const QString& chosenPath) {
    // Without a separator both searches give -1, so the cut starts at 0 and keeps the whole text.
    QString name = chosenPath.mid(qMax(chosenPath.lastIndexOf('\\'), chosenPath.lastIndexOf('/')) + 1);
    // Handles a drive letter without a folder: "C:pump.jpg" becomes "pump.jpg".
    if (name == chosenPath && chosenPath.size() > 1 && chosenPath[1] == ':') name = chosenPath.mid(2);
    const int stop = name.indexOf('.');
    return stop < 0 ? name : name.left(stop);
}

// The name and the source are checked before the folder is made, so a refused file leaves no new
// folder behind.
QString StoreProductPicture(const QString& chosenPath, const QString& partNumber) {
    const QString base = DerivePictureName(chosenPath);
    if (base.isEmpty()) throw Failure(err::PathFileAccessError, "Path/File access error");
    const QString refusal = PictureSourceRefusal(chosenPath);
    if (!refusal.isEmpty()) throw Failure(err::PathFileAccessError, refusal);
    const QFileInfo source(chosenPath);
    if (!source.isFile()) throw Failure(err::FileNotFound, "File not found");

    const QString folder = ProductPicturesFolder();
    if (!QDir().mkpath(folder)) throw Failure(err::PathNotFound, "Path not found");
    const QDir dir(folder);

    QString name = base;
    // Names are checked against the database, not the folder. The product's own row does not
    // count, so a new picture for it can replace its old file under the same name.
    for (int n = 2; namedByAnother(name, partNumber); ++n) name = base + "-" + QString::number(n);

    const QString target = dir.filePath(name);
    const QFileInfo existing(target);
    // The chosen file may be the very file already kept under that name.
    if (existing.exists() && existing.canonicalFilePath() == source.canonicalFilePath()) return name;

    // Written whole beside the target first, so that a failed copy leaves the folder as it was.
    if (!CopyPictureFile(chosenPath, target).isEmpty())
        throw Failure(err::PathFileAccessError, "Path/File access error");
    return name;
}

// The shared file itself serves as the source. If another product names "pump-2", the copy becomes
// "pump-2-2", or the next free number after that.
QString PictureForNewProduct(const QString& name, const QString& partNumber) {
    if (name.isEmpty() || !namedByAnother(name, partNumber)) return name;
    try {
        return StoreProductPicture(QDir(ProductPicturesFolder()).filePath(name), partNumber);
    } catch (const Failure&) {
        return {};
    }
}

void DrawProductPicture(QLabel& box, const QString& name) {
    const QSize inner = box.contentsRect().size();
    int width = inner.width(), height = inner.height();
    const int token = InitGDIPlus();
    const QPixmap picture =
        LoadPictureGDIPlus(QDir(ProductPicturesFolder()).filePath(name), width, height, 0xFFFFFF, true);
    // Clearing removes the picture drawn before, so an unreadable file does not leave another
    // product's picture in the box.
    if (picture.isNull())
        box.clear();
    else
        box.setPixmap(picture);
    // Gives back the token from InitGDIPlus; a return added above this line would skip it.
    FreeGDIPlus(token);
}

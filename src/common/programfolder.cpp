/*
 * Finds the program folder, fills it from the built-in resources and answers questions about what
 * lies in it. resolve only works out a path and prepare only fills the one it is given; neither
 * sets g_path. setPath has to be called before path, file, isOwnFile and ownFiles, which all read
 * it. Failures while filling come back as false with a reason, while requireWritable throws.
 */
#include "common/programfolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "platform/core/errors.h"
#include "platform/core/failure.h"

// Stays outside the namespace because Q_INIT_RESOURCE cannot be used inside one. The static makes
// repeated calls cheap.
static void initResources() {
    static const bool done = [] {
        Q_INIT_RESOURCE(billara_data);
        return true;
    }();
    (void)done;
}

namespace programfolder {

namespace {
QString g_path;

// Writes beside the target and renames at the end, so a copy that breaks off never leaves half a
// file under the real name. An old ".part" goes first because QFile::copy does not overwrite.
bool copyResource(const QString& from, const QString& to, QString* error) {
    QFile::remove(to + ".part");
    if (!QFile::copy(from, to + ".part") || !QFile::rename(to + ".part", to)) {
        if (error) *error = QString("Cannot write %1").arg(to);
        QFile::remove(to + ".part");
        return false;
    }
    // A file copied out of the resources is read-only; the owner needs write access, above all for
    // the database.
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}
}  // namespace

QString resolve(const QStringList& arguments) {
    const int i = arguments.indexOf("--folder");
    // A "--folder" that comes last, without a value, is passed over and the environment decides.
    if (i >= 0 && i + 1 < arguments.size()) return QDir(arguments[i + 1]).absolutePath();
    const QString env = qEnvironmentVariable("BILLARA_HOME");
    if (!env.isEmpty()) return QDir(env).absolutePath();
    const QString base = qEnvironmentVariable("XDG_DATA_HOME", QDir::homePath() + "/.local/share");
    return base + "/Billara";
}

bool prepare(const QString& folder, QString* error) {
    initResources();
    QDir dir(folder);
    if (!dir.exists() && !QDir().mkpath(folder)) {
        if (error) *error = QString("Cannot create the folder %1").arg(folder);
        return false;
    }
    const QString db = dir.filePath("billara.mdb");
    if (!QFile::exists(db)) {
        if (!copyResource(":/billara.mdb", db, error) || !provideLayoutFiles(folder, error)) return false;
    }
    // The help pages, and the invoice layout with its sub-report layouts.
    for (const QString sub : {"help", "New Reports"}) {
        if (dir.exists(sub)) continue;
        dir.mkpath(sub);
        QDirIterator it(":/" + sub, QDir::Files);
        while (it.hasNext()) {
            const QString from = it.next();
            if (!copyResource(from, dir.filePath(sub + "/" + it.fileName()), error)) return false;
        }
    }
    return true;
}

bool provideLayoutFiles(const QString& folder, QString* error) {
    initResources();
    const QDir dir(folder);
    const QStringList names = {"newinvoice.txt", "head.txt", "foot.txt"};
    // One file of the three is enough to leave the folder alone.
    for (const QString& name : names)
        if (QFileInfo::exists(dir.filePath(name))) return true;
    for (const QString& name : names)
        if (!copyResource(":/layout/" + name, dir.filePath(name), error)) return false;
    return true;
}

QString writeProblem(const QString& path, PathKind kind) {
    if (kind == PathKind::Folder) {
        // The probe deletes its file when it goes out of scope.
        QTemporaryFile probe(QDir(path).filePath("write-test-XXXXXX"));
        return probe.open() ? QString() : probe.errorString();
    }
    QFile file(path);
    if (!file.exists()) return QString();
    // ExistingOnly keeps the test from creating a file that vanished since the check above.
    return file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly) ? QString() : file.errorString();
}

void requireWritable(const QString& path, PathKind kind) {
    const QString reason = writeProblem(path, kind);
    if (!reason.isEmpty())
        throw Failure(err::PathFileAccessError,
                      QString("Cannot write to %1: %2").arg(QDir::toNativeSeparators(path), reason));
}

namespace {
const QStringList& ownNames() {
    static const QStringList names = {"billara.mdb",    "billara.mdb-journal",
                                      "billara.key",    "dovra.txt",
                                      "dovra.dll",      "Billara.ckc",
                                      "newinvoice.txt", "head.txt",
                                      "foot.txt",       "help",
                                      "New Reports",    "products"};
    return names;
}
}  // namespace

// Looks only at direct children of the program folder: with the folder /srv/b, /srv/b/HELP
// matches, but /srv/b/help/a.html does not, since its parent is another folder.
bool isOwnFile(const QString& path) {
    const QFileInfo info(path);
    return QDir(info.absolutePath()) == QDir(g_path) &&
           ownNames().contains(info.fileName(), Qt::CaseInsensitive);
}

QStringList ownFiles() {
    QStringList files;
    for (const QString& name : ownNames()) files << file(name);
    return files;
}

QString path() { return g_path; }
void setPath(const QString& folder) { g_path = QDir(folder).absolutePath(); }
QString file(const QString& name) { return QDir(g_path).filePath(name); }

}  // namespace programfolder

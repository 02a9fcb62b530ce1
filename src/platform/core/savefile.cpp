#include "platform/core/savefile.h"

#include <sys/stat.h>

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

bool taken(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

bool isLink(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace

QString NameBeside(const QString& target) {
    QString name;
    do {
        name = QStringLiteral("%1.%2.part")
                   .arg(target)
                   .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    } while (taken(name));
    return name;
}

SaveFile::SaveFile(const QString& path) : QSaveFile(path), target_(path) {}

bool SaveFile::open(OpenMode mode) {
    // A link of the target's name: the file is put in place under a name of its own first, which
    // then takes the link's name, so that the file at the link's end is never written.
    if (isLink(target_)) {
        staged_ = NameBeside(target_);
        setFileName(staged_);
    }
    if (QSaveFile::open(mode)) return true;
    reason_ = errorString();
    failure_ = error();
    unstage();
    return false;
}

qint64 SaveFile::writeData(const char* data, qint64 len) {
    if (failed_) return -1;
    // A write cut short reports only how much it wrote; writing the rest gives the failure.
    qint64 done = 0;
    while (done < len) {
        const qint64 written = QSaveFile::writeData(data + done, len - done);
        if (written <= 0) {
            failed();
            return -1;
        }
        done += written;
    }
    return done;
}

void SaveFile::failed() {
    if (failed_) return;
    failed_ = true;
    // A buffer written out only in part gives no reason of its own; writing the rest of it gives
    // the system's.
    flush();
    reason_ = errorString();
    failure_ = error();
}

bool SaveFile::finish() {
    if (!isOpen()) return false;
    // The last buffered bytes, which commit() would write without looking at the outcome.
    if (!failed_ && !flush()) failed();
    if (failed_) {
        cancelWriting();
        commit();  // removes the temporary file
        unstage();
        return false;
    }
    if (commit()) return placeStaged();
    reason_ = errorString();
    failure_ = error();
    unstage();
    return false;
}

bool SaveFile::placeStaged() {
    if (staged_.isEmpty()) return true;
    const QByteArray staged = QFile::encodeName(staged_);
    // rename() replaces the link itself, in one step.
    const bool placed = std::rename(staged.constData(), QFile::encodeName(target_).constData()) == 0;
    if (!placed) {
        reason_ = QString::fromLocal8Bit(std::strerror(errno));
        failure_ = RenameError;
        std::remove(staged.constData());
    }
    unstage();
    return placed;
}

void SaveFile::unstage() {
    if (staged_.isEmpty()) return;
    staged_.clear();
    setFileName(target_);
}

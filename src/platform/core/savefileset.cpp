/*
 * Writes a group of files so that they replace their targets together or not at all. add() writes
 * each file's bytes under a temporary name and records an entry; finish() renames the entries into
 * place in order, keeping each replaced file under a second name until the last rename has worked.
 * The first failure is recorded in reason_, which blocks further adds and makes finish() undo what
 * it has placed. finished_ makes finish() a one-time step and tells the destructor whether
 * temporaries are still to be removed.
 */
#include "platform/core/savefileset.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <cerrno>
#include <cstring>

#include "platform/core/savefile.h"

namespace {

QByteArray native(const QString& path) { return QFile::encodeName(path); }

QString why(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Writes `data` to a new file beside `target`; its name, or empty with `error` set.
QString writeBeside(const QString& target, const QByteArray& data, int& error) {
    struct stat earlier {};
    const bool replaces = ::lstat(native(target).constData(), &earlier) == 0 && S_ISREG(earlier.st_mode);
    QString name;
    int fd = -1;
    // O_EXCL refuses a name that was taken since NameBeside looked, and another name is then
    // tried, up to 101 attempts. Other errors end the loop at once.
    for (int attempt = 0; fd < 0; ++attempt) {
        name = NameBeside(target);
        fd = ::open(native(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt == 100)) {
            error = errno;
            return {};
        }
    }
    error = 0;
    // A replaced file's permissions stay; a new file gets those of the user's file mask.
    if (replaces && ::fchmod(fd, earlier.st_mode & 07777) != 0) error = errno;
    // A write may take only part of the data, so the loop goes on from `done`. An interrupted
    // write (EINTR) matches none of the branches and is simply tried again.
    for (qsizetype done = 0; !error && done < data.size();) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n > 0)
            done += n;
        else if (n < 0 && errno != EINTR)
            error = errno;
        else if (n == 0)
            error = ENOSPC;
    }
    // A file system that writes later reports a full disk only here.
    if (!error && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP) error = errno;
    // Closed even after an earlier error, whose code is then the one kept.
    if (::close(fd) != 0 && !error && errno != EINTR) error = errno;
    if (!error) return name;
    ::unlink(native(name).constData());
    return {};
}

}  // namespace

SaveFileSet::~SaveFileSet() {
    if (!finished_) removeTemporaries();
}

// Keeps the first failure only, since later ones may just follow from it. Returns false so that
// callers can return its result directly.
bool SaveFileSet::fail(const QString& file, const QString& reason) {
    if (reason_.isEmpty()) {
        failedFile_ = file;
        reason_ = reason;
    }
    return false;
}

bool SaveFileSet::add(const QString& path, const QByteArray& data) {
    if (finished_ || !reason_.isEmpty()) return false;
    struct stat st {};
    if (::lstat(native(path).constData(), &st) == 0 && S_ISDIR(st.st_mode)) return fail(path, why(EISDIR));
    int error = 0;
    const QString temporary = writeBeside(path, data, error);
    if (temporary.isEmpty()) return fail(path, why(error));
    entries_.append(Entry{path, temporary, {}});
    return true;
}

bool SaveFileSet::place(Entry& e) {
    const QByteArray target = native(e.target);
    struct stat st {};
    if (::lstat(target.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return fail(e.target, why(EISDIR));
        // The earlier file keeps a second name until the set is in place: a hard link, so that
        // the target is replaced in one step, or, where the file system has none, the file
        // itself moved aside.
        for (int attempt = 0; e.earlier.isEmpty(); ++attempt) {
            const QString name = NameBeside(e.target);
            if (::link(target.constData(), native(name).constData()) == 0) {
                e.earlier = name;
                e.earlierIsLink = true;
            } else if (errno != EEXIST) {
                struct stat taken {};
                if (::lstat(native(name).constData(), &taken) == 0) continue;
                if (::rename(target.constData(), native(name).constData()) != 0)
                    return fail(e.target, why(errno));
                e.earlier = name;
            } else if (attempt == 100) {
                return fail(e.target, why(EEXIST));
            }
        }
    }
    if (::rename(native(e.temporary).constData(), target.constData()) != 0) {
        // Saved first, because the calls below may change errno.
        const int error = errno;
        if (e.earlierIsLink)
            ::unlink(native(e.earlier).constData());
        else if (!e.earlier.isEmpty())
            ::rename(native(e.earlier).constData(), target.constData());
        e.earlier.clear();
        return fail(e.target, why(error));
    }
    e.placed = true;
    return true;
}

void SaveFileSet::takeBack() {
    // Last to first, so that a path added twice ends with its original: the second entry's earlier
    // file is the first entry's new one, and the first entry then puts the original back.
    for (qsizetype i = entries_.size() - 1; i >= 0; --i) {
        Entry& e = entries_[i];
        if (!e.placed) continue;
        const QByteArray target = native(e.target);
        if (e.earlier.isEmpty()) {
            ::unlink(target.constData());
        } else if (::rename(native(e.earlier).constData(), target.constData()) != 0) {
            // The entry stays marked as placed with its second name left on disk, as that name now
            // holds the only copy of the earlier file.
            reason_ += QStringLiteral("; the earlier %1 is kept as %2").arg(e.target, e.earlier);
            continue;
        }
        e.placed = false;
        e.earlier.clear();
    }
}

void SaveFileSet::removeTemporaries() {
    for (const Entry& e : std::as_const(entries_))
        if (!e.placed) ::unlink(native(e.temporary).constData());
}

bool SaveFileSet::finish() {
    if (finished_) return reason_.isEmpty();
    // Set before any work, so that a second call only repeats the outcome and the destructor
    // leaves the files alone.
    finished_ = true;
    bool whole = reason_.isEmpty();
    for (qsizetype i = 0; whole && i < entries_.size(); ++i) whole = place(entries_[i]);
    if (!whole) {
        takeBack();
        removeTemporaries();
        return false;
    }
    // The second names are the only way back, so they go only after the last entry is in place.
    for (const Entry& e : std::as_const(entries_))
        if (!e.earlier.isEmpty()) ::unlink(native(e.earlier).constData());
    return true;
}

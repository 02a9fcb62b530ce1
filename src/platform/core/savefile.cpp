#include "platform/core/savefile.h"

SaveFile::SaveFile(const QString& path) : QSaveFile(path) {}

bool SaveFile::open(OpenMode mode) {
    if (QSaveFile::open(mode)) return true;
    reason_ = errorString();
    failure_ = error();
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
        return false;
    }
    if (commit()) return true;
    reason_ = errorString();
    failure_ = error();
    return false;
}

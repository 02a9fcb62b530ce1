/*
 * Names a uniquely suffixed folder under the system's temporary path at construction; a failure
 * there surfaces only when check() throws it as a Failure.
 */
#include "printing/pageset.h"

#include <QDir>

#include "platform/core/failure.h"

PageSet::PageSet() : dir_(QDir(QDir::tempPath()).filePath("billara-preview-XXXXXX")) {}

void PageSet::check() const {
    if (!dir_.isValid()) throw Failure(76, "Path not found: " + dir_.errorString());
}

QString PageSet::file(int index) const {
    return QDir(dir_.path()).filePath(QString("PPview%1.bmp").arg(index));
}

bool PageSet::remove() {
    count_ = 0;
    return dir_.remove();
}

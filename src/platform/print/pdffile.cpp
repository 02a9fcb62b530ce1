/*
 * Writes a PDF through a SaveFile, so that the target is replaced only by a finished file: open(),
 * draw with writer(), end the painter, then commit().
 */
#include "platform/print/pdffile.h"

#include <QCoreApplication>
#include <QPdfWriter>
#include <utility>

#include "platform/core/savefile.h"

PdfFile::PdfFile(QString path) : path_(std::move(path)) {}

// The writer draws into the file, so it must go first.
PdfFile::~PdfFile() { writer_.reset(); }

bool PdfFile::open() {
    auto file = std::make_unique<SaveFile>(path_);
    if (!file->open()) {
        error_ = file->reason();
        return false;
    }
    file_ = std::move(file);
    writer_ = std::make_unique<QPdfWriter>(file_.get());
    writer_->setPdfVersion(QPagedPaintDevice::PdfVersion_1_4);
    writer_->setCreator(QCoreApplication::applicationName());
    return true;
}

QPdfWriter& PdfFile::writer() { return *writer_; }

bool PdfFile::commit() {
    if (!file_) return false;
    // Destroying the writer detaches it from the file before the file is finished.
    writer_.reset();
    const bool written = file_->finish();
    // The reason is copied while the file object still exists.
    if (!written) error_ = file_->reason();
    file_.reset();
    return written;
}

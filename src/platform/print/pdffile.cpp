#include "platform/print/pdffile.h"

#include <QCoreApplication>
#include <QPdfWriter>
#include <QSaveFile>
#include <utility>

PdfFile::PdfFile(QString path) : path_(std::move(path)) {}

PdfFile::~PdfFile() {
    writer_.reset();
    if (file_) file_->cancelWriting();
}

bool PdfFile::open() {
    auto file = std::make_unique<QSaveFile>(path_);
    if (!file->open(QIODevice::WriteOnly)) {
        error_ = file->errorString();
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
    writer_.reset();
    const bool written = file_->commit();
    if (!written) error_ = file_->errorString();
    file_.reset();
    return written;
}

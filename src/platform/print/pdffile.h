#pragma once
#include <QString>
#include <memory>

class QPdfWriter;
class SaveFile;

// A PDF file written whole. Its writer draws into a temporary file in the target's folder, which
// takes the target's place only when commit() succeeds. Dropped before that (a pass that failed
// or was abandoned), it removes the temporary file, and an earlier file of that name stays as it
// was. Every PDF file the program writes goes through it.
class PdfFile {
  public:
    explicit PdfFile(QString path);
    ~PdfFile();
    PdfFile(const PdfFile&) = delete;
    PdfFile& operator=(const PdfFile&) = delete;

    // Opens the temporary file; false when it cannot be made (errorString() says why).
    bool open();
    // The writer on the open file: PDF 1.4, the program's name as the creator.
    QPdfWriter& writer();
    // Once the painter on the writer has ended: puts the file in place. False when the file could
    // not be written whole (errorString() says why); the target is then left as it was.
    bool commit();
    QString errorString() const { return error_; }
    const QString& path() const { return path_; }

  private:
    QString path_;
    QString error_;
    std::unique_ptr<SaveFile> file_;
    std::unique_ptr<QPdfWriter> writer_;
};

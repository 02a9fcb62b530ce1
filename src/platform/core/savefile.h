#pragma once
#include <QSaveFile>
#include <QString>

// A file written whole. Its bytes go to a temporary file beside the target, which takes the
// target's place only when finish() has seen every byte reach the file. A write cut short (a
// full disk), a failure when the last buffered bytes are written, or a file dropped before
// finish() leave the target as it was and no temporary file behind. The PDFs, the spreadsheet
// writer, the report exports, the layout, settings and location files and the chosen pictures go
// through it.
//
// The target is replaced by name: a link of that name is replaced itself by the file, and the
// file it leads to is never written.
//
// QSaveFile::commit() alone is not enough: it writes the last buffered bytes while closing and
// does not look at whether that write failed, so a file cut short at its end would be put in
// place as though whole. Nor does it replace a link: it writes to the file at the link's end.
class SaveFile : public QSaveFile {
  public:
    explicit SaveFile(const QString& path);

    // Opens the temporary file for writing; false when it cannot be made (reason() says why).
    bool open(OpenMode mode = WriteOnly) override;
    // Writes out what is buffered and puts the file in place. False when any byte failed to
    // reach the file or the file could not take the target's place: the temporary file is then
    // removed, the target left as it was, and reason() gives the system's reason.
    bool finish();
    // Why the file could not be written ("No space left on device"); empty when nothing failed.
    QString reason() const { return reason_; }
    // What kind of failure that was (ResourceError for a full disk); NoError when none.
    FileError failure() const { return failure_; }

  protected:
    qint64 writeData(const char* data, qint64 len) override;

  private:
    void failed();
    bool placeStaged();
    void unstage();

    QString target_;
    QString staged_;  // the name the file is put in place under before it takes a link's place
    bool failed_ = false;
    QString reason_;
    FileError failure_ = NoError;
};

// A name beside `target` for a file being written, not taken when it was made, e.g.
// "list.htm.3f9a01c2.part".
QString NameBeside(const QString& target);

#pragma once
#include <QList>
#include <QString>

class QByteArray;

// Files that belong together, put in place all or none. Each file's bytes go whole to a
// temporary file beside its target as it is added; only when every file is written does
// finish() put them in place, one after the other. A file that cannot be written (a full disk,
// its name taken by a folder) or put in place leaves every target as it was and no temporary
// file behind, and failedFile() and reason() say which file and why. A set dropped before
// finish() puts nothing in place.
//
// A target is replaced by name: a link of that name is replaced itself, and the file it leads
// to is never written.
class SaveFileSet {
  public:
    SaveFileSet() = default;
    SaveFileSet(const SaveFileSet&) = delete;
    SaveFileSet& operator=(const SaveFileSet&) = delete;
    ~SaveFileSet();

    // Writes `data` beside `path`. False when it could not be written; then, or once anything
    // has failed, nothing more is written and finish() puts nothing in place.
    bool add(const QString& path, const QByteArray& data);
    // Puts every file in place. When one cannot take its place, those already put in place are
    // taken back and the files they replaced restored, so that the earlier files stay whole.
    // False when any file failed.
    bool finish();

    // The target that failed and the system's reason ("No space left on device"); empty when
    // nothing failed.
    QString failedFile() const { return failedFile_; }
    QString reason() const { return reason_; }

  private:
    struct Entry {
        QString target;
        QString temporary;
        QString earlier;  // the replaced file, kept until the set is in place; empty when none
        bool placed = false;
        bool earlierIsLink = false;  // a second name of the replaced file, which stayed in place
    };
    bool fail(const QString& file, const QString& why);
    bool place(Entry& e);
    void takeBack();
    void removeTemporaries();

    QList<Entry> entries_;
    QString failedFile_;
    QString reason_;
    bool finished_ = false;
};

#pragma once
#include <QString>
#include <QTemporaryDir>

// The pages of a document drawn for the page preview: one picture file per page, kept in a
// temporary folder of the set's own, and the document's title. The folder and its files go
// when the set is removed or destroyed.
class PageSet {
  public:
    PageSet();
    PageSet(const PageSet&) = delete;
    PageSet& operator=(const PageSet&) = delete;

    // Fails with error 76 when the folder could not be made.
    void check() const;
    QString folder() const { return dir_.path(); }
    // The file of the page at `index`, from 0.
    QString file(int index) const;
    // Number of pages kept.
    int count() const { return count_; }
    void setCount(int pages) { count_ = pages; }
    QString title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }
    // Removes the folder and its files; false when some could not be removed.
    bool remove();

  private:
    QTemporaryDir dir_;
    int count_ = 0;
    QString title_;
};

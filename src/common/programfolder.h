#pragma once
#include <QString>
#include <QStringList>

// The program folder holds the database, the network-location file, the help pages, the
// report layouts, the invoice PDFs and the exports.
namespace programfolder {

// --folder DIR from the arguments, else $BILLARA_HOME, else the per-user data folder.
QString resolve(const QStringList& arguments);
// Makes the folder when missing; a folder without "billara.mdb" receives the template database,
// a folder without help pages receives them, and one without the folder "New Reports" receives
// the invoice layout "rptInvoice.rpx" and its sub-report layouts there. A new folder (one that
// receives the template database) also receives the invoice layout files (below). Returns false
// (with a reason) on failure.
bool prepare(const QString& folder, QString* error = nullptr);
// The invoice layout files "newinvoice.txt", "head.txt" and "foot.txt": a folder that holds none
// of the three receives the sample ones; a folder that holds any of them keeps what it has, so
// a shop's edited files are never replaced. Returns false (with a reason) when they cannot be
// written.
bool provideLayoutFiles(const QString& folder, QString* error = nullptr);
// What `path` names when its writing is tried.
enum class PathKind { Folder, File };
// Why `path` cannot be written: the system's reason ("Permission denied"), or empty when it can.
// A folder is tried by making a file in it and removing it again; a file by opening it for
// writing, which leaves it as it is. A missing file counts as writable (whoever opens it says
// that it is missing); a missing folder does not.
QString writeProblem(const QString& path, PathKind kind);
// Fails with 75 and "Cannot write to PATH: REASON" when `path` cannot be written.
void requireWritable(const QString& path, PathKind kind);
// Whether `path` is one of the files the program reads from its folder other than pictures (the
// database and its journal, the card key, the location file, the settings file, the invoice
// layout files) or one of its folders (help, report layouts, product pictures). Names are
// compared without case, so that no spelling of them passes on a share that ignores case.
bool isOwnFile(const QString& path);
// The files and folders isOwnFile names, with the program folder's path.
QStringList ownFiles();
// The folder in use (set once at start; tests set their own).
QString path();
void setPath(const QString& folder);
// A file name inside the program folder.
QString file(const QString& name);

}  // namespace programfolder

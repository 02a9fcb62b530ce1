#pragma once
#include <QStringList>

struct sqlite3;

// The indexes that every database file of the program carries beyond those it was first made
// with, as "CREATE INDEX IF NOT EXISTS" statements (data/schema.sql holds the same ones).
const QStringList& IndexesAddedAtOpen();

// Makes the indexes of IndexesAddedAtOpen() that the file lacks, and gives the planner figures
// for them when the file keeps planner statistics. Nothing else of the file changes. A file that
// cannot take them now (read-only, locked by another workstation) is used without them.
void AddMissingIndexes(sqlite3* db);

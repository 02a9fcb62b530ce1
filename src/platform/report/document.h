#pragma once
#include <QString>

#include "platform/report/pages.h"

// Report documents (".rdf"): the pages of a finished run saved as their drawn items, so that a
// viewer shows them again without the report or its data.
namespace report {

// Writes the pages; the file is replaced only once the new one is complete, and a failure
// (error 75) leaves an earlier file as it was.
void saveDocument(const Pages& pages, const QString& file);
// Reads the pages of a document. A missing file fails with error 53, one that cannot be read
// with 75, and one that is not a report document, or is damaged, with 321.
Pages loadDocument(const QString& file);

}  // namespace report

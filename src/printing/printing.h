#pragma once
#include <functional>
#include <memory>

#include "printing/clsMultiPgPreview.h"

class QWidget;

// The engine instance of the document being printed; empty when no document is being printed.
extern std::shared_ptr<clsMultiPgPreview> gPrintPreview;
// True when the printer set-up returned without the user's Preview or Print.
extern bool gPrintSetupCancelled;

// Prints a document: the printer set-up first, then one pass of `DrawDocument` into the page
// preview, and a second pass straight to the printer when the user chooses "Print All" there.
// `DrawDocument` draws the whole document afresh on gPrintPreview each time it is called.
// Failures reach the caller.
void PrintWithPreview(QWidget* CallerWindow, int DocOrientation, bool ShowPrintButton, bool EndWithReports,
                      const std::function<void()>& DrawDocument);

// Ends the current page of the document being drawn with the continuation line and the footer,
// and starts the next page with the document's page header.
void ContinueOnNextPage(float ContinuationY, const std::function<void()>& DrawPageHeader);

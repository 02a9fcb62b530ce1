#pragma once
#include <QStringList>

#include "platform/print/fakeprinters.h"
#include "printing/printing.h"
#include "support/fixture.h"

// A program folder with one fake printer, "Office Laser", whose printable area is 8 x 10.5 inches
// and whose output is recorded with fixed character metrics (a character is a tenth of an inch
// wide and a line a fifth of an inch high at 10 points).
class PrintTest : public ProgramFolderTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    RecordingTarget& recorder() { return printers_.recorder; }
    // The texts drawn, as "text@x,y" with two decimals, in drawing order.
    QStringList drawnTexts(int job = 0) const;

    FakePrinters printers_;
};

// How many preview windows exist, shown or not.
int LivePreviewWindows();

// A stand-in document: a titled list of `rows` rows with amounts, page breaks with the
// continuation line, a closing rule and the footer. Draws on gPrintPreview.
void DrawSampleDocument(int rows);

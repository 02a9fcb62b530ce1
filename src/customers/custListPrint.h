#pragma once

class QWidget;

// Draws the customer list on gPrintPreview: the page header, one line per customer (by last name
// or by company), a continuation line and a new page after a row at 8 inches or below, the
// closing rule and the footer.
void DrawCustomerList(bool byLastName);

// "Print Customer List": the printer set-up, the preview and, on "Print All", the printer.
// Failures reach the caller.
void PrintCustomerList(QWidget* caller, bool byLastName);

#pragma once

#include "documents/invoicesheet.h"

class QWidget;

// Prints the packing slip of a work order's invoice, in portrait through the print protocol
// (set-up, preview, and the printer after "Print All"): on every page the company block, the
// title, the date, document number and shipping method, the bill-to and ship-to addresses and the
// column headings; one row per product line (read at each pass) with its item number, description
// and quantity; no prices. `caller`, when given, shows the busy pointer while a pass is drawn.
// Failures are reported under "frmInvoice".
void PrintPackingSlip(const InvoiceSheet& sheet, QWidget* caller = nullptr);

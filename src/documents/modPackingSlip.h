#pragma once

class frmInvoice;

// Prints the packing slip of the work order that the work-order window shows, in portrait through
// the print protocol (set-up, preview, and the printer after "Print All"): on every page the
// company block, the title, the date, document number and shipping method, the bill-to and ship-to
// addresses and the column headings; one row per product line with its item number, description
// and quantity; no prices. The boxes are read as they stand. Failures are reported under
// "frmInvoice".
void PrintPackingSlip(frmInvoice& w);

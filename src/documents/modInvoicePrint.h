#pragma once
#include <QString>

#include "documents/invoicesheet.h"

// The two ways a work order's invoice is produced: shown in the report preview for printing, or
// written for the mail client without being shown.
enum class InvoiceMode { Print, Mail };

// The invoice PDF of a work order: "<number>.PDF" in the program folder. A number that cannot be
// a file name fails with error 52.
QString InvoicePdfPath(const QString& workOrder);

// Fills a new invoice report from the company row and the invoice as the work-order window shows
// it, runs it (its line lists read the work order's lines), writes its PDF (replacing an older one
// only once the new file is complete) and, when printing, shows it in the report preview. Failures are
// reported here. True when this run wrote the work order's PDF.
bool ExportInvoicePdf(const InvoiceSheet& sheet, InvoiceMode mode);

// Hands the invoice to the desktop mail client: requires the customer's e-mail address, writes
// the PDF and opens a new message to that address with the PDF attached. Stops when the PDF was
// not written. `place` names the calling handler in failure reports.
void MailInvoice(const InvoiceSheet& sheet, const QString& place);

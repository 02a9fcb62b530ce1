#pragma once
#include <QString>
#include <memory>
#include <optional>

#include "platform/db/recordset.h"
#include "platform/report/report.h"

// The invoice document: the main layout and its three line lists. The main layout has no rows
// of its own; the invoice export (modInvoicePrint.h) fills its boxes, sets the public variables
// and runs it. Each line list reads its own rows of the work order named by the report that holds
// it.
class rptInvoice3 : public report::Report {
  public:
    rptInvoice3();

    QString sWOID;           // the work order whose lines the line lists select
    bool HasParts = false;   // attach the product lines
    bool HasLabor = false;   // attach the labour lines
    bool HasSublet = false;  // attach the sublet charges

  protected:
    void ReportStart() override;
    void ReportEnd() override;
};

// Common ground of the three line lists: the row set of the work order's lines, open while the
// report runs.
class InvoiceLinesReport : public report::Report {
  protected:
    // The work order of the invoice that holds this list.
    QString workOrder() const;
    void FetchData(bool& eof) override;
    // Copies the current row into the fields.
    virtual void copyRow(const Recordset& row) = 0;
    std::optional<Recordset> rows_;
};

// "Items Detail:": the product lines.
class rptWorkorderPartsSub : public InvoiceLinesReport {
  public:
    rptWorkorderPartsSub();

  protected:
    void DataInitialize() override;
    void copyRow(const Recordset& row) override;
};

// "Labor Detail:": the labour lines.
class rptWOInvoiceLaborSub : public InvoiceLinesReport {
  public:
    rptWOInvoiceLaborSub();

  protected:
    void DataInitialize() override;
    void copyRow(const Recordset& row) override;
};

// "Sublet Detail:": the sublet charges.
class rptWOInvoiceSubletSub : public InvoiceLinesReport {
  public:
    rptWOInvoiceSubletSub();

  protected:
    void DataInitialize() override;
    void copyRow(const Recordset& row) override;
};

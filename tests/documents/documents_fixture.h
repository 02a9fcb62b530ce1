#pragma once
#include <QApplication>
#include <QFile>
#include <QProcess>

#include "documents/frmPreviewReports.h"
#include "documents/invoicesheet.h"
#include "platform/desktop/mailclient.h"
#include "platform/report/viewer.h"
#include "platform/ui/forms.h"
#include "workorders/frmInvoice.h"
#include "workorders/workorder_fixture.h"

// Records the messages handed to the mail client.
class RecordingMailClient : public MailClient {
  public:
    RecordingMailClient() { MailClient::install(this); }
    ~RecordingMailClient() override { MailClient::install(nullptr); }
    Result compose(const MailMessage& message) override {
        messages.append(message);
        return result;
    }
    QList<MailMessage> messages;
    Result result = Opened;
};

// A company "Acme Repair" without a logo, and work order 1005 for Jane Doe (jane@example.com)
// with one product line (2.5 x 10.00) and one labour line (1.5 h x 40.00).
class DocumentsTest : public WorkOrderTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    void layOut1005();
    // An invoice of 1005 as a window would hand it over, its boxes holding other texts than the
    // stored ones (Roy Roe of Roe Ranch, ship to Rita Roe; an estimate by FedEx; total $90.25 with
    // $4.00 shipping and $10.00 paid).
    static InvoiceSheet sheetOf1005();
    frmInvoice& open(const QString& id);
    // The pages of the invoice the last print or mail made, and their texts.
    report::Pages invoicePages();
    QStringList invoiceTexts();
    // The engine's preview windows that are open.
    static QList<report::ReportPreview*> previews();
    QString pdfPath(const QString& id) const { return folder() + "/" + id + ".PDF"; }
    static QString run(const QString& program, const QStringList& args);

    RecordingMailClient mail_;
};

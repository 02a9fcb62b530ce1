#include "documents/modInvoicePrint.h"

#include <QDate>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QPlainTextEdit>
#include <algorithm>
#include <memory>

#include "common/errorreport.h"
#include "common/formats.h"
#include "common/programfolder.h"
#include "common/session.h"
#include "documents/frmPreviewReports.h"
#include "documents/rptInvoice3.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/mailclient.h"
#include "platform/report/exports.h"
#include "platform/report/viewer.h"
#include "platform/ui/currencybox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "workorders/frmInvoice.h"

namespace {

constexpr long kNotAPicture = 481;

const QString kNoAddress = QStringLiteral("You must first set an email address for this customer.");
const QString kNoClient = QStringLiteral("You must have an email client installed to use this feature.");
const QString kLogoMissing = QStringLiteral("Your company logo file could't be found.");
const QString kLogoBroken =
    QStringLiteral("Your company logo file could't be loaded please make sure it is a true image file.");

bool hasLines(const char* table, const QString& workOrder) {
    return gConnection
        .scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE WorkOrderID = ?)").arg(table),
                {workOrder})
        .toBool();
}

// Reads a picture file; a file that cannot be opened fails with 53, one that is no picture with 481.
QImage readPicture(const QString& path) {
    QImageReader reader(path);
    QImage image;
    if (reader.read(&image)) return image;
    if (reader.error() == QImageReader::FileNotFoundError || reader.error() == QImageReader::DeviceError)
        throw Failure(err::FileNotFound, "File not found: " + path);
    throw Failure(kNotAPicture, "Invalid picture: " + path);
}

// The company block without a logo starts at the left edge of the customer labels.
void moveCompanyBlock(rptInvoice3& r) {
    const double left = r.control("lblCompany").left;
    for (const char* name :
         {"txtCompanyName", "txtCompanyCSZ", "txtCompanyAddress", "txtEmailAddress", "txtCompanyPhone"})
        r.control(name).left = left;
    r.control("txtCompanyFax").left = r.control("txtCompanyPhone").width + left;
}

void putLogo(rptInvoice3& r, const QString& logo, bool mail) {
    auto hide = [&] {
        r.control("imgLogo").visible = false;
        moveCompanyBlock(r);
    };
    if (logo.isEmpty()) return hide();
    const QString path = programfolder::file(logo);
    if (!QFileInfo(path).isFile()) return hide();
    try {
        r.picture("imgLogo").picture = readPicture(path);
    } catch (const Failure& f) {
        // The invoice comes out all the same, with the logo box as laid out.
        if (f.number() == kNotAPicture)
            MsgBox(kLogoBroken, mb::Information);
        else if (f.number() == err::FileNotFound || f.number() == err::PathNotFound) {
            if (!mail) MsgBox(kLogoMissing, mb::Information);
        } else
            throw;
    }
}

// With a second address line the customer block holds five rows instead of four: they close up
// within the block's frame.
void fitSecondAddressLine(rptInvoice3& r) {
    const std::pair<const char*, const char*> rows[] = {{"lblCompany", "CompanyName"},
                                                        {"Label29", "ContactLastName"},
                                                        {"Label30", "BillingAddress"},
                                                        {nullptr, "BillingAddress2"},
                                                        {nullptr, "City"}};
    const double first = 1935, step = 225;
    double top = first;
    for (const auto& [label, box] : rows) {
        if (label) r.control(label).top = top;
        r.control(box).top = top;
        top += step;
    }
    r.control("BillingAddress2").visible = true;
}

// The rows of the totals, top to bottom: caption and amount.
const std::pair<const char*, const char*> kTotalsRows[] = {{"Label129", "PartsTotal"},
                                                           {"Label130", "LaborTotal"},
                                                           {"lblSubletTotal", "txtSubletTotal"},
                                                           {"lblShipping", "txtShipping"},
                                                           {"Label1", "Total"},
                                                           {"Label2", "SalesTax"},
                                                           {"lblSalesTax2", "SalesTax2"},
                                                           {"lblDiscount", "txtDiscount"},
                                                           {"Label20", "WorkorderTotal"},
                                                           {"Label19", "TotalPayments"},
                                                           {"Label5", "AmountDue"}};

// Stacks the shown rows of the totals from the top of their frame, closer together when more
// rows than the frame holds at the laid-out spacing are shown.
void closeUpTotals(rptInvoice3& r) {
    QList<std::pair<const char*, const char*>> shown;
    for (const auto& row : kTotalsRows)
        if (r.control(row.second).visible) shown.append(row);
    const double first = r.control("PartsTotal").top;
    const double room = r.control("Box175").top + r.control("Box175").height - first;
    const double step = std::min(r.control("PartsTotal").height, room / double(shown.size()));
    double top = first;
    for (const auto& [label, box] : shown) {
        r.control(label).top = top;
        r.control(box).top = top;
        top += step;
    }
}

}  // namespace

QString InvoicePdfPath(const QString& workOrder) {
    if (workOrder.isEmpty() || workOrder.startsWith('.') || workOrder.contains('/') ||
        workOrder.contains('\\'))
        throw Failure(err::BadFileNameOrNumber, "Bad file name or number: " + workOrder);
    return programfolder::file(workOrder + ".PDF");
}

bool ExportInvoicePdf(frmInvoice& w, InvoiceMode mode) {
    const bool mail = mode == InvoiceMode::Mail;
    bool written = false;
    ErrorTail(mail ? "frmInvoice Email Invoice" : "frmInvoice Print Invoice", [&] {
        if (mail && w.txtEmail->text().isEmpty()) {
            MsgBox(kNoAddress, mb::Information);
            return;
        }
        // A column without a value prints as empty text.
        Recordset company = OpenCompanyRow(OpenMode::Forward);
        const QString kept = w.currentWorkOrder();
        const bool sublet = hasLines("tblInvSublet", kept);
        const bool labour = hasLines("tblInvLabor", kept);
        const bool parts = hasLines("tblInvProducts", kept);

        auto r = std::make_shared<rptInvoice3>();
        Forms::unload<frmPreviewReports>();
        Forms::get<frmPreviewReports>().arv->setReport(r);

        auto put = [&](const char* control, const QString& text) { r->text(control).text = text; };
        put("txtCompanyName", company.text("CompanyName"));
        put("txtCompanyCSZ", company.text("City") + ",  " + company.text("StateOrProvince") + "  " +
                                 company.text("PostalCode"));
        put("txtCompanyPhone", company.text("PhoneNumber"));
        put("txtCompanyFax", company.text("FaxNumber"));
        put("txtCompanyAddress", company.text("Address"));
        put("txtEmailAddress", company.text("EmailAddr"));
        putLogo(*r, company.text("Logolocation"), mail);

        put("CompanyName", w.txtCompBill->text());
        put("ContactLastName", w.txtFirstBill->text() + " " + w.txtLastBill->text());
        put("City", w.txtCityBill->text() + ", " + w.txtStBill->text() + " " + w.txtPostalBill->text());
        put("BillingAddress", w.txtAddr1Bill->text());
        put("PhoneNumber", w.txtPhoneBill->text());
        put("WorkPhone", w.txtOffice->text());
        put("Car", w.txtYear->text() + " " + w.txtModel->text() + " " + w.txtMake->text());
        put("VehicleMilage", w.txtOdo->text());
        put("Vin", w.txtSerial->text());
        put("Trans", w.txtTrans->text());
        put("Engine", w.txtEngine->text());
        put("ReportDescription", company.text("Invoice"));
        put("txtDate", ShortDateText(Clock::today()));
        if (!w.txtAddr2Bill->text().isEmpty()) {
            put("BillingAddress2", w.txtAddr2Bill->text());
            fitSecondAddressLine(*r);
        }

        r->sWOID = w.txtWOID->text();
        put("WorkorderID", w.txtWOID->text());

        put("PartsTotal", w.txtItemTotal->text());
        put("LaborTotal", w.txtWOLaborTotal->text());
        put("Total", w.txtSubTot->text());
        put("TotalPayments", w.txtTotPayments->text());
        put("AmountDue", w.txtTotDue->text());
        put("SalesTax", w.txtTaxTot->text());
        put("txtSubletTotal", w.txtSubletTotal->text());
        put("WorkorderTotal", w.txtInvTot->text());
        put("txtDiscount", w.txtDiscount->text());
        put("Problem", w.txtNotes->toPlainText());

        // Rows that read exactly "$0.00" are left out; the rows below keep their places.
        if (w.txtDiscount->text() == "$0.00")
            r->control("txtDiscount").visible = r->control("lblDiscount").visible = false;
        if (w.txtSubletTotal->text() == "$0.00")
            r->control("txtSubletTotal").visible = r->control("lblSubletTotal").visible = false;
        // The shipping charge (part of the subtotal) and the second tax (part of the total) print
        // when they are not zero, so that the rows add up.
        bool extraRows = false;
        if (!w.txtShipping->value().isZero()) {
            put("txtShipping", w.txtShipping->text());
            r->control("txtShipping").visible = r->control("lblShipping").visible = true;
            extraRows = true;
        }
        if (!w.txtTaxTot2->value().isZero()) {
            put("SalesTax2", w.txtTaxTot2->text());
            const QString caption = company.text("SalesTaxRate2Txt");
            if (!caption.isEmpty()) put("lblSalesTax2", caption);
            r->control("SalesTax2").visible = r->control("lblSalesTax2").visible = true;
            extraRows = true;
        }
        if (extraRows) closeUpTotals(*r);

        r->HasSublet = sublet;
        r->HasLabor = labour;
        r->HasParts = parts;
        r->run();

        report::PdfExport pdf;
        pdf.acrobatVersion = 2;
        pdf.fileName = InvoicePdfPath(w.txtWOID->text());
        pdf.jpegQuality = 100;
        pdf.fontsNotEmbedded = QString();
        pdf.title = r->caption;
        pdf.exportPages(r->pages());
        written = true;

        if (!mail) report::showPreview(*r);
    });
    return written;
}

void MailInvoice(frmInvoice& w, const QString& place) {
    if (w.txtEmail->text().isEmpty()) {
        MsgBox(kNoAddress, mb::Information);
        return;
    }
    if (const QString refusal = MailClient::addressRefusal(w.txtEmail->text()); !refusal.isEmpty()) {
        MsgBox(refusal, mb::Information);
        return;
    }
    // A message must never carry the file of an earlier run.
    if (!ExportInvoicePdf(w, InvoiceMode::Mail)) return;
    ErrorTail(place, [&] {
        MailMessage message;
        message.to = w.txtEmail->text();
        message.subject = "Invoice: " + w.txtWOID->text() + " From " +
                          OpenCompanyRow(OpenMode::Forward).text("CompanyName");
        message.attachment = InvoicePdfPath(w.txtWOID->text());
        // The window goes on working while the mail client starts: nothing of it is used after.
        if (MailClient::current().compose(message) == MailClient::NoClient) MsgBox(kNoClient);
    });
}

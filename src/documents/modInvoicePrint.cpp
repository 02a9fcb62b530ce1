/*
 * Fills the invoice report from the work order's sheet and the company row, writes it to a PDF
 * named after the work order, and then either previews it or attaches it to a mail.
 * ExportInvoicePdf does the filling, running and writing, with helpers that place the logo, the
 * address rows and the totals; each must finish before the report runs. MailInvoice calls it in
 * mail mode and composes a message only when it reports a written file. InvoicePdfPath gives both
 * the same path.
 */
#include "documents/modInvoicePrint.h"

#include <QDate>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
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
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"

namespace {

constexpr long kNotAPicture = 481;

const QString kNoAddress = QStringLiteral("You must first set an email address for this customer.");
const QString kNoClient = QStringLiteral("You must have an email client installed to use this feature.");
const QString kLogoMissing = QStringLiteral("Your company logo file could't be found.");
const QString kLogoBroken =
    QStringLiteral("Your company logo file could't be loaded please make sure it is a true image file.");

// The table name is put into the SQL text because a placeholder cannot stand for a table, so
// callers must pass fixed names; the work order is bound as a value. EXISTS yields a row either
// way, so no lines reads as false.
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
    // These two errors mean that the file could not be opened. Others, such as an unsupported
    // format or damaged data, mean that it opened but holds no usable picture. putLogo picks its
    // message by the number thrown.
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
    // The fax number follows directly after the phone number on the same row: with the labels at
    // 100 and a phone box 2000 wide, it starts at 2100.
    r.control("txtCompanyFax").left = r.control("txtCompanyPhone").width + left;
}

// Without a logo name, or when the name leads to no file, the logo box is hidden and the company
// block moves left. A file that is there but fails to load keeps the box and the block where they
// are, and the invoice goes on.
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
            // In mail mode a logo that cannot be opened is passed over without a message, while a
            // broken picture is reported in both modes.
            if (!mail) MsgBox(kLogoMissing, mb::Information);
        } else
            throw;
    }
}

// With a second address line the customer block holds five rows instead of four: they close up
// within the block's frame.
void fitSecondAddressLine(rptInvoice3& r) {
    // The rows from top to bottom; a null label marks a row that has no caption to move along with
    // its box.
    const std::pair<const char*, const char*> rows[] = {{"lblCompany", "CompanyName"},
                                                        {"Label29", "ContactLastName"},
                                                        {"Label30", "BillingAddress"},
                                                        {nullptr, "BillingAddress2"},
                                                        {nullptr, "City"}};
    // The five rows land at 1935, 2160, 2385, 2610 and 2835, so the city gives up its place to the
    // second address line and moves below it.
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
    // A row counts as shown when its amount is visible; its caption is moved along without a test
    // of its own. Visibility therefore has to be settled before this is called.
    QList<std::pair<const char*, const char*>> shown;
    for (const auto& row : kTotalsRows)
        if (r.control(row.second).visible) shown.append(row);
    const double first = r.control("PartsTotal").top;
    const double room = r.control("Box175").top + r.control("Box175").height - first;
    // The row height is the widest spacing used. With a height of 240 and room for 2400, ten rows
    // or fewer stay 240 apart, while eleven close up to about 218.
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
    // The work order becomes a file name, so a path separator or a leading dot is refused; that
    // keeps the file directly in the program's folder. Work order 1024 gives 1024.PDF there.
    if (workOrder.isEmpty() || workOrder.startsWith('.') || workOrder.contains('/') ||
        workOrder.contains('\\'))
        throw Failure(err::BadFileNameOrNumber, "Bad file name or number: " + workOrder);
    return programfolder::file(workOrder + ".PDF");
}

// Returns whether the PDF was written, not whether the preview opened: the flag is set right after
// the export and before showPreview. A missing address in mail mode, or a failure on the way,
// leaves it false.
bool ExportInvoicePdf(const InvoiceSheet& s, InvoiceMode mode) {
    const bool mail = mode == InvoiceMode::Mail;
    bool written = false;
    ErrorTail(mail ? "frmInvoice Email Invoice" : "frmInvoice Print Invoice", [&] {
        if (mail && s.email.isEmpty()) {
            MsgBox(kNoAddress, mb::Information);
            return;
        }
        // A column without a value prints as empty text.
        Recordset company = OpenCompanyRow(OpenMode::Forward);
        const bool sublet = hasLines("tblInvSublet", s.workOrder);
        const bool labour = hasLines("tblInvLabor", s.workOrder);
        const bool parts = hasLines("tblInvProducts", s.workOrder);

        auto r = std::make_shared<rptInvoice3>();
        // Unloading first makes the next line load a new window; the old one lets go of its report
        // as it closes.
        Forms::unload<frmPreviewReports>();
        Forms::get<frmPreviewReports>().arv->setReport(r);

        // Sets a text control of the report by its name in the layout.
        auto put = [&](const char* control, const QString& text) { r->text(control).text = text; };
        put("txtCompanyName", company.text("CompanyName"));
        put("txtCompanyCSZ", company.text("City") + ",  " + company.text("StateOrProvince") + "  " +
                                 company.text("PostalCode"));
        put("txtCompanyPhone", company.text("PhoneNumber"));
        put("txtCompanyFax", company.text("FaxNumber"));
        put("txtCompanyAddress", company.text("Address"));
        put("txtEmailAddress", company.text("EmailAddr"));
        putLogo(*r, company.text("Logolocation"), mail);

        put("CompanyName", s.billTo.company);
        put("ContactLastName", s.billTo.first + " " + s.billTo.last);
        put("City", s.billTo.city + ", " + s.billTo.state + " " + s.billTo.postal);
        // The address has two rows: its first line, and the others on the second.
        const QStringList address = AddressLines(s.billTo);
        // value(0) gives an empty text when the address has no lines, where indexing would fail.
        put("BillingAddress", address.value(0));
        put("PhoneNumber", s.homePhone);
        put("WorkPhone", s.officePhone);
        put("Car", s.equipment.year + " " + s.equipment.model + " " + s.equipment.make);
        put("VehicleMilage", s.equipment.odometer);
        put("Vin", s.equipment.serial);
        put("Trans", s.equipment.transmission);
        put("Engine", s.equipment.engine);
        put("ReportDescription", company.text("Invoice"));
        put("txtDate", ShortDateText(Clock::today()));
        // Lines A, B and C print as A on the first row and "B, C" on the second. With a single
        // line the layout keeps its four rows.
        if (address.size() > 1) {
            put("BillingAddress2", address.mid(1).join(", "));
            fitSecondAddressLine(*r);
        }

        r->sWOID = s.workOrder;
        put("WorkorderID", s.workOrder);

        put("PartsTotal", s.items.text);
        put("LaborTotal", s.labour.text);
        put("Total", s.subtotal.text);
        put("TotalPayments", s.payments.text);
        put("AmountDue", s.due.text);
        put("SalesTax", s.tax1.text);
        put("txtSubletTotal", s.sublet.text);
        put("WorkorderTotal", s.total.text);
        put("txtDiscount", s.discount.text);
        put("Problem", s.notes);

        // Rows that read exactly "$0.00" are left out; the rows below keep their places.
        if (s.discount.text == "$0.00")
            r->control("txtDiscount").visible = r->control("lblDiscount").visible = false;
        if (s.sublet.text == "$0.00")
            r->control("txtSubletTotal").visible = r->control("lblSubletTotal").visible = false;
        // The shipping charge (part of the subtotal) and the second tax (part of the total) print
        // when they are not zero, so that the rows add up.
        bool extraRows = false;
        // value() throws when the box holds no amount, so an unreadable shipping or second tax
        // text stops the run before a file is written. The other totals are printed as text and
        // never read as numbers.
        if (!s.shipping.value().isZero()) {
            put("txtShipping", s.shipping.text);
            r->control("txtShipping").visible = r->control("lblShipping").visible = true;
            extraRows = true;
        }
        if (!s.tax2.value().isZero()) {
            put("SalesTax2", s.tax2.text);
            const QString caption = company.text("SalesTaxRate2Txt");
            // Without a caption in the company row the label keeps the text of the layout.
            if (!caption.isEmpty()) put("lblSalesTax2", caption);
            r->control("SalesTax2").visible = r->control("lblSalesTax2").visible = true;
            extraRows = true;
        }
        // Comes after every change of visibility, because the spacing depends on the number of
        // rows shown. Without an extra row the totals stay where the layout has them.
        if (extraRows) closeUpTotals(*r);

        r->HasSublet = sublet;
        r->HasLabor = labour;
        r->HasParts = parts;
        // Running the report makes the pages that are exported below, so every control and flag
        // has to be set by now.
        r->run();

        report::PdfExport pdf;
        pdf.acrobatVersion = 2;
        pdf.fileName = InvoicePdfPath(s.workOrder);
        pdf.jpegQuality = 100;
        pdf.fontsNotEmbedded = QString();
        pdf.title = r->caption;
        pdf.exportPages(r->pages());
        written = true;

        // Mailing needs only the file, so the preview is shown for printing alone.
        if (!mail) report::showPreview(*r);
    });
    return written;
}

void MailInvoice(const InvoiceSheet& s, const QString& place) {
    // Checked before the export so that no report is built for a message that cannot be addressed.
    // ExportInvoicePdf makes the same check for callers that use its mail mode directly.
    if (s.email.isEmpty()) {
        MsgBox(kNoAddress, mb::Information);
        return;
    }
    // An empty refusal means that the address is accepted; otherwise the refusal is the message to
    // show.
    if (const QString refusal = MailClient::addressRefusal(s.email); !refusal.isEmpty()) {
        MsgBox(refusal, mb::Information);
        return;
    }
    // A message must never carry the file of an earlier run.
    if (!ExportInvoicePdf(s, InvoiceMode::Mail)) return;
    // A second error scope, since the one inside ExportInvoicePdf has ended; failures while
    // composing are reported under the caller's place.
    ErrorTail(place, [&] {
        MailMessage message;
        message.to = s.email;
        message.subject =
            "Invoice: " + s.workOrder + " From " + OpenCompanyRow(OpenMode::Forward).text("CompanyName");
        message.attachment = InvoicePdfPath(s.workOrder);
        // The window goes on working while the mail client starts: nothing of it is used after.
        if (MailClient::current().compose(message) == MailClient::NoClient) MsgBox(kNoClient);
    });
}

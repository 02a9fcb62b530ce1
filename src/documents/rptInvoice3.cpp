/*
 * Lays out the printed invoice and its three line lists (items, labor, sublet) and feeds those
 * lists their rows. The constructors place every control at fixed coordinates; the main report
 * leaves named placeholders in its detail section, and ReportStart attaches a list to each one
 * whose flag is set. An attached list takes the work order number from its parent, opens a
 * forward-only query in DataInitialize, and FetchData then moves one row at a time into the fields
 * its text boxes are bound to. ReportEnd releases the lists again. The flags and the number must
 * therefore be set before the run starts and stay unchanged until it ends.
 */
#include "documents/rptInvoice3.h"

#include "common/session.h"
#include "workorder_data/totals.h"

using namespace report;

namespace {

const QColor kSilver(0xC0, 0xC0, 0xC0);
const QColor kFrame(0x40, 0x40, 0x40);

// Like the other TextControl helpers, returns the control it was given, so calls can be nested
// around an add call and a property can still be set on the result.
TextControl& bold(TextControl& c) {
    c.font.bold = true;
    return c;
}

// Bold text on a silver band with a black frame.
TextControl& heading(TextControl& c) {
    c.font.bold = true;
    c.backColor = kSilver;
    c.border = true;
    return c;
}

TextControl& align(TextControl& c, Align a) {
    c.align = a;
    return c;
}

// Sets the alignment too, so a caller wanting another one must apply align outside this call, not
// inside it.
TextControl& money(TextControl& c) {
    c.align = Align::Right;
    c.outputFormat = "Currency";
    return c;
}

// A row field of a line list: Arial 8 pt, bound to its field.
TextControl& field(Section& s, const QString& name, const QString& dataField, double left, double top,
                   double width, double height) {
    TextControl& c = s.addTextBox(name, left, top, width, height);
    // Must match a name added to fields() in the list's DataInitialize. The control's own name may
    // differ: "PartName" shows the field "PartID".
    c.dataField = dataField;
    c.font.size = 8;
    return c;
}

void frame(Shape& s) {
    s.lineColor = kFrame;
    s.fillColor = Qt::white;
}

// The 12240 page width less two margins of 720 leaves 10800, the print width of the main report.
// The line lists pass slightly smaller widths.
void pageOf(Report& r, double printWidth) {
    r.paperSize = QSizeF(12240, 15840);
    r.leftMargin = r.rightMargin = 720;
    r.topMargin = 720;
    r.bottomMargin = 826;
    r.printWidth = printWidth;
}

// The sections every line list has: a heading with column captions, then one row per line.
struct ListSections {
    // References to sections held by the report, so the struct must not outlive it.
    Section& header;
    Section& detail;
};

// The header reference is taken before four more sections are added and is used after that, so
// addSection has to leave earlier sections where they are. The page header, page footer and report
// footer get no height; only the captions and the rows take space.
ListSections listSections(Report& r, double headerHeight, double detailHeight) {
    Section& header = r.addSection(Section::ReportHeader, "ReportHeader", headerHeight);
    r.addSection(Section::PageHeader, "PageHeader", 0);
    Section& detail = r.addSection(Section::Detail, "Detail", detailHeight);
    r.addSection(Section::PageFooter, "PageFooter", 0);
    r.addSection(Section::ReportFooter, "ReportFooter", 0);
    return {header, detail};
}

// The length of 10710 equals the width of the subreport placeholders in rptInvoice3.
void rule(Section& s, const QString& name, double y) { s.addLine(name, 0, y, 10710, y).weight = 4; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// rptInvoice3

rptInvoice3::rptInvoice3() {
    caption = "rptInvoice3";
    pageOf(*this, 10800);
    addSection(Section::ReportHeader, "ReportHeader", 0);

    // The height has to hold the lowest control: the Problem box starts at 3330 and is 900 high,
    // so it ends at 4230, inside 4335.
    Section& ph = addSection(Section::PageHeader, "PageHeader", 4335);
    heading(ph.addLabel("Label93", "Equipment Information:", 6390, 1620, 4410, 270));
    heading(ph.addLabel("Label95", "Customer Information:", 90, 1620, 6300, 270));
    TextControl& problem = ph.addTextBox("Problem", 90, 3330, 10710, 900);
    problem.font.size = 8.5;
    problem.border = true;
    heading(ph.addLabel("Label76", "Invoice Notes", 90, 3060, 10710, 270));
    ph.addTextBox("CustomerID", 2700, 2430, 990, 180).visible = false;
    ph.addTextBox("CompanyName", 1170, 1980, 2970, 270);
    bold(ph.addLabel("lblCompany", "Company", 180, 1980, 990, 270));
    ph.addTextBox("ContactLastName", 1170, 2250, 2970, 270);
    ph.addTextBox("BillingAddress", 1170, 2520, 2970, 270);
    // Has the same top, 2790, as the hidden BillingAddress2. As placed here the two would overlap,
    // so code that shows the second address line must also move the city row.
    ph.addTextBox("City", 1170, 2790, 2970, 270);
    // The second address line prints only when there is one; the rows then close up.
    ph.addTextBox("BillingAddress2", 1170, 2790, 2970, 270).visible = false;
    ph.addTextBox("PhoneNumber", 4770, 2520, 1620, 270);
    ph.addTextBox("WorkPhone", 4770, 2790, 1620, 270);
    bold(ph.addLabel("Label29", "Customer", 180, 2250, 990, 270));
    bold(ph.addLabel("Label30", "Address", 180, 2520, 990, 270));
    bold(ph.addLabel("Label31", "Home", 4140, 2520, 630, 270));
    bold(ph.addLabel("Label32", "Office", 4140, 2790, 630, 270));
    ph.addTextBox("Field1", 9000, 2070, 810, 180).visible = false;
    ph.addTextBox("VehicleMilage", 9450, 2790, 1350, 270);
    ph.addTextBox("Car", 7380, 1980, 3420, 270);
    ph.addTextBox("License", 7380, 2520, 1260, 270);
    ph.addTextBox("Engine", 7380, 2790, 1260, 270);
    ph.addTextBox("Vin", 7380, 2250, 3420, 270);
    ph.addTextBox("Trans", 9450, 2520, 1350, 270);
    bold(ph.addLabel("Label61", "Type", 6480, 1980, 900, 270));
    bold(ph.addLabel("Label62", "License", 6480, 2520, 900, 270));
    bold(ph.addLabel("Label63", "Engine", 6480, 2790, 900, 270));
    bold(ph.addLabel("Label64", "Mileage", 8640, 2790, 810, 270));
    bold(ph.addLabel("Label65", "Serial #", 6480, 2250, 900, 270));
    bold(ph.addLabel("Label66", "Trans", 8640, 2520, 810, 270));
    // Fits between the headings: the customer heading ends at 1620 + 270 = 1890, where this box
    // starts, and the box ends at 1890 + 1170 = 3060, where the Invoice Notes heading begins.
    frame(ph.addShape("Shape1", 90, 1890, 6300, 1170));
    frame(ph.addShape("Shape2", 6390, 1890, 4410, 1170));
    bold(ph.addTextBox("txtCompanyName", 4590, 90, 6210, 270));
    bold(ph.addTextBox("txtCompanyAddress", 4590, 360, 3510, 270));
    bold(ph.addTextBox("txtCompanyCSZ", 4590, 630, 3510, 270));
    bold(ph.addTextBox("txtCompanyPhone", 4590, 900, 1710, 270));
    bold(ph.addLabel("lblWOID", "Invoice #", 8100, 360, 990, 270));
    align(bold(ph.addTextBox("WorkorderID", 9090, 360, 1710, 270)), Align::Right);
    // The number and its caption lblBarNum both start hidden and have to be shown together.
    align(bold(ph.addTextBox("txtBarNumber", 9090, 900, 1710, 270)), Align::Right).visible = false;
    bold(ph.addLabel("lblBarNum", "Bar #", 8100, 900, 990, 270)).visible = false;
    ph.addPicture("imgLogo", 90, 90, 4410, 1350);
    bold(ph.addTextBox("txtCompanyFax", 6300, 900, 1800, 270));
    ph.addLine("Line170", 90, 1530, 10800, 1530).weight = 6;
    TextControl& date = align(bold(ph.addTextBox("txtDate", 9090, 1170, 1710, 270)), Align::Right);
    date.outputFormat = "Medium Date";
    bold(ph.addLabel("lblDate", "Date", 8100, 1170, 990, 270));
    bold(ph.addTextBox("txtEmailAddress", 4590, 1170, 3510, 270));

    addSection(Section::GroupHeader, "GroupHeader0", 0).groupField = "WorkorderID";
    Section& detail = addSection(Section::Detail, "Detail", 2535);
    // ReportStart and ReportEnd find these placeholders by name, so a rename has to be made in all
    // three places.
    detail.addSubReport("rptWorkorderPartsSub", 90, 0, 10710, 810);
    detail.addSubReport("rptWOInvoiceLaborSub", 90, 810, 10710, 540);
    detail.addSubReport("rptWOInvoiceSubletSub", 90, 1620, 10710, 540);
    addSection(Section::GroupFooter, "GroupFooter1", 0);

    // Each amount at 9360 pairs with the caption at 7650 that has the same top. The rows step by
    // 270 from 180 to 2340, so the last ends at 2610, inside the frame that runs from 90 to 2700.
    Section& pf = addSection(Section::PageFooter, "PageFooter", 3330);
    Line& top = pf.addLine("Line97", 0, 0, 10800, 0);
    top.dashed = true;
    top.weight = 0;
    TextControl& signature = bold(pf.addLabel("Label81", "Signature- ", 90, 2700, 1260, 270));
    signature.font.size = 11;
    signature.font.italic = true;
    bold(pf.addLabel("Label5", "Amount Due", 7650, 2340, 1710, 270));
    bold(pf.addLabel("Label19", "Total Payments", 7650, 2070, 1710, 270));
    bold(pf.addLabel("Label20", "Workorder Total", 7650, 1800, 1710, 270));
    bold(pf.addLabel("Label2", "Sales Tax", 7650, 1260, 1710, 270));
    bold(pf.addLabel("Label1", "Subtotal", 7650, 990, 1710, 270));
    // Captioned "Subtotal"; the work order's final figure is in WorkorderTotal.
    money(pf.addTextBox("Total", 9360, 990, 1350, 270));
    money(pf.addTextBox("PartsTotal", 9360, 180, 1350, 270));
    money(pf.addTextBox("LaborTotal", 9360, 450, 1350, 270));
    money(pf.addTextBox("SalesTax", 9360, 1260, 1350, 270));
    money(pf.addTextBox("WorkorderTotal", 9360, 1800, 1350, 270));
    money(pf.addTextBox("TotalPayments", 9360, 2070, 1350, 270));
    bold(money(pf.addTextBox("AmountDue", 9360, 2340, 1350, 270)));
    bold(pf.addLabel("Label129", "Items Total", 7650, 180, 1710, 270));
    bold(pf.addLabel("Label130", "Labor Total", 7650, 450, 1710, 270));
    TextControl& description = pf.addTextBox("ReportDescription", 90, 90, 7380, 2610);
    // Replaces the whole font, unlike the helpers, which change one attribute. Bold or italic set
    // before this line would be lost.
    description.font = Font{"Times New Roman", 8};
    description.border = true;
    frame(pf.addShape("Box175", 7560, 90, 3240, 2610));
    // The signature line starts at 1350, where its label ends (90 + 1260), and lies on the label's
    // bottom edge (2700 + 270 = 2970).
    pf.addLine("Line171", 1350, 2970, 4950, 2970).weight = 1;
    money(pf.addTextBox("txtSubletTotal", 9360, 720, 1350, 270));
    bold(pf.addLabel("lblSubletTotal", "Sublet Total", 7650, 720, 1710, 270));
    money(pf.addTextBox("txtDiscount", 9360, 1530, 1350, 270));
    bold(pf.addLabel("lblDiscount", "Discount", 7650, 1530, 1710, 270));
    // Rows that print only when their amount is not zero; the totals then close up.
    money(pf.addTextBox("txtShipping", 9360, 990, 1350, 270)).visible = false;
    // Shipping shares top 990 with the subtotal, and the second tax shares 1260 with the first.
    // Showing either row means moving its neighbours, and showing caption and amount as a pair.
    bold(pf.addLabel("lblShipping", "Shipping", 7650, 990, 1710, 270)).visible = false;
    money(pf.addTextBox("SalesTax2", 9360, 1260, 1350, 270)).visible = false;
    bold(pf.addLabel("lblSalesTax2", "Sales Tax 2", 7650, 1260, 1710, 270)).visible = false;

    addSection(Section::ReportFooter, "ReportFooter", 0);
}

// A list whose flag is off is never created, so its query does not run and its placeholder stays
// empty. The placeholder takes ownership of the list attached to it.
void rptInvoice3::ReportStart() {
    if (HasParts) subReport("rptWorkorderPartsSub").attach(std::make_unique<rptWorkorderPartsSub>());
    if (HasLabor) subReport("rptWOInvoiceLaborSub").attach(std::make_unique<rptWOInvoiceLaborSub>());
    if (HasSublet) subReport("rptWOInvoiceSubletSub").attach(std::make_unique<rptWOInvoiceSubletSub>());
}

void rptInvoice3::ReportEnd() {
    // Each line list goes with its row set.
    if (HasParts) subReport("rptWorkorderPartsSub").release();
    // Tests the same flags as ReportStart, so that only placeholders which received a list are
    // released. A flag changed during the run would break that match.
    if (HasSublet) subReport("rptWOInvoiceSubletSub").release();
    if (HasLabor) subReport("rptWOInvoiceLaborSub").release();
}

// ---------------------------------------------------------------------------------------------
// The line lists

QString InvoiceLinesReport::workOrder() const {
    // The cast gives null when there is no parent or it is another kind of report; the number is
    // then empty instead of the call failing. The parent must be known by the time DataInitialize
    // runs.
    const auto* invoice = dynamic_cast<const rptInvoice3*>(parentReport());
    return invoice ? invoice->sWOID : QString();
}

// Only ever clears eof, so the caller must pass it in as true for the end to be noticed. With two
// rows, the first call copies row one and steps to row two, the second copies row two and steps
// past the end, and the third returns with eof untouched. An empty result, or rows not yet opened,
// ends on the first call.
void InvoiceLinesReport::FetchData(bool& eof) {
    if (!rows_ || rows_->eof()) return;
    eof = false;
    copyRow(*rows_);
    rows_->moveNext();
}

rptWorkorderPartsSub::rptWorkorderPartsSub() {
    caption = "rptWorkorderPartsSub";
    pageOf(*this, 10740);
    // The binding copies the struct, but its members are references, so controls added here land
    // in the report's own sections.
    auto [header, detail] = listSections(*this, 585, 285);
    rule(header, "Line19", 540);
    bold(header.addLabel("PartNameLabel", "Item Number", 0, 270, 1350, 270));
    align(bold(header.addLabel("QuantityLabel", "Qty", 7830, 270, 450, 270)), Align::Center);
    bold(header.addLabel("DescriptionLabel", "Item Description", 1350, 270, 1620, 270));
    align(bold(header.addLabel("UnitPriceLabel", "Item Price", 8280, 270, 1170, 270)), Align::Right);
    align(bold(header.addLabel("Label22", "Ext. Price", 9450, 270, 1260, 270)), Align::Right);
    heading(header.addLabel("Label143", "Items Detail:", 0, 0, 10725, 240));
    money(field(detail, "UnitPrice", "Price", 8280, 0, 1170, 270));
    // May grow downwards, so a long description can take more than the row's 270.
    field(detail, "Description", "PartDescription", 1350, 0, 6480, 270).canGrow = true;
    field(detail, "PartName", "PartID", 0, 0, 1350, 270);
    align(field(detail, "Quantity", "Quantity", 7830, 0, 450, 270), Align::Center);
    money(field(detail, "TotalParts", "TotalParts", 9450, 0, 1260, 270));
}

void rptWorkorderPartsSub::DataInitialize() {
    // Dropping the old rows and fields first lets the list be initialized again without duplicate
    // fields or a leftover row set.
    rows_.reset();
    fields().clear();
    // TotalParts is not a column of the query; copyRow works it out for each row.
    for (const char* f : {"PartID", "PartDescription", "Quantity", "Price", "TotalParts"}) fields().add(f);
    rows_.emplace(gConnection,
                  "SELECT PartID, PartDescription, Quantity, Price FROM tblInvProducts WHERE WorkOrderID = ?",
                  QVariantList{workOrder()}, OpenMode::Forward);
}

namespace {
// A line's amount as the totals count it, or no value when the price or the quantity has none.
QVariant lineAmount(const QVariant& price, const QVariant& quantity) {
    if (price.isNull() || quantity.isNull()) return {};
    // A price that is not already Currency goes through double, where a value QVariant cannot
    // convert counts as 0.
    const Currency p = price.userType() == qMetaTypeId<Currency>() ? price.value<Currency>()
                                                                   : Currency::fromDouble(price.toDouble());
    return QVariant::fromValue(LineAmount(p, quantity.toDouble()));
}
}  // namespace

void rptWorkorderPartsSub::copyRow(const Recordset& row) {
    for (const char* f : {"PartID", "PartDescription", "Quantity", "Price"})
        fields().setValue(f, row.value(f));
    // Computed from the row's own price and quantity; if either is null the field is set to an
    // empty value, not to zero.
    fields().setValue("TotalParts", lineAmount(row.value("Price"), row.value("Quantity")));
}

rptWOInvoiceLaborSub::rptWOInvoiceLaborSub() {
    caption = "rptWOInvoiceLaborSub";
    pageOf(*this, 10725);
    auto [header, detail] = listSections(*this, 690, 255);
    rule(header, "Line142", 630);
    heading(header.addLabel("Label144", "Labor Detail:", 0, 0, 10710, 270));
    align(bold(header.addLabel("Label138", " Time", 7380, 270, 990, 270)), Align::Center);
    bold(header.addLabel("Label139", "Labor Description", 1170, 270, 1800, 270));
    align(bold(header.addLabel("Label140", "Labor Rate", 8370, 270, 1080, 270)), Align::Center);
    bold(header.addLabel("Label141", "Total", 9450, 270, 1260, 270));
    bold(header.addLabel("Label8", "Code", 0, 270, 1170, 270));
    field(detail, "Title", "Title", 1170, 0, 6210, 270).canGrow = true;
    money(field(detail, "LaborLineTotal", "LaborLineTotal", 9450, 0, 1260, 270));
    // Plain "Fixed" format, unlike the line total, which uses the currency format.
    field(detail, "LaborRate", "LaborRate", 8370, 0, 1080, 270).outputFormat = "Fixed";
    TextControl& time = align(field(detail, "EstTime", "EstTime", 7380, 0, 990, 270), Align::Center);
    time.outputFormat = "Fixed";
    // Not bound to any field and never shown by this class.
    TextControl& hidden = detail.addTextBox("WorkorderID", 2400, 0, 660, 240);
    hidden.font.size = 8;
    hidden.visible = false;
    field(detail, "LaborCode", "LaborCode", 0, 0, 1170, 270);
}

void rptWOInvoiceLaborSub::DataInitialize() {
    rows_.reset();
    fields().clear();
    // These are the report's field names, not the column names: Title is filled from the
    // Description column, and LaborLineTotal is calculated.
    for (const char* f : {"LaborCode", "Title", "EstTime", "LaborRate", "LaborLineTotal"}) fields().add(f);
    rows_.emplace(gConnection,
                  "SELECT LaborCode, Description, EstTime, LaborRate FROM tblInvLabor WHERE WorkOrderID = ?",
                  QVariantList{workOrder()}, OpenMode::Forward);
}

void rptWOInvoiceLaborSub::copyRow(const Recordset& row) {
    fields().setValue("LaborCode", row.value("LaborCode"));
    fields().setValue("Title", row.value("Description"));
    fields().setValue("EstTime", row.value("EstTime"));
    fields().setValue("LaborRate", row.value("LaborRate"));
    // The rate stands in for the price and the time for the quantity, so labor lines follow the
    // same amount and null rules as item lines.
    fields().setValue("LaborLineTotal", lineAmount(row.value("LaborRate"), row.value("EstTime")));
}

rptWOInvoiceSubletSub::rptWOInvoiceSubletSub() {
    caption = "rptWOInvoiceSubletSub";
    pageOf(*this, 10710);
    auto [header, detail] = listSections(*this, 675, 300);
    rule(header, "Line142", 630);
    heading(header.addLabel("Label144", "Sublet Detail:", 0, 0, 10710, 270));
    bold(header.addLabel("Label139", "Sublet Description", 0, 270, 2880, 270));
    align(bold(header.addLabel("Label141", "Total", 9450, 270, 1260, 270)), Align::Right);
    field(detail, "SubletDesc", "SubletDesc", 0, 0, 9450, 270).canGrow = true;
    money(field(detail, "SubletSell", "SubletSell", 9450, 0, 1260, 270));
}

// Both fields are plain columns here, so the list needs no calculated field.
void rptWOInvoiceSubletSub::DataInitialize() {
    rows_.reset();
    fields().clear();
    for (const char* f : {"SubletDesc", "SubletSell"}) fields().add(f);
    rows_.emplace(gConnection, "SELECT SubletDesc, SubletSell FROM tblInvSublet WHERE WorkOrderID = ?",
                  QVariantList{workOrder()}, OpenMode::Forward);
}

// The amount is printed as stored, with no quantity to multiply by; a null is passed on as it is.
void rptWOInvoiceSubletSub::copyRow(const Recordset& row) {
    fields().setValue("SubletDesc", row.value("SubletDesc"));
    fields().setValue("SubletSell", row.value("SubletSell"));
}

/*
 * Builds two small reports for the engine to run: one fed from a list of rows, and one that holds
 * two sub-report areas. The constructors lay out the sections in twips, and the engine then calls
 * the event overrides. DataInitialize names the fields and rewinds the row index, and FetchData
 * moves one row at a time into the fields that the detail boxes are bound to by name. Both reports
 * can share one log, so the order of events between a parent and its sub-report can be read from
 * it.
 */
#include "report_fixture.h"

using namespace report;

ListReport::ListReport(QStringList* log, QString tag) : log_(log), tag_(std::move(tag)) {
    caption = "List";
    leftMargin = rightMargin = topMargin = bottomMargin = 720;
    printWidth = 10800;
    Section& ph = addSection(Section::PageHeader, "PageHeader", 540);
    TextControl& title = ph.addLabel("Title", "Parts List", 0, 0, 10800, 270);
    title.font.bold = true;
    Section& rh = addSection(Section::ReportHeader, "ReportHeader", 270);
    rh.addLabel("Heading", "Items Detail:", 0, 0, 10800, 270).backColor = QColor(0xC0, 0xC0, 0xC0);
    Section& d = addSection(Section::Detail, "Detail", 270);
    d.addTextBox("Number", 0, 0, 1350, 270).dataField = "Number";
    TextControl& desc = d.addTextBox("Description", 1350, 0, 6480, 270);
    desc.dataField = "Description";
    desc.canGrow = true;
    TextControl& amount = d.addTextBox("Amount", 9450, 0, 1260, 270);
    amount.dataField = "Amount";
    amount.outputFormat = "Currency";
    amount.align = Align::Right;
    Section& pf = addSection(Section::PageFooter, "PageFooter", 360);
    pf.addLine("Rule", 0, 0, 10800, 0);
    pf.addLabel("Foot", "End of page", 0, 60, 3000, 270);
}

void ListReport::note(const QString& what) {
    // Without a log the report runs the same and records nothing.
    if (log_) log_->append(tag_ + ":" + what);
}

void ListReport::ReportStart() { note("ReportStart"); }

void ListReport::DataInitialize() {
    note("DataInitialize");
    parentSeen = parentReport();
    // Without the clear, a second run would add the same three names to the fields again.
    fields().clear();
    fields().add("Number");
    fields().add("Description");
    fields().add("Amount");
    next_ = 0;
}

void ListReport::FetchData(bool& eof) {
    note("FetchData");
    // Leaves eof as the caller set it when the rows run out; only a fetched row clears it. With 2
    // rows the third call returns here.
    if (next_ >= rows.size()) return;
    eof = false;
    const QVariantList& r = rows[next_++];
    // value() gives an empty QVariant for a column that a short row lacks.
    fields().setValue("Number", r.value(0));
    fields().setValue("Description", r.value(1));
    fields().setValue("Amount", r.value(2));
}

void ListReport::ReportEnd() { note("ReportEnd"); }

QList<QVariantList> numberedRows(int count) {
    QList<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({QString("P%1").arg(i), QString("Item %1").arg(i), double(i)});
    return rows;
}

HolderReport::HolderReport(QStringList* log) : log_(log) {
    caption = "Holder";
    leftMargin = rightMargin = topMargin = bottomMargin = 720;
    Section& ph = addSection(Section::PageHeader, "PageHeader", 720);
    ph.addLabel("Title", "Invoice", 0, 0, 3000, 270);
    addSection(Section::GroupHeader, "GroupHeader0", 0).groupField = "WorkorderID";
    Section& d = addSection(Section::Detail, "Detail", 1620);
    d.addSubReport("Lines", 90, 0, 10710, 810);
    d.addSubReport("More", 90, 810, 10710, 540);
    addSection(Section::GroupFooter, "GroupFooter1", 0);
    Section& pf = addSection(Section::PageFooter, "PageFooter", 720);
    pf.addLabel("Totals", "Amount Due", 0, 0, 3000, 270);
}

void HolderReport::ReportStart() {
    if (log_) log_->append("holder:ReportStart");
}

void HolderReport::ReportEnd() {
    if (log_) log_->append("holder:ReportEnd");
}

QStringList allTexts(const Pages& pages) {
    QStringList out;
    for (const Page& p : pages) out += p.texts();
    return out;
}

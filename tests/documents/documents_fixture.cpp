/*
 * Lays out the data and the reading tools that the document tests share. SetUp adds a company to
 * the base fixture, layOut1005 stores one work order, and open loads it into the invoice window,
 * whose print buttons the tests click. The outcome is read back through the loaded
 * frmPreviewReports window, so invoicePages and invoiceTexts are empty as long as that window is
 * not loaded. sheetOf1005 stands apart from the tables and serves tests that print without a
 * window.
 */
#include "documents_fixture.h"

void DocumentsTest::SetUp() {
    WorkOrderTest::SetUp();
    // With a null Logolocation the invoice prints no picture and its company block moves to the
    // left; a test that needs a logo sets this column itself.
    setCompany({{"CompanyName", "Acme Repair"},
                {"Address", "12 Main St"},
                {"City", "Springfield"},
                {"StateOrProvince", "IL"},
                {"PostalCode", "62701"},
                {"PhoneNumber", "555-0100"},
                {"FaxNumber", "555-0101"},
                {"EmailAddr", "shop@acme.test"},
                {"Invoice", "Thank you for your business."},
                {"Logolocation", QVariant()}});
}

void DocumentsTest::TearDown() {
    // previews() hands back a list of its own, so deleting the windows does not disturb the loop.
    // The base fixture is torn down last, after the windows are gone.
    for (report::ReportPreview* p : previews()) delete p;
    Forms::unloadAll();
    Forms::unload<frmPreviewReports>();
    settle();
    WorkOrderTest::TearDown();
}

void DocumentsTest::layOut1005() {
    addWorkOrder("1005", {{"SalesTaxRate", 0.05}});
    setColumns("tblInvCustomers", "1005",
               {{"FirstBill", "Jane"},
                {"LastBill", "Doe"},
                {"CompBill", "Doe Farms"},
                {"Addr1Bill", "4 Elm Rd"},
                {"CityBill", "Shelbyville"},
                {"StBill", "IL"},
                {"PostalBill", "62565"},
                {"PhoneBill", "555-0199"},
                {"WorkPhone", "555-0142"},
                {"EmailAddr", "jane@example.com"},
                {"InvoiceNotes", "Customer reports a squeal when braking."}});
    setColumns("tblInvEquipment", "1005",
               {{"Year", "2012"},
                {"Model", "F-150"},
                {"Make", "Ford"},
                {"OdoMeter", "120500"},
                {"SerialNumber", "1FTFW1ET5CFA00001"},
                {"Trans", "Auto"},
                {"Engine", "5.0"}});
    addRow("tblInvProducts", {{"WorkorderID", "1005"},
                              {"PartID", "P-100"},
                              {"PartDescription", "Oil filter"},
                              {"Price", money("10")},
                              {"Quantity", 2.5}});
    addRow("tblInvLabor", {{"WorkorderID", "1005"},
                           {"LaborCode", "L1"},
                           {"Description", "Brake job"},
                           {"LaborRate", money("40")},
                           {"EstTime", 1.5}});
}

InvoiceSheet DocumentsTest::sheetOf1005() {
    InvoiceSheet s;
    s.workOrder = "1005";
    s.type = "Estimate";
    s.shipVia = "FedEx";
    s.completed = {"03/05/2026", QDate(2026, 3, 5), {}};
    s.email = "roy@example.com";
    s.billTo = {"Roy", "Roe", "Roe Ranch", "7 Pine Ct", "Unit 2", "Capital City", "IL", "62998"};
    s.shipTo = {"Rita", "Roe", "Roe Barn", "8 Pine Ct", "", "Ogdenville", "IL", "62999"};
    s.homePhone = "555-0177";
    s.officePhone = "555-0178";
    s.equipment = {"2015", "Chevy", "Silverado", "6.2", "Manual", "1GCVKREC0FZ000001", "IL-7", "88000"};
    s.notes = "Squeal gone after the pads.";
    // Each amount carries its text, the value parsed from it and an empty third member; a Failure
    // in that third place makes the print fail. The amounts agree with each other: 25.00 + 60.00 +
    // 4.00 = 89.00, with 1.25 tax 90.25, less 10.00 paid 80.25.
    const auto m = [](const char* text) { return SheetMoney{text, Currency::fromText(text), {}}; };
    s.items = m("$25.00");
    s.labour = m("$60.00");
    s.sublet = m("$0.00");
    s.shipping = s.shipCharge = m("$4.00");
    s.subtotal = m("$89.00");
    s.tax1 = m("$1.25");
    s.tax2 = m("$0.00");
    s.discount = m("$0.00");
    s.total = m("$90.25");
    s.payments = m("$10.00");
    s.due = m("$80.25");
    return s;
}

frmInvoice& DocumentsTest::open(const QString& id) {
    frmInvoice& w = Forms::get<frmInvoice>();
    w.LoadInvoice(id);
    return w;
}

report::Pages DocumentsTest::invoicePages() {
    // find returns null for a window that is not loaded, which gives empty pages here rather than
    // a crash in the test.
    auto* viewer = Forms::find<frmPreviewReports>();
    return viewer ? viewer->arv->pages() : report::Pages();
}

QStringList DocumentsTest::invoiceTexts() {
    QStringList out;
    for (const report::Page& p : invoicePages()) out += p.texts();
    return out;
}

QList<report::ReportPreview*> DocumentsTest::previews() {
    QList<report::ReportPreview*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<report::ReportPreview*>(w)) out.append(p);
    return out;
}

QString DocumentsTest::run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    // Waits at most 60 seconds and returns standard output only. A program that cannot start gives
    // an empty string, so it shows up as a failed check on the text in the calling test.
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

#pragma once
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRegularExpression>
#include <memory>

#include "documents/invoicesheet.h"
#include "platform/print/fakeprinters.h"
#include "platform/ui/forms.h"
#include "printing/frmMultiPgPreview.h"
#include "printing/frmPrinterSetUp.h"
#include "printing/printing.h"
#include "workorders/frmInvoice.h"
#include "workorders/workorder_fixture.h"

// A work order "W1" with a product, a labour and a sublet line, shown in the work-order window,
// and one fake printer whose output is recorded with fixed metrics: a character is fontSize / 100
// inch wide and a line fontSize / 50 inch high; the printable area is 8 x 10.5 inches.
class InvoicePrintTest : public WorkOrderTest {
  protected:
    void SetUp() override {
        WorkOrderTest::SetUp();
        printers_.add("Office Laser");
        printers_.defaultName = "Office Laser";
        gPrintPreview.reset();
        gPrintSetupCancelled = false;
        setCompany({{"CompanyName", "Ace Repair"},
                    {"Address", "1 Main St"},
                    {"City", "Springfield"},
                    {"StateOrProvince", "IL"},
                    {"PostalCode", "62701"},
                    {"PhoneNumber", "555-0100"},
                    {"FaxNumber", "555-0101"},
                    {"EmailAddr", "shop@ace.test"},
                    {"HowTax", "We have 2 Tax Rates"},
                    {"SalesTaxRateTxt", "State Tax"},
                    {"SalesTaxRate2Txt", "City Tax"},
                    {"Invoice", "Thank you for your business."},
                    {"Logolocation", QVariant()}});
        addWorkOrder("W1", {{"datefinished", QDate(2026, 3, 10)},
                            {"ShipVia", "UPS"},
                            {"SalesTaxRate", 0.05},
                            {"SalesTaxRate2", 0.01},
                            {"WOShippingTotal", money("4")}});
        setColumns("tblInvCustomers", "W1",
                   {{"FirstBill", "Ann"},
                    {"LastBill", "Lee"},
                    {"CompBill", "Lee Farms"},
                    {"Addr1Bill", "2 Oak Rd"},
                    {"CityBill", "Peoria"},
                    {"StBill", "IL"},
                    {"PostalBill", "61602"},
                    {"FirstShip", "Bob"},
                    {"LastShip", "Lee"},
                    {"CompShip", "Lee Barn"},
                    {"Addr1Ship", "3 Elm Rd"},
                    {"CityShip", "Pekin"},
                    {"StShip", "IL"},
                    {"PostalShip", "61554"}});
        setColumns("tblInvEquipment", "W1",
                   {{"Year", "2019"},
                    {"Make", "Ford"},
                    {"Model", "F150"},
                    {"SerialNumber", "SN1"},
                    {"StateID", "IL-9"},
                    {"OdoMeter", "42000"}});
    }
    void TearDown() override {
        gPrintPreview.reset();
        WorkOrderTest::TearDown();
    }

    static void addItem(const QVariant& part, const QVariant& description, const QVariant& quantity,
                        const QVariant& price) {
        addRow("tblInvProducts", {{"WorkorderID", "W1"},
                                  {"PartID", part},
                                  {"PartDescription", description},
                                  {"Quantity", quantity},
                                  {"Price", price}});
    }
    static void addLabor(const char* code, const QVariant& description, double hours, const char* rate) {
        addRow("tblInvLabor", {{"WorkorderID", "W1"},
                               {"LaborCode", code},
                               {"Description", description},
                               {"EstTime", hours},
                               {"LaborRate", money(rate)}});
    }
    static void addSublet(const QVariant& description, const char* sell) {
        addRow("tblInvSublet",
               {{"WorkorderID", "W1"}, {"SubletDesc", description}, {"SubletSell", money(sell)}});
    }
    // The usual lines: 2 x 7.50, 1.5 hours at 40.00 and a sublet charge of 25.00.
    static void addLines() {
        addItem("P1", "Oil filter", 2.0, QVariant::fromValue(money("7.5")));
        addLabor("L1", "Oil change", 1.5, "40");
        addSublet("Windshield by Glass Co", "25");
    }

    frmInvoice& window() {
        frmInvoice& w = Forms::get<frmInvoice>();
        w.LoadInvoice("W1");
        return w;
    }
    // What the window does before it hands its invoice to a print: its save, then the invoice as
    // the boxes then stand.
    static InvoiceSheet savedSheet(frmInvoice& w) {
        w.SaveInvoice();
        return w.sheet();
    }

    // The printer set-up is answered with Preview.
    void expectSetUp() {
        dialogs_.expectModal("frmPrinterSetUp", [](QDialog& d) {
            auto& w = static_cast<frmPrinterSetUp&>(d);
            EXPECT_TRUE(w.fraOrientation->isHidden());
            EXPECT_FALSE(w.cmdPrint->isHidden());
            w.cmdPreview_Click();
            return 0;
        });
    }
    // The preview is left with Print All (or Exit).
    void expectPreview(bool printAll = true) {
        dialogs_.expectModal("frmMultiPgPreview", [=, this](QDialog& d) {
            auto& w = static_cast<frmMultiPgPreview&>(d);
            previewPages_ = w.PageNumber + 1;
            if (printAll) {
                w.cmd_print_Click();
                w.cmdPrint_Click();
            } else {
                w.cmd_quit_Click();
            }
            return 0;
        });
    }
    void expectPrintAll(bool printAll = true) {
        expectSetUp();
        expectPreview(printAll);
    }

    // Starts a document straight on the recording printer, for drawing parts of a print.
    void startOnPrinter() {
        gPrintPreview = std::make_shared<clsMultiPgPreview>();
        gPrintPreview->setSendToPrinter(true);
        gPrintPreview->pStartDoc();
    }

    RecordingTarget& recorder() { return printers_.recorder; }
    // The texts drawn, in drawing order (of one job when job > 0).
    QList<DrawOp> texts(int job = 0) const { return printers_.recorder.of(DrawOp::Text, job); }
    QStringList textList(int job = 0) const {
        QStringList out;
        for (const DrawOp& op : texts(job)) out.append(op.text);
        return out;
    }
    // The first text drawn with exactly this content; fails the test when there is none.
    DrawOp text(const QString& content, int job = 0) const {
        for (const DrawOp& op : texts(job))
            if (op.text == content) return op;
        ADD_FAILURE() << "not drawn: " << content.toStdString();
        return DrawOp();
    }
    // The n-th (from 0; -1: the last) text drawn with exactly this content.
    DrawOp nthText(const QString& content, int n, int job = 0) const {
        QList<DrawOp> found;
        for (const DrawOp& op : texts(job))
            if (op.text == content) found.append(op);
        if (n < 0) n += int(found.size());
        if (n < 0 || n >= found.size()) {
            ADD_FAILURE() << "not drawn so often: " << content.toStdString();
            return DrawOp();
        }
        return found[n];
    }
    int countOf(const QString& content, int job = 0) const { return int(textList(job).count(content)); }

    void copyLayoutFiles() {
        for (const char* name : {"newinvoice.txt", "head.txt", "foot.txt"}) {
            const QString target = QDir(folder()).filePath(name);
            QFile::remove(target);
            ASSERT_TRUE(QFile::copy(QString(BILLARA_SOURCE_DIR) + "/data/layout/" + name, target)) << name;
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        }
    }

    FakePrinters printers_;
    int previewPages_ = 0;
};

// Positions compare to a hundredth of an inch.
#define EXPECT_AT(op, ex, ey)                                    \
    do {                                                         \
        const DrawOp o_ = (op);                                  \
        EXPECT_NEAR(o_.x, (ex), 0.005) << o_.text.toStdString(); \
        EXPECT_NEAR(o_.y, (ey), 0.005) << o_.text.toStdString(); \
    } while (0)

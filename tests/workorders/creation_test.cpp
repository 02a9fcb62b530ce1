#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>

#include "platform/ui/datebox.h"
#include "platform/ui/forms.h"
#include "workorder_fixture.h"
#include "workorders/frmInvoice.h"
#include "workorders/modWorkOrder.h"

using Creation = WorkOrderTest;

TEST_F(Creation, TakesTheNextNumberAndShowsTheNewWorkOrder) {
    setCompany({{"SalesTaxRate", 0.0825}, {"SalesTaxRate2", 0.01}, {"HowTax", "We have 2 Tax Rates"}});
    CreateWorkOrder("frmMain", false);

    EXPECT_EQ(nextNumber(), 1002);
    const QVariant received = stored("tblInvoices", "1001", "DateReceived");
    EXPECT_EQ(received.typeId(), QMetaType::QDate);  // no time of day
    EXPECT_EQ(received.toDate(), QDate(2026, 3, 14));
    EXPECT_EQ(stored("tblInvoices", "1001", "Status").toString(), "Open");
    EXPECT_EQ(stored("tblInvoices", "1001", "InvoiceType").toString(), "Invoice");
    EXPECT_EQ(stored("tblInvoices", "1001", "Inprogress").toLongLong(), -1);
    EXPECT_DOUBLE_EQ(stored("tblInvoices", "1001", "SalesTaxRate").toDouble(), 0.0825);
    EXPECT_DOUBLE_EQ(stored("tblInvoices", "1001", "SalesTaxRate2").toDouble(), 0.01);
    EXPECT_DOUBLE_EQ(stored("tblInvoices", "1001", "PartsDisC").toDouble(), 0);
    EXPECT_EQ(count("tblInvCustomers"), 1);
    EXPECT_EQ(count("tblInvEquipment"), 1);
    EXPECT_TRUE(stored("tblInvCustomers", "1001", "FirstBill").isNull());

    frmInvoice* w = Forms::find<frmInvoice>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->currentWorkOrder(), "1001");
    EXPECT_EQ(w->txtWOID->text(), "1001");
    EXPECT_EQ(w->lblInvNumber->text(), "1001");
    EXPECT_EQ(w->lblInvoiceType->text(), "Invoice #");
    EXPECT_EQ(w->pvOpen->text(), "03/14/2026");
    EXPECT_EQ(w->cboStatus->currentText(), "Open");
    EXPECT_EQ(w->cboInvType->currentText(), "Invoice");
    EXPECT_EQ(w->txtTax1->text(), "8.25");
    EXPECT_EQ(w->txtTax2->text(), "1");
}

TEST_F(Creation, NumberingRules) {
    struct Step {
        const char* place;
        bool skip;
        const char* created;  // nullptr: the creation fails on the number taken
        qlonglong next;
    };
    struct Case {
        const char* what;
        QStringList existing;
        QList<Step> steps;
    } cases[] = {
        {"free number", {}, {{"frmMain", false, "1001", 1002}}},
        {"skip over 1001 and 1002", {"1001", "1002"}, {{"frmOpen", true, "1003", 1004}}},
        {"1001 free, 1002 taken",
         {"1002"},
         {{"frmOpen", true, "1001", 1002},
          {"frmMain", false, nullptr, 1002},
          {"frmOpen", true, "1003", 1004}}},
        {"taken without skipping", {"1001"}, {{"frmMain", false, nullptr, 1001}}},
        {"a leading zero is another number", {"01001"}, {{"frmOpen", true, "1001", 1002}}},
    };
    for (const Case& c : cases) {
        for (const char* table : {"tblInvoices", "tblInvCustomers", "tblInvEquipment"})
            gConnection.execute(QString("DELETE FROM %1").arg(table));
        setCompany({{"invoicenumber", 1001}});
        for (const QString& id : c.existing) addWorkOrder(id);
        for (const Step& s : c.steps) {
            const qlonglong before = count("tblInvoices");
            QStringList* seen = s.created ? nullptr : expectError();
            CreateWorkOrder(s.place, s.skip);
            EXPECT_EQ(nextNumber(), s.next) << c.what;
            if (s.created) {
                EXPECT_EQ(stored("tblInvCustomers", s.created, "WorkorderID").toString(), s.created)
                    << c.what;
                EXPECT_EQ(stored("tblInvEquipment", s.created, "WorkorderID").toString(), s.created)
                    << c.what;
                EXPECT_EQ(Forms::get<frmInvoice>().currentWorkOrder(), s.created) << c.what;
            } else {
                EXPECT_EQ(count("tblInvoices"), before) << c.what;
                EXPECT_EQ(seen->value(0), s.place) << c.what;
                EXPECT_EQ(seen->value(1), "3022") << c.what;
            }
        }
        EXPECT_EQ(count("tblInvCustomers"), count("tblInvoices")) << c.what;
    }
}

TEST_F(Creation, AnEmptyCompanyRateStaysEmpty) {
    setCompany({{"SalesTaxRate2", QVariant()}});
    CreateWorkOrder("frmMain", false);
    EXPECT_TRUE(stored("tblInvoices", "1001", "SalesTaxRate2").isNull());
    EXPECT_FALSE(stored("tblInvoices", "1001", "SalesTaxRate").isNull());
    EXPECT_EQ(Forms::get<frmInvoice>().txtTax2->text(), "");
}

TEST_F(Creation, AFailureAtAnyWriteLeavesNothingAndTheNumberUnchanged) {
    // Writes in order: header, customer copy, equipment, next number.
    for (int failing = 1; failing <= 4; ++failing) {
        gConnection.failWriteAfter(failing);
        QStringList* seen = expectError();
        CreateWorkOrder("frmOpen", true);
        EXPECT_EQ(seen->value(0), "frmOpen") << failing;
        for (const char* table : {"tblInvoices", "tblInvCustomers", "tblInvEquipment"})
            EXPECT_EQ(count(table), 0) << table << " after failing write " << failing;
        EXPECT_EQ(nextNumber(), 1001) << failing;
        EXPECT_FALSE(Forms::isLoaded<frmInvoice>());
    }
    gConnection.failWriteAfter(0);
    CreateWorkOrder("frmMain", false);
    EXPECT_EQ(Forms::get<frmInvoice>().currentWorkOrder(), "1001");
}

TEST_F(Creation, NoNumberOrNoCompanyRowIsReported) {
    setCompany({{"invoicenumber", QVariant()}});
    QStringList* seen = expectError();
    CreateWorkOrder("frmMain", false);
    EXPECT_EQ(seen->value(1), "94");
    gConnection.execute("DELETE FROM tblMCI");
    seen = expectError();
    CreateWorkOrder("frmMain", false);
    EXPECT_EQ(seen->value(1), "3021");
    EXPECT_EQ(count("tblInvoices"), 0);
}

TEST_F(Creation, ASecondClickWhileACreationRunsDoesNothing) {
    addWorkOrder("1001");
    // The first creation fails and shows its error; a click meanwhile creates nothing.
    dialogs_.expectModal("frmErr", [](QDialog&) {
        CreateWorkOrder("frmOpen", true);
        return 1;
    });
    CreateWorkOrder("frmMain", false);
    EXPECT_EQ(count("tblInvoices"), 1);
    EXPECT_EQ(nextNumber(), 1001);
    CreateWorkOrder("frmOpen", true);  // once it has ended, the next click works
    EXPECT_EQ(nextNumber(), 1003);
}

TEST_F(Creation, PassingOver32767TakenNumbersOverflows) {
    setCompany({{"invoicenumber", 1}});
    gConnection.execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32767) "
        "INSERT INTO tblInvoices (WorkorderID) SELECT CAST(i AS TEXT) FROM n");
    QStringList* seen = expectError();
    CreateWorkOrder("frmOpen", true);
    EXPECT_EQ(seen->value(1), "6");
    EXPECT_EQ(nextNumber(), 1);
}

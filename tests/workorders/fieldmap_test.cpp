#include <gtest/gtest.h>

#include "platform/ui/forms.h"
#include "workorder_fixture.h"
#include "workorders/frmInvoice.h"

class FieldMap : public WorkOrderTest {
  protected:
    frmInvoice& built(const QString& id = "F1") {
        frmInvoice& w = Forms::get<frmInvoice>();
        w.LoadInvoice(id);
        w.BuildFieldMap();
        return w;
    }
};

TEST_F(FieldMap, ValuesInTheirForms) {
    struct Case {
        QVariant companyPhone;
        QVariant customerFirst;
        QVariant city;
        const char* phone;
        const char* customerName;
        const char* cityStatePostal;
    } cases[] = {
        {"ABCDEFGHIJ", "Ann", "Springfield", "(ABC) DEF-GHIJ", "Ann ", "Springfield IL, 62701"},
        {"ABCDEFG", QVariant(), QVariant(), "(   ) ABC-DEFG", " ", " IL, 62701"},
    };
    addWorkOrder("F1", {{"WOShippingTotal", money("1234.5")}, {"DateReceived", QDate(2026, 3, 2)}});
    for (const Case& c : cases) {
        setCompany({{"PhoneNumber", c.companyPhone},
                    {"City", c.city},
                    {"StateOrProvince", "IL"},
                    {"PostalCode", "62701"},
                    {"CompanyName", "Shop"}});
        setColumns("tblInvCustomers", "F1", {{"FirstBill", c.customerFirst}});
        frmInvoice& w = built();
        EXPECT_EQ(w.GetFieldValue("-- Your Phone --").toString(), c.phone);
        EXPECT_EQ(w.GetFieldValue("-- Customer Name --").toString(), c.customerName);
        EXPECT_EQ(w.GetFieldValue("-- Your City State Postal --").toString(), c.cityStatePostal);
    }
    frmInvoice& w = Forms::get<frmInvoice>();
    EXPECT_EQ(w.GetFieldValue("-- Your Company Name --").toString(), "Shop");
    EXPECT_TRUE(w.GetFieldValue("-- your company name --").isNull());  // exact comparison
    EXPECT_TRUE(w.GetFieldValue("-- Amount Due --").isNull());
    EXPECT_EQ(w.GetFieldValue("-- Invoice Total --").toString(), "$1,234.50");
    EXPECT_EQ(w.GetFieldValue("-- Date Recieved --").toString(), "03/02/2026");
    EXPECT_EQ(w.GetFieldValue("-- Invoice Number --").toString(), "F1");
    const auto grid = w.GetFieldValue("array").value<QList<QStringList>>();
    ASSERT_EQ(grid.size(), 5);
    EXPECT_EQ(grid[0][0], "10:10");
    EXPECT_EQ(grid[4][2], "14:12");
}

TEST_F(FieldMap, FiftyFourSlotsFilledClearedAndReused) {
    addWorkOrder("F1");
    frmInvoice& w = built();
    w.BuildFieldMap();  // a second build starts from empty: still 19 free slots
    for (int i = 0; i < 18; ++i) EXPECT_EQ(w.SetFieldValue(QString("x%1").arg(i), i), QVariant(true));
    EXPECT_EQ(w.SetFieldValue("twice", "first"), QVariant(true));
    EXPECT_TRUE(w.SetFieldValue("full", 1).isNull());
    EXPECT_TRUE(w.GetFieldValue("full").isNull());

    w.ClearFieldValue("x3");
    w.ClearFieldValue("x5");
    EXPECT_EQ(w.SetFieldValue("twice", "second"), QVariant(true));  // into the lower free slot
    EXPECT_EQ(w.GetFieldValue("twice").toString(), "second");
    w.ClearFieldValue("twice");
    EXPECT_TRUE(w.GetFieldValue("twice").isNull());
}

TEST_F(FieldMap, FailuresAreReportedAndEndTheBuilding) {
    frmInvoice& w = Forms::get<frmInvoice>();
    QStringList* before = expectError();
    EXPECT_TRUE(w.SetFieldValue("early", 1).isNull());  // never built
    EXPECT_EQ(before->value(1), "9");

    // Without a header row (deleted at another workstation) the date of slot 5 cannot be read.
    addWorkOrder("NoHeader");
    w.LoadInvoice("NoHeader");
    gConnection.execute("DELETE FROM tblInvoices WHERE WorkorderID = 'NoHeader'");
    QStringList* seen = expectError();
    w.BuildFieldMap();
    EXPECT_EQ(seen->value(0), "frmInvoice");
    EXPECT_EQ(seen->value(1), "3021");
    EXPECT_TRUE(w.GetFieldValue("-- Your Fax --").isValid());
    EXPECT_TRUE(w.GetFieldValue("-- Date Recieved --").isNull());
    for (int i = 0; i < 49; ++i) EXPECT_EQ(w.SetFieldValue("more", i), QVariant(true)) << i;
}

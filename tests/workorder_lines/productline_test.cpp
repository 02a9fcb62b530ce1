#include "workorder_lines/productLine.h"

#include <gtest/gtest.h>

#include "lines_fixture.h"
#include "workorder_data/workorderRow.h"

class ProductLineStore : public LinesTest {
  protected:
    void SetUp() override {
        LinesTest::SetUp();
        addWorkOrder("A");
        addProduct("P1", -1, 10);
    }
};

// What the dialogs check before they call the routine, the routine refuses on its own: called on
// values, it writes neither a line nor stock. A line or work order that is gone fails as such.
TEST_F(ProductLineStore, WritesNothingWithoutDescriptionNumberOrLine) {
    const struct {
        const char* name;
        QVariant key;
        ProductLineValues values;
    } cases[] = {
        {"new line without description", QVariant(), {.part = "P1", .quantity = 2}},
        {"new line without number", QVariant(), {.description = "Pump", .quantity = 2}},
        {"line that is gone", QVariant(999), {.part = "P1", .description = "Pump", .quantity = 2}},
        {"work order that is gone", QVariant(), {.part = "P1", .description = "Pump", .quantity = 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString workOrder = QString(c.name).startsWith("work order") ? "GONE" : "A";
        const bool gone = QString(c.name).contains("gone");
        try {
            const ProductLineSaved saved = StoreProductLine(workOrder, c.key, c.values);
            EXPECT_FALSE(gone);
            EXPECT_FALSE(saved.stored);
        } catch (const RowGone& failure) {
            EXPECT_TRUE(gone);
            EXPECT_EQ(failure.description(), workOrder == "A" ? kLineGone : kWorkOrderGone);
        }
        EXPECT_EQ(lineCount("tblInvProducts", "A"), 0);
        EXPECT_EQ(onHand("P1").toInt(), 10);
    }
}

// A new line takes its quantity from the stock; a change that gives only a description keeps the
// number, quantity and prices of the line and leaves the stock alone. A count that runs out is
// handed back, not shown.
TEST_F(ProductLineStore, AddsAndChangesOnValues) {
    ProductLineSaved saved = StoreProductLine("A", QVariant(),
                                              {.part = "P1",
                                               .description = "Pump",
                                               .quantity = 10,
                                               .price = money("12.50"),
                                               .cost = money("7"),
                                               .taxable = true});
    EXPECT_TRUE(saved.stored);
    EXPECT_EQ(saved.stockPart, "P1");
    EXPECT_EQ(saved.stockLeft.toInt(), 0);
    EXPECT_EQ(onHand("P1").toInt(), 0);
    const QString key = lastLine("tblInvProducts", "A", "WorkOrderPartID").toString();
    EXPECT_EQ(lastLine("tblInvProducts", "A", "PartTaxable").toInt(), -1);

    saved = StoreProductLine("A", key, {.description = "Pump, rebuilt"});
    EXPECT_TRUE(saved.stored);
    EXPECT_EQ(saved.stockLeft.toInt(), 0);  // still run out: handed back again
    EXPECT_EQ(onHand("P1").toInt(), 0);
    EXPECT_EQ(lastLine("tblInvProducts", "A", "PartID").toString(), "P1");
    EXPECT_EQ(lastLine("tblInvProducts", "A", "PartDescription").toString(), "Pump, rebuilt");
    EXPECT_DOUBLE_EQ(lastLine("tblInvProducts", "A", "Quantity").toDouble(), 10);
    EXPECT_EQ(lastLine("tblInvProducts", "A", "Price").value<Currency>(), money("12.50"));
    EXPECT_EQ(lastLine("tblInvProducts", "A", "cost").value<Currency>(), money("7"));
    EXPECT_EQ(lastLine("tblInvProducts", "A", "PartTaxable").toInt(), 0);
}

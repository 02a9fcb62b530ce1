/*
 * Stores products and labour codes through their store functions and reads the columns back, to
 * show which values a second store replaces and which it keeps. A field not named in the
 * initializer is left out, which is not the same as a field given as false.
 */
#include <gtest/gtest.h>

#include "workorder_data/labourcodes.h"
#include "workorder_data/products.h"
#include "workorders/workorder_fixture.h"

class RecordStore : public WorkOrderTest {};

// A product stored again with values left out keeps those columns; only a new product asks for
// its picture name.
TEST_F(RecordStore, ProductValuesLeftOutKeepTheirColumns) {
    // Counts the calls for a picture name: one for the new product and none when it is stored
    // again.
    int asked = 0;
    auto picture = [&] {
        ++asked;
        return QString("pump-2");
    };
    StoreProduct({.number = "P1",
                  .description = "Pump",
                  .sku = "SKU1",
                  .stockCounted = true,
                  .location = "Shelf 3",
                  .onHand = 4,
                  .taxable = true,
                  .cost = money("7"),
                  .prices = {money("12.50"), std::nullopt, money("11"), std::nullopt},
                  .picture = "pump"},
                 picture);
    // The product was stored as "P1", so this lookup must ignore case.
    EXPECT_TRUE(ProductExists("p1"));
    EXPECT_FALSE(ProductExists("P2"));
    EXPECT_EQ(asked, 1);
    auto product = [] {
        return Recordset(gConnection, "SELECT * FROM tblProducts WHERE PartID = 'P1'", {}, OpenMode::Forward);
    };
    // The name that the callback returns is stored, not the "pump" passed in.
    EXPECT_EQ(product().text("ImgName"), "pump-2");
    EXPECT_TRUE(product().isNull("RetailPriceB"));

    // Only the taxable flag and the first price are given; the other three prices are left out.
    StoreProduct({.number = "P1", .taxable = false, .prices = {money("13")}}, picture);
    EXPECT_EQ(asked, 1);
    const Recordset rs = product();
    EXPECT_EQ(rs.text("PartDescription"), "Pump");
    EXPECT_EQ(rs.text("SKUNo"), "SKU1");
    // True is stored as -1 in this column, as in Taxable below.
    EXPECT_EQ(rs.integer("Stock"), -1);
    EXPECT_EQ(rs.text("Location"), "Shelf 3");
    EXPECT_EQ(rs.integer("OnHand"), 4);
    // False was given, so it replaces the stored true.
    EXPECT_EQ(rs.integer("PartTaxable"), 0);
    EXPECT_EQ(rs.text("ImgName"), "pump-2");
    EXPECT_EQ(rs.money("UnitPrice"), money("7"));
    EXPECT_EQ(rs.money("RetailPrice"), money("13"));
    // The prices go by position: the first is RetailPrice, the second RetailPriceB and the third
    // RetailPriceC. The third was given only in the first store and is kept.
    EXPECT_EQ(rs.money("RetailPriceC"), money("11"));
}

// A labour code's key that names no code adds one; a stored code keeps the columns left out.
TEST_F(RecordStore, LabourCodeAddedOrChangedByKey) {
    const qint64 first = StoreLabourCode(
        QVariant(), {.code = "BRK", .title = "", .hours = 1.5, .rates = {money("60"), money("55")}});
    // With one code stored, first + 10 names no row, so a second code is added instead of the
    // first being changed.
    const qint64 second = StoreLabourCode(QVariant(first + 10), {.code = "ENG"});
    EXPECT_NE(first, second);
    EXPECT_EQ(count("tblLaborTypes"), 2);
    EXPECT_EQ(gConnection.scalar("SELECT Title FROM tblLaborTypes WHERE LaborTypeID = ?", {first}),
              QVariant(""));

    // The key is passed as text this time and must still find the stored code, whose own key comes
    // back.
    EXPECT_EQ(StoreLabourCode(QVariant(QString::number(first)), {.description = "Brakes", .taxable = true}),
              first);
    Recordset rs(gConnection, "SELECT * FROM tblLaborTypes WHERE LaborTypeID = ?", {first},
                 OpenMode::Forward);
    EXPECT_EQ(rs.text("LaborCode"), "BRK");
    EXPECT_EQ(rs.text("Desciption"), "Brakes");
    EXPECT_EQ(rs.integer("Taxable"), -1);
    EXPECT_DOUBLE_EQ(rs.number("Hours"), 1.5);
    EXPECT_EQ(rs.money("LaborRateA"), money("60"));
    EXPECT_EQ(rs.money("LaborRateB"), money("55"));
    // Only two rates were ever given, so the third column stays null.
    EXPECT_TRUE(rs.isNull("LaborRateC"));
}

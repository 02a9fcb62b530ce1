// The stored totals of a work order against its rows as stored, when another workstation writes
// or holds the database between two statements of this one.
#include <gtest/gtest.h>

#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "support/other_workstation.h"
#include "workorder_data/modGlobals.h"
#include "workorder_data/payments.h"
#include "workorder_lines/productLine.h"
#include "workorders/workorder_fixture.h"

class Interleaving : public WorkOrderTest {
  protected:
    void SetUp() override {
        WorkOrderTest::SetUp();
        addWorkOrder("W");
        addRow("tblProducts", {{"PartID", "P1"}, {"Stock", -1}, {"OnHand", 9}});
        addRow("tblInvProducts",
               {{"WorkorderID", "W"}, {"PartID", "P1"}, {"Price", money("10")}, {"Quantity", 2.0}});
        addRow("tblInvPayments", {{"WorkorderID", "W"}, {"PaymentAmount", money("30")}});
        InvTotalCalc("W");
        other_.emplace(databasePath());
    }
    void TearDown() override {
        other_.reset();
        WorkOrderTest::TearDown();
    }
    bool otherAddsALine() {
        return other_->tries(
            "INSERT INTO tblInvProducts (WorkorderID, PartID, Price, Quantity) VALUES "
            "('W', 'X', 50000, 1)");
    }
    bool otherAddsAPayment() {
        return other_->tries("INSERT INTO tblInvPayments (WorkorderID, PaymentAmount) VALUES ('W', 200000)");
    }
    static void addLine() {
        StoreProductLine(
            "W", QVariant(),
            {.part = "P1", .description = "more", .quantity = 1, .price = Currency::fromText("10")});
    }
    std::optional<OtherWorkstation> other_;
};

// Another workstation writes a row at a statement of this side's save or open: before this side's
// transaction its row is counted, inside it the row waits (refused here, where the other gives up
// at once). Either way the stored totals are the sums of the rows as stored.
TEST_F(Interleaving, TheStoredTotalsAreTheSumsOfTheRowsWhereverAnotherRowComesIn) {
    struct Case {
        const char* name;
        const char* statement;  // the statement of this side the other's write comes before
        int occurrence;
        bool lineComes;  // the other adds a line, else a payment
        std::function<void()> mine;
        bool otherWrites;  // whether the other's write went in
    } cases[] = {
        {"a line before the line's transaction", "BEGIN", 1, true, addLine, true},
        {"a line between reading the lines and writing the totals", "FROM tblInvProducts WHERE WorkOrderID",
         1, true, addLine, false},
        {"a payment while the open compares the paid total", "SELECT PaymentAmount FROM tblInvPayments", 1,
         false,
         [] {
             gConnection.execute("UPDATE tblInvoices SET WOPayTotal = NULL");
             InvTotalCalc("W");
         },
         true},
        {"a payment while the open stores the paid total", "SELECT PaymentAmount FROM tblInvPayments", 2,
         false,
         [] {
             gConnection.execute("UPDATE tblInvoices SET WOPayTotal = NULL");
             InvTotalCalc("W");
         },
         false},
        {"a line while the open stores the totals", "FROM tblInvProducts WHERE WorkOrderID", 2, true,
         [] {
             gConnection.execute("UPDATE tblInvoices SET WOPartsTotal = NULL");
             InvTotalCalc("W");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool written = false;
        {
            StatementHook hook(
                gConnection, c.statement,
                [&] { written = c.lineComes ? otherAddsALine() : otherAddsAPayment(); }, c.occurrence);
            c.mine();
            EXPECT_TRUE(hook.ran());
        }
        EXPECT_EQ(written, c.otherWrites);
        EXPECT_EQ(TotalsApartFromRows("W"), "");
    }
}

// The database held by another workstation (an open read) at a statement of a line's save: the
// save fails as locked and stores nothing of it, neither the line, nor its stock, nor the totals.
TEST_F(Interleaving, ALineSaveMeetingAHeldDatabaseStoresNothing) {
    gConnection.execute("PRAGMA busy_timeout = 0");
    for (const char* statement : {"BEGIN", "UPDATE \"tblProducts\"", "INSERT INTO \"tblInvProducts\"",
                                  "UPDATE \"tblInvoices\"", "COMMIT"}) {
        SCOPED_TRACE(statement);
        StatementHook hook(gConnection, statement, [&] {
            other_->connection.execute("BEGIN");
            other_->connection.scalar("SELECT COUNT(*) FROM tblInvoices");
        });
        try {
            addLine();
            ADD_FAILURE() << "stored";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), err::DatabaseBusy);
        }
        EXPECT_TRUE(hook.ran());
        other_->connection.execute("COMMIT");
        EXPECT_EQ(gConnection.scalar("SELECT COUNT(*) FROM tblInvProducts").toInt(), 1);
        EXPECT_EQ(gConnection.scalar("SELECT OnHand FROM tblProducts").toInt(), 9);
        EXPECT_EQ(TotalsApartFromRows("W"), "");
    }
}

#include <gtest/gtest.h>

#include "common/session.h"
#include "lists/recordEdits.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/db/recordset.h"
#include "support/fixture.h"

namespace {

// A window's two boxes over one customer row, with another workstation on a second connection.
class RecordEditsTest : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        gConnection.execute(
            "INSERT INTO tblCustomers (CustomerID, City, PhoneNumber) VALUES (7, 'Oslo', '555')");
        other_.open(databasePath());
        edits_.setFields({{"City", "City", [this] { return city_; }},
                          {"PhoneNumber", "Home Phone", [this] { return phone_; }}});
        load();
    }
    void TearDown() override {
        other_.close();
        ProgramFolderTest::TearDown();
    }
    Recordset open() { return Recordset(gConnection, "SELECT * FROM tblCustomers WHERE CustomerID = 7"); }
    void load() {
        Recordset row = open();
        city_ = row.text("City");
        phone_ = row.text("PhoneNumber");
        edits_.remember(row);
        ++loads_;
    }
    SaveOutcome save() {
        return SaveRecordEdits(
            edits_, "Customer 7", [this] { return open(); },
            [this](const QStringList& changed) {
                Recordset rs = open();
                rs.writeOnly(changed);
                rs.setValue("City", city_);
                rs.setValue("PhoneNumber", phone_);
                rs.update();
            },
            [this] { load(); });
    }
    QString stored(const char* column) {
        return gConnection.scalar(QString("SELECT %1 FROM tblCustomers WHERE CustomerID = 7").arg(column))
            .toString();
    }

    Connection other_;
    RecordEdits edits_;
    QString city_, phone_;
    int loads_ = 0;
};

TEST_F(RecordEditsTest, WritesOnlyWhatThisWindowChanged) {
    const struct {
        const char* name;
        const char* mineCity;  // null: the box is left as loaded
        const char* minePhone;
        const char* theirsCity;  // null: the other workstation leaves it
        const char* expectCity;
        const char* expectPhone;
    } cases[] = {
        {"looked at only", nullptr, nullptr, "Bergen", "Bergen", "555"},
        {"another box changed on each side", nullptr, "777", "Bergen", "Bergen", "777"},
        {"changed here only", "Tromso", nullptr, nullptr, "Tromso", "555"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gConnection.execute(
            "UPDATE tblCustomers SET City = 'Oslo', PhoneNumber = '555' WHERE CustomerID = 7");
        load();
        if (c.mineCity) city_ = c.mineCity;
        if (c.minePhone) phone_ = c.minePhone;
        if (c.theirsCity)
            other_.execute("UPDATE tblCustomers SET City = ? WHERE CustomerID = 7", {c.theirsCity});
        EXPECT_EQ(save(), SaveOutcome::Stored);
        EXPECT_EQ(stored("City"), c.expectCity);
        EXPECT_EQ(stored("PhoneNumber"), c.expectPhone);
        EXPECT_EQ(dialogs_.pending(), 0);
    }
}

TEST_F(RecordEditsTest, TheSameBoxChangedOnBothSidesAsks) {
    for (const bool overwrite : {true, false}) {
        SCOPED_TRACE(overwrite);
        gConnection.execute(
            "UPDATE tblCustomers SET City = 'Oslo', PhoneNumber = '555' WHERE CustomerID = 7");
        load();
        const int loads = loads_;
        city_ = "Tromso";
        phone_ = "777";
        other_.execute("UPDATE tblCustomers SET City = 'Bergen', PhoneNumber = '888' WHERE CustomerID = 7");
        dialogs_.expectMsgBox(
            "Customer 7 was changed at another workstation: City, Home Phone. Save your values over theirs?",
            overwrite ? mb::Yes : mb::No);
        EXPECT_EQ(save(), overwrite ? SaveOutcome::Stored : SaveOutcome::Declined);
        EXPECT_EQ(stored("City"), overwrite ? "Tromso" : "Bergen");
        EXPECT_EQ(stored("PhoneNumber"), overwrite ? "777" : "888");
        // Declined: the window shows what is stored.
        EXPECT_EQ(loads_, overwrite ? loads : loads + 1);
        if (!overwrite) {
            EXPECT_EQ(city_, "Bergen");
        }
        EXPECT_EQ(dialogs_.pending(), 0);
    }
}

TEST_F(RecordEditsTest, ARecordDeletedElsewhereIsNotWrittenAgain) {
    city_ = "Tromso";
    other_.execute("DELETE FROM tblCustomers WHERE CustomerID = 7");
    try {
        save();
        FAIL() << "saved a deleted record";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), err::NoCurrentRecord);
    }
    EXPECT_EQ(gConnection.scalar("SELECT COUNT(*) FROM tblCustomers").toInt(), 0);
}

}  // namespace

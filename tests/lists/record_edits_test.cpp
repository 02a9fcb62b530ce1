/*
 * Checks how edits are saved when two connections change the same customer row, and how a save
 * that fails is reported. The fixture plays the window: loading fills two strings and has the
 * edits object remember the same row, and saving passes callbacks that reopen the row, write the
 * changed columns and load again. The tests change the row through the second connection between
 * load and save, then compare the outcome, the stored values and the number of loads. The last
 * test leaves the edits object aside and runs the tail of a save with a transaction that either
 * commits or throws.
 */
#include <gtest/gtest.h>

#include "common/errorreport.h"
#include "common/session.h"
#include "lists/recordEdits.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"
#include "support/fixture.h"

namespace {

// A window's two boxes over one customer row, with another workstation on a second connection.
class RecordEditsTest : public ProgramFolderTest {
  protected:
    // The row has to exist and the fields have to be set before the first load, which reads the
    // one and remembers values for the other.
    void SetUp() override {
        ProgramFolderTest::SetUp();
        gConnection.execute(
            "INSERT INTO tblCustomers (CustomerID, City, PhoneNumber) VALUES (7, 'Oslo', '555')");
        other_.open(databasePath());
        // Each field pairs a column with the caption used in the question and a getter, which
        // reads the box when called and so sees later typing.
        edits_.setFields({{"City", "City", [this] { return city_; }},
                          {"PhoneNumber", "Home Phone", [this] { return phone_; }}});
        load();
    }
    void TearDown() override {
        other_.close();
        ProgramFolderTest::TearDown();
    }
    // Opens a new recordset per call, so a save sees what the other connection has stored since
    // the load.
    Recordset open() { return Recordset(gConnection, "SELECT * FROM tblCustomers WHERE CustomerID = 7"); }
    // Boxes and remembered values come from the same row, so right after a load nothing counts as
    // changed.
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
                // Limits the update to the changed columns, which is why both values can be set
                // below without harm: with only PhoneNumber changed, the old City does not
                // overwrite theirs.
                rs.writeOnly(changed);
                rs.setValue("City", city_);
                rs.setValue("PhoneNumber", phone_);
                rs.update();
            },
            [this] { load(); });
    }
    // Reads the database and not the boxes. The column name is put into the text because a bound
    // parameter cannot stand for an identifier.
    QString stored(const char* column) {
        return gConnection.scalar(QString("SELECT %1 FROM tblCustomers WHERE CustomerID = 7").arg(column))
            .toString();
    }

    Connection other_;
    RecordEdits edits_;
    // What the two boxes show; tests assign to them as if the user had typed.
    QString city_, phone_;
    // Counts loads, so that a test can tell whether a save loaded the record again.
    int loads_ = 0;
};

// No case here has both sides changing the same column, so none leads to a question. In the
// second, 777 is typed over 555 while the other side stores Bergen, and the row ends as Bergen and
// 777.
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
        // The previous case left its values behind; the reset comes before the load so that Oslo
        // and 555 are what is remembered.
        gConnection.execute(
            "UPDATE tblCustomers SET City = 'Oslo', PhoneNumber = '555' WHERE CustomerID = 7");
        load();
        if (c.mineCity) city_ = c.mineCity;
        if (c.minePhone) phone_ = c.minePhone;
        if (c.theirsCity)
            other_.execute("UPDATE tblCustomers SET City = ? WHERE CustomerID = 7", {c.theirsCity});
        // Stored is also the outcome when nothing was typed and there was nothing to write.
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
        // Taken after the load above, so only a load made by the save adds to it.
        const int loads = loads_;
        city_ = "Tromso";
        phone_ = "777";
        other_.execute("UPDATE tblCustomers SET City = 'Bergen', PhoneNumber = '888' WHERE CustomerID = 7");
        // Both conflicts are put in one question, which lists the captions and not the column
        // names.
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

// No keeps theirs in the columns the question named and stores the rest of the typing in the same
// save; a column of that rest changed elsewhere while the question was open is asked about in turn.
TEST_F(RecordEditsTest, NoKeepsTheirsInTheNamedColumnsAndStoresTheRest) {
    const QString cityAsked =
        "Customer 7 was changed at another workstation: City. Save your values over theirs?";
    const QString phoneAsked =
        "Customer 7 was changed at another workstation: Home Phone. Save your values over theirs?";
    const struct {
        const char* name;
        bool phoneChangedMeanwhile;  // by the other workstation, while the first question is open
        int secondAnswer;            // to the question about the phone, when asked
        const char* expectPhone;
    } cases[] = {
        {"the rest stored", false, 0, "777"},
        {"the rest changed meanwhile, Yes", true, mb::Yes, "777"},
        {"the rest changed meanwhile, No", true, mb::No, "999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gConnection.execute(
            "UPDATE tblCustomers SET City = 'Oslo', PhoneNumber = '555' WHERE CustomerID = 7");
        load();
        const int loads = loads_;
        city_ = "Tromso";
        phone_ = "777";
        // Only City conflicts at this point; the phone, typed as 777, is still 555 in the
        // database.
        other_.execute("UPDATE tblCustomers SET City = 'Bergen' WHERE CustomerID = 7");
        dialogs_.expectMsgBox(cityAsked, mb::No);
        if (c.phoneChangedMeanwhile) {
            // Runs while the City question is open, so the save has already compared the phone
            // once. It must compare again before writing: 777 is typed, 999 is now stored, and a
            // second question follows.
            dialogs_.whileShown([this] {
                other_.execute("UPDATE tblCustomers SET PhoneNumber = '999' WHERE CustomerID = 7");
            });
            dialogs_.expectMsgBox(phoneAsked, c.secondAnswer);
        }
        // Declined even when the phone question is answered Yes, because City was given up.
        EXPECT_EQ(save(), SaveOutcome::Declined);
        EXPECT_EQ(dialogs_.pending(), 0);
        EXPECT_EQ(stored("City"), "Bergen");
        EXPECT_EQ(stored("PhoneNumber"), c.expectPhone);
        // The window shows the record as stored, once.
        EXPECT_EQ(loads_, loads + 1);
        EXPECT_EQ(city_, "Bergen");
        EXPECT_EQ(phone_, c.expectPhone);
    }
}

TEST_F(RecordEditsTest, ARecordDeletedElsewhereIsNotWrittenAgain) {
    city_ = "Tromso";
    other_.execute("DELETE FROM tblCustomers WHERE CustomerID = 7");
    try {
        // The row was remembered by the load in the setup, so the save has to notice that it is
        // gone instead of inserting it.
        save();
        FAIL() << "saved a deleted record";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), err::NoCurrentRecord);
    }
    EXPECT_EQ(gConnection.scalar("SELECT COUNT(*) FROM tblCustomers").toInt(), 0);
}

// The tail every save of a stored record ends in: a record gone is said once the save's
// transaction has ended, and is no error; any other failure is reported, to `report` when given.
TEST_F(RecordEditsTest, TheSaveTailSaysARecordGoneAndReportsAnyOtherFailure) {
    const struct {
        const char* name;
        long fails;  // 0: the save runs to its end
        bool ownReport;
        // The expected return value: true only when the save ran to its end.
        bool ran;
        QString said, reported;
    } cases[] = {
        {"runs to its end", 0, false, true, "", ""},
        {"the record gone", err::NoCurrentRecord, false, false, "Customer 7 is gone.", ""},
        {"the record gone, own report", err::NoCurrentRecord, true, false, "Customer 7 is gone.", ""},
        {"another failure", err::TypeMismatch, false, false, "", "place 13"},
        {"another failure, own report", err::TypeMismatch, true, false, "", "own 13"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString reported;
        // Replaces the global reporter with one that records place and number, giving "place 13"
        // for a type mismatch.
        SetErrorReporter([&](const QString& place, const QString& number, const QString&) {
            reported = place + " " + number;
        });
        if (!c.said.isEmpty()) dialogs_.expectMsgBox(c.said, mb::OK, "", mb::OKOnly | mb::Information);
        // Starts with a text that no case expects, so the comparison below shows that the tail set
        // it.
        QString said = "unset";
        const bool ran = RecordSaveTail(
            "place",
            [&] {
                Transaction transaction(gConnection);
                // The update comes before the throw, so a transaction left uncommitted shows in
                // the stored City, which must still be Oslo.
                gConnection.execute("UPDATE tblCustomers SET City = 'Bergen' WHERE CustomerID = 7");
                if (c.fails) throw Failure(c.fails, "failed");
                transaction.commit();
            },
            [](const Failure& f) {
                // Only a missing record gets a text to show the user; a type mismatch gets none
                // and goes on to the report.
                return f.number() == err::NoCurrentRecord ? QString("Customer 7 is gone.") : QString();
            },
            c.ownReport ? std::function<void(const Failure&)>(
                              [&](const Failure& f) { reported = "own " + QString::number(f.number()); })
                        : std::function<void(const Failure&)>(),
            &said);
        // The reporter refers to a local of this round, so it has to be removed before the round
        // ends.
        SetErrorReporter({});
        EXPECT_EQ(ran, c.ran);
        EXPECT_EQ(said, c.said);
        EXPECT_EQ(reported, c.reported);
        EXPECT_EQ(dialogs_.pending(), 0);
        EXPECT_EQ(stored("City"), c.fails ? "Oslo" : "Bergen");
        // The case that commits leaves Bergen behind, while the next ones expect Oslo after their
        // rollback.
        gConnection.execute("UPDATE tblCustomers SET City = 'Oslo' WHERE CustomerID = 7");
    }
}

}  // namespace

/*
 * Exercises the database layer on real files in the fixture's folder: opening, recordsets in their
 * modes, kept statements, transactions and money columns. The work goes mainly through
 * gConnection, while a second Connection on the same file plays another workstation, often with
 * its lock wait set to zero so that a conflict shows at once. Expected errors are caught by
 * failureOf() and compared by number. What was really stored is then read back through a fresh
 * recordset or a scalar query.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <limits>
#include <optional>

#include "common/session.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/db/moneysum.h"
#include "platform/db/readtransaction.h"
#include "platform/db/recordset.h"
#include "platform/db/statement.h"
#include "support/fixture.h"

namespace {
// Gives the number of the Failure that f throws, or 0 when f returns normally, so comparing with 0
// asserts success. Other exceptions pass through and fail the test.
long failureOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const Failure& e) {
        return e.number();
    }
    return 0;
}

// The table name is joined into the SQL because a name cannot be bound as a parameter, so callers
// pass fixed names only.
qlonglong count(const QString& table) {
    return gConnection.scalar("SELECT count(*) FROM " + table).toLongLong();
}

// Assigns only the key. A Failure from update() reaches the caller, which the duplicate key and
// transaction tests depend on.
void addInvoice(const QString& id) {
    Recordset rs(gConnection, "SELECT * FROM tblInvoices");
    rs.addNew();
    rs.setValue("WorkorderID", id);
    rs.update();
}
}  // namespace

using Database = ProgramFolderTest;

TEST_F(Database, OpeningAMissingFileFailsAndCreatesNothing) {
    // SQLite by default creates a missing file when opening it, so the test also looks for one
    // left behind.
    const QString missing = folder() + "/nothere.mdb";
    Connection c;
    EXPECT_EQ(failureOf([&] { c.open(missing); }), err::GeneralFailure);
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_FALSE(c.isOpen());
}

TEST_F(Database, AFileThatIsNotADatabaseFailsToOpen) {
    const QString junk = folder() + "/junk.mdb";
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is not a database at all, just some words to fill a page.............");
    // Closed first, so that the words are in the file and not in QFile's buffer. SQLite does not
    // look into a file when it opens it, so open() has to make it read for the failure to come
    // this early.
    f.close();
    Connection c;
    EXPECT_EQ(failureOf([&] { c.open(junk); }), err::GeneralFailure);
}

// A file that another connection holds locked beyond the wait is in use, not damaged; once it is
// released it opens.
TEST_F(Database, AFileHeldLockedFailsToOpenAsInUse) {
    // The wait is a static setting that outlives this test, so it is shortened here and put back
    // at the end.
    const int wait = Connection::busyWait();
    Connection::setBusyWait(50);
    Connection other;
    other.open(databasePath());
    other.execute("BEGIN EXCLUSIVE");
    Connection c;
    EXPECT_EQ(failureOf([&] { c.open(databasePath()); }), err::DatabaseBusy);
    EXPECT_FALSE(c.isOpen());
    // Closing ends the exclusive transaction and with it the lock. The second open uses the same
    // c, so a failed open must leave the object fit for another try.
    other.close();
    EXPECT_EQ(failureOf([&] { c.open(databasePath()); }), 0);
    Connection::setBusyWait(wait);
}

TEST_F(Database, EmptyResultHasBothEndsAndNoCurrentRow) {
    Recordset rs(gConnection, "SELECT * FROM tblInvoices WHERE WorkorderID = ?", {"none"});
    EXPECT_TRUE(rs.eof());
    EXPECT_TRUE(rs.bof());
    EXPECT_EQ(failureOf([&] { rs.value("WorkorderID"); }), err::NoCurrentRecord);
    EXPECT_EQ(failureOf([&] { rs.setValue("Status", "Open"); }), err::NoCurrentRecord);
    // Moving on from the end is an error too, so a loop has to test eof() before each moveNext().
    EXPECT_EQ(failureOf([&] { rs.moveNext(); }), err::NoCurrentRecord);
}

TEST_F(Database, AppendedKeysAreReadableAfterCommitAndColumnsMatchWithoutCase) {
    Recordset rs(gConnection, "SELECT * FROM tblInvPayments");
    rs.addNew();
    rs.setValue("workorderid", "1001");
    rs.setValue("PaymentAmount", Currency::fromText("125.50"));
    rs.update();
    // update() leaves the recordset on the added row, so the key the database assigned can be read
    // without a second query. Nothing else adds payments in between, so the next key is first + 1.
    const qlonglong first = rs.integer("PaymentID");
    EXPECT_GT(first, 0);
    rs.addNew();
    rs.setValue("WorkOrderID", "1001");
    rs.update();
    EXPECT_EQ(rs.integer("PAYMENTID"), first + 1);
    Recordset back(gConnection, "SELECT * FROM tblInvPayments WHERE PaymentID = ?", {first});
    EXPECT_EQ(back.money("PaymentAmount"), Currency::fromText("125.50"));
    EXPECT_EQ(back.text("WorkorderID"), "1001");
}

TEST_F(Database, ValuesKeepTheirKinds) {
    addInvoice("1001");
    Recordset rs(gConnection, "SELECT * FROM tblInvoices WHERE WorkorderID = ?", {"1001"});
    // Each kind is stored in its own way: the double becomes 80050 ten-thousandths, true becomes
    // -1, and the text 0.1 reads back as a number. Status is never assigned, so it is null, yet
    // text() gives an empty string for it.
    rs.setValue("WOShippingTotal", 8.005);
    rs.setValue("TaxExempt", true);
    rs.setValue("PartsDisC", "0.1");
    rs.setValue("DateReceived", QDate(2024, 12, 31));
    rs.update();
    Recordset back(gConnection, "SELECT * FROM tblInvoices WHERE WorkorderID = ?", {"1001"});
    EXPECT_EQ(back.money("WOShippingTotal").raw(), 80050);
    EXPECT_EQ(back.value("TaxExempt").toInt(), -1);
    EXPECT_DOUBLE_EQ(back.number("PartsDisC"), 0.1);
    EXPECT_EQ(back.value("DateReceived").toDate(), QDate(2024, 12, 31));
    EXPECT_TRUE(back.isNull("Status"));
    EXPECT_EQ(back.text("Status"), "");
}

TEST_F(Database, StoredDateTextsReadAsDates) {
    struct Case {
        const char* stored;
        QVariant read;
    } cases[] = {
        {"2024-12-31", QDate(2024, 12, 31)},
        {"2024-12-31 14:05:09", QDateTime(QDate(2024, 12, 31), QTime(14, 5, 9))},
        {"2024-02-30", QString("2024-02-30")},  // not a date: read as the text it is
        {"2024-12-31 25:00:00", QString("2024-12-31 25:00:00")},
    };
    for (const Case& c : cases) {
        // Emptied on each pass, since each case inserts the same key. The insert goes around
        // setValue(), so the column holds exactly the text of the case.
        gConnection.execute("DELETE FROM tblInvoices");
        gConnection.execute("INSERT INTO tblInvoices (WorkorderID, DateReceived) VALUES ('1', ?)",
                            {c.stored});
        Recordset rs(gConnection, "SELECT DateReceived FROM tblInvoices", {}, OpenMode::Forward);
        EXPECT_EQ(rs.value("DateReceived"), c.read) << c.stored;
        EXPECT_EQ(rs.value("datereceived"), c.read) << c.stored;
    }
}

TEST_F(Database, RefusedAssignmentsStoreNothing) {
    addInvoice("1001");
    {
        Recordset rs(gConnection, "SELECT * FROM tblInvoices WHERE WorkorderID = ?", {"1001"});
        EXPECT_EQ(failureOf([&] { rs.setValue("PartsDisC", "abc"); }), err::TypeMismatch);
        EXPECT_EQ(failureOf([&] { rs.setValue("WOTotal", "8..25"); }), err::TypeMismatch);
        // One character more than 50 is refused as a whole; the text is not cut to fit.
        EXPECT_EQ(failureOf([&] { rs.setValue("Status", QString(51, 'x')); }), err::FieldTooSmall);
        // After three refusals no assignment is left to write, and update() must neither fail nor
        // store a part of them.
        rs.update();
    }
    Recordset back(gConnection, "SELECT * FROM tblInvoices WHERE WorkorderID = ?", {"1001"});
    EXPECT_TRUE(back.isNull("PartsDisC") || back.number("PartsDisC") == 0);
    EXPECT_TRUE(back.isNull("WOTotal"));
    EXPECT_TRUE(back.isNull("Status"));
}

TEST_F(Database, DuplicateKeyIs3022AndNothingIsAdded) {
    addInvoice("1001");
    EXPECT_EQ(failureOf([] { addInvoice("1001"); }), err::DuplicateKey);
    EXPECT_EQ(count("tblInvoices"), 1);
}

TEST_F(Database, ParametersAreNeverSql) {
    addInvoice("1001");
    // Pasted between quotes, this text would close the literal and make the condition true for
    // every row. Bound, it is only a WorkorderID that no row has.
    Recordset rs(gConnection, "SELECT * FROM tblInvoices WHERE WorkorderID = ?", {"' OR 1=1 --"});
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(count("tblInvoices"), 1);
}

TEST_F(Database, APreparedStatementRunsAgainWithFreshValues) {
    Statement insert(gConnection, "INSERT INTO tblInvoices (WorkorderID, Status) VALUES (?, ?)");
    insert.bind({"1001", "Open"});
    insert.step();
    // SQLite takes new values only after a reset, and the reset itself keeps the old ones. Unless
    // bind() clears them, the second row would get Open from the first.
    insert.reset();
    insert.bind({"1002"});  // a value not bound again is null, not the previous row's
    insert.step();
    Recordset rs(gConnection, "SELECT WorkorderID, Status FROM tblInvoices ORDER BY WorkorderID");
    EXPECT_EQ(rs.text("Status"), "Open");
    rs.moveNext();
    EXPECT_EQ(rs.text("WorkorderID"), "1002");
    EXPECT_TRUE(rs.isNull("Status"));
}

TEST_F(Database, WalksChangesAndDeletesRows) {
    for (const char* id : {"1001", "1002", "1003"}) addInvoice(id);
    Recordset rs(gConnection, "SELECT * FROM tblInvoices ORDER BY WorkorderID");
    EXPECT_EQ(rs.recordCount(), 3);
    rs.moveLast();
    EXPECT_EQ(rs.text("WorkorderID"), "1003");
    rs.moveFirst();
    rs.moveNext();
    // The deleted row keeps its place until the next move: 1002 goes here, and the moveNext()
    // below lands on 1003 instead of skipping it.
    rs.deleteRow();
    rs.moveNext();
    rs.setValue("Status", "Closed");
    rs.update();
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    QStringList left;
    for (Recordset all(gConnection, "SELECT * FROM tblInvoices ORDER BY WorkorderID", {}, OpenMode::Forward);
         !all.eof(); all.moveNext())
        left << all.text("WorkorderID") + ":" + all.text("Status");
    // 1001 never got a status, and text() reads null as an empty string, hence nothing after its
    // colon.
    EXPECT_EQ(left, (QStringList{"1001:", "1003:Closed"}));
}

TEST_F(Database, ForwardAndJoinedResultsCannotBeChanged) {
    addInvoice("1001");
    Recordset fwd(gConnection, "SELECT * FROM tblInvoices", {}, OpenMode::Forward);
    // The refusal comes at the assignment already, before any update().
    EXPECT_EQ(failureOf([&] { fwd.setValue("Status", "x"); }), err::NotUpdatable);
    Recordset sum(gConnection, "SELECT count(*) AS n FROM tblInvoices");
    EXPECT_EQ(sum.integer("n"), 1);
    EXPECT_EQ(failureOf([&] { sum.value("nosuch"); }), err::ItemNotFound);
}

TEST_F(Database, TransactionsUndoEverythingOnFailure) {
    EXPECT_EQ(failureOf([] {
                  Transaction t(gConnection);
                  addInvoice("1001");
                  // Armed between the two adds, so 1001 is already written when the failure comes.
                  // The empty table afterwards shows that leaving the scope without commit()
                  // undoes a write that had succeeded.
                  gConnection.failWriteAfter(1);
                  addInvoice("1002");
                  t.commit();
              }),
              err::QueryFailed);
    EXPECT_EQ(count("tblInvoices"), 0);
    {
        Transaction outer(gConnection);
        addInvoice("1001");
        try {
            Transaction inner(gConnection);
            addInvoice("1002");
            // The throw destroys inner uncommitted, which undoes 1002 alone. The outer transaction
            // stays usable and commits 1001, so one row remains.
            throw Failure(5, "inner step failed");
        } catch (const Failure&) {
        }
        outer.commit();
    }
    EXPECT_EQ(count("tblInvoices"), 1);
}

TEST_F(Database, TheTemplateHasOneCompanyRowWithoutFirstRunMark) {
    Recordset rs(gConnection, "SELECT * FROM tblMCI");
    // Stops the test if the count is wrong, since the reads below need a current row.
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.integer("invoicenumber"), 1001);
    EXPECT_EQ(rs.text("HeaderFont"), "Arial");
    EXPECT_EQ(rs.text("CurrencyFormat"), "USA $1,234,567.89");
    EXPECT_EQ(rs.text("DefInvoice"), "USA mm/dd/yyyy");
    // True is stored as -1. A null gives 0 from toInt(), so an unset mark passes as well as a
    // false one.
    EXPECT_NE(rs.value("FirstRunDone").toInt(), -1);
}

TEST_F(Database, LongTextKeepsWhatLooksLikeANumber) {
    Recordset rs(gConnection, "SELECT * FROM tblMCI");
    // A column with numeric affinity in SQLite would turn this into 7 and lose the zeros. The
    // check below uses scalar(), so it does not depend on how a recordset reads the column.
    rs.setValue("Invoice", "007");
    rs.update();
    EXPECT_EQ(gConnection.scalar("SELECT Invoice FROM tblMCI").toString(), "007");
}

TEST_F(Database, ChangingARowAnotherWorkstationDeletedFailsAndWritesNothing) {
    addInvoice("1001");
    Recordset rs(gConnection, "SELECT * FROM tblInvoices WHERE WorkorderID = ?", {"1001"});
    Connection other;
    other.open(databasePath());
    other.execute("DELETE FROM tblInvoices WHERE WorkorderID = ?", {"1001"});
    // The assignment changes only the row held in memory and so succeeds; it is update() that
    // finds the row gone. It must neither report success nor add the row again.
    rs.setValue("Status", "Open");
    EXPECT_EQ(failureOf([&] { rs.update(); }), err::RowNotFound);
    EXPECT_EQ(count("tblInvoices"), 0);
}

TEST_F(Database, ForwardRowsHoldNoLockOnTheFile) {
    addInvoice("1001");
    addInvoice("1002");
    Recordset rs(gConnection, "SELECT * FROM tblInvoices", {}, OpenMode::Forward);
    ASSERT_FALSE(rs.eof());
    // Another workstation writes while this one is still walking its rows.
    Connection other;
    other.open(databasePath());
    // With no wait, a lock makes the write fail at once. Waiting could not help, as the reader
    // that would have to let go runs on this same thread.
    other.execute("PRAGMA busy_timeout = 0");
    EXPECT_NO_THROW(other.execute("UPDATE tblMCI SET CompanyName = 'x'"));
}

// Reads inside a ReadTransaction are of one moment: another workstation's write waits for its end.
// Inside a write transaction it adds nothing, and a forward read still stepping reads on after it.
TEST_F(Database, AReadTransactionKeepsOtherWritesOutUntilItEnds) {
    addInvoice("1001");
    addInvoice("1002");
    Connection other;
    other.open(databasePath());
    other.execute("PRAGMA busy_timeout = 0");
    const auto otherWrites = [&] {
        return failureOf([&] { other.execute("UPDATE tblMCI SET CompanyName = 'x'"); });
    };
    {
        const ReadTransaction reading(gConnection);
        EXPECT_EQ(count("tblInvoices"), 2);
        EXPECT_EQ(otherWrites(), err::DatabaseBusy);
        // A read transaction does not count in the depth, even while it keeps other writers out.
        EXPECT_EQ(gConnection.transactionDepth(), 0);
    }
    EXPECT_EQ(otherWrites(), 0);

    Recordset rows(gConnection, "SELECT * FROM tblInvoices", {}, OpenMode::Forward);
    {
        Transaction writing(gConnection);
        const ReadTransaction reading(gConnection);
        addInvoice("1003");
        // Locals are destroyed in reverse order, so reading ends after this commit and its end
        // must cope with a transaction that is already over.
        writing.commit();
    }
    // The walk began before 1003 was added, so it goes on with its own two rows, while count()
    // already sees three.
    EXPECT_EQ(rows.text("WorkorderID"), "1001");
    rows.moveNext();
    EXPECT_EQ(rows.text("WorkorderID"), "1002");
    EXPECT_EQ(count("tblInvoices"), 3);
    EXPECT_EQ(otherWrites(), 0);
}

// Statements are kept for reuse by their text; a reuse must see the tables and file as they are.
TEST_F(Database, ARepeatedQueryReadsTheTablesAndFileAsTheyAreNow) {
    addInvoice("1001");
    const QString sql = "SELECT * FROM tblInvoices WHERE WorkorderID = ?";
    // The first run leaves a statement behind that was prepared for the old columns; the repeat
    // after ALTER TABLE must not be answered from that column list.
    EXPECT_FALSE(Recordset(gConnection, sql, {"1001"}).hasColumn("Extra"));
    gConnection.execute("ALTER TABLE tblInvoices ADD COLUMN Extra TEXT(10)");
    gConnection.execute("UPDATE tblInvoices SET Extra = 'x'");
    EXPECT_EQ(Recordset(gConnection, sql, {"1001"}).text("Extra"), "x");

    // The same text on another database file reads that file.
    const QString second = makeProgramFolder(temp_.path() + "/second");
    // In SQLite a statement belongs to the connection it was prepared on, so none of those kept
    // may be used past this close.
    gConnection.close();
    gConnection.open(QDir(second).filePath("billara.mdb"));
    addInvoice("2002");
    EXPECT_TRUE(Recordset(gConnection, sql, {"1001"}).eof());
    EXPECT_FALSE(Recordset(gConnection, sql, {"2002"}).eof());
}

TEST_F(Database, ReadingByPositionReadsWhatReadingByNameReads) {
    addInvoice("1001");
    // Money is stored as a count of ten-thousandths, so 80050 written by plain SQL reads as 8.005.
    gConnection.execute(
        "UPDATE tblInvoices SET WOShippingTotal = 80050, Status = NULL WHERE WorkorderID = '1001'");
    Recordset rs(gConnection, "SELECT WorkorderID, WOShippingTotal, Status, DateReceived FROM tblInvoices");
    // Found once by name, in any spelling; a literal name and a QString name find the same column.
    const int shipping = rs.columnIndex("woshippingtotal");
    EXPECT_EQ(shipping, 1);
    EXPECT_EQ(rs.text("WOShippingTotal"), rs.textAt(shipping));
    EXPECT_EQ(rs.textAt(shipping), "8.005");
    EXPECT_EQ(rs.text("wOsHiPpInGtOtAl"), "8.005");
    EXPECT_EQ(rs.textAt(rs.columnIndex("Status")), "");  // null reads as ""
    EXPECT_TRUE(rs.valueAt(rs.columnIndex("Status")).isNull());
    EXPECT_EQ(failureOf([&] { rs.columnIndex("NoSuchColumn"); }), err::ItemNotFound);
    EXPECT_EQ(failureOf([&] { rs.text("NoSuchColumn"); }), err::ItemNotFound);
    // Four columns have the positions 0 to 3, so 4 is the first one out of range.
    EXPECT_EQ(failureOf([&] { rs.valueAt(4); }), err::ItemNotFound);
    // An assigned value reads as assigned before it is written, by position as by name.
    rs.setValue("Status", "Open");
    EXPECT_EQ(rs.textAt(2), "Open");
    rs.update();
    rs.moveNext();
    EXPECT_EQ(failureOf([&] { rs.textAt(0); }), err::NoCurrentRecord);
}

// A lazy recordset steps its statement as it moves. Whatever comes before its last row (a write,
// a transaction, closing the connection) finds it reading the rest first: it walks the rows as
// they were when it opened, and no statement is left running on the file.
TEST_F(Database, LazyRowsAreTheRowsAtOpenWhateverComesBeforeTheLast) {
    const struct {
        const char* what;
        std::function<void()> between;
    } cases[] = {
        {"a write", [] { gConnection.execute("DELETE FROM tblInvoices WHERE WorkorderID = '1003'"); }},
        {"a recordset's write", [] { addInvoice("1000"); }},
        {"a transaction undone",
         [] {
             // Never committed, so t undoes the delete when the lambda returns: the rows go and
             // come back between two steps of the walk.
             Transaction t(gConnection);
             gConnection.execute("DELETE FROM tblInvoices");
         }},
        {"closing the connection", [] { gConnection.close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A case may leave the connection closed, as the last one does.
        if (!gConnection.isOpen()) gConnection.open(databasePath());
        gConnection.execute("DELETE FROM tblInvoices");
        for (const char* id : {"1001", "1002", "1003"}) addInvoice(id);
        Recordset rs(gConnection, "SELECT WorkorderID FROM tblInvoices ORDER BY WorkorderID", {},
                     OpenMode::Lazy);
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(failureOf([&] { rs.setValue("WorkorderID", "x"); }), err::NotUpdatable);
        QStringList walked{rs.textAt(0)};
        // Only 1001 has been walked so far. Read late, the rest would be changed or cut off: 1003
        // is deleted, or the connection is gone. The added 1000 must not count either, so
        // recordCount() stays 3.
        c.between();
        for (rs.moveNext(); !rs.eof(); rs.moveNext()) walked << rs.textAt(0);
        EXPECT_EQ(walked, (QStringList{"1001", "1002", "1003"}));
        EXPECT_EQ(rs.recordCount(), 3);
    }
    gConnection.open(databasePath());

    // Read to its end, a lazy recordset holds nothing open: another workstation may write.
    Recordset rs(gConnection, "SELECT WorkorderID FROM tblInvoices", {}, OpenMode::Lazy);
    // Reaching the last row reads all those before it, so the statement is finished although rs is
    // still alive.
    rs.moveLast();
    Connection other;
    other.open(databasePath());
    other.execute("PRAGMA busy_timeout = 0");
    EXPECT_NO_THROW(other.execute("UPDATE tblMCI SET CompanyName = 'x'"));
}

// A money column may hold what another tool stored there. A number within money's range reads as
// money whatever its storage class (a real rounded to the nearest ten-thousandth); anything else
// fails with 6 when its cell is read (never read as zero), while the rest of its row and the rows
// after it read as ever, in every mode.
TEST_F(Database, AStoredAmountMoneyCannotHoldFailsOnlyWhereItIsRead) {
    // Where raw is empty, reading the cell must fail. The largest 64-bit integer fits, but the
    // same number written as a real becomes 2^63, one too many. Halves go to the even neighbour:
    // 2500.5 gives 2500 and 2501.5 gives 2502.
    const struct {
        const char* stored;  // an SQL literal, stored through the column's type
        std::optional<qint64> raw;
    } cases[] = {
        {"9223372036854775807", std::numeric_limits<qint64>::max()},
        {"9.3e18", std::nullopt},
        {"-1e300", std::nullopt},
        {"9223372036854775807.0", std::nullopt},  // 2^63 as a real
        {"2500.5", 2500},                         // a fraction of a ten-thousandth, half to even
        {"2501.5", 2502},
        {"'99,999,999,999,999,999,999'", std::nullopt},
        {"'12abc'", std::nullopt},
    };
    addInvoice("1001");
    addInvoice("1002");
    gConnection.execute("UPDATE tblInvoices SET WOTotal = 50000 WHERE WorkorderID = '1002'");
    for (const auto& c : cases) {
        // The literal goes into the SQL text so that SQLite itself settles whether it is an
        // integer, a real or a text; a bound value would arrive with its kind already decided.
        gConnection.execute(
            QString("UPDATE tblInvoices SET WOTotal = %1 WHERE WorkorderID = '1001'").arg(c.stored));
        for (OpenMode mode : {OpenMode::Edit, OpenMode::Forward, OpenMode::Lazy}) {
            SCOPED_TRACE(QString("%1, mode %2").arg(c.stored).arg(int(mode)).toStdString());
            Recordset rs(gConnection, "SELECT WorkorderID, WOTotal FROM tblInvoices ORDER BY WorkorderID", {},
                         mode);
            EXPECT_EQ(rs.text("WorkorderID"), "1001");
            if (c.raw) {
                EXPECT_EQ(rs.money("WOTotal").raw(), *c.raw);
            } else {
                EXPECT_EQ(failureOf([&] { rs.money("WOTotal"); }), err::Overflow);
                // Reading as text must fail like reading as money, so a bad amount cannot slip out
                // as a string.
                EXPECT_EQ(failureOf([&] { rs.textAt(1); }), err::Overflow);
            }
            // The failed reads must leave the recordset able to move on; the next row holds 50000,
            // which is 5.
            rs.moveNext();
            EXPECT_EQ(rs.text("WorkorderID"), "1002");
            EXPECT_EQ(rs.money("WOTotal"), Currency::fromText("5"));
        }
    }
}

// MONEYSUM adds money exactly, up to its limits; a sum, a difference or an operand that money
// cannot hold gives what MoneySumValue turns into 6, never a wrapped or rounded sum.
TEST_F(Database, MoneySumAddsAsMoneyAndSaysWhatItCannotHold) {
    // The amounts are counts of ten-thousandths, so one cent is 100. An overflow sticks: the later
    // -200 would bring the total back into range, yet the result is still an error. Reals are
    // rounded as money: 2.5 gives 2 and 0.6 gives 1, so 100 becomes 103. With two operands the
    // second is taken from the first in each row: 100 - 300 and 1000 - 1 make 799. Nulls alone
    // give no sum, which is not the same as a sum of 0.
    const struct {
        const char* what;
        int operands;
        const char* rows;  // SQL VALUES rows of two columns; the first alone is added with one operand
        std::optional<qint64> sum;
        long error = 0;
    } cases[] = {
        {"at the limit", 1, "(9223372036854775806, 0), (1, 0)", std::numeric_limits<qint64>::max()},
        {"one cent above it", 1, "(9223372036854775807, 0), (100, 0)", std::nullopt, err::Overflow},
        {"then back below it", 1, "(9223372036854775807, 0), (100, 0), (-200, 0)", std::nullopt,
         err::Overflow},
        {"negative totals", 1, "(-500, 0), (200, 0)", -300},
        {"down to the lower limit", 1, "(-9223372036854775807, 0), (-1, 0)",
         std::numeric_limits<qint64>::min()},
        {"a real past money", 1, "(100, 0), (9.3e18, 0)", std::nullopt, err::Overflow},
        {"a real with a fraction, rounded as money", 1, "(100, 0), (2.5, 0), (0.6, 0)", 103},
        {"a text past money", 1, "(100, 0), ('99999999999999999999', 0)", std::nullopt, err::Overflow},
        {"a text that is no number", 1, "(100, 0), ('12,345.00', 0)", std::nullopt, err::Overflow},
        {"a whole real and a whole text", 1, "(2.0, 0), ('3', 0)", 5},
        {"nulls add nothing", 1, "(NULL, 0), (7, 0)", 7},
        {"nothing added", 1, "(NULL, 0)", std::nullopt},
        {"amounts less others", 2, "(100, 300), (1000, 1)", 799},
        {"a difference beyond money", 2, "(9223372036854775807, -1)", std::nullopt, err::Overflow},
        {"a row with a null operand adds nothing", 2, "(5, NULL), (NULL, 5), (7, 2)", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // SQLite names the columns of a VALUES list column1, column2 and so on. With one operand
        // the second column is simply not passed.
        const QVariant result =
            gConnection.scalar(QString("SELECT MONEYSUM(%1) FROM (VALUES %2)")
                                   .arg(c.operands == 1 ? "column1" : "column1, column2", c.rows));
        // Stays empty when MoneySumValue() throws, so the error cases expect no sum either; the
        // error number tells them from the case where nothing was added.
        std::optional<Currency> sum;
        EXPECT_EQ(failureOf([&] { sum = MoneySumValue(result); }), c.error);
        EXPECT_EQ(sum ? std::optional(sum->raw()) : std::nullopt, c.sum);
    }
}

/*
 * Checks the customer list window: its sorting and detail pane, deletion, the Excel export, and
 * its behaviour while rows are still being read in. The list shows a first slice of rows and fills
 * in the rest later, so several tests act while isFilling() still holds and then expect the result
 * a complete list would give. Rows are stored before the window opens, and expected dialogs are
 * queued before the click that shows them. Results are read both from the list and from the
 * database, since a delete has to change the two alike.
 */
#include <unistd.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "common/programfolder.h"
#include "customers/frmCustList.h"
#include "customers/frmCustomer.h"
#include "customers_fixture.h"
#include "platform/ui/forms.h"
#include "support/list_keys.h"
#include "support/xls_reader.h"

namespace {

class CustomerList : public CustomerTest {
  protected:
    frmCustList& window() {
        frmCustList& w = Forms::get<frmCustList>();
        w.ShowWindow();
        return w;
    }
    // Takes the column from top to bottom, so one comparison with a list checks the values, their
    // order and the number of rows.
    static QStringList column(const frmCustList& w, int c) {
        QStringList out;
        for (int r = 0; r < w.lstItems->count(); ++r) out << w.lstItems->text(r, c);
        return out;
    }
};

TEST_F(CustomerList, NameColumnSortAndDetailPane) {
    const qint32 smith = addCustomer({{"ContactLastName", "Smith"},
                                      {"CompanyName", "Zed Co"},
                                      {"Address", "1 Main\r\nSuite 2"},
                                      {"ContactSpouse", "Pat"},
                                      {"CellPhone", "555-3"}});
    addCustomer({{"ContactLastName", "Jones"}, {"ContactFirstName", "Ann"}, {"CompanyName", "Acme"}});
    addCustomer({{"ContactFirstName", "Nolast"}, {"CompanyName", "Mid"}});
    frmCustList& w = window();
    EXPECT_EQ(w.cboSortBy->currentText(), "Customer Last Name");
    // Without a last name the whole name is blank, even when there is a first name, and it sorts
    // first. Without a first name the comma and space remain, as in "Smith, ".
    EXPECT_EQ(column(w, 1), (QStringList{"", "Jones, Ann", "Smith, "}));
    EXPECT_EQ(column(w, 0).last(), QString::number(smith));

    w.cboSortBy->setCurrentIndex(1);
    // Qt emits activated only when a user picks an entry, not on setCurrentIndex, so the signal is
    // sent by hand to make the list sort again.
    emit w.cboSortBy->activated(1);
    EXPECT_EQ(column(w, 2), (QStringList{"Acme", "Mid", "Zed Co"}));

    // In company order the third row is "Zed Co", which is Smith. In name order Smith was third
    // too, but the pane is checked against the re-sorted list.
    clickRow(*w.lstItems, 2);
    EXPECT_EQ(w.txtLastName->text(), "Smith");
    EXPECT_EQ(w.txtSpouseName->text(), "Pat");
    // The address is stored with a carriage return and line feed; the text box hands it back with
    // a plain line feed.
    EXPECT_EQ(w.txtBillingAddress->toPlainText(), "1 Main\nSuite 2");
    EXPECT_EQ(w.txtCellNumber->text(), "555-3");
    EXPECT_EQ(w.txtCompanyName->text(), "Zed Co");

    // "View Customer Detail" opens the selected customer.
    click(w.cmdCustDetail);
    ASSERT_NE(Forms::find<frmCustomer>(), nullptr);
    EXPECT_EQ(Forms::find<frmCustomer>()->txtCustID->text(), QString::number(smith));
}

TEST_F(CustomerList, DeleteAsksThenRemovesTheSelectedCustomerOnly) {
    const qint32 a = addCustomer({{"ContactLastName", "Able"}});
    addCustomer({{"ContactLastName", "Baker"}});
    addWorkOrder("1001");
    setColumns("tblInvCustomers", "1001", {{"CustomerID", a}});
    frmCustList& w = window();
    w.lstItems->selectRow(0);
    // The answer No has to leave both rows in place; the second round answers Yes to the same
    // question.
    dialogs_.expectMsgBox("Are you sure that you want to delete this customer?", mb::No,
                          "Delete invoice item", mb::YesNo | mb::Question);
    click(w.cmdDelete);
    EXPECT_EQ(count("tblCustomers"), 2);
    dialogs_.expectMsgBox("Are you sure that you want to delete this customer?", mb::Yes);
    click(w.cmdDelete);
    EXPECT_EQ(count("tblCustomers"), 1);
    EXPECT_EQ(column(w, 1), QStringList{"Baker, "});
    // The work order keeps the key of the deleted customer: deleting does not touch
    // tblInvCustomers.
    EXPECT_EQ(stored("tblInvCustomers", "1001", "CustomerID").toInt(), a);
}

// More customers than the first screen: a delete right after the list opens removes its customer,
// and the list read again holds every other one, once.
TEST_F(CustomerList, ADeleteRightAfterOpeningLeavesEveryOtherCustomerListedOnce) {
    // Twenty more than the first slice, so that rows are certain to be outstanding when the window
    // has just opened.
    const int n = ListModel::kFirstSlice + 20;
    {
        // One transaction around the loop spares a separate commit for each insert.
        Transaction t(gConnection);
        // The numbers are padded to three digits so that text order equals number order: "Name
        // 009" sorts before "Name 010".
        for (int i = 0; i < n; ++i)
            addCustomer({{"ContactLastName", QString("Name %1").arg(i, 3, 10, QChar('0'))}});
        t.commit();
    }
    frmCustList& w = window();
    ASSERT_TRUE(w.lstItems->rows().isFilling());
    clickRow(*w.lstItems, 0);
    dialogs_.expectMsgBox("Are you sure that you want to delete this customer?", mb::Yes);
    click(w.cmdDelete);
    EXPECT_EQ(count("tblCustomers"), n - 1);
    QStringList expected;
    // Counting starts at 1 because the clicked first row was "Name 000".
    for (int i = 1; i < n; ++i) expected << QString("Name %1, ").arg(i, 3, 10, QChar('0'));
    EXPECT_EQ(column(w, 1), expected);

    // Read again and closed before the rest has come: nothing of the read is left on the file,
    // so another workstation may write.
    w.cboSortBy->setCurrentIndex(1);
    emit w.cboSortBy->activated(1);
    ASSERT_TRUE(w.lstItems->rows().isFilling());
    click(w.cmdExit);
    // Deferred deletes wait for an event loop to run, and none does here, so they are delivered by
    // hand. The window has to be gone before the lock on the file can be judged.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(Forms::isLoaded<frmCustList>());
    Connection other;
    other.open(databasePath());
    // With no waiting time, a lock left behind by the unfinished read makes the update fail at
    // once instead of after a delay.
    other.execute("PRAGMA busy_timeout = 0");
    EXPECT_NO_THROW(other.execute("UPDATE tblMCI SET CompanyName = 'x'"));
}

TEST_F(CustomerList, ACustomerWhoStillOwesOnACompletedInvoiceIsNotDeleted) {
    const struct {
        const char* status;
        const char* total;
        const char* paid;
        const char* refusal;  // null: the customer may be deleted
    } cases[] = {
        {"Completed", "10.00", "9.99",
         "This customer still owes $0.01 on completed invoices and cannot be deleted."},
        {"Completed", "1250.00", "0.00",
         "This customer still owes $1,250.00 on completed invoices and cannot be deleted."},
        {"Completed", "10.00", "10.00", nullptr},
        {"Completed", "10.00", "9.9901", nullptr},  // less than a cent
        {"Completed", "10.00", "12.00", nullptr},   // paid over
        {"Open", "10.00", "0.00", nullptr},         // not yet invoiced
        {"VOID", "10.00", "0.00", nullptr},
    };
    QList<qint32> ids;
    for (const auto& c : cases) {
        // The number is taken before the customer is appended, so the orders run 2000, 2001 and so
        // on, one to a case.
        const QString order = QString::number(2000 + ids.size());
        ids << addCustomer({{"ContactLastName", "Owing " + order}});
        addWorkOrder(order,
                     {{"Status", c.status}, {"WOTotal", money(c.total)}, {"WOPayTotal", money(c.paid)}});
        setColumns("tblInvCustomers", order, {{"CustomerID", ids.last()}});
    }
    frmCustList& w = window();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.status) + " " + c.total + " " + c.paid);
        // The keys were collected in the order of the cases, so taking the first one each round
        // keeps the two in step.
        const qint32 id = ids.takeFirst();
        // The row is looked up by key every time, because earlier rounds have deleted customers
        // and moved the rows.
        w.lstItems->selectRow(w.lstItems->rows().findKey(QString::number(id)));
        if (c.refusal) {
            dialogs_.expectMsgBox(c.refusal, mb::OK, QString(), mb::OKOnly | mb::Exclamation);
        } else {
            dialogs_.expectMsgBox("Are you sure that you want to delete this customer?", mb::Yes);
        }
        click(w.cmdDelete);
        // Proves that the queued box was really shown. A delete that skipped the question would
        // otherwise pass, since the row would be gone all the same.
        EXPECT_EQ(dialogs_.pending(), 0);
        EXPECT_EQ(gConnection.scalar("SELECT COUNT(*) FROM tblCustomers WHERE CustomerID = ?", {id}).toInt(),
                  c.refusal ? 1 : 0);
    }
}

TEST_F(CustomerList, ExportWritesTheListAndOnlyACompleteFileIsAnnounced) {
    addCustomer({{"ContactLastName", "Smith"}, {"PhoneNumber", "555-1"}, {"CellPhone", "555-2"}});
    frmCustList& w = window();
    const QString path = QDir::toNativeSeparators(programfolder::file("Billara Customers.xls"));
    dialogs_.expectMsgBox("Excel Spreadsheet File Created.\r\nFilename: " + path, mb::OK, "Excel Class",
                          mb::OKOnly | mb::Information);
    click(w.cmdExcel);
    ASSERT_TRUE(QFile::exists(path));

    // Reading the file back needs Python with xlrd. Where that is missing the test fails, so the
    // contents are not silently left unchecked.
    if (!pythonWithXlrd().isEmpty()) {
        const QMap<QPair<int, int>, QString> cells = readCells(path);
        const QStringList headings = {"CustID",       "Customer Name", "Company Name", "Address",
                                      "Phone Number", "Fax Number",    "FirstName",    "LastName",
                                      "SpouseName",   "WorkPhone",     "Postal",       "State",
                                      "City",         "CellPhone"};
        for (int c = 0; c < headings.size(); ++c) EXPECT_EQ(cells.value({0, c}), headings[c]);
        EXPECT_EQ(cells.value({1, 1}), "Smith, ");
        EXPECT_EQ(cells.value({1, 4}), "555-1");
        EXPECT_EQ(cells.value({1, 13}), "555-2");
        // Cells are keyed by row and column from 0: the fourteen headings fill columns 0 to 13,
        // and nothing may follow them.
        EXPECT_FALSE(cells.contains({0, 14}));
    } else {
        ADD_FAILURE() << "python3-xlrd is needed to read the export back";
    }

    // A program folder that cannot be written: no file, no "Created".
    QTemporaryDir locked;
    QString unwritable = locked.path();
    QString reason = "Permission denied";
    // Permission bits do not stop the superuser, so taking away the write bit would prove nothing
    // there. A folder under /proc is used instead, and it fails with another reason.
    if (geteuid() == 0) {
        unwritable = "/proc/1";  // not writable even for the superuser
        reason = "Operation not permitted";
    } else {
        // Read and execute stay set, so the folder can still be opened but no file can be created
        // in it.
        QFile::setPermissions(unwritable, QFile::ReadOwner | QFile::ExeOwner);
    }
    programfolder::setPath(unwritable);
    dialogs_.expectMsgBox("The folder \"" + unwritable + "\" cannot be written: " + reason + ".", mb::OK, "",
                          mb::OKOnly | mb::Exclamation);
    click(w.cmdExcel);
    EXPECT_FALSE(QFile::exists(QDir(unwritable).filePath("Billara Customers.xls")));
    QFile::setPermissions(locked.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace

// A key pressed right after the list opens, while its fill is pending, lands where it lands once
// every customer is in.
TEST_F(CustomerList, AKeyRightAfterOpeningActsOnEveryCustomer) {
    const int n = 2000;
    {
        Transaction t(gConnection);
        // The last customer stored is the only one whose name starts with Z, and it sorts after
        // all the "Name" rows. The key can reach it only if the rows not yet read in are taken
        // into account.
        for (int i = 0; i < n; ++i)
            gConnection.execute(
                "INSERT INTO tblCustomers (ContactLastName, ContactFirstName, CompanyName) VALUES (?, 'A', "
                "'Co')",
                {i == n - 1 ? QString("Zeta") : QString("Name%1").arg(i, 4, 10, QChar('0'))});
        t.commit();
    }
    const OpenList open = [this] {
        // Unloading first gives every call a new window with its fill pending again; otherwise
        // Forms::get would return the one already filled.
        Forms::unloadAll();
        return window().lstItems;
    };
    ExpectKeysActOnEveryRow(open, Qt::Key_Z, n);
}

// The answer No to "changed at another workstation": the boxes the question named show the other
// workstation's values, the rest of the typing is stored by the same save, and a box shown again
// shows what is stored.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

#include "customers/frmCustomer.h"
#include "inventory/frmInvItem.h"
#include "platform/ui/currencybox.h"
#include "platform/ui/datebox.h"
#include "platform/ui/forms.h"
#include "shell/frmCompany.h"
#include "workorder_lines/frmInvPayment.h"
#include "workorder_lines/lines_fixture.h"
#include "workorders/frmInvoice.h"

namespace {

// Reads a box of either kind. Whatever is not a QLineEdit is cast to QPlainTextEdit without a
// check, so boxA, boxB and the boxes of the last test must be one of these two.
QString textOf(QWidget* box) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) return line->text();
    return static_cast<QPlainTextEdit*>(box)->toPlainText();
}

// Replaces the whole text in one step, without key presses or a change of focus. The same two
// kinds of box are accepted.
void typeInto(QWidget* box, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(text);
    else
        static_cast<QPlainTextEdit*>(box)->setPlainText(text);
}

// A window over a stored row: box A, which both workstations change (A0 stored, theirs A1, typed
// here A2), and box B, typed here only.
struct Window {
    // More than a label for failures: the last test picks its entries by this name, and a renamed
    // entry would be passed over there without a failure.
    const char* name;
    std::function<QWidget*()> open;  // stores nothing; shows the rows laid out by the fixture
    // Functions and not pointers, because the windows are unloaded after each pass and the boxes
    // of the next one are new objects.
    std::function<QWidget*()> boxA, boxB;
    const char* tableA;
    const char* columnA;
    const char* tableB;
    const char* columnB;
    // The clause serves for reading, for the other workstation's update and for putting the rows
    // back, so it must not depend on a column that a test changes.
    const char* key;  // finds the rows of both tables
    const char* a1;   // theirs
    const char* a2;   // typed here
    const char* b;    // typed here, over an empty column where the window has one
    // Names box A alone, by the label the user sees. Box B was changed only here, so there is
    // nothing to ask about it.
    QString question;
    std::function<void()> save;
    // Left null for the work orders, the line panel and the payment dialog, whose saves say
    // nothing. It is expected from the second save only; the save answered with No shows no
    // message after the question.
    const char* stored = nullptr;  // the message of a save that stored, if it has one
};

// Works with two connections to one database file: the windows use gConnection, and other_ plays
// the other workstation by changing rows behind an open window.
class AnswerNo : public LinesTest {
  protected:
    void SetUp() override {
        LinesTest::SetUp();
        addWorkOrder("S");
        setColumns("tblInvEquipment", "S", {{"Make", "Ford"}});
        addProduct("P1", 0, QVariant(), {{"SKUNo", "a0"}, {"Location", "Shelf 1"}});
        addRow("tblInvProducts", {{"WorkOrderPartID", 50},
                                  {"WorkorderID", "S"},
                                  {"PartID", "P1"},
                                  {"PartDescription", "Pump"},
                                  {"Quantity", 2.0},
                                  {"Price", money("10")}});
        addRow("tblInvPayments", {{"PaymentID", 60},
                                  {"WorkorderID", "S"},
                                  {"PaymentAmount", money("5")},
                                  {"CreditCardExpDate", "10/28"}});
        gConnection.execute(
            "INSERT INTO tblCustomers (CustomerID, ContactLastName, City, PhoneNumber) "
            "VALUES (12, 'Able', 'Oslo', '555')");
        setCompany({{"invoicenumber", 1001}, {"FaxNumber", QVariant()}});
        other_.open(databasePath());
    }
    void TearDown() override {
        // The windows go first, while both connections are still there, then the second
        // connection, and the base fixture last.
        Forms::unloadAll();
        other_.close();
        LinesTest::TearDown();
    }
    // Asks the database and not a window. A null comes back as an empty text, so callers cannot
    // tell the two apart.
    static QString stored(const char* table, const char* column, const char* key) {
        return gConnection.scalar(QString("SELECT %1 FROM %2 WHERE %3").arg(column, table, key)).toString();
    }

    // Gives the window as it stands. The boxes and the save must use this one, since
    // invoiceOpened() loads work order S again and belongs only in the open step.
    static frmInvoice& invoice() { return Forms::get<frmInvoice>(); }
    static frmInvoice& invoiceOpened() {
        frmInvoice& w = invoice();
        w.LoadInvoice("S");
        return w;
    }
    static QList<Window> windows() {
        // Builds the three work-order entries. They share box A, the make in tblInvEquipment, and
        // differ in the table behind box B, so a No about the make must still let the same save
        // write the header, the customer copy or another column of the equipment row.
        const auto workOrder = [](const char* name, const char* table, const char* column,
                                  std::function<QWidget*()> boxB) {
            // No save button is involved: changing the tab through ssInvTabs_TabClick is what
            // stores the work order.
            return Window{
                name,
                [] { return &invoiceOpened(); },
                [] { return invoice().txtMake; },
                boxB,
                "tblInvEquipment",
                "Make",
                table,
                column,
                "WorkorderID = 'S'",
                "Chevy",
                "Dodge",
                "typed",
                "Work order S was changed at another workstation: Make. Save your values over theirs?",
                [] { invoice().ssInvTabs_TabClick(2); }};
        };
        return {
            workOrder("work order, B in its header", "tblInvoices", "ShipTracking",
                      [] { return invoice().txtTracking; }),
            workOrder("work order, B in its customer copy", "tblInvCustomers", "PhoneBill",
                      [] { return invoice().txtPhoneBill; }),
            workOrder("work order, B in its equipment", "tblInvEquipment", "Color",
                      [] { return invoice().txtColor; }),
            {"customer",
             [] {
                 // The phone number of customer 12 starts as 555, so here box B replaces a value
                 // instead of filling an empty column.
                 OpenCustomer(12);
                 return &Forms::get<frmCustomer>();
             },
             [] { return Forms::get<frmCustomer>().txtCity; },
             [] { return Forms::get<frmCustomer>().txtHomeNumber; }, "tblCustomers", "City", "tblCustomers",
             "PhoneNumber", "CustomerID = 12", "Bergen", "Tromso", "777",
             "Customer 12 was changed at another workstation: City. Save your values over theirs?",
             [] { Forms::get<frmCustomer>().cmdCustDetail->click(); }, "Update Complete"},
            {"product",
             [] {
                 frmInvItem& w = ShowProductWindow();
                 w.LoadPart("P1");
                 return &w;
             },
             [] { return Forms::get<frmInvItem>().txtProdSKU; },
             [] { return Forms::get<frmInvItem>().txtLocation; }, "tblProducts", "SKUNo", "tblProducts",
             "Location", "PartID = 'P1'", "a1", "a2", "Shelf 9",
             "Product P1 was changed at another workstation: Product SKU / Bar Code #. Save your values over "
             "theirs?",
             [] { Forms::get<frmInvItem>().cmdSaveInv->click(); }, "Update Complete"},
            {"company", [] { return &Forms::get<frmCompany>(); },
             [] { return Forms::get<frmCompany>().txtCompany[10]; },
             [] { return Forms::get<frmCompany>().txtCompany[4]; }, "tblMCI", "invoicenumber", "tblMCI",
             "FaxNumber", "1 = 1", "1005", "2000", "555-0199",
             "The company settings were changed at another workstation: Start Inv. Number. Save your values "
             "over theirs?",
             [] { Forms::get<frmCompany>().cmdSaveComp->click(); }, "Update Complete"},
            {"product line panel",
             [] {
                 frmInvoice& w = invoiceOpened();
                 select(w.lstItems, "50");
                 w.cmdEditPart->click();
                 return &w;
             },
             [] { return invoice().txtQuan; }, [] { return invoice().txtPartDescription; }, "tblInvProducts",
             "Quantity", "tblInvProducts", "PartDescription", "WorkOrderPartID = 50", "6", "3",
             "Pump, rebuilt",
             "This line was changed at another workstation: Quantity. Save your values over theirs?",
             [] { invoice().cmdSaveItmCh->click(); }},
            {"payment dialog",
             [] {
                 // Although its button is cmdSaveClose, the dialog stays open after a No: the test
                 // reads both boxes after that save and expects their texts.
                 frmInvPayment& p = Forms::get<frmInvPayment>();
                 p.EditPayment(60);
                 return &p;
             },
             [] { return Forms::get<frmInvPayment>().txtExpDate; },
             [] { return Forms::get<frmInvPayment>().txtChkNumber; }, "tblInvPayments", "CreditCardExpDate",
             "tblInvPayments", "CheckNumber", "PaymentID = 60", "11/30", "12/29", "1234",
             "This payment was changed at another workstation: Exp Date. Save your values over theirs?",
             [] { Forms::get<frmInvPayment>().cmdSaveClose->click(); }},
        };
    }

    Connection other_;
};

}  // namespace

// A box changed here and at the other workstation, another changed here only; No: the named box
// shows theirs, the other is stored as typed by the same save, and nothing else is said. The next
// save has nothing left to ask about or store.
TEST_F(AnswerNo, KeepsTheirsInTheNamedBoxAndStoresTheRestOfTheTyping) {
    for (const Window& w : windows()) {
        SCOPED_TRACE(w.name);
        // The old values are kept because entries share rows. The three work-order entries all
        // change the make of S, and each expects to start from Ford.
        const QString a0 = stored(w.tableA, w.columnA, w.key);
        const QString b0 = stored(w.tableB, w.columnB, w.key);
        w.open();
        typeInto(w.boxA(), w.a2);
        typeInto(w.boxB(), w.b);
        // This has to fall between open() and save(). The window then holds Ford as loaded and
        // Dodge as typed while the table says Chevy, and that three-way difference is what raises
        // the question.
        other_.execute(QString("UPDATE %1 SET %2 = ? WHERE %3").arg(w.tableA, w.columnA, w.key), {w.a1});
        dialogs_.expectMsgBox(w.question, mb::No);
        w.save();
        settle();
        // Zero pending shows that the question was really asked. For the first entry the make is
        // now Chevy in both table and box, Dodge is gone, and ShipTracking holds the typed text.
        EXPECT_EQ(dialogs_.pending(), 0);
        EXPECT_EQ(stored(w.tableA, w.columnA, w.key), w.a1);
        EXPECT_EQ(stored(w.tableB, w.columnB, w.key), w.b);
        EXPECT_EQ(textOf(w.boxA()), w.a1);
        EXPECT_EQ(textOf(w.boxB()), w.b);

        if (w.stored) dialogs_.expectMsgBox(w.stored);
        // After the No the window has to treat Chevy as the value it loaded. If it still compared
        // with Ford, this save would ask again or overwrite the other workstation's value.
        w.save();
        settle();
        EXPECT_EQ(dialogs_.pending(), 0);
        EXPECT_EQ(stored(w.tableA, w.columnA, w.key), w.a1);
        EXPECT_EQ(stored(w.tableB, w.columnB, w.key), w.b);

        // The windows are unloaded before the rows are put back, so the next open() loads the
        // restored values and no window is left holding the old ones.
        Forms::unloadAll();
        gConnection.execute(QString("UPDATE %1 SET %2 = ? WHERE %3").arg(w.tableA, w.columnA, w.key), {a0});
        // stored() gave an empty text for a null, so an empty b0 is written back as null and the
        // column is unset again for the next entry.
        gConnection.execute(QString("UPDATE %1 SET %2 = ? WHERE %3").arg(w.tableB, w.columnB, w.key),
                            {b0.isEmpty() ? QVariant() : QVariant(b0)});
    }
}

// Shown again after No, a box whose column the other workstation emptied meanwhile shows it empty,
// not the text it held before, which its save would not store.
TEST_F(AnswerNo, ABoxShownAgainShowsItsColumnAsStored) {
    // Each case adds a box that nobody types into here. Its column must belong to tableA of the
    // entry with the same name, because the updates below set it there.
    const struct {
        const char* window;
        std::function<QWidget*()> box;
        const char* column;
    } cases[] = {
        {"company", [] { return Forms::get<frmCompany>().txtCompany[5]; }, "EmailAddr"},
        {"payment dialog", [] { return Forms::get<frmInvPayment>().txtChkNumber; }, "CheckNumber"},
    };
    for (const auto& c : cases) {
        for (const Window& w : windows()) {
            if (QString(w.name) != c.window) continue;
            SCOPED_TRACE(w.name);
            // The x is stored before open(), so the window loads it and has an old text that could
            // wrongly stay on the screen.
            gConnection.execute(QString("UPDATE %1 SET %2 = 'x' WHERE %3").arg(w.tableA, c.column, w.key));
            w.open();
            EXPECT_EQ(textOf(c.box()), "x");
            typeInto(w.boxA(), w.a2);
            // One update changes box A's column and empties the other. The question still names
            // box A alone, since the other box was not changed here.
            other_.execute(
                QString("UPDATE %1 SET %2 = ?, %3 = NULL WHERE %4").arg(w.tableA, w.columnA, c.column, w.key),
                {w.a1});
            dialogs_.expectMsgBox(w.question, mb::No);
            w.save();
            EXPECT_EQ(dialogs_.pending(), 0);
            EXPECT_EQ(textOf(w.boxA()), w.a1);
            // The answer No brings this box up to date along with the named one: x gives way to
            // the empty column, and the save does not write x back.
            EXPECT_EQ(textOf(c.box()), "");
            EXPECT_EQ(stored(w.tableA, c.column, w.key), "");
            // Nothing is put back here: the two cases use different tables, tblMCI and
            // tblInvPayments, and each runs once.
            Forms::unloadAll();
        }
    }
}

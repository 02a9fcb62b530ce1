/*
 * Checks that the customer, product, supplier, labour code and invoice searches ignore the case of
 * letters beyond ASCII, yet keep Ü and U apart. A table of searches holds functions that add two
 * rows, show the window and reach its result list; one loop runs them in that order, so the rows
 * exist before the window opens. Each text is typed into the window's own box and its button is
 * clicked, and the keys then listed are compared with the one row expected.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/session.h"
#include "customers/frmCustSearch.h"
#include "inventory/frmProductSearch.h"
#include "labour/frmLaborSearch.h"
#include "platform/db/recordset.h"
#include "platform/ui/forms.h"
#include "platform/ui/listview.h"
#include "receivables/frmInvoiceSearch.h"
#include "suppliers/frmVendorSearch.h"
#include "support/fixture.h"

namespace {

// Adds a row and returns its key as text.
QString addRow(const char* table, const char* key, const QList<QPair<const char*, QVariant>>& columns) {
    // The condition is never true, so no existing row is loaded and the recordset serves only for
    // adding.
    Recordset rs(gConnection, QString("SELECT * FROM %1 WHERE 1 = 0").arg(table));
    rs.addNew();
    for (const auto& [column, value] : columns) rs.setValue(column, value);
    rs.update();
    // After update() the recordset stands on the new row, so a key that the database assigned can
    // be read here.
    return rs.text(key);
}

// Types text key by key, letters beyond ASCII included.
void typeText(QLineEdit* box, const QString& text) {
    for (const QChar c : text) {
        // The box inserts the event's text, so the key code need not name the letter.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
        QApplication::sendEvent(box, &release);
    }
}

// Keeps the list's order and length, so comparing with a one-entry list also fails on an extra or
// repeated row.
QStringList keys(const ListView& list) {
    QStringList out;
    for (int i = 0; i < list.count(); ++i) out << list.key(i);
    return out;
}

// One search window: the rows it should find and miss, the box typed into, its button and list.
struct Search {
    const char* name;
    std::function<QPair<QString, QString>()> add;  // {the row to find, a row to miss}
    std::function<QWidget*()> show;
    const char* box;
    const char* button;
    std::function<ListView*(QWidget*)> results;
};

}  // namespace

using CaseFoldingSearch = ProgramFolderTest;

TEST_F(CaseFoldingSearch, EverySearchFindsTextWhateverTheCaseOfItsLetters) {
    const Search searches[] = {
        {"customers",
         [] {
             return qMakePair(addRow("tblCustomers", "CustomerID", {{"ContactLastName", "MÜLLER"}}),
                              addRow("tblCustomers", "CustomerID", {{"ContactLastName", "Muller"}}));
         },
         [] {
             frmCustSearch& w = Forms::get<frmCustSearch>();
             w.ShowWindow();
             return static_cast<QWidget*>(&w);
         },
         "txtLast", "cmdCustSearch", [](QWidget* w) { return static_cast<frmCustSearch*>(w)->lstItems; }},
        {"products",
         [] {
             return qMakePair(
                 addRow("tblProducts", "PartID", {{"PartID", "P1"}, {"PartDescription", "Pump MÜLLER"}}),
                 addRow("tblProducts", "PartID", {{"PartID", "P2"}, {"PartDescription", "Pump Muller"}}));
         },
         [] { return static_cast<QWidget*>(&ShowProductSearch()); }, "txtDesc", "cmdPNSearch",
         [](QWidget* w) { return static_cast<frmProductSearch*>(w)->lvwResults; }},
        {"suppliers",
         [] {
             return qMakePair(addRow("tblVendors", "VendorID", {{"CompanyName", "MÜLLER GmbH"}}),
                              addRow("tblVendors", "VendorID", {{"CompanyName", "Muller Inc"}}));
         },
         [] { return static_cast<QWidget*>(&ShowVendorSearch()); }, "txtComp", "cmdPNSearch",
         [](QWidget* w) { return static_cast<frmVendorSearch*>(w)->lvwResults; }},
        {"labour codes",
         [] {
             // The keys expected back are the LaborTypeID values, not the codes L1 and L2.
             return qMakePair(
                 addRow("tblLaborTypes", "LaborTypeID", {{"LaborCode", "L1"}, {"Title", "Service MÜLLER"}}),
                 addRow("tblLaborTypes", "LaborTypeID", {{"LaborCode", "L2"}, {"Title", "Service Muller"}}));
         },
         [] { return static_cast<QWidget*>(&ShowLaborSearch()); }, "txtDesc", "cmdPNSearch",
         [](QWidget* w) { return static_cast<frmLaborSearch*>(w)->lstItems; }},
        {"invoices",
         [] {
             // The name searched for sits in tblInvCustomers under the same WorkorderID, so each
             // invoice gets a row in both tables.
             for (const char* id : {"1001", "1002"})
                 addRow("tblInvoices", "WorkorderID", {{"WorkorderID", id}});
             addRow("tblInvCustomers", "WorkorderID", {{"WorkorderID", "1001"}, {"LastBill", "MÜLLER"}});
             addRow("tblInvCustomers", "WorkorderID", {{"WorkorderID", "1002"}, {"LastBill", "Muller"}});
             return qMakePair(QString("1001"), QString("1002"));
         },
         [] {
             frmInvoiceSearch& w = Forms::get<frmInvoiceSearch>();
             Forms::show(w);
             return static_cast<QWidget*>(&w);
         },
         "txtLast", "cmdCustSearch",
         [](QWidget* w) { return static_cast<frmInvoiceSearch*>(w)->lvInvoices; }},
    };
    for (const Search& s : searches) {
        SCOPED_TRACE(s.name);
        const auto [found, missed] = s.add();
        QWidget* w = s.show();
        auto* box = w->findChild<QLineEdit*>(s.box);
        auto* button = w->findChild<QPushButton*>(s.button);
        // findChild() gives null when the window has no child of that type and name, so the test
        // stops here before using it.
        ASSERT_TRUE(box && button);
        // The first text is the telling one: folding ASCII letters only would match m with M but
        // leave ü unlike Ü. The last one starts inside the word, so the match must not be tied to
        // its beginning.
        for (const char* typed : {"mü", "MÜ", "ÜLL"}) {
            SCOPED_TRACE(typed);
            box->clear();
            typeText(box, QString::fromUtf8(typed));
            button->click();
            EXPECT_EQ(keys(*s.results(w)), QStringList{found});
        }
        box->clear();
        // These letters are part of Muller but not of MÜLLER, so a search that dropped the dots
        // would list both rows and fail here.
        QTest::keyClicks(box, "ull");
        button->click();
        EXPECT_EQ(keys(*s.results(w)), QStringList{missed});
    }
}

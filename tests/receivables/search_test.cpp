/*
 * Drives the invoice search window from the main window's button and checks what its list shows
 * and what a chosen row opens. The fixture stores five work orders whose numbers, companies and
 * last names overlap. Each test takes the open window from shown(), types into its boxes and
 * starts the search with Enter or the button. Results are read back as shown texts, with the work
 * order number in column 0.
 */
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/forms.h"
#include "receivables/frmInvoiceSearch.h"
#include "receivables_fixture.h"
#include "shell/frmMain.h"
#include "workorders/frmInvoice.h"

class InvoiceSearch : public ReceivablesTest {
  protected:
    void SetUp() override {
        ReceivablesTest::SetUp();
        // "12" is a piece of 12, 112 and 1205; "Acme" and "ACME", like "O'Brien" and "o'brien",
        // differ in case only. Order 1205 has neither company nor name, so only its number can
        // find it.
        const struct {
            const char* id;
            QVariant company;
            QVariant last;
        } orders[] = {
            {"12", "Acme Ltd", "O'Brien"}, {"112", "Widgets", "Obi"}, {"1205", QVariant(), QVariant()},
            {"13", "ACME Hire", "Smith"},  {"7", "Other", "o'brien"},
        };
        for (const auto& o : orders) {
            addWorkOrder(o.id);
            setColumns("tblInvCustomers", o.id, {{"CompBill", o.company}, {"LastBill", o.last}});
        }
    }
    frmInvoiceSearch& shown() {
        frmMain& main = Forms::get<frmMain>();
        main.show();
        main.cmdInvFind->click();
        frmInvoiceSearch* w = Forms::find<frmInvoiceSearch>();
        // Throws because ASSERT_ macros work only in functions that return void.
        if (!w) throw std::runtime_error("the invoice search did not open");
        return *w;
    }
};

TEST_F(InvoiceSearch, FindsAPieceOfTheNumberCompanyOrLastName) {
    frmInvoiceSearch& w = shown();
    w.cmdCustSearch->click();  // nothing typed yet: nothing searched
    QTest::keyClick(w.txtComp, Qt::Key_Return);
    EXPECT_EQ(w.lvInvoices->count(), 0);

    QTest::keyClicks(w.txtInvNumber, "12");
    QTest::keyClick(w.txtInvNumber, Qt::Key_Return);
    // The numbers sort as text, so 112 comes before 12.
    EXPECT_EQ(column(*w.lvInvoices, 0), (QStringList{"112", "12", "1205"}));
    EXPECT_EQ(w.lvInvoices->text(1, 1), "O'Brien, ");
    EXPECT_EQ(w.lvInvoices->text(1, 4), "3/1/2026");

    // Typing in another box empties the others and searches that box, whichever box has Enter.
    QTest::keyClicks(w.txtComp, "acme");
    EXPECT_EQ(w.txtInvNumber->text(), "");
    QTest::keyClick(w.txtLast, Qt::Key_Return);
    EXPECT_EQ(column(*w.lvInvoices, 0), (QStringList{"12", "13"}));

    // The apostrophe belongs to the searched text: it keeps "Obi" of order 112 out, while
    // "o'brien" still matches.
    QTest::keyClicks(w.txtLast, "O'B");
    EXPECT_EQ(w.txtComp->text(), "");
    EXPECT_EQ(w.txtLast->text(), "O'B");
    EXPECT_EQ(w.searchMode(), 3);
    w.cmdCustSearch->click();
    EXPECT_EQ(column(*w.lvInvoices, 0), (QStringList{"12", "7"}));

    // A search that finds nothing empties the list; "%" and "_" match as patterns.
    QTest::keyClicks(w.txtLast, "x");
    w.cmdCustSearch->click();
    EXPECT_EQ(w.lvInvoices->count(), 0);
    // "_" stands for the "i" and "%" for "get", so the pattern fits "Widgets".
    QTest::keyClicks(w.txtComp, "W_d%s");
    w.cmdCustSearch->click();
    EXPECT_EQ(column(*w.lvInvoices, 0), QStringList{"112"});
}

TEST_F(InvoiceSearch, OpensTheChosenWorkOrderAndStartsNewOnes) {
    frmInvoiceSearch& w = shown();
    QTest::keyClicks(w.txtInvNumber, "7");
    w.cmdCustSearch->click();
    w.lvInvoices_DblClick();  // nothing selected: nothing happens
    EXPECT_FALSE(Forms::isLoaded<frmInvoice>());
    doubleClickRow(w.lvInvoices, 0);
    ASSERT_TRUE(Forms::isLoaded<frmInvoice>());
    EXPECT_EQ(Forms::get<frmInvoice>().txtWOID->text(), "7");

    const qlonglong before = count("tblInvoices");
    w.cmdAddInv->click();
    EXPECT_EQ(count("tblInvoices"), before + 1);
    // Adding an order moves the next number on by one, so the new order has the number just before
    // it.
    EXPECT_EQ(Forms::get<frmInvoice>().txtWOID->text(), QString::number(nextNumber() - 1));
}

// A search that finds more than a screen shows the first screen before its last row is read; an
// action right after it finds every row.
TEST_F(InvoiceSearch, ALongResultShowsItsFirstScreenAtOnce) {
    const int n = ListModel::kFirstSlice * 2 + 5;
    QStringList ids;
    {
        Transaction t(gConnection);
        for (int i = 0; i < n; ++i) {
            // None of the fixture's five numbers has a 9, so searching "9" finds exactly these.
            // With equal lengths their text order is also the order of adding.
            ids << QString::number(90000 + i);
            addWorkOrder(ids.last());
        }
        t.commit();
    }
    frmInvoiceSearch& w = shown();
    QTest::keyClicks(w.txtInvNumber, "9");
    w.cmdCustSearch->click();
    // Must be checked before the End key, which needs the last row and so the whole result.
    ASSERT_TRUE(w.lvInvoices->rows().isFilling());
    EXPECT_EQ(w.lvInvoices->rows().rowCount(), ListModel::kFirstSlice);
    QTest::keyClick(w.lvInvoices, Qt::Key_End);
    EXPECT_EQ(w.lvInvoices->selectedKey(), ids.last());
    EXPECT_EQ(column(*w.lvInvoices, 0), ids);
}

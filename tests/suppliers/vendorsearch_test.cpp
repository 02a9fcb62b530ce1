/*
 * Exercises the supplier search: text typed for a last name, company or phone is looked for
 * anywhere in that column, ignoring case, and the hits are listed by company name. The box changed
 * last decides the column, whether the button or Enter starts the search. A double click on a
 * selected hit opens it in the record window. The expected lists follow from the three suppliers
 * that SetUp() stores.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/ui/forms.h"
#include "platform/ui/listview.h"
#include "suppliers/frmVendorDetail.h"
#include "suppliers/frmVendorSearch.h"
#include "suppliers_fixture.h"

class VendorSearch : public SuppliersTest {
  protected:
    void SetUp() override {
        // The base has to run first, because addVendor() needs the database open.
        SuppliersTest::SetUp();
        // The values overlap on purpose of the searches: "hara" is found in O'Hara and Haraldsen,
        // "555-01" in the phones of Bolt & Co and Acme but not in Zinc's 777.
        bolt_ = addVendor({{"CompanyName", "Bolt & Co"},
                           {"LastName", "O'Hara"},
                           {"FirstName", "Bo"},
                           {"Phone", "555-0101"},
                           {"Fax", "555-0102"},
                           {"email", "bo@bolt.test"},
                           {"website", "bolt.test"}});
        acme_ = addVendor({{"CompanyName", "Acme"}, {"Phone", "555-0199"}});
        addVendor({{"CompanyName", "Zinc"}, {"LastName", "Haraldsen"}, {"Phone", "777"}});
    }
    // The company name is in column 1, after the VendorID in column 0.
    static QStringList companies(const ListView* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->text(i, 1);
        return out;
    }
    QString bolt_, acme_;
};

TEST_F(VendorSearch, TheSearchFollowsTheBoxTypedInLast) {
    frmVendorSearch& w = ShowVendorSearch();
    w.cmdPNSearch->click();  // nothing typed yet: nothing happens
    EXPECT_EQ(w.lvwResults->count(), 0);

    struct Step {
        QLineEdit* box;
        const char* text;
        QStringList found;
    } steps[] = {
        {w.txtLast, "hara", {"Bolt & Co", "Zinc"}},     // both last names contain it, any case
        {w.txtComp, "ACME", {"Acme"}},                  // the company box, changed last
        {w.txtPhone, "555-01", {"Acme", "Bolt & Co"}},  // sorted by company name
        {w.txtLast, "o'h", {"Bolt & Co"}},              // a quote is a plain character
        {w.txtPhone, "nothing like it", {}},
    };
    // The steps share one window and earlier text stays in the other boxes. When "o'h" is
    // searched, the phone box still holds "555-01"; Acme would turn up if that box were used.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        s.box->setText(s.text);
        w.cmdPNSearch->click();
        EXPECT_EQ(companies(w.lvwResults), s.found);
    }
}

TEST_F(VendorSearch, EnterSearchesTheBoxChangedLastWhereverItIsPressed) {
    frmVendorSearch& w = ShowVendorSearch();
    w.txtLast->setText("hara");
    w.txtComp->setText("acme");
    // Enter is pressed in the last name box, but the company box was changed later, so the result
    // is Acme and not the two suppliers matching "hara".
    QTest::keyClick(w.txtLast, Qt::Key_Return);
    EXPECT_EQ(companies(w.lvwResults), QStringList{"Acme"});

    // An emptied box lists every supplier whose column holds any text.
    w.txtLast->clear();
    QTest::keyClick(w.txtComp, Qt::Key_Enter);
    // Emptying a box counts as changing it, so the last name column is searched although the
    // company box still holds "acme". Acme has no last name and is left out.
    EXPECT_EQ(companies(w.lvwResults), (QStringList{"Bolt & Co", "Zinc"}));
}

TEST_F(VendorSearch, ResultColumnsAndOpening) {
    frmVendorSearch& w = ShowVendorSearch();
    w.txtComp->setText("bolt");
    w.cmdPNSearch->click();
    ASSERT_EQ(w.lvwResults->count(), 1);
    QStringList row;
    for (int c = 0; c < 7; ++c) row << w.lvwResults->text(0, c);
    EXPECT_EQ(row, (QStringList{bolt_, "Bolt & Co", "O'Hara, Bo", "555-0101", "555-0102", "bo@bolt.test",
                                "bolt.test"}));

    emit w.lvwResults->dblClick();  // nothing selected
    EXPECT_FALSE(Forms::isLoaded<frmVendorDetail>());
    w.lvwResults->selectRow(0);
    emit w.lvwResults->dblClick();
    ASSERT_TRUE(Forms::isLoaded<frmVendorDetail>());
    EXPECT_EQ(Forms::get<frmVendorDetail>().txtVendorID->text(), bolt_);

    w.cboAddPart->click();  // the open record window comes forward as it is
    EXPECT_EQ(Forms::get<frmVendorDetail>().txtVendorID->text(), bolt_);
}

TEST_F(VendorSearch, AQueryThatFailsIsReported) {
    frmVendorSearch& w = ShowVendorSearch();
    QStringList* error = expectError();
    w.LoadSuppliers("last", w.txtLast);  // no such keyword: no column to search
    // The report names the window, so the failure ends as a message to the user and does not reach
    // the caller as an exception.
    EXPECT_EQ(error->value(0), "frmVendorSearch");
}

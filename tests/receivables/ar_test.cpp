#include <QPointer>
#include <QPushButton>

#include "common/formats.h"
#include "common/session.h"
#include "customers/frmCustList.h"
#include "platform/db/connection.h"
#include "platform/ui/currencybox.h"
#include "platform/ui/forms.h"
#include "receivables/frmAR.h"
#include "receivables/frmARApply.h"
#include "receivables/modReceivables.h"
#include "receivables_fixture.h"
#include "shell/frmMain.h"
#include "workorders/frmInvoice.h"

class AccountsReceivable : public ReceivablesTest {
  protected:
    // The receivables window as the main window's button shows it.
    frmAR& shown() {
        frmMain& main = Forms::get<frmMain>();
        main.show();
        main.cmdAR->click();
        frmAR* w = Forms::find<frmAR>();
        if (!w) throw std::runtime_error("the receivables window did not open");
        return *w;
    }
};

TEST_F(AccountsReceivable, CustomersOweOnlyOnCompletedWorkOrdersOfAtLeastOneCent) {
    const qint32 acme = addCustomer("Acme", "Smith", QVariant(), "555-0100");
    addOwed("1", acme, money("50"), money("0"));
    addOwed("2", acme, money("10"), money("30"));  // overpaid by 20: neither listed nor counted
    addOwed("3", acme, money("100"), money("0"), "Open");
    addOwed("4", acme, money("100"), QVariant());  // no paid total
    addOwed("5", addCustomer("Tiny"), money("0.005"), money("0"));
    addOwed("6", addCustomer("Cent"), money("0.01"), money("0"));
    addCustomer("Nothing");
    addOwed("7", 0, money("80"), money("0"));  // belongs to nobody
    addOwed("8", addCustomer("Lower"), money("80"), money("0"), "completed");

    frmAR& w = shown();
    EXPECT_EQ(column(*w.lstCustomers, 1), (QStringList{"Acme", "Cent"}));
    EXPECT_EQ(column(*w.lstCustomers, 5), (QStringList{"$50.00", "$0.01"}));
    EXPECT_EQ(w.lstCustomers->text(0, 0), QString::number(acme));
    EXPECT_TRUE(w.lstCustomers->isColumnHidden(0));
    EXPECT_EQ(w.lstCustomers->text(0, 2), "Smith, ");
    EXPECT_EQ(w.lstCustomers->text(1, 2), "");
    EXPECT_EQ(w.lstCustomers->text(0, 4), "555-0100");
    EXPECT_EQ(w.lvInvoices->count(), 0);

    clickRow(w.lstCustomers, 0);
    EXPECT_EQ(column(*w.lvInvoices, 0), QStringList{"1"});
    EXPECT_EQ(w.lvInvoices->text(0, 5), "$50.00");
    EXPECT_EQ(w.lvInvoices->text(0, 6), "Completed");

    // With nothing selected, the payment button and the invoice list do nothing.
    w.LoadAR();
    EXPECT_EQ(w.lvInvoices->count(), 0);
    w.cmdCustDetail->click();
    w.lstCustomers_Click();
    w.lvInvoices_DblClick();
    EXPECT_FALSE(Forms::isLoaded<frmInvoice>());
}

TEST_F(AccountsReceivable, APaymentTakenFromTheListRebuildsIt) {
    threeInvoices();
    frmAR& w = shown();
    clickRow(w.lstCustomers, 0);
    EXPECT_EQ(column(*w.lvInvoices, 0), (QStringList{"B", "C", "A"}));
    EXPECT_EQ(w.lvInvoices->text(0, 3), "01/15/2026");

    dialogs_.expectModal("frmARApply", [&](QDialog& d) {
        auto& p = static_cast<frmARApply&>(d);
        EXPECT_EQ(p.txtBalance->text(), "$115.00");
        EXPECT_EQ(p.txtCompany->text(), "Acme");
        p.pvAmount->setText("100");
        p.cmdCustDetail->click();
        dialogs_.expectMsgBox("All Payments have been applied");
        p.cmdApply->click();
        return p.result();
    });
    w.cmdCustDetail->click();
    EXPECT_EQ(count("tblInvPayments"), 1 + 3);
    EXPECT_EQ(column(*w.lstCustomers, 5), QStringList{"$15.00"});
    EXPECT_EQ(w.lstCustomers->selectedRow(), -1);
    EXPECT_EQ(w.lvInvoices->count(), 0);

    // Apply finds the invoice paid at another workstation and stores nothing; closed, the dialog
    // leaves the lists read again.
    addOwed("D", addCustomer("Beta"), money("40"), money("0"));
    clickRow(w.lstCustomers, 0);
    dialogs_.expectModal("frmARApply", [&](QDialog& d) {
        auto& p = static_cast<frmARApply&>(d);
        EXPECT_EQ(p.txtBalance->text(), "$15.00");
        p.pvAmount->setText("15");
        p.cmdCustDetail->click();
        {
            Connection other;
            other.open(databasePath());
            other.execute("INSERT INTO tblInvPayments (WorkorderID, PaymentAmount) VALUES ('A', 50000)");
            other.execute("UPDATE tblInvoices SET WOPayTotal = 150000 WHERE WorkorderID = 'A'");
        }
        dialogs_.expectMsgBox(
            "The balances of these invoices were changed at another workstation:\nInvoice A owes $10.00, not "
            "$15.00.\n\nNothing has been stored. The list now shows the balances as stored: distribute the "
            "payment and apply it again.");
        p.cmdApply->click();
        EXPECT_EQ(p.txtBalance->text(), "$10.00");
        p.cmdExit->click();
        return d.result();
    });
    w.cmdCustDetail->click();
    EXPECT_EQ(column(*w.lstCustomers, 1), (QStringList{"Acme", "Beta"}));
    EXPECT_EQ(column(*w.lstCustomers, 5), (QStringList{"$10.00", "$40.00"}));
    EXPECT_EQ(w.lstCustomers->selectedRow(), -1);
    EXPECT_EQ(w.lvInvoices->count(), 0);

    // A double-click opens the invoice in the work-order window.
    clickRow(w.lstCustomers, 0);
    EXPECT_EQ(column(*w.lvInvoices, 5), QStringList{"$10.00"});
    doubleClickRow(w.lvInvoices, 0);
    ASSERT_TRUE(Forms::isLoaded<frmInvoice>());
    EXPECT_EQ(Forms::get<frmInvoice>().txtWOID->text(), "A");
}

// The receivables window closes while its payment dialog is up: the dialog goes with it, once,
// and the window is not read again.
TEST_F(AccountsReceivable, TheWindowClosedUnderThePaymentDialogTakesItAlong) {
    threeInvoices();
    frmAR& w = shown();
    const QPointer<frmAR> alive(&w);
    clickRow(w.lstCustomers, 0);
    dialogs_.expectModal("frmARApply", [&](QDialog&) {
        Forms::close(w);
        settle();
        return int(QDialog::Rejected);
    });
    w.cmdCustDetail->click();
    EXPECT_TRUE(alive.isNull());
}

// More customers than the first screen holds: the rows shown before the rest are read carry the
// same sums as the whole list read at once, and the rest follow in order.
TEST_F(AccountsReceivable, TheFirstScreenShowsTheFullSums) {
    QList<qint32> owing;
    {
        Transaction t(gConnection);
        for (int i = 0; i < ListModel::kFirstSlice * 3 / 2 + 60; ++i) {
            const qint32 c = addCustomer(QString("C%1").arg(i));
            // Every third customer owes nothing (paid, or open work orders only).
            const QString id = QString::number(i);
            addOwed(id + "a", c, Currency::fromRaw((10 + i) * Currency::Scale),
                    i % 3 == 0 ? Currency::fromRaw((10 + i) * Currency::Scale) : money("0"));
            addOwed(id + "b", c, money("5.25"), money("0"), i % 3 == 0 ? "Open" : "Completed");
            addOwed(id + "c", c, money("3"), money("4"));  // overpaid: counts for nothing
            if (i % 3) owing << c;
        }
        t.commit();
    }
    const QList<CustomerBalance> all = CustomersWithBalance();
    ASSERT_EQ(all.size(), owing.size());

    frmAR& w = shown();
    ASSERT_TRUE(w.lstCustomers->rows().isFilling());
    const QAbstractItemModel& firstScreen = *w.lstCustomers->model();
    ASSERT_GT(firstScreen.rowCount(), 0);
    ASSERT_LT(firstScreen.rowCount(), all.size());
    for (int r = 0; r < firstScreen.rowCount(); ++r) {
        const qint32 id = firstScreen.index(r, 0).data().toInt();
        Currency sum;
        for (const UnpaidInvoice& i : UnpaidInvoices(id)) sum += i.balance;
        EXPECT_EQ(id, owing[r]) << r;
        EXPECT_EQ(firstScreen.index(r, 5).data().toString(), FormatMoney(sum, gMoneyFormat)) << r;
        EXPECT_EQ(sum, all[r].balance) << r;
    }
    ASSERT_EQ(w.lstCustomers->count(), all.size());  // the rest, read now
    for (int r = 0; r < all.size(); ++r) {
        EXPECT_EQ(w.lstCustomers->key(r), QString::number(all[r].customerId));
        EXPECT_EQ(w.lstCustomers->text(r, 5), FormatMoney(*all[r].balance, gMoneyFormat));
    }
}

// A work order deleted at another workstation and double-clicked in the lower list: said, and the
// customer's row is read with the invoices, so that its balance is theirs; a customer who no
// longer owes leaves the list.
TEST_F(AccountsReceivable, AWorkOrderDeletedElsewhereIsSaidAndTheCustomerIsReadWithTheInvoices) {
    const qint32 acme = addCustomer("Acme");
    addOwed("A1", acme, money("25"), money("0"), "Completed", QDate(2026, 1, 1));
    addOwed("A2", acme, money("2760.68"), money("0"), "Completed", QDate(2026, 1, 2));
    addOwed("B1", addCustomer("Beta"), money("25"), money("0"));
    addOwed("Z1", addCustomer("Zeta"), money("5"), money("0"));
    frmAR& w = shown();
    ASSERT_EQ(column(*w.lstCustomers, 5), (QStringList{"$2,785.68", "$25.00", "$5.00"}));

    const struct {
        int customer;
        QStringList customers, balances, invoices;  // shown afterwards
    } cases[] = {
        {0, {"Acme", "Beta", "Zeta"}, {"$2,760.68", "$25.00", "$5.00"}, {"A2"}},
        {1, {"Acme", "Zeta"}, {"$2,760.68", "$5.00"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.customer);
        clickRow(w.lstCustomers, c.customer);
        const QString deleted = w.lvInvoices->text(0, 0);
        {
            Connection other;
            other.open(databasePath());
            other.execute("DELETE FROM tblInvCustomers WHERE WorkorderID = ?", {deleted});
            other.execute("DELETE FROM tblInvoices WHERE WorkorderID = ?", {deleted});
        }
        dialogs_.expectMsgBox("This work order no longer exists in the database.");
        doubleClickRow(w.lvInvoices, 0);
        EXPECT_EQ(dialogs_.pending(), 0);
        EXPECT_EQ(column(*w.lstCustomers, 1), c.customers);
        EXPECT_EQ(column(*w.lstCustomers, 5), c.balances);
        EXPECT_EQ(column(*w.lvInvoices, 0), c.invoices);
    }
}

// Balances are added up as money: a sum or a balance beyond it is said, naming the customer or
// the work order, wherever a customer's balance is worked out; no customer is left out of the
// list, and no debt shows as a credit or lets the customer go as owing nothing. A total that
// another tool stored as a real or a text money cannot hold is said the same way.
TEST_F(AccountsReceivable, ABalanceBeyondMoneyIsSaidAndNeverShownWrong) {
    const struct {
        const char* what;
        std::vector<std::pair<const char*, const char*>> owed;  // total, paid
        const char* listed;                                     // said by the customer list
        const char* read;  // said by the customer's invoices, the payment dialog and the delete
        QVariant storedTotal = QVariant();  // the total of W0 as another tool stored it
        const char* storedAs = nullptr;     // its storage class in the file
    } cases[] = {
        {"ten invoices whose sum is beyond money", std::vector(10, std::pair{"100000000000000", "0"}),
         "Customer Big: Overflow", "Customer Big: Overflow"},
        {"one balance beyond money",
         {{"922337203685477", "-1"}},
         "Customer Big: Overflow",
         "Invoice W0: Overflow"},
        {"a total stored as a real beyond money",
         {{"0", "0"}},
         "Customer Big: Overflow",
         "Invoice W0: Overflow",
         9.3e18,
         "real"},
        {"a total stored as a real far beyond money",
         {{"0", "0"}},
         "Customer Big: Overflow",
         "Invoice W0: Overflow",
         1e300,
         "real"},
        {"a total stored as a text, which SQL reads as 99",
         {{"0", "0"}},
         "Customer Big: Overflow",
         "Invoice W0: Overflow",
         "99,999,999,999,999,999,999",
         "text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* table : {"tblCustomers", "tblInvCustomers", "tblInvoices"})
            gConnection.execute(QString("DELETE FROM %1").arg(table));
        addOwed("S1", addCustomer("Alpha"), money("1"), money("0"));
        const qint32 big = addCustomer("Big");
        for (size_t i = 0; i < c.owed.size(); ++i)
            addOwed(QString("W%1").arg(i), big, money(c.owed[i].first), money(c.owed[i].second));
        addOwed("S2", addCustomer("Omega"), money("2"), money("0"));
        if (c.storedAs) {
            gConnection.execute("UPDATE tblInvoices SET WOTotal = ? WHERE WorkorderID = 'W0'",
                                {c.storedTotal});
            ASSERT_EQ(gConnection.scalar("SELECT typeof(WOTotal) FROM tblInvoices WHERE WorkorderID = 'W0'"),
                      c.storedAs);
        }

        QStringList* seen = expectError();
        frmAR& w = shown();
        w.lstCustomers->rows().finishFill();
        EXPECT_EQ(*seen, (QStringList{"LoadAR", "6", c.listed}));
        EXPECT_EQ(column(*w.lstCustomers, 1), (QStringList{"Alpha", "Big", "Omega"}));
        EXPECT_EQ(column(*w.lstCustomers, 5), (QStringList{"$1.00", "", "$2.00"}));

        seen = expectError();
        clickRow(w.lstCustomers, 1);
        EXPECT_EQ(seen->mid(1), (QStringList{"6", c.read})) << "the customer's invoices";
        EXPECT_EQ(w.lstCustomers->text(1, 5), "");

        seen = expectError();
        dialogs_.expectModal("frmARApply", [](QDialog& d) { return d.result(); });
        QStringList* again = expectError();
        w.cmdCustDetail->click();
        EXPECT_EQ(*seen, (QStringList{"frmARApply LoadInvoice", "6", c.read}));
        EXPECT_EQ(*again, (QStringList{"LoadAR", "6", c.listed}));
        Forms::close(w);

        seen = expectError();
        frmCustList& customers = Forms::get<frmCustList>();
        customers.ShowWindow();
        customers.lstItems->selectRow(customers.lstItems->rows().findKey(QString::number(big)));
        customers.cmdDelete->click();
        EXPECT_EQ(seen->mid(1), (QStringList{"6", c.read})) << "the customer's delete";
        EXPECT_EQ(gConnection.scalar("SELECT COUNT(*) FROM tblCustomers WHERE CustomerID = ?", {big}).toInt(),
                  1);
        Forms::close(customers);
        settle();
        EXPECT_EQ(dialogs_.pending(), 0);
    }
}

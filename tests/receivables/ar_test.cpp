#include <QPushButton>

#include "common/formats.h"
#include "common/session.h"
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

    // A close without applying changes nothing.
    clickRow(w.lstCustomers, 0);
    dialogs_.expectModal("frmARApply", [](QDialog& d) {
        static_cast<frmARApply&>(d).cmdExit->click();
        return d.result();
    });
    w.cmdCustDetail->click();
    EXPECT_EQ(w.lstCustomers->selectedRow(), 0);
    EXPECT_EQ(column(*w.lvInvoices, 0), QStringList{"A"});

    // A double-click opens the invoice in the work-order window.
    doubleClickRow(w.lvInvoices, 0);
    ASSERT_TRUE(Forms::isLoaded<frmInvoice>());
    EXPECT_EQ(Forms::get<frmInvoice>().txtWOID->text(), "A");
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
        EXPECT_EQ(w.lstCustomers->text(r, 5), FormatMoney(all[r].balance, gMoneyFormat));
    }
}

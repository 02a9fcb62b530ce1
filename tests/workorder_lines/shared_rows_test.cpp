// The payment, sublet and revision dialogs changing a stored row while another workstation works
// on the same work order (a second connection to the file).
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/currencybox.h"
#include "platform/ui/forms.h"
#include "support/other_workstation.h"
#include "workorder_data/modGlobals.h"
#include "workorder_lines/frmEstRevisions.h"
#include "workorder_lines/frmInvPayment.h"
#include "workorder_lines/frmInvSublet.h"
#include "workorders/workorder_fixture.h"

namespace {

// One of the three dialogs: its row holds an amount, in the box the user changes here, and a text
// the other workstation may change instead.
struct RowDialog {
    const char* name;  // as the question and the vanished row's message name it: "payment"
    const char* table;
    const char* keyColumn;
    const char* amountColumn;
    const char* amountCaption;
    const char* textColumn;
    // Loads the stored row `id` (0: a new row of work order W), types `amount` into the amount
    // box unless it is empty, and saves as "Save and Close" does.
    std::function<void(qlonglong id, const QString& amount)> loadTypeAndSave;
    // The amount box as the dialog shows it after the save.
    std::function<QString()> amountShown;
};

const RowDialog kDialogs[] = {
    {"payment", "tblInvPayments", "PaymentID", "PaymentAmount", "Payment Amount", "CheckNumber",
     [](qlonglong id, const QString& amount) {
         frmInvPayment& d = Forms::get<frmInvPayment>();
         if (id)
             d.EditPayment(id);
         else
             d.LoadPayment("W", "0");
         if (!amount.isEmpty()) d.pvAmount->setText(amount);
         d.cmdSaveClose->click();
     },
     [] { return Forms::get<frmInvPayment>().pvAmount->text(); }},
    {"sublet charge", "tblInvSublet", "SubID", "SubletSell", "Sublet Retail", "SubletCompany",
     [](qlonglong id, const QString& amount) {
         frmInvSublet& d = Forms::get<frmInvSublet>();
         if (id)
             d.LoadRevision(qint32(id));
         else
             d.NewRevision("W");
         if (!amount.isEmpty()) d.txtSubletSell->setText(amount);
         d.cmdSaveClose->click();
     },
     [] { return Forms::get<frmInvSublet>().txtSubletSell->text(); }},
    {"revision", "tblInvRevisions", "RevID", "RevisedAmt", "Revised Amt", "ApprovedBy",
     [](qlonglong id, const QString& amount) {
         frmEstRevisions& d = Forms::get<frmEstRevisions>();
         if (id)
             d.LoadRevision(qint32(id));
         else
             d.NewRevision("W", Currency(), "", "");
         if (!amount.isEmpty()) d.txtRevisedAmt->setText(amount);
         d.cmdSaveClose->click();
     },
     [] { return Forms::get<frmEstRevisions>().txtRevisedAmt->text(); }},
};

}  // namespace

class SharedRows : public WorkOrderTest {
  protected:
    void SetUp() override {
        WorkOrderTest::SetUp();
        addWorkOrder("W");
        other_.emplace(databasePath());
    }
    void TearDown() override {
        Forms::unload<frmInvPayment>();
        Forms::unload<frmInvSublet>();
        Forms::unload<frmEstRevisions>();
        other_.reset();
        WorkOrderTest::TearDown();
    }
    // A stored row of W holding 90.00 and the text "Ann", with W's totals in step.
    static qlonglong addStored(const RowDialog& d) {
        gConnection.execute(QString("DELETE FROM %1").arg(d.table));
        addRow(d.table, {{"WorkorderID", "W"}, {d.amountColumn, money("90")}, {d.textColumn, "Ann"}});
        InvTotalCalc("W");
        return gConnection.scalar(QString("SELECT MAX(%1) FROM %2").arg(d.keyColumn, d.table)).toLongLong();
    }
    static QVariant column(const RowDialog& d, const char* column) {
        Recordset rs(gConnection, QString("SELECT * FROM %1").arg(d.table));
        return rs.value(column);
    }
    std::optional<OtherWorkstation> other_;
};

// The other workstation changes the text or the amount; this side types 100 into the amount.
TEST_F(SharedRows, AStoredRowKeepsTheOtherBoxAndAsksOnTheSameOne) {
    struct Case {
        const char* name;
        bool theirAmount;  // the other workstation changed the amount (to 80), else the text (to "Bob")
        int answer;        // to the question, 0 when none is asked
        const char* amount;
        const char* text;
    } cases[] = {
        {"their text", false, 0, "100", "Bob"},
        {"their amount, mine kept", true, mb::Yes, "100", "Ann"},
        {"their amount, theirs kept", true, mb::No, "80", "Ann"},
    };
    for (const RowDialog& d : kDialogs)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(d.name) + ": " + c.name);
            const qlonglong id = addStored(d);
            const QString set = c.theirAmount ? QString("%1 = 800000").arg(d.amountColumn)
                                              : QString("%1 = 'Bob'").arg(d.textColumn);
            // Typed once the row is loaded, saved after the other workstation's change.
            bool changed = false;
            StatementHook before(gConnection, "BEGIN", [&] {
                changed = other_->tries(QString("UPDATE %1 SET %2").arg(d.table, set));
            });
            if (c.answer)
                dialogs_.expectMsgBox(
                    QString("This %1 was changed at another workstation: %2. Save your values "
                            "over theirs?")
                        .arg(d.name, d.amountCaption),
                    c.answer);
            d.loadTypeAndSave(id, "100");
            EXPECT_TRUE(changed);
            EXPECT_EQ(dialogs_.pending(), 0);
            EXPECT_EQ(column(d, d.amountColumn).value<Currency>(), money(c.amount));
            EXPECT_EQ(column(d, d.textColumn).toString(), c.text);
            if (c.answer == mb::No) {
                EXPECT_EQ(d.amountShown(), "$80.00");  // shown as stored, to change again
            } else {
                EXPECT_EQ(TotalsApartFromRows("W"), "");
            }
        }
}

TEST_F(SharedRows, ARowOrWorkOrderDeletedElsewhereIsSaidAndNothingIsStored) {
    for (const RowDialog& d : kDialogs) {
        SCOPED_TRACE(d.name);
        // The row deleted while its dialog shows it.
        qlonglong id = addStored(d);
        StatementHook deleteRow(gConnection, "BEGIN",
                                [&] { other_->connection.execute(QString("DELETE FROM %1").arg(d.table)); });
        dialogs_.expectMsgBox(QString("This %1 no longer exists in the database.").arg(d.name), mb::OK, "",
                              mb::OKOnly | mb::Information);
        d.loadTypeAndSave(id, "100");
        EXPECT_EQ(dialogs_.pending(), 0);
        EXPECT_EQ(count(d.table), 0);

        // The work order deleted: neither a stored row nor a new one is written.
        for (const bool stored : {true, false}) {
            SCOPED_TRACE(stored ? "stored row" : "new row");
            id = stored ? addStored(d) : 0;
            const qlonglong rows = count(d.table);
            StatementHook deleteWorkOrder(gConnection, "BEGIN", [&] {
                other_->connection.execute("DELETE FROM tblInvoices WHERE WorkorderID = 'W'");
            });
            dialogs_.expectMsgBox("This work order no longer exists in the database.", mb::OK, "",
                                  mb::OKOnly | mb::Information);
            d.loadTypeAndSave(id, "100");
            EXPECT_EQ(dialogs_.pending(), 0);
            EXPECT_EQ(count(d.table), rows);
            if (stored) {
                EXPECT_EQ(column(d, d.amountColumn).value<Currency>(), money("90"));
            }
            addRow("tblInvoices", {{"WorkorderID", "W"}});
        }
    }
}

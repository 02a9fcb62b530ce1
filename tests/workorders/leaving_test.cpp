// The work-order window going on to another work order, opened or created, saves the one it shows
// first, as every way out of it does.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <optional>

#include "customers/frmCustomer.h"
#include "lists/modRecordSave.h"
#include "platform/ui/currencybox.h"
#include "platform/ui/datebox.h"
#include "platform/ui/forms.h"
#include "platform/ui/listview.h"
#include "receivables/frmAR.h"
#include "receivables/frmInvoiceList.h"
#include "receivables/frmInvoiceSearch.h"
#include "shell/frmMain.h"
#include "shell/frmOpen.h"
#include "support/other_workstation.h"
#include "workorder_fixture.h"
#include "workorder_lines/frmEstRevisions.h"
#include "workorder_lines/frmInvAddItem.h"
#include "workorder_lines/frmInvAddLabor.h"
#include "workorder_lines/frmInvPayment.h"
#include "workorder_lines/frmInvSublet.h"
#include "workorders/frmInvoice.h"
#include "workorders/modWorkOrder.h"

namespace {

// A double-click on the row of a list window's list that holds `key`, once the list has its rows.
void doubleClickKey(ListView* list, const QString& key) {
    QCoreApplication::processEvents();
    const int row = list->rows().findKey(key);
    ASSERT_GE(row, 0) << "no row " << key.toStdString();
    list->scrollTo(list->model()->index(row, 0));
    int c = 0;
    while (list->isColumnHidden(c) || list->columnWidth(c) == 0) ++c;
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                       list->visualRect(list->model()->index(row, c)).center());
}

template <class T>
T& shownWindow() {
    T& w = Forms::get<T>();
    Forms::show(w);
    return w;
}

}  // namespace

// Work orders 1013 and 1014 of customer Acme, both open; the next number is 1015.
class LeavingAWorkOrder : public WorkOrderTest {
  protected:
    void SetUp() override {
        WorkOrderTest::SetUp();
        addRow("tblCustomers",
               {{"CompanyName", "Acme"}, {"ContactLastName", "Roe"}, {"Address", "1 Main St"}});
        acme_ = gConnection.scalar("SELECT MAX(CustomerID) FROM tblCustomers").toInt();
    }
    void TearDown() override {
        Forms::unloadAll();
        WorkOrderTest::TearDown();
    }
    // The two work orders as at the start, 1013 shown in the window, no other window open.
    frmInvoice& fresh() {
        Forms::unloadAll();
        for (const char* table : {"tblInvoices", "tblInvCustomers", "tblInvEquipment"})
            gConnection.execute(QString("DELETE FROM %1").arg(table));
        for (const char* id : {"1013", "1014"}) {
            addWorkOrder(id, {{"ShipTracking", QString("stored ") + id}});
            setColumns("tblInvCustomers", id, {{"CustomerID", acme_}, {"CompBill", "Acme"}});
        }
        setCompany({{"invoicenumber", 1015}});
        OpenWorkOrder("1013");
        return Forms::get<frmInvoice>();
    }

    // Each way of going on from 1013: opening 1014 or creating 1015.
    struct Way {
        const char* how;
        QString goesTo;
        std::function<void()> go;
    };
    // Each list that opens 1014: filled, with the window that holds it shown.
    struct OpeningList {
        const char* how;
        std::function<ListView*()> fill;
    };
    QList<OpeningList> openingLists() {
        const qint32 acme = acme_;
        return {
            {"home page",
             [] {
                 frmOpen& home = shownWindow<frmOpen>();
                 home.LoadInvoices();
                 return home.lvInvoices;
             }},
            {"invoice list",
             [] {
                 frmInvoiceList& list = shownWindow<frmInvoiceList>();
                 list.LoadInvoices();
                 return list.lvInvoices;
             }},
            {"invoice search",
             [] {
                 frmInvoiceSearch& search = shownWindow<frmInvoiceSearch>();
                 QTest::keyClicks(search.txtInvNumber, "1014");
                 search.cmdCustSearch->click();
                 return search.lvInvoices;
             }},
            {"receivables",
             [] {
                 gConnection.execute(
                     "UPDATE tblInvoices SET Status = 'Completed', WOTotal = 500000, WOPayTotal = 0 "
                     "WHERE WorkorderID = '1014'");
                 frmAR& ar = shownWindow<frmAR>();
                 ar.LoadAR();
                 QCoreApplication::processEvents();
                 ar.lstCustomers->selectRow(0);
                 ar.lstCustomers_Click();
                 return ar.lvInvoices;
             }},
            {"a customer's work orders",
             [acme] {
                 frmCustomer& customer = Forms::get<frmCustomer>();
                 customer.LoadCustomer(acme);
                 Forms::show(customer);
                 return customer.lvInvoices;
             }},
        };
    }
    QList<Way> opening() {
        QList<Way> ways;
        for (const OpeningList& list : openingLists())
            ways.append({list.how, "1014", [fill = list.fill] { doubleClickKey(fill(), "1014"); }});
        return ways;
    }
    QList<Way> creating() {
        const qint32 acme = acme_;
        return {
            {"Add New Invoice, main window", "1015", [] { Forms::get<frmMain>().cmdInvAdd->click(); }},
            {"Add New Invoice, home page", "1015", [] { shownWindow<frmOpen>().cmdInvAdd->click(); }},
            {"Add New Invoice, invoice list", "1015", [] { shownWindow<frmInvoiceList>().cmdAdd->click(); }},
            {"Add New Invoice, invoice search", "1015",
             [] { shownWindow<frmInvoiceSearch>().cmdAddInv->click(); }},
            {"Create New Invoice, customer", "1015",
             [this, acme] {
                 frmCustomer& customer = Forms::get<frmCustomer>();
                 customer.LoadCustomer(acme);
                 Forms::show(customer);
                 dialogs_.expectMsgBox("Are you sure that you want to add a new invoice for  Roe?", mb::Yes);
                 customer.cmdInvoice->click();
             }},
        };
    }

    // Exit Invoice: the window closes, showing no work order.
    static Way exiting() {
        return {"Exit Invoice", "", [] { Forms::get<frmInvoice>().cmdClose->click(); }};
    }

    // The question when 1013's save fails: its changes are lost and the other work order is shown,
    // or the window closes.
    static QString leavingQuestion(const Way& way) {
        if (way.goesTo.isEmpty()) return kCloseWithoutSaving;
        return "The changes to work order 1013 could not be saved. Lose them and " +
               QString(way.goesTo == "1015" ? "create a new work order?" : "open work order 1014?");
    }
    // Whether the window went on as `way` asked: it shows the other work order, or it is closed.
    static bool wentOn(const Way& way) {
        if (way.goesTo.isEmpty()) return !Forms::isLoaded<frmInvoice>();
        const frmInvoice* w = Forms::find<frmInvoice>();
        return w && w->currentWorkOrder() == way.goesTo;
    }

    qint32 acme_ = 0;
};

// What was typed in 1013 is stored when the window goes on, however it goes on; the window then
// shows the other work order as stored.
TEST_F(LeavingAWorkOrder, WhatWasTypedIsStoredBeforeTheWindowGoesOn) {
    for (const Way& way : opening() + creating()) {
        SCOPED_TRACE(way.how);
        frmInvoice& w = fresh();
        ClickAndType(w.txtTracking, "-TRK");
        w.txtNotes->setPlainText("Customer waiting");
        w.pvComplete->setText("03/12/2026");
        way.go();
        EXPECT_EQ(w.currentWorkOrder(), way.goesTo);
        EXPECT_EQ(&w, Forms::find<frmInvoice>());
        EXPECT_EQ(stored("tblInvoices", "1013", "ShipTracking").toString(), "stored 1013-TRK");
        EXPECT_EQ(stored("tblInvCustomers", "1013", "InvoiceNotes").toString(), "Customer waiting");
        EXPECT_EQ(stored("tblInvoices", "1013", "datefinished").toDate(), QDate(2026, 3, 12));
        EXPECT_EQ(w.txtNotes->toPlainText(), "");
        EXPECT_EQ(w.pvComplete->text(), "");
        EXPECT_EQ(dialogs_.pending(), 0);
    }
}

// A save that cannot store what was typed says why and asks whether to lose it: No keeps 1013 with
// its typing and opens, creates or closes nothing; Yes goes on with nothing of 1013 stored. Another
// workstation's change to the same box is a question: No keeps theirs there, stores the rest of the
// typing and goes on as asked.
TEST_F(LeavingAWorkOrder, ARefusedSaveKeepsTheWorkOrderUnlessTheUserLosesItADeclinedOneGoesOn) {
    const QList<Way> ways = {opening()[1], opening()[0], creating()[0], creating()[2], exiting()};
    enum Kind { Refused, Declined };
    struct Case {
        const char* what;
        Kind kind;
        int answer;
    } const cases[] = {
        {"refused, kept", Refused, mb::No},
        {"refused, lost", Refused, mb::Yes},
        {"declined", Declined, mb::No},
    };
    for (const Way& way : ways) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(way.how) + ", " + c.what);
            frmInvoice& w = fresh();
            w.txtTracking->setText("TRK-1013");
            w.txtNotes->setPlainText("Customer waiting");
            QStringList* seen = nullptr;
            if (c.kind == Refused) {
                w.pvComplete->setText("soon");
                seen = expectError();
                dialogs_.expectMsgBox(leavingQuestion(way), c.answer);
            } else {
                gConnection.execute(
                    "UPDATE tblInvoices SET ShipTracking = 'theirs' WHERE WorkorderID = '1013'");
                dialogs_.expectMsgBox(
                    "Work order 1013 was changed at another workstation: Tracking Number. Save your values "
                    "over theirs?",
                    c.answer);
            }
            const qlonglong workOrders = count("tblInvoices");
            way.go();
            settle();
            EXPECT_EQ(dialogs_.pending(), 0);
            if (seen) {
                EXPECT_EQ(seen->value(1), "13");
            }
            const bool goesOn = c.kind == Declined || c.answer == mb::Yes;
            EXPECT_EQ(wentOn(way), goesOn);
            EXPECT_EQ(stored("tblInvoices", "1013", "ShipTracking").toString(),
                      c.kind == Declined ? "theirs" : "stored 1013");
            EXPECT_EQ(stored("tblInvCustomers", "1013", "InvoiceNotes").toString(),
                      c.kind == Declined ? "Customer waiting" : "");
            EXPECT_TRUE(stored("tblInvoices", "1013", "datefinished").isNull());
            if (!goesOn) {
                EXPECT_EQ(w.currentWorkOrder(), "1013");
                EXPECT_TRUE(w.isVisible());
                EXPECT_EQ(count("tblInvoices"), workOrders) << "nothing created";
                EXPECT_EQ(nextNumber(), 1015);
                EXPECT_EQ(w.txtTracking->text(), "TRK-1013");
                EXPECT_EQ(w.pvComplete->text(), "soon");
            }
            // Whatever stays typed is not asked about by the next test round.
            Forms::unloadAll();
        }
    }
}

// A product line typed in "Add Item", opened on 1013, is finished before the window goes on, as
// the window's close finishes it: stored on 1013 as its save stores it, or, when its save refuses
// it, the user is asked: Yes goes on without it, No keeps 1013 shown with the dialog and its
// typing. No line ever reaches the work order shown next.
TEST_F(LeavingAWorkOrder, ALineDialogIsFinishedBeforeTheWindowGoesOn) {
    const struct Case {
        const char* what;
        const char* number;         // typed with a description and a price
        std::optional<int> answer;  // to the question whether to lose the line, when it is asked
    } cases[] = {
        {"a typed line", "NEW", {}},
        {"refused, lost", "", mb::Yes},
        {"refused, kept", "", mb::No},
    };
    for (const Way& way : {opening()[1], creating()[2]}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(way.how) + ", " + c.what);
            frmInvoice& w = fresh();
            gConnection.execute("DELETE FROM tblInvProducts");
            w.cmdAddPart->click();
            frmInvAddItem& d = Forms::get<frmInvAddItem>();
            EXPECT_EQ(d.windowTitle(), "Add Item to Invoice - Work Order 1013");
            d.txtPartID->setText(c.number);
            d.txtPartDescription->setPlainText("Wiper blade");
            d.txtQuan->setText("2");
            d.txtRetailPrice->setValue(money("10"));
            if (c.answer) {
                dialogs_.expectMsgBox("Please enter a item number.");
                dialogs_.expectMsgBox(kCloseWithoutSaving, *c.answer);
            }
            way.go();
            settle();
            EXPECT_EQ(dialogs_.pending(), 0);
            const bool goesOn = c.answer != mb::No;
            EXPECT_EQ(wentOn(way), goesOn);
            EXPECT_EQ(count("tblInvProducts"), c.answer ? 0 : 1);
            EXPECT_EQ(gConnection.scalar("SELECT COUNT(*) FROM tblInvProducts WHERE WorkorderID <> '1013'")
                          .toLongLong(),
                      0);
            EXPECT_EQ(storedMoney("1013", "WOPartsTotal"), money(c.answer ? "0" : "20"));
            EXPECT_EQ(Forms::isLoaded<frmInvAddItem>(), !goesOn);
            if (!goesOn) {
                EXPECT_EQ(w.currentWorkOrder(), "1013");
                EXPECT_EQ(nextNumber(), 1015);
                EXPECT_TRUE(d.isVisible());
                EXPECT_EQ(d.txtPartDescription->toPlainText(), "Wiper blade");
            }
            Forms::unloadAll();
        }
    }
}

// Every dialog that adds to or changes a work order names it in its title.
TEST_F(LeavingAWorkOrder, EachDialogOfAWorkOrderNamesItInItsTitle) {
    frmInvoice& w = fresh();
    const QString payment = [&] {
        QString title;
        dialogs_.expectModal("frmInvPayment", [&title](QDialog& d) {
            d.show();
            title = d.windowTitle();
            return int(QDialog::Rejected);
        });
        w.cmdAddPayment->click();
        return title;
    }();
    w.cmdAddPart->click();
    w.cmdAddLabor->click();
    w.cmdNewSublet->click();
    w.cmdAddRev->click();
    EXPECT_EQ(dialogs_.pending(), 0);
    EXPECT_EQ(Forms::get<frmInvAddItem>().windowTitle(), "Add Item to Invoice - Work Order 1013");
    EXPECT_EQ(Forms::get<frmInvAddLabor>().windowTitle(), "Add Labor to Invoice - Work Order 1013");
    EXPECT_EQ(Forms::get<frmInvSublet>().windowTitle(), "Sublet Charges - Work Order 1013");
    EXPECT_EQ(Forms::get<frmEstRevisions>().windowTitle(), "Invoice / Estimate Revisions - Work Order 1013");
    EXPECT_EQ(payment, "Invoice Payment - Work Order 1013");
}

// Opening the work order shown again stores its typing too, and a window with nothing typed goes on
// without writing.
TEST_F(LeavingAWorkOrder, OpeningTheSameWorkOrderOrLeavingNothingTyped) {
    frmInvoice& w = fresh();
    w.txtTracking->setText("again");
    OpenWorkOrder("1013");
    EXPECT_EQ(stored("tblInvoices", "1013", "ShipTracking").toString(), "again");
    EXPECT_EQ(w.txtTracking->text(), "again");

    // Nothing typed: another workstation's value stays and nothing is asked.
    gConnection.execute("UPDATE tblInvoices SET ShipTracking = 'theirs' WHERE WorkorderID = '1013'");
    OpenWorkOrder("1014");
    EXPECT_EQ(w.currentWorkOrder(), "1014");
    EXPECT_EQ(stored("tblInvoices", "1013", "ShipTracking").toString(), "theirs");
}

// A work order deleted at another workstation while typed in: the user is told, and asked.
TEST_F(LeavingAWorkOrder, AWorkOrderDeletedElsewhereIsToldAndAsked) {
    frmInvoice& w = fresh();
    w.txtTracking->setText("typed");
    gConnection.execute("DELETE FROM tblInvoices WHERE WorkorderID = '1013'");
    dialogs_.expectMsgBox("This work order no longer exists in the database.", mb::OK);
    dialogs_.expectMsgBox(
        "The changes to work order 1013 could not be saved. Lose them and open work order 1014?", mb::Yes);
    OpenWorkOrder("1014");
    EXPECT_EQ(w.currentWorkOrder(), "1014");
    EXPECT_EQ(dialogs_.pending(), 0);
}

// Work order 1014, deleted at another workstation after a list showed it: opening it from the list
// says so, shows no window and fills the list again. A window that shows 1013 stays on it, with
// its typing; when 1014 goes while 1013's failed save asks, the window closes.
TEST_F(LeavingAWorkOrder, OpeningAWorkOrderDeletedElsewhereSaysSoAndShowsNoWindow) {
    OtherWorkstation other(databasePath());
    const auto delete1014 = [&other] {
        for (const char* table : {"tblInvoices", "tblInvCustomers", "tblInvEquipment"})
            other.connection.execute(QString("DELETE FROM %1 WHERE WorkorderID = '1014'").arg(table));
    };
    enum Shown { NoWindow, Typing, DeletedWhileAsked };
    for (const OpeningList& list : openingLists()) {
        for (const Shown shown : {NoWindow, Typing, DeletedWhileAsked}) {
            SCOPED_TRACE(std::string(list.how) + ", case " + std::to_string(shown));
            frmInvoice& w = fresh();
            if (shown == NoWindow) {
                Forms::close(w);
                settle();
            } else {
                ClickAndType(w.txtTracking, "-TRK");
            }
            ListView* rows = list.fill();
            if (shown == DeletedWhileAsked) {
                w.pvComplete->setText("soon");
                expectError();
                dialogs_.expectMsgBox(leavingQuestion(opening()[0]), mb::Yes).whileShown(delete1014);
            } else {
                delete1014();
            }
            dialogs_.expectMsgBox("This work order no longer exists in the database.", mb::OK);
            doubleClickKey(rows, "1014");
            EXPECT_EQ(dialogs_.pending(), 0);
            EXPECT_LT(rows->rows().findKey("1014"), 0) << "the list is filled again";
            frmInvoice* shownWindow = Forms::find<frmInvoice>();
            EXPECT_EQ(shownWindow && shownWindow->isVisible(), shown == Typing);
            EXPECT_EQ(stored("tblInvoices", "1013", "ShipTracking").toString(), "stored 1013");
            if (shown == Typing) {
                EXPECT_EQ(w.currentWorkOrder(), "1013");
                EXPECT_EQ(w.txtTracking->text(), "stored 1013-TRK");
            }
        }
    }
}

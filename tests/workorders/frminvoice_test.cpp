#include "workorders/frmInvoice.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <functional>

#include "common/formats.h"
#include "lists/modRecordSave.h"
#include "platform/ui/currencybox.h"
#include "platform/ui/datebox.h"
#include "platform/ui/forms.h"
#include "platform/ui/listview.h"
#include "shell/frmMain.h"
#include "workorder_fixture.h"
#include "workorders/modWorkOrder.h"

class InvoiceWindow : public WorkOrderTest {
  protected:
    void SetUp() override {
        WorkOrderTest::SetUp();
        setCompany({{"HowTax", "We have 2 Tax Rates"}});
    }
    // A with a completion date, tracking, carrier, lines, a payment, a revision and a sublet
    // charge; B as creation leaves it.
    void layOut() {
        addWorkOrder("A", {{"datefinished", QDate(2026, 3, 10)},
                           {"ShipTracking", "1Z999"},
                           {"ShipVia", "UPS"},
                           {"Status", "In Work"},
                           {"InvoiceType", "Estimate"},
                           {"SalesTaxRate", 0.07},
                           {"SalesTaxRate2", 0.0825},
                           {"TaxExempt", -1},
                           {"WOShippingTotal", money("4")}});
        setColumns("tblInvCustomers", "A",
                   {{"CustomerID", 7}, {"FirstBill", "Ann"}, {"PostalBill", "90210"}});
        setColumns("tblInvEquipment", "A", {{"Make", "Ford"}, {"Color", "Red"}, {"EquipID", "E1"}});
        addRow("tblInvProducts",
               {{"WorkorderID", "A"}, {"PartID", "P9"}, {"Price", money("10")}, {"Quantity", 2.0}});
        addRow("tblInvLabor",
               {{"WorkorderID", "A"}, {"LaborCode", "L1"}, {"LaborRate", money("40")}, {"EstTime", 1.5}});
        addRow("tblInvPayments",
               {{"WorkorderID", "A"}, {"PayMethod", "Cash"}, {"PaymentAmount", money("30")}});
        addRow("tblInvRevisions",
               {{"WorkorderID", "A"}, {"ContactHow", "By Phone"}, {"OrigAmt", money("5")}});
        addRow("tblInvSublet",
               {{"WorkorderID", "A"}, {"SubletCompany", "Glass Co"}, {"SubletSell", money("25")}});
        addWorkOrder("B", {{"SalesTaxRate", 0.1}, {"SalesTaxRate2", QVariant()}});
    }
    frmInvoice& window() { return Forms::get<frmInvoice>(); }
};

TEST_F(InvoiceWindow, OpensAWorkOrderWithItsLinesChargesAndTotals) {
    layOut();
    frmInvoice& w = window();
    w.LoadInvoice("A");
    EXPECT_EQ(w.lblInvNumber->text(), "A");
    EXPECT_EQ(w.lblInvoiceType->text(), "Estimate #");
    EXPECT_EQ(w.pvComplete->text(), "03/10/2026");
    EXPECT_EQ(w.txtTax1->text(), "7");
    EXPECT_EQ(w.txtTax2->text(), "8.25");
    EXPECT_EQ(w.txtDisc->text(), "0");
    EXPECT_EQ(w.cboExempt->currentText(), "Yes");
    EXPECT_EQ(w.cboShipVia->currentText(), "UPS");
    EXPECT_EQ(w.txtShipCharge->text(), "$4.00");
    EXPECT_EQ(w.txtCustomerID->text(), "7");
    EXPECT_EQ(w.txtFirstBill->text(), "Ann");
    EXPECT_EQ(w.txtEquipID->text(), "E1");
    EXPECT_EQ(w.txtColor->text(), "Red");
    EXPECT_EQ(w.lstItems->count(), 1);
    EXPECT_EQ(w.lstItems->text(0, 0), "P9");
    EXPECT_EQ(w.lstItems->text(0, 4), "$20.00");
    EXPECT_EQ(w.lstLaborItems->text(0, 4), "$60.00");
    EXPECT_EQ(w.lvPayments->text(0, 2), "$30.00");
    EXPECT_EQ(w.lstRevisions->text(0, 0), "By Phone");
    EXPECT_EQ(w.lstSublet->text(0, 0), "Glass Co");
    // 20 + 60 + 25 + shipping 4, exempt from tax 1, tax 2 of 8.25 % on nothing taxable.
    EXPECT_EQ(w.txtSubTot->text(), "$109.00");
    EXPECT_EQ(w.txtInvTot->text(), "$109.00");
    EXPECT_EQ(w.txtTotPayments->text(), "$30.00");
    EXPECT_EQ(w.txtTotDue->text(), "$79.00");
    EXPECT_EQ(w.pvBalance->text(), "$79.00");
    EXPECT_EQ(w.pvPayments->text(), "$30.00");
    EXPECT_EQ(storedMoney("A", "WOPayTotal"), money("30"));
}

// The first work order's typing is stored as the window leaves it; nothing of it stays on screen.
TEST_F(InvoiceWindow, OpeningAnotherWorkOrderLeavesNothingOfTheFirst) {
    layOut();
    frmInvoice& w = window();
    w.LoadInvoice("A");
    w.cboStatus->setCurrentText("VOID");
    w.txtTracking->setText("typed");
    w.LoadInvoice("B");
    EXPECT_EQ(stored("tblInvoices", "A", "Status").toString(), "VOID");
    EXPECT_EQ(stored("tblInvoices", "A", "ShipTracking").toString(), "typed");
    EXPECT_EQ(w.currentWorkOrder(), "B");
    EXPECT_EQ(w.pvComplete->text(), "");
    EXPECT_EQ(w.txtTax2->text(), "");  // an empty rate, and the boxes after it still load
    EXPECT_EQ(w.txtTracking->text(), "");
    EXPECT_EQ(w.cboShipVia->currentText(), "");
    EXPECT_EQ(w.cboStatus->currentText(), "Open");
    EXPECT_EQ(w.cboExempt->currentText(), "No");
    EXPECT_EQ(w.lblInvoiceType->text(), "Invoice #");
    EXPECT_EQ(w.txtCustomerID->text(), "");
    EXPECT_EQ(w.txtFirstBill->text(), "");
    EXPECT_EQ(w.txtPostalBill->text(), "");
    EXPECT_EQ(w.txtEquipID->text(), "");
    EXPECT_EQ(w.txtColor->text(), "");
    for (ListView* list : {w.lstItems, w.lstLaborItems, w.lvPayments, w.lstRevisions, w.lstSublet})
        EXPECT_EQ(list->count(), 0) << list->objectName().toStdString();
    EXPECT_EQ(w.txtTotPayments->text(), "$0.00");
    EXPECT_EQ(w.txtTotDue->text(), "$0.00");
    EXPECT_EQ(w.txtItemTotal->text(), "$0.00");
}

TEST_F(InvoiceWindow, ANewWorkOrderReplacesTheOneShown) {
    layOut();
    frmInvoice& w = window();
    w.LoadInvoice("A");
    CreateWorkOrder("frmMain", false);
    EXPECT_EQ(&w, Forms::find<frmInvoice>());
    EXPECT_EQ(w.currentWorkOrder(), "1001");
    for (ListView* list : {w.lstItems, w.lstLaborItems, w.lvPayments, w.lstRevisions, w.lstSublet})
        EXPECT_EQ(list->count(), 0) << list->objectName().toStdString();
    EXPECT_EQ(w.txtTotPayments->text(), "$0.00");
    EXPECT_EQ(w.txtTotDue->text(), w.txtInvTot->text());
    EXPECT_EQ(w.txtFirstBill->text(), "");
}

// A closed window is kept for the next work order opened, which it shows exactly as a new window
// would: nothing of the work order, tabs, panels, lists, columns, selections, typing or focus
// before, maximised in the main window, and the company's tax mode, the money format and the date
// format as they are now.
TEST_F(InvoiceWindow, AReopenedWindowIsAsANewOne) {
    layOut();
    frmMain::showAtStart();
    addRow("tblInvProducts",
           {{"WorkorderID", "B"}, {"PartID", "Q1"}, {"Price", money("3")}, {"Quantity", 1.0}});
    const auto shown = [](const QWidget* x) { return x->isHidden() ? QString("hidden") : QString("shown"); };
    const auto selected = [](const ListView* list) {
        return QString("%1 rows, row %2 selected").arg(list->count()).arg(list->selectedRow());
    };
    const auto choice = [](const QComboBox* box) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
        return items.join('|') + " : " + box->currentText();
    };
    struct State {
        const char* what;
        std::function<QString(frmInvoice&)> read;
    } const states[] = {
        {"work order", [](frmInvoice& w) { return w.currentWorkOrder() + " " + w.lblInvNumber->text(); }},
        {"tabs",
         [](frmInvoice& w) {
             return QString("%1 %2").arg(w.ssInvTabs->currentIndex()).arg(w.ssRevSublet->currentIndex());
         }},
        {"line panels", [&](frmInvoice& w) { return shown(w.fmItemDetails) + " " + shown(w.fmLabor); }},
        {"panel boxes",
         [](frmInvoice& w) {
             return QStringList{w.txtPartID->text(),
                                w.txtQuan->text(),
                                w.txtPartDescription->toPlainText(),
                                w.txtRetailPrice->text(),
                                w.txtLaborCode->text(),
                                w.PartTaxable->isChecked() ? "taxable" : "not taxable"}
                 .join('|');
         }},
        {"lists",
         [&](frmInvoice& w) {
             return selected(w.lstItems) + ", " + selected(w.lvPayments) + ", " + selected(w.lstSublet);
         }},
        {"typed boxes",
         [](frmInvoice& w) {
             return QStringList{w.txtTracking->text(), w.txtFirstBill->text(), w.txtNotes->toPlainText(),
                                w.txtTracking->isModified() ? "modified" : "as loaded"}
                 .join('|');
         }},
        {"choices", [&](frmInvoice& w) { return choice(w.cboShipVia) + ", " + choice(w.cboExempt); }},
        {"tax mode",
         [&](frmInvoice& w) {
             return shown(w.txtTax1) + " " + shown(w.txtTax2) + " " + shown(w.lblTaxTot2) + " " +
                    shown(w.txtTaxTot2);
         }},
        {"money symbol", [](frmInvoice& w) { return w.txtSubTot->text() + " " + w.txtShipCharge->symbol(); }},
        {"date format", [](frmInvoice& w) { return w.pvOpen->displayFormat() + " " + w.pvOpen->text(); }},
        {"document label", [](frmInvoice& w) { return w.lblInvoiceType->text(); }},
        {"columns",
         [](frmInvoice& w) {
             QStringList widths;
             for (const ListView* list : {w.lstItems, w.lvPayments})
                 for (int c = 0; c < list->header()->count(); ++c)
                     widths << QString::number(list->header()->sectionSize(c));
             return widths.join(' ');
         }},
        {"window",
         [](frmInvoice& w) {
             const auto* frame = qobject_cast<QMdiSubWindow*>(w.parentWidget());
             return QStringList{w.windowTitle(),
                                frame && frame->isMaximized() ? "maximised" : "not maximised",
                                w.txtNotes->document()->isModified() ? "notes edited" : "notes as loaded",
                                w.focusWidget() ? w.focusWidget()->objectName() : "no focus"}
                 .join('|');
         }},
    };
    const auto readAll = [&](frmInvoice& w) {
        QStringList seen;
        for (const State& s : states) seen << s.read(w);
        return seen;
    };

    // A used every way it can be, then closed.
    OpenWorkOrder("A");
    QPointer<frmInvoice> first = Forms::find<frmInvoice>();
    ASSERT_TRUE(first);
    first->ssInvTabs->setCurrentIndex(2);
    first->ssRevSublet->setCurrentIndex(1);
    first->lstSublet->selectRow(0);
    first->lvPayments->selectRow(0);
    first->lstItems->selectRow(0);
    first->cmdEditPart->click();
    ASSERT_FALSE(first->fmItemDetails->isHidden());
    first->txtQuan->setText("9");
    first->txtQuan->setFocus();
    first->txtNotes->setPlainText("typed");
    first->txtNotes->document()->setModified(true);
    first->txtTracking->setText("typed");
    first->lstItems->setColumnWidth(0, 33);
    first->cmdClose->click();
    settle();
    ASSERT_FALSE(Forms::isLoaded<frmInvoice>());
    EXPECT_EQ(stored("tblInvoices", "A", "ShipTracking").toString(), "typed");

    // Then the company changes its tax mode, money format and date format.
    setCompany({{"HowTax", "We have 1 Tax Rate"}});
    gMoneyFormat = MoneyFormatFor(QString::fromUtf8("Pound \u00a31,234,567.89"));
    gDateFormat = "dd/mm/yyyy";

    OpenWorkOrder("B");
    ASSERT_TRUE(first);
    EXPECT_EQ(Forms::find<frmInvoice>(), first.data()) << "the closed window is used again";
    const QStringList reused = readAll(*first);
    first->cmdClose->click();
    settle();

    Forms::unload<frmInvoice>();
    ASSERT_FALSE(first) << "unloading discards the kept window";
    OpenWorkOrder("B");
    const QStringList fresh = readAll(Forms::get<frmInvoice>());
    for (size_t i = 0; i < std::size(states); ++i)
        EXPECT_EQ(reused.value(int(i)).toStdString(), fresh.value(int(i)).toStdString()) << states[i].what;
    EXPECT_EQ(fresh.value(7).toStdString(), "shown hidden hidden hidden");
    EXPECT_TRUE(fresh.value(8).startsWith(QString::fromUtf8("\u00a3"))) << fresh.value(8).toStdString();
}

TEST_F(InvoiceWindow, TaxModeHidesTheTaxBoxesItDoesNotUse) {
    struct Case {
        QVariant howTax;
        bool rate1Shown;
        bool rate2Shown;
    } cases[] = {
        {"We have 1 Tax Rate", true, false},          {"We have 2 Tax Rates", true, true},
        {"We don't charge tax at all", false, false}, {QVariant(), true, true},
        {"we have 1 tax rate", true, true},  // compared exactly
    };
    for (const Case& c : cases) {
        setCompany({{"HowTax", c.howTax}});
        Forms::unload<frmInvoice>();
        frmInvoice& w = window();
        for (QWidget* x :
             std::initializer_list<QWidget*>{w.txtTax1, w.lblTax1, w.lblTax1Per, w.txtTaxTot, w.lblTaxTot})
            EXPECT_EQ(!x->isHidden(), c.rate1Shown) << c.howTax.toString().toStdString();
        for (QWidget* x :
             std::initializer_list<QWidget*>{w.txtTax2, w.lblTax2, w.lblTax2Per, w.txtTaxTot2, w.lblTaxTot2})
            EXPECT_EQ(!x->isHidden(), c.rate2Shown) << c.howTax.toString().toStdString();
    }
}

TEST_F(InvoiceWindow, MoneySymbolFollowsTheFormatExceptOnTheLineTotals) {
    struct Case {
        const char* choice;
        const char* symbol;
    } cases[] = {{"Pound \u00a31,234,567.89", "\u00a3"},
                 {"Australia AU$1,234,567.89", "AU$"},
                 {"Norway NOK1,234,567.89", "N"}};
    for (const Case& c : cases) {
        gMoneyFormat = MoneyFormatFor(QString::fromUtf8(c.choice));
        Forms::unload<frmInvoice>();
        frmInvoice& w = window();
        const QString symbol = QString::fromUtf8(c.symbol);
        for (CurrencyBox* b :
             {w.txtShipCharge, w.txtSubTot, w.txtTaxTot, w.txtTaxTot2, w.txtShipping, w.txtInvTot,
              w.txtTotDue, w.txtDiscount, w.pvBalance, w.pvPayments, w.txtTotPayments})
            EXPECT_EQ(b->symbol(), symbol) << b->objectName().toStdString();
        for (CurrencyBox* b : {w.txtItemTotal, w.txtWOLaborTotal, w.txtSubletTotal})
            EXPECT_EQ(b->text(), "$0.00") << b->objectName().toStdString();
        EXPECT_EQ(w.txtSubTot->text(), symbol + "0.00");
    }
}

TEST_F(InvoiceWindow, DesignStateAndDocumentTypeLabel) {
    frmInvoice& w = window();
    EXPECT_EQ(w.windowTitle(), "Invoice Details");
    EXPECT_EQ(w.ssInvTabs->currentIndex(), 0);
    EXPECT_EQ(w.txtDisc->text(), "0.00");
    EXPECT_EQ(w.lblInvoiceType->text(), "Invoice #");
    EXPECT_TRUE(w.fmItemDetails->isHidden());
    EXPECT_TRUE(w.fmLabor->isHidden());
    EXPECT_EQ(w.lvPayments->rows().headers(),
              (QStringList{"Payment Method", "Payment Date", "Payment Amount"}));
    EXPECT_EQ(w.cboInvType->count(), 9);
    w.cboInvType->setCurrentText("Estimate");
    EXPECT_EQ(w.lblInvoiceType->text(), "Estimate #");
    w.cboInvType->setCurrentText("");
    EXPECT_EQ(w.lblInvoiceType->text(), " #");
}

// A refill of a list puts back the stored customer copy and equipment, except in the boxes that
// hold unsaved typing; header boxes are not reloaded.
TEST_F(InvoiceWindow, RefillingAListKeepsTheTypingAndShowsTheRestAsStored) {
    layOut();
    frmInvoice& w = window();
    w.LoadInvoice("A");
    w.txtCityShip->setText("typed, not saved");
    w.txtTax1->setText("9");
    setColumns("tblInvCustomers", "A", {{"FirstBill", "Anna"}});
    w.FillItems("A");
    EXPECT_EQ(w.txtCityShip->text(), "typed, not saved");
    EXPECT_EQ(w.txtTax1->text(), "9");
    EXPECT_EQ(w.txtFirstBill->text(), "Anna");
}

// In the main window on a 1280-pixel screen, the payment and revision lists show every column
// whole, headers included, without a horizontal scroll bar.
TEST_F(InvoiceWindow, PaymentAndRevisionListsFitOnA1280PixelScreen) {
    layOut();
    frmMain& main = Forms::get<frmMain>();
    main.resize(1280, 760);
    main.show();
    frmInvoice& w = window();
    w.LoadInvoice("A");
    w.ShowWindow();
    w.ssInvTabs->setCurrentIndex(2);
    QCoreApplication::processEvents();
    for (ListView* list : {w.lvPayments, w.lstRevisions}) {
        SCOPED_TRACE(list->objectName().toStdString());
        QHeaderView* header = list->header();
        const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        int total = 0;
        for (int c = 0; c < header->count(); ++c) {
            if (list->isColumnHidden(c)) continue;
            const QString caption = list->rows().headers().value(c);
            EXPECT_GE(header->sectionSize(c), header->fontMetrics().horizontalAdvance(caption) + margin)
                << caption.toStdString();
            total += header->sectionSize(c);
        }
        EXPECT_LE(total, list->viewport()->width());
        EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
    }
}

class SavingInvoice : public InvoiceWindow {
  protected:
    frmInvoice& opened() {
        addWorkOrder("S", {{"SalesTaxRate", 0.05}, {"SalesTaxRate2", 0.02}, {"PartsDisC", 0.03}});
        setColumns("tblInvCustomers", "S",
                   {{"CityBill", "Oldtown"},
                    {"CityShip", "Shiptown"},
                    {"EmailAddr", "a@b.c"},
                    {"FirstShip", "Sam"}});
        setColumns("tblInvEquipment", "S", {{"Make", "Ford"}});
        addRow("tblInvProducts",
               {{"WorkorderID", "S"}, {"Price", money("100")}, {"Quantity", 1.0}, {"PartTaxable", -1}});
        frmInvoice& w = window();
        w.LoadInvoice("S");
        return w;
    }
};

TEST_F(SavingInvoice, WritesTheBoxesByTheirRules) {
    frmInvoice& w = opened();
    const QString sixty = QString(50, 'F') + QString(10, 'x');
    w.txtFirstBill->setText(sixty);
    w.txtFirstShip->setText(sixty);
    w.txtCityBill->clear();
    w.txtCityShip->clear();
    w.txtEmail->clear();
    w.txtPhoneBill->setText("555 1234");
    w.txtNotes->setPlainText("call first");
    w.txtColor->setText("Blue");
    w.txtStateID->setText("ST-1");
    w.txtMake->clear();
    w.txtDisc->setText("10");
    w.txtTax1->setText("8.25");
    w.txtTax2->clear();
    w.cboExempt->setCurrentText("Yes");
    w.cboStatus->setCurrentText("Completed");
    w.pvComplete->setText("03/12/2026");
    w.txtShipCharge->setText("8.005");
    ASSERT_TRUE(w.SaveInvoice());

    EXPECT_EQ(stored("tblInvCustomers", "S", "FirstBill").toString(), QString(50, 'F'));
    EXPECT_EQ(stored("tblInvCustomers", "S", "FirstShip").toString(), QString(50, 'F'));
    EXPECT_EQ(w.txtFirstBill->text(), QString(50, 'F'));
    EXPECT_TRUE(stored("tblInvCustomers", "S", "CityBill").isNull());
    EXPECT_EQ(stored("tblInvCustomers", "S", "CityShip").toString(), "Shiptown");
    EXPECT_EQ(stored("tblInvCustomers", "S", "EmailAddr").toString(), "a@b.c");
    EXPECT_EQ(w.txtCityShip->text(), "Shiptown");  // shown again from the stored row
    EXPECT_EQ(stored("tblInvCustomers", "S", "PhoneBill").toString(), "555 1234");
    EXPECT_EQ(stored("tblInvCustomers", "S", "InvoiceNotes").toString(), "call first");
    EXPECT_EQ(stored("tblInvEquipment", "S", "Color").toString(), "Blue");
    EXPECT_EQ(stored("tblInvEquipment", "S", "StateID").toString(), "ST-1");
    EXPECT_EQ(stored("tblInvEquipment", "S", "Make").toString(), "Ford");
    EXPECT_DOUBLE_EQ(stored("tblInvoices", "S", "PartsDisC").toDouble(), 0.1);
    EXPECT_DOUBLE_EQ(stored("tblInvoices", "S", "SalesTaxRate").toDouble(), 0.0825);
    EXPECT_DOUBLE_EQ(stored("tblInvoices", "S", "SalesTaxRate2").toDouble(), 0.02);
    EXPECT_EQ(stored("tblInvoices", "S", "TaxExempt").toLongLong(), -1);
    EXPECT_EQ(stored("tblInvoices", "S", "Status").toString(), "Completed");
    EXPECT_EQ(stored("tblInvoices", "S", "datefinished").toDate(), QDate(2026, 3, 12));
    EXPECT_EQ(storedMoney("S", "WOShippingTotal"), money("8.005"));
    // 100 - 10 % discount + shipping 8.01 + tax 2 of 2 % on 90; tax 1 exempt.
    EXPECT_EQ(storedMoney("S", "WOTotal"), money("99.81"));
    EXPECT_EQ(w.txtInvTot->text(), "$99.81");

    // An emptied completion date keeps the stored one.
    w.pvComplete->clear();
    ASSERT_TRUE(w.SaveInvoice());
    EXPECT_EQ(stored("tblInvoices", "S", "datefinished").toDate(), QDate(2026, 3, 12));
}

TEST_F(SavingInvoice, TaxModeAndExemptionTexts) {
    struct Case {
        QVariant howTax;
        const char* exempt;
        double rate1;
        double rate2;
        qlonglong storedExempt;
    } cases[] = {
        {"We have 1 Tax Rate", "Yes", 0.09, 0, -1},
        {"We don't charge tax at all", "No", 0, 0, 0},
        {"We have 2 Tax Rates", "yes", 0.09, 0.02, 0},  // an empty rate 2 box keeps the stored rate
        {QVariant(), "", 0.09, 0.02, 0},
    };
    frmInvoice& w = opened();
    for (const Case& c : cases) {
        setCompany({{"HowTax", c.howTax}});
        setColumns("tblInvoices", "S", {{"SalesTaxRate2", 0.02}});
        w.txtTax1->setText("9");
        w.txtTax2->clear();
        w.cboExempt->setCurrentText(c.exempt);
        ASSERT_TRUE(w.SaveInvoice());
        const std::string what = c.howTax.toString().toStdString();
        EXPECT_DOUBLE_EQ(stored("tblInvoices", "S", "SalesTaxRate").toDouble(), c.rate1) << what;
        EXPECT_DOUBLE_EQ(stored("tblInvoices", "S", "SalesTaxRate2").toDouble(), c.rate2) << what;
        EXPECT_EQ(stored("tblInvoices", "S", "TaxExempt").toLongLong(), c.storedExempt) << what;
    }
}

// A save works the totals out again when it writes a column they read (the tax mode's fixed rate
// among them), and stores and shows them as the rows give them. 100 taxable, 3 % discount, 5 % and
// 2 % tax.
TEST_F(SavingInvoice, StoresTheTotalsThatTheWrittenColumnsMove) {
    struct Case {
        const char* what;
        QVariant howTax;
        std::function<void(frmInvoice&)> edit;
        const char* total;
    } cases[] = {
        {"date only", QVariant(), [](frmInvoice& w) { w.pvOpen->setText("02/03/2026"); }, "103.79"},
        {"discount", QVariant(), [](frmInvoice& w) { w.txtDisc->setText("10"); }, "96.30"},
        {"tax rate", QVariant(), [](frmInvoice& w) { w.txtTax1->setText("8"); }, "106.70"},
        {"shipping", QVariant(), [](frmInvoice& w) { w.txtShipCharge->setText("5"); }, "108.79"},
        {"exemption", QVariant(), [](frmInvoice& w) { w.cboExempt->setCurrentText("Yes"); }, "98.94"},
        {"one tax rate, date only", "We have 1 Tax Rate",
         [](frmInvoice& w) { w.pvOpen->setText("02/03/2026"); }, "101.85"},
    };
    frmInvoice& w = opened();
    for (const Case& c : cases) {
        setCompany({{"HowTax", QVariant()}});
        setColumns("tblInvoices", "S",
                   {{"SalesTaxRate", 0.05},
                    {"SalesTaxRate2", 0.02},
                    {"PartsDisC", 0.03},
                    {"WOShippingTotal", QVariant()},
                    {"TaxExempt", 0}});
        w.LoadInvoice("S");
        ASSERT_EQ(storedMoney("S", "WOTotal"), money("103.79")) << c.what;
        setCompany({{"HowTax", c.howTax}});
        c.edit(w);
        ASSERT_TRUE(w.SaveInvoice()) << c.what;
        EXPECT_EQ(storedMoney("S", "WOTotal"), money(c.total)) << c.what;
        EXPECT_EQ(w.txtInvTot->text(), QString("$") + c.total) << c.what;
    }
}

TEST_F(SavingInvoice, ARateThatIsNotANumberStoresNothingAndKeepsTheWindowOpen) {
    frmInvoice& w = opened();
    const Currency total = storedMoney("S", "WOTotal");
    w.txtFirstBill->setText("Changed");
    w.txtMake->setText("Changed");
    w.cboStatus->setCurrentText("VOID");
    w.txtTax2->setText("8..25");
    QStringList* seen = expectError();
    dialogs_.expectMsgBox(kCloseWithoutSaving, mb::No);
    w.cmdClose->click();
    settle();
    EXPECT_EQ(seen->value(0), "frmInvoice");
    EXPECT_EQ(seen->value(1), "13");
    EXPECT_EQ(seen->value(2), "Type mismatch: Tax Rate 2");
    EXPECT_EQ(stored("tblInvoices", "S", "Status").toString(), "Open");
    EXPECT_TRUE(stored("tblInvCustomers", "S", "FirstBill").isNull());
    EXPECT_EQ(stored("tblInvEquipment", "S", "Make").toString(), "Ford");
    EXPECT_EQ(storedMoney("S", "WOTotal"), total);
    ASSERT_TRUE(Forms::isLoaded<frmInvoice>());
    EXPECT_EQ(w.txtFirstBill->text(), "Changed");  // what was typed is still there

    w.txtTax2->setText("2");
    w.cmdClose->click();
    settle();
    EXPECT_FALSE(Forms::isLoaded<frmInvoice>());
    EXPECT_EQ(stored("tblInvoices", "S", "Status").toString(), "VOID");
}

// Text left in a date or money box that it cannot read is reported naming the box, and nothing
// is stored; the box then has the focus with its text selected, so that typing replaces it.
TEST_F(SavingInvoice, ADateOrAmountThatCannotBeReadStoresNothing) {
    frmInvoice& w = opened();
    struct Case {
        QLineEdit* box;
        const char* typed;
        const char* description;
    } cases[] = {{w.pvOpen, "3/44/2026", "Type mismatch: Date Opened"},
                 {w.pvComplete, "soon", "Type mismatch: Date Completed"},
                 {w.txtShipCharge, "4.5x", "Type mismatch: Shipping Charge"},
                 {w.txtDisc, "1.2.3", "Type mismatch: Discount %"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        w.cboStatus->setCurrentText("VOID");
        c.box->setText(c.typed);
        emit c.box->editingFinished();
        QStringList* seen = expectError();
        EXPECT_FALSE(w.SaveInvoice());
        EXPECT_EQ(seen->value(0), "frmInvoice");
        EXPECT_EQ(seen->value(1), "13");
        EXPECT_EQ(seen->value(2), c.description);
        EXPECT_EQ(c.box->text(), c.typed);
        EXPECT_EQ(w.focusWidget(), c.box);
        EXPECT_EQ(c.box->selectedText(), c.typed);
        EXPECT_EQ(stored("tblInvoices", "S", "Status").toString(), "Open");
        c.box->clear();
    }
    EXPECT_EQ(stored("tblInvoices", "S", "DateReceived").toDate(), QDate(2026, 3, 1));
    EXPECT_TRUE(stored("tblInvoices", "S", "datefinished").isNull());
}

// A discount is a share: outside 0 to 100 % the save is refused naming the box, and nothing is
// stored; the limits themselves are taken. The refused box is selected: typing replaces it.
TEST_F(SavingInvoice, ADiscountOutsideNoneToAllIsRefused) {
    frmInvoice& w = opened();
    struct Case {
        const char* typed;
        QVariant stored;  // null: refused
    } cases[] = {{"101", QVariant()}, {"-1", QVariant()}, {"100", 1.0}, {"0", 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        w.cboStatus->setCurrentText(c.stored.isNull() ? "VOID" : "Open");
        w.txtDisc->setText(c.typed);
        if (c.stored.isNull()) {
            dialogs_.expectMsgBox("Discount % must be from 0 to 100.", mb::OK, "",
                                  mb::OKOnly | mb::Exclamation);
            EXPECT_FALSE(w.SaveInvoice());
            EXPECT_DOUBLE_EQ(stored("tblInvoices", "S", "PartsDisC").toDouble(), 0.03);
            EXPECT_EQ(stored("tblInvoices", "S", "Status").toString(), "Open");
            EXPECT_EQ(w.focusWidget(), w.txtDisc);
            QTest::keyClicks(w.txtDisc, "10");
            EXPECT_EQ(w.txtDisc->text(), "10");
        } else {
            EXPECT_TRUE(w.SaveInvoice());
            EXPECT_DOUBLE_EQ(stored("tblInvoices", "S", "PartsDisC").toDouble(), c.stored.toDouble());
        }
        EXPECT_EQ(dialogs_.pending(), 0);
    }
}

// A click into the discount selects it: typing 5 over 3 stores 5 %.
TEST_F(SavingInvoice, ClickingIntoTheDiscountAndTypingReplacesIt) {
    frmInvoice& w = opened();
    ASSERT_EQ(w.txtDisc->text(), "3");
    ClickAndType(w.txtDisc, "5");
    ASSERT_TRUE(w.SaveInvoice());
    EXPECT_DOUBLE_EQ(stored("tblInvoices", "S", "PartsDisC").toDouble(), 0.05);
}

TEST_F(SavingInvoice, ATextLongerThanItsColumnStoresNothing) {
    frmInvoice& w = opened();
    w.cboStatus->setCurrentText("VOID");
    w.txtPostalBill->setText(QString(21, '9'));
    QStringList* seen = expectError();
    EXPECT_FALSE(w.SaveInvoice());
    EXPECT_EQ(seen->value(1), "3163");
    EXPECT_EQ(stored("tblInvoices", "S", "Status").toString(), "Open");
}

TEST_F(SavingInvoice, EveryClickOnATabSaves) {
    frmInvoice& w = opened();
    w.txtTracking->setText("TRK");
    w.ssInvTabs_TabClick(2);
    EXPECT_EQ(stored("tblInvoices", "S", "ShipTracking").toString(), "TRK");
}

// Another workstation is a second connection to the same database file.
class SharedWorkOrder : public SavingInvoice {
  protected:
    void SetUp() override {
        SavingInvoice::SetUp();
        other_.open(databasePath());
    }
    void TearDown() override {
        Forms::unloadAll();
        other_.close();
        SavingInvoice::TearDown();
    }
    // Work order S as opened() lays it out, shown in the window (the one kept from a close, after
    // the first).
    frmInvoice& reopened() {
        for (const char* table : {"tblInvoices", "tblInvCustomers", "tblInvEquipment", "tblInvProducts"})
            gConnection.execute(QString("DELETE FROM %1").arg(table));
        return opened();
    }
    void theirs(const char* table, const char* column, const QVariant& value) {
        other_.execute(QString("UPDATE %1 SET %2 = ? WHERE WorkorderID = 'S'").arg(table, column), {value});
    }
    Connection other_;
};

// A column whose box was not changed here keeps what the other workstation stored; a box changed
// here is written beside it.
TEST_F(SharedWorkOrder, ACloseWritesOnlyTheBoxesChangedHere) {
    struct Case {
        const char* what;
        const char* table;  // the row the other workstation changes
        const char* column;
        const char* theirs;
        std::function<void(frmInvoice&)> edit = {};  // none: the window is only looked at
        const char* myTable = nullptr;
        const char* myColumn = nullptr;
        const char* mine = nullptr;
    } const cases[] = {
        {"header looked at", "tblInvoices", "Status", "Completed"},
        {"customer copy looked at", "tblInvCustomers", "CityBill", "Bergen"},
        {"equipment looked at", "tblInvEquipment", "Make", "Dodge"},
        {"header, another box here", "tblInvoices", "Status", "Completed",
         [](frmInvoice& w) { w.txtTracking->setText("1Z"); }, "tblInvoices", "ShipTracking", "1Z"},
        {"customer copy, another box here", "tblInvCustomers", "CityBill", "Bergen",
         [](frmInvoice& w) { w.txtLastBill->setText("Smith"); }, "tblInvCustomers", "LastBill", "Smith"},
        {"equipment, another box here", "tblInvEquipment", "Make", "Dodge",
         [](frmInvoice& w) { w.txtModel->setText("F-150"); }, "tblInvEquipment", "Model", "F-150"},
        {"equipment there, header here", "tblInvEquipment", "Make", "Dodge",
         [](frmInvoice& w) { w.cboStatus->setCurrentText("VOID"); }, "tblInvoices", "Status", "VOID"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmInvoice& w = reopened();
        theirs(c.table, c.column, c.theirs);
        if (c.edit) c.edit(w);
        w.cmdClose->click();
        settle();
        EXPECT_FALSE(Forms::isLoaded<frmInvoice>());
        EXPECT_EQ(stored(c.table, "S", c.column).toString(), c.theirs);
        if (c.edit) {
            EXPECT_EQ(stored(c.myTable, "S", c.myColumn).toString(), c.mine);
        }
        EXPECT_EQ(dialogs_.pending(), 0);
    }
}

// The same boxes changed on both sides: one question names them all; Yes stores this window's
// values, No keeps theirs in the named boxes and stores the rest of the typing. Either way a close
// goes on and closes the window; a tab stays, showing the work order as stored.
TEST_F(SharedWorkOrder, TheSameBoxChangedOnBothSidesAsks) {
    const auto exitButton = [](frmInvoice& w) { w.cmdClose->click(); };
    const auto tabClick = [](frmInvoice& w) { w.ssInvTabs_TabClick(2); };
    struct Case {
        const char* how;
        std::function<void(frmInvoice&)> save;
        int answer;
        bool closes;
    } const cases[] = {
        {"Exit Invoice, Yes", exitButton, mb::Yes, true},
        {"Exit Invoice, No", exitButton, mb::No, true},
        {"a tab, Yes", tabClick, mb::Yes, false},
        {"a tab, No", tabClick, mb::No, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        frmInvoice& w = reopened();
        w.cboStatus->setCurrentText("VOID");
        w.txtCityBill->setText("Mine");
        w.txtMake->setText("Mine");
        w.txtModel->setText("F-150");  // not changed there
        theirs("tblInvoices", "Status", "Completed");
        theirs("tblInvCustomers", "CityBill", "Theirs");
        theirs("tblInvEquipment", "Make", "Theirs");
        dialogs_.expectMsgBox(
            "Work order S was changed at another workstation: Invoice Status, Bill To City, "
            "Make. Save your values over theirs?",
            c.answer);
        c.save(w);
        settle();
        const bool yes = c.answer == mb::Yes;
        EXPECT_EQ(stored("tblInvoices", "S", "Status").toString(), yes ? "VOID" : "Completed");
        EXPECT_EQ(stored("tblInvCustomers", "S", "CityBill").toString(), yes ? "Mine" : "Theirs");
        EXPECT_EQ(stored("tblInvEquipment", "S", "Make").toString(), yes ? "Mine" : "Theirs");
        EXPECT_EQ(stored("tblInvEquipment", "S", "Model").toString(), "F-150");
        EXPECT_EQ(Forms::isLoaded<frmInvoice>(), !c.closes);
        if (!c.closes) {
            EXPECT_EQ(w.cboStatus->currentText(), yes ? "VOID" : "Completed");
            EXPECT_EQ(w.txtCityBill->text(), yes ? "Mine" : "Theirs");
            EXPECT_EQ(w.txtMake->text(), yes ? "Mine" : "Theirs");
            EXPECT_EQ(w.txtModel->text(), "F-150");
            w.cmdClose->click();  // nothing is changed now: no question
            settle();
            EXPECT_FALSE(Forms::isLoaded<frmInvoice>());
        }
        EXPECT_EQ(dialogs_.pending(), 0);
    }
}

// A work order deleted at another workstation is never saved as if it were there: every save of
// the window says so and stores nothing; a window being left asks whether to close and lose the
// edits; the other ways stay on the window.
TEST_F(SharedWorkOrder, AWorkOrderDeletedElsewhereIsNotSavedAgain) {
    const char* kVanished = "This work order no longer exists in the database.";
    const auto deleteS = [this] {
        for (const char* table : {"tblInvoices", "tblInvCustomers", "tblInvEquipment", "tblInvProducts"})
            other_.execute(QString("DELETE FROM %1 WHERE WorkorderID = 'S'").arg(table));
    };
    struct Case {
        const char* how;
        std::function<void(frmInvoice&)> save;
        bool leaving = false;  // asks whether to close and lose the edits
        int leave = mb::No;
    } const cases[] = {
        {"Exit Invoice, leaving", [](frmInvoice& w) { w.cmdClose->click(); }, true, mb::Yes},
        {"Exit Invoice, staying", [](frmInvoice& w) { w.cmdClose->click(); }, true, mb::No},
        {"a tab", [](frmInvoice& w) { w.ssInvTabs_TabClick(2); }},
        {"print", [](frmInvoice& w) { w.cmdSidePrintInv->click(); }},
        {"packing slip", [](frmInvoice& w) { w.cmdSidePrintPack->click(); }},
        {"mail", [](frmInvoice& w) { w.cmdSideEmail->click(); }},
        {"find a customer", [](frmInvoice& w) { w.cmdFindCustomer->click(); }},
    };
    for (const bool whileAsking : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.how) + (whileAsking ? ", deleted while the question is open" : ""));
            frmInvoice& w = reopened();
            w.txtTracking->setText("typed");
            w.txtCityBill->setText("Mine");
            if (whileAsking) {
                // Yes after the deletion stores nothing either.
                theirs("tblInvCustomers", "CityBill", "Theirs");
                dialogs_
                    .expectMsgBox(
                        "Work order S was changed at another workstation: Bill To City. Save your "
                        "values over theirs?",
                        mb::Yes)
                    .whileShown(deleteS);
            } else {
                deleteS();
            }
            dialogs_.expectMsgBox(kVanished, mb::OK, "", mb::OKOnly | mb::Information);
            if (c.leaving) dialogs_.expectMsgBox(kCloseWithoutSaving, c.leave, "", mb::YesNo | mb::Question);
            c.save(w);
            settle();
            EXPECT_EQ(dialogs_.pending(), 0);
            for (const char* table : {"tblInvoices", "tblInvCustomers", "tblInvEquipment"})
                EXPECT_EQ(gConnection.scalar(QString("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 0)
                    << table;
            const bool closed = c.leaving && c.leave == mb::Yes;
            EXPECT_EQ(Forms::isLoaded<frmInvoice>(), !closed);
            if (!closed) {
                EXPECT_EQ(w.txtTracking->text(), "typed");
                Forms::unloadAll();
            }
        }
    }
}

TEST_F(SavingInvoice, AWorkOrderWithoutEquipmentStillSaves) {
    frmInvoice& w = opened();
    gConnection.execute("DELETE FROM tblInvEquipment");
    w.txtLastBill->setText("Smith");
    w.txtDisc->setText("0");
    EXPECT_TRUE(w.SaveInvoice());
    EXPECT_EQ(stored("tblInvCustomers", "S", "LastBill").toString(), "Smith");
    EXPECT_EQ(storedMoney("S", "WOTotal"), money("107"));  // 100 + 5 % + 2 %
}

TEST_F(InvoiceWindow, WhatIsTypedIsThereWhenTheWorkOrderIsOpenedAgain) {
    CreateWorkOrder("frmOpen", true);
    frmInvoice& w = window();
    const QList<QLineEdit*> boxes = {
        w.txtFirstBill, w.txtLastBill,   w.txtCompBill,  w.txtAddr1Bill, w.txtAddr2Bill, w.txtCityBill,
        w.txtStBill,    w.txtPostalBill, w.txtPhoneBill, w.txtFaxBill,   w.txtFirstShip, w.txtLastShip,
        w.txtCompShip,  w.txtAddr1Ship,  w.txtAddr2Ship, w.txtCityShip,  w.txtStShip,    w.txtPostalShip,
        w.txtPhoneShip, w.txtFaxShip,    w.txtEmail,     w.txtWeb,       w.txtOffice,    w.txtResale,
        w.txtCell,      w.txtPager,      w.txtMake,      w.txtModel,     w.txtYear,      w.txtEngine,
        w.txtTrans,     w.txtColor,      w.txtStateID,   w.txtOdo,       w.txtSerial};
    for (int i = 0; i < boxes.size(); ++i) boxes[i]->setText(QString("v%1").arg(i));
    w.txtNotes->setPlainText("notes");
    w.cmdClose->click();
    settle();
    ASSERT_FALSE(Forms::isLoaded<frmInvoice>());

    OpenWorkOrder("1001");
    frmInvoice& again = window();
    const QList<QLineEdit*> shown = {
        again.txtFirstBill, again.txtLastBill, again.txtCompBill,   again.txtAddr1Bill, again.txtAddr2Bill,
        again.txtCityBill,  again.txtStBill,   again.txtPostalBill, again.txtPhoneBill, again.txtFaxBill,
        again.txtFirstShip, again.txtLastShip, again.txtCompShip,   again.txtAddr1Ship, again.txtAddr2Ship,
        again.txtCityShip,  again.txtStShip,   again.txtPostalShip, again.txtPhoneShip, again.txtFaxShip,
        again.txtEmail,     again.txtWeb,      again.txtOffice,     again.txtResale,    again.txtCell,
        again.txtPager,     again.txtMake,     again.txtModel,      again.txtYear,      again.txtEngine,
        again.txtTrans,     again.txtColor,    again.txtStateID,    again.txtOdo,       again.txtSerial};
    for (int i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i]->text(), QString("v%1").arg(i)) << shown[i]->objectName().toStdString();
    EXPECT_EQ(again.txtNotes->toPlainText(), "notes");
}

// On a database file that cannot be written, a work order whose stored totals are right opens
// without a word and without a write; stale totals are reported once; a save reports its failure.
TEST_F(InvoiceWindow, OpeningOnAReadOnlyDatabaseWritesOnlyWhatIsStale) {
    layOut();
    window().LoadInvoice("A");  // stores A's totals and paid total
    setColumns("tblInvoices", "B", {{"WOPayTotal", money("0")}, {"WOTotal", money("5")}});
    Forms::unload<frmInvoice>();
    auto bytes = [this] {
        QFile file(databasePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    ASSERT_TRUE(
        QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // Taken once the writing connection has closed (closing leaves planner statistics).
    gConnection.open(databasePath(), Connection::Access::ReadOnly);
    const QByteArray before = bytes();

    frmInvoice& w = window();
    w.LoadInvoice("A");
    EXPECT_EQ(w.txtInvTot->text(), "$109.00");
    EXPECT_EQ(w.txtTotDue->text(), "$79.00");
    EXPECT_EQ(bytes(), before);

    QStringList* stale = expectError();
    w.LoadInvoice("B");
    EXPECT_EQ(stale->value(0), "InvTotalCalc");
    EXPECT_EQ(stale->value(1), "70");

    w.LoadInvoice("A");
    w.txtTracking->setText("typed");
    QStringList* save = expectError();
    EXPECT_FALSE(w.SaveInvoice());
    EXPECT_EQ(save->value(0), "frmInvoice");
    EXPECT_EQ(save->value(1), "70");
    EXPECT_EQ(bytes(), before);

    // Opening it again saves first: the failure is reported, and Yes loses the typing.
    QStringList* leave = expectError();
    dialogs_.expectMsgBox(
        "The changes to work order A could not be saved. Lose them and show work order A as stored?",
        mb::Yes);
    w.LoadInvoice("A");
    EXPECT_EQ(leave->value(1), "70");
    EXPECT_EQ(w.txtTracking->text(), "1Z999");  // as stored
    EXPECT_EQ(bytes(), before);

    // With nothing changed there is nothing to write: the window closes.
    w.cmdClose->click();
    settle();
    EXPECT_FALSE(Forms::isLoaded<frmInvoice>());
    EXPECT_EQ(bytes(), before);
}

// The title bar's close, a close of the window itself and the program's exit save like
// "Exit Invoice"; a failed save keeps the window (and the program) open.
TEST_F(SavingInvoice, EveryCloseSavesWhatWasTyped) {
    QMdiArea area;
    Forms::setMdiArea(&area);
    struct Case {
        const char* how;
        std::function<void(frmInvoice&)> close;
    } cases[] = {
        {"title bar", [](frmInvoice& w) { qobject_cast<QMdiSubWindow*>(w.parentWidget())->close(); }},
        {"close event", [](frmInvoice& w) { w.close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        gConnection.execute("DELETE FROM tblInvoices");
        frmInvoice& w = opened();
        w.ShowWindow();
        w.txtTracking->setText(c.how);
        c.close(w);
        settle();
        EXPECT_EQ(stored("tblInvoices", "S", "ShipTracking").toString(), c.how);
        EXPECT_FALSE(Forms::isLoaded<frmInvoice>());
        EXPECT_TRUE(area.subWindowList().isEmpty());
    }
    Forms::setMdiArea(nullptr);
}

// The home page stays maximised in the main window however work orders are opened (maximised) and
// closed: one, two in turn (the second also before the first one's frame is gone), or one over the
// other, by "Exit Invoice" or the title bar. The closed window is the one used again.
TEST_F(InvoiceWindow, ClosingAWorkOrderLeavesTheHomePageMaximised) {
    layOut();
    frmMain::showAtStart();
    QMdiArea* area = Forms::find<frmMain>()->mdiArea;
    ASSERT_EQ(area->subWindowList().size(), 1);
    QMdiSubWindow* home = area->subWindowList()[0];
    ASSERT_TRUE(home->isMaximized());
    const auto exitButton = [](frmInvoice& w) { w.cmdClose->click(); };
    const auto titleBar = [](frmInvoice& w) { qobject_cast<QMdiSubWindow*>(w.parentWidget())->close(); };
    struct Case {
        const char* what;
        QList<QStringList> rounds;  // each round opens its work orders, one over the other, then closes
        std::function<void(frmInvoice&)> close;
        bool atOnce = false;  // the next round begins before the closed frame is deleted
    } const cases[] = {
        {"one, exit button", {{"A"}}, exitButton},
        {"one, title bar", {{"A"}}, titleBar},
        {"two in turn", {{"A"}, {"B"}}, exitButton},
        {"two in turn, title bar", {{"A"}, {"B"}}, titleBar},
        {"two in turn, at once", {{"A"}, {"B"}}, exitButton, true},
        {"the second over the first", {{"A", "B"}}, exitButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<frmInvoice> before;
        for (const QStringList& round : c.rounds) {
            for (const QString& id : round) OpenWorkOrder(id);
            settle();
            frmInvoice* w = Forms::find<frmInvoice>();
            ASSERT_TRUE(w);
            if (before) {
                EXPECT_EQ(w, before.data()) << "the closed window is used again";
            }
            before = w;
            auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
            ASSERT_TRUE(frame);
            EXPECT_EQ(area->activeSubWindow(), frame);
            EXPECT_TRUE(frame->isMaximized());
            EXPECT_EQ(w->currentWorkOrder(), round.last());
            c.close(*w);
            EXPECT_FALSE(Forms::isLoaded<frmInvoice>());
            if (c.atOnce && &round != &c.rounds.last()) continue;
            settle();
            ASSERT_EQ(area->subWindowList(), QList<QMdiSubWindow*>{home});
            EXPECT_TRUE(home->isMaximized());
            EXPECT_EQ(area->activeSubWindow(), home);
        }
    }
}

TEST_F(SavingInvoice, AFailedSaveAtACloseKeepsTheWindowAndTheProgramOpen) {
    frmMain::showAtStart();
    frmInvoice& w = opened();
    w.ShowWindow();
    w.txtTracking->setText("typed");
    w.txtTax2->setText("8..25");

    QStringList* seen = expectError();
    dialogs_.expectMsgBox(kCloseWithoutSaving, mb::No);
    qobject_cast<QMdiSubWindow*>(w.parentWidget())->close();
    settle();
    EXPECT_EQ(seen->value(1), "13");
    ASSERT_TRUE(Forms::isLoaded<frmInvoice>());
    EXPECT_TRUE(w.isVisible());

    // The program asks first; its Yes closes the work order, whose failed save keeps the program.
    dialogs_.expectMsgBox("Are you sure you want to close Billara?", mb::Yes);
    expectError();
    dialogs_.expectMsgBox(kCloseWithoutSaving, mb::No);
    Forms::find<frmMain>()->cmdExit->click();
    settle();
    EXPECT_TRUE(frmMain::isShown());
    ASSERT_TRUE(Forms::isLoaded<frmInvoice>());
    EXPECT_EQ(w.txtTracking->text(), "typed");
    EXPECT_TRUE(stored("tblInvoices", "S", "ShipTracking").isNull());
}

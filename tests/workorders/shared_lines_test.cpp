// The work-order window's line panels and the line dialogs while another workstation works on the
// same work order (a second connection to the file).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/formats.h"
#include "common/session.h"
#include "platform/ui/currencybox.h"
#include "support/other_workstation.h"
#include "workorder_data/modGlobals.h"
#include "workorder_data/modRefresh.h"
#include "workorder_data/payments.h"
#include "workorder_data/totals.h"
#include "workorder_lines/frmEstRevisions.h"
#include "workorder_lines/frmInvAddItem.h"
#include "workorder_lines/frmInvAddLabor.h"
#include "workorder_lines/frmInvPayment.h"
#include "workorder_lines/frmInvSublet.h"
#include "workorder_lines/lines_fixture.h"
#include "workorders/frmInvoice.h"

namespace {

// The product and labour panels share this wording. The charge dialogs name the kind of row
// instead, as in "This payment no longer exists in the database.", so their test builds its own
// text.
const char* const kLineGone = "This line no longer exists in the database.";
// Expected from the two line panels and from the Add Item and Add Labor dialogs alike, when the
// header row in tblInvoices is gone while the lines are still there.
const char* const kWorkOrderGone = "This work order no longer exists in the database.";

}  // namespace

// Work order A with one line of 2 of product P1, whose count was 11 before the line took its 2.
class SharedLines : public LinesTest {
  protected:
    // The rows come to 2 x $10 for the product and 1 x $40 for the labour, so the work order
    // totals $60.00. The tests count on these figures, and on the stock of 9 already having the
    // line's 2 taken off.
    void SetUp() override {
        LinesTest::SetUp();
        addWorkOrder("A");
        addProduct("P1", -1, 9);
        addRow("tblInvProducts", {{"WorkorderID", "A"},
                                  {"PartID", "P1"},
                                  {"PartDescription", "Mine"},
                                  {"Quantity", 2.0},
                                  {"Price", money("10")}});
        // The keys are read back after each insert, since the rows are added without one. Tests
        // that add further lines must go on using these stored keys, because "the last line" is
        // then another row.
        item_ = lastLine("tblInvProducts", "A", "WorkOrderPartID").toString();
        addRow("tblInvLabor", {{"WorkorderID", "A"},
                               {"LaborCode", "L1"},
                               {"Title", "Brakes"},
                               {"Description", "Pads"},
                               {"EstTime", 1.0},
                               {"LaborRate", money("40")}});
        labour_ = lastLine("tblInvLabor", "A", "LaborID").toString();
        // Opened last, on the same file, so that the second connection starts with the work order
        // and both its lines in place.
        other_.emplace(databasePath());
    }
    // Undoes SetUp in reverse: the second connection is dropped before the base fixture takes down
    // what it set up, so it does not outlive it.
    void TearDown() override {
        other_.reset();
        LinesTest::TearDown();
    }
    // Opens the product line in its panel through the list and button a user would use. The values
    // loaded here are what a save later compares with the database, so call this before the other
    // workstation makes its change; a change made earlier would simply be loaded and cause no
    // conflict.
    frmInvoice& itemLoaded() {
        frmInvoice& w = Forms::get<frmInvoice>();
        w.LoadInvoice("A");
        select(w.lstItems, item_);
        w.cmdEditPart->click();
        return w;
    }
    // The labour counterpart of itemLoaded(), with the same rule of order: load first, then let
    // the other workstation write.
    frmInvoice& labourLoaded() {
        frmInvoice& w = Forms::get<frmInvoice>();
        w.LoadInvoice("A");
        select(w.lstLaborItems, labour_);
        w.cmdEditLabor->click();
        return w;
    }
    // Reads the stored value and not what the window shows. The column name is put into the SQL
    // text because a name cannot be bound as a parameter; only the key is bound.
    QVariant item(const char* column) const {
        return gConnection.scalar(
            QString("SELECT %1 FROM tblInvProducts WHERE WorkOrderPartID = ?").arg(column), {item_});
    }
    QVariant labour(const char* column) const {
        return gConnection.scalar(QString("SELECT %1 FROM tblInvLabor WHERE LaborID = ?").arg(column),
                                  {labour_});
    }
    // The other workstation changes the line as its panel does: a quantity moves the stock with it.
    void otherSetsItem(const char* column, const QVariant& value) {
        // Written straight to the row, without the totals in the header. A test that needs these
        // to agree with the line calls InvTotalCalc afterwards.
        other_->connection.execute(
            QString("UPDATE tblInvProducts SET %1 = ? WHERE WorkOrderPartID = ?").arg(column),
            {value, item_});
        // The QString makes this a comparison of text; two const char* would be compared by
        // address. The stock is set outright from the 11 there were before the line, so a quantity
        // of 6 leaves 5 whatever the count was.
        if (QString(column) == "Quantity")
            other_->connection.execute("UPDATE tblProducts SET OnHand = ? WHERE PartID = 'P1'",
                                       {11 - value.toDouble()});
    }

    // What the window shows of A's rows (a line's description, quantity and amount, a charge's
    // amount) and of its totals; storedFigures() reads the same through the other workstation's
    // connection, as the window shows it. One figure a line.
    static std::string shownFigures(const frmInvoice& w) {
        // The order of the lists, columns and total boxes must match storedFigures() exactly,
        // since the two results are compared as one text. With one figure a line, a failure shows
        // which one differs.
        QStringList figures;
        // Each row starts with its key, so a row missing, added or out of order shows up even
        // where the amounts happen to be equal.
        const auto rows = [&](const ListView* list, std::initializer_list<int> columns) {
            for (int i = 0; i < list->count(); ++i) {
                QStringList row{list->key(i)};
                for (const int c : columns) row << list->text(i, c);
                figures << row.join(" | ");
            }
        };
        // In the two line lists, column 1 is the description or title, 2 the quantity or hours and
        // 4 the amount. The charge lists need only the column that holds their amount.
        rows(w.lstItems, {1, 2, 4});
        rows(w.lstLaborItems, {1, 2, 4});
        rows(w.lvPayments, {2});
        rows(w.lstSublet, {3});
        rows(w.lstRevisions, {2});
        // The last two boxes are the work order's total and the balance still due. They come after
        // the payments here, as they do among the header's figures in storedFigures().
        for (const CurrencyBox* box :
             {w.txtItemTotal, w.txtWOLaborTotal, w.txtSubletTotal, w.pvPayments, w.txtInvTot, w.txtTotDue})
            figures << box->text();
        return figures.join("\n").toStdString();
    }
    std::string storedFigures() {
        QStringList figures;
        // Within this function the name hides the money() that the tests use to turn text into an
        // amount; this one goes the other way, from an amount to the text a box shows.
        const auto money = [](Currency amount) { return FormatMoney(amount, gMoneyFormat); };
        // The two optional columns tell the kinds of table apart: with a quantity the row is a
        // line whose amount must be worked out, without one it is a charge with its amount stored
        // as such.
        const auto rows = [&](const char* table, const char* key, const char* amount,
                              const char* description = nullptr, const char* quantity = nullptr) {
            // Read through the second connection, so the comparison rests on what another
            // workstation can see and not on anything held by this program's connection. Sorting
            // by key gives the order in which the lists are expected to show their rows.
            Recordset rs(other_->connection,
                         QString("SELECT * FROM %1 WHERE WorkorderID = 'A' ORDER BY %2").arg(table, key), {},
                         OpenMode::Forward);
            for (; !rs.eof(); rs.moveNext()) {
                QStringList row{rs.text(key)};
                // A line stores its price and not its amount, so 2 at $10 is multiplied out to
                // $20.00 here. Of the charges, a revision's amount goes through a different
                // formatting function from the others, as its list shows it.
                if (quantity)
                    row << rs.text(description) << rs.text(quantity)
                        << money(LineAmount(rs.money(amount), rs.number(quantity)));
                else
                    row << (QString(table) == "tblInvRevisions" ? FormatCurrencyNamed(rs.money(amount))
                                                                : money(rs.money(amount)));
                figures << row.join(" | ");
            }
        };
        rows("tblInvProducts", "WorkOrderPartID", "Price", "PartDescription", "Quantity");
        rows("tblInvLabor", "LaborID", "LaborRate", "Title", "EstTime");
        rows("tblInvPayments", "PaymentID", "PaymentAmount");
        rows("tblInvSublet", "SubID", "SubletSell");
        rows("tblInvRevisions", "RevID", "RevisedAmt");
        // The totals are taken from the header as stored and not added up from the rows above, so
        // a window that shows the right rows beside outdated totals, or the reverse, fails the
        // comparison.
        Recordset header(other_->connection, "SELECT * FROM tblInvoices WHERE WorkorderID = 'A'", {},
                         OpenMode::Forward);
        for (const char* total : {"WOPartsTotal", "WOLaborTotal", "WOSubletTotal", "WOPayTotal", "WOTotal"})
            figures << money(header.money(total));
        // The balance is worked out from the total and the payments, for example $125.00 less
        // $25.00 gives $100.00. Where Balance gives no value, zero is formatted in its place.
        figures << money(Balance(header.value("WOTotal"), header.value("WOPayTotal")).value_or(Currency()));
        return figures.join("\n").toStdString();
    }

    // Optional so that the connection can be opened in SetUp, once the database is there, and
    // closed in TearDown ahead of the base fixture.
    std::optional<OtherWorkstation> other_;
    // Kept as text because the same value serves as the row's key in the window's lists and as the
    // parameter in the SQL.
    QString item_, labour_;
};

// Each side changes one box of the same product line; the stock always equals the count before
// the line less the quantity stored.
TEST_F(SharedLines, TheProductPanelWritesOnlyItsOwnBoxesAndAsksOnTheSameOne) {
    // The cases pair a change there with typing here. Different boxes are merged without a
    // question, the same box with different values brings the question, and the same box with
    // equal values brings none.
    struct Case {
        const char* name;
        const char* theirColumn;
        QVariant theirs;
        const char* description;  // typed here, or none
        const char* quantity;     // typed here, or none
        int answer;               // to the question, 0 when none is asked
        const char* caption;
        const char* storedDescription;
        double storedQuantity;
    } cases[] = {
        {"their quantity, my description", "Quantity", 6.0, "A's words", nullptr, 0, nullptr, "A's words", 6},
        {"their description, my quantity", "PartDescription", "B's words", nullptr, "3", 0, nullptr,
         "B's words", 3},
        {"both the quantity, mine kept", "Quantity", 6.0, nullptr, "3", mb::Yes, "Quantity", "Mine", 3},
        {"both the quantity, theirs kept", "Quantity", 6.0, nullptr, "3", mb::No, "Quantity", "Mine", 6},
        {"both the same quantity", "Quantity", 6.0, nullptr, "6", 0, nullptr, "Mine", 6},
        {"both the description", "PartDescription", "B's words", "A's words", nullptr, mb::Yes,
         "Item Description", "A's words", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back the line and its stock together, keeping 9 = 11 - 2; otherwise the quantity
        // left by the case before would spoil the stock check. No key is needed while this is the
        // only product line.
        gConnection.execute("UPDATE tblInvProducts SET PartDescription = 'Mine', Quantity = 2");
        gConnection.execute("UPDATE tblProducts SET OnHand = 9");
        // The panel has to hold the old values, "Mine" and 2, before the other workstation writes,
        // or there would be nothing to conflict with.
        frmInvoice& w = itemLoaded();
        otherSetsItem(c.theirColumn, c.theirs);
        // A null leaves the box as loaded. That differs from typing the loaded value again, and is
        // what lets the save tell the user's own changes from the rest.
        if (c.description) w.txtPartDescription->setPlainText(c.description);
        if (c.quantity) w.txtQuan->setText(c.quantity);
        // The question names the box by its caption, so this also checks that the conflict is
        // found in the right box.
        if (c.answer)
            dialogs_.expectMsgBox(
                QString("This line was changed at another workstation: %1. Save your values "
                        "over theirs?")
                    .arg(c.caption),
                c.answer);
        w.cmdSaveItmCh->click();
        // Nothing may be left waiting: a question that was expected but not asked would otherwise
        // go unnoticed.
        EXPECT_EQ(dialogs_.pending(), 0);
        EXPECT_EQ(item("PartDescription").toString(), c.storedDescription);
        EXPECT_DOUBLE_EQ(item("Quantity").toDouble(), c.storedQuantity);
        // The stock must move by the difference from the quantity stored now, not from the one
        // loaded. With 6 stored there and 3 kept here, the stock goes from 5 to 8; reckoning from
        // the loaded 2 would take one more and leave 4.
        EXPECT_EQ(onHand("P1").toDouble(), 11 - c.storedQuantity);
        // Stored here: the totals count the rows as stored (the other workstation's save stores its
        // own).
        if (c.answer != mb::No) {
            // An empty text means that the header's totals agree with the rows. After No nothing
            // is saved here, and otherSetsItem() leaves the totals alone, so the check would not
            // hold then.
            EXPECT_EQ(TotalsApartFromRows("A"), "");
        }
        if (c.answer == mb::No) {
            // The panel shows the line as stored, to be changed again.
            EXPECT_FALSE(w.fmItemDetails->isHidden());
            // The box has taken the 6 stored by the other workstation in place of the 3 typed
            // here, so a further save starts from the current value.
            EXPECT_EQ(w.txtQuan->text(), "6");
        } else {
            // A save that went through closes the panel, also when no question was asked.
            EXPECT_TRUE(w.fmItemDetails->isHidden());
        }
    }
}

// Follows the product test without the stock, which labour does not touch. The first case shows
// the merge: 3 hours from there and the title "Discs" from here end up in the same row.
TEST_F(SharedLines, TheLabourPanelWritesOnlyItsOwnBoxesAndAsksOnTheSameOne) {
    struct Case {
        const char* name;
        const char* theirColumn;
        QVariant theirs;
        const char* title;  // typed here, or none
        const char* hours;  // typed here, or none
        int answer;
        double storedHours;
        const char* storedTitle;
    } cases[] = {
        {"their hours, my title", "EstTime", 3.0, "Discs", nullptr, 0, 3, "Discs"},
        {"both the hours, theirs kept", "EstTime", 3.0, nullptr, "2", mb::No, 3, "Brakes"},
        {"both the hours, mine kept", "EstTime", 3.0, nullptr, "2", mb::Yes, 2, "Brakes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both columns go back to what SetUp stored, since the cases share the one labour line and
        // each expects to start from 1 hour.
        gConnection.execute("UPDATE tblInvLabor SET Title = 'Brakes', EstTime = 1");
        frmInvoice& w = labourLoaded();
        other_->connection.execute(
            QString("UPDATE tblInvLabor SET %1 = ? WHERE LaborID = ?").arg(c.theirColumn),
            {c.theirs, labour_});
        if (c.title) w.txtLaborTitle->setText(c.title);
        if (c.hours) w.txtLaborBilled->setText(c.hours);
        if (c.answer)
            dialogs_.expectMsgBox(
                "This line was changed at another workstation: Billed Hours. Save your values over theirs?",
                c.answer);
        w.cmdSaveLabor->click();
        // In the first case no question is expected, as the two sides changed different boxes; in
        // the others this confirms that the question about the hours came up.
        EXPECT_EQ(dialogs_.pending(), 0);
        EXPECT_DOUBLE_EQ(labour("EstTime").toDouble(), c.storedHours);
        EXPECT_EQ(labour("Title").toString(), c.storedTitle);
        if (c.answer != mb::No) {
            EXPECT_EQ(TotalsApartFromRows("A"), "");
        }
    }
}

// The panel's quantity (hours) typed here and stored with the totals at the other workstation.
// Whichever the answer to the question, and however it is reached (the panel's save, another row
// of its list highlighted, a line of the other list opened), the window then shows the lines and
// totals as stored: theirs in the box the question named, after No, and the rest of the typing.
TEST_F(SharedLines, AfterTheAnswerTheWindowShowsTheLinesAndTotalsAsStored) {
    // Pointers to members let one test body drive both panels: the list, the box and the button
    // are looked up in whichever window is open at the time.
    struct Panel {
        const char* name;
        const char* table;
        const char* keyColumn;
        const char* quantityColumn;
        const char* caption;
        QLineEdit* frmInvoice::*quantity;
        // A function and not a pointer to member, because the two boxes differ in type: the
        // product's description is a QPlainTextEdit, the labour's title a QLineEdit.
        std::function<void(frmInvoice&)> typeText;  // into the box the list shows beside the quantity
        ListView* frmInvoice::*list;
        QPushButton* frmInvoice::*save;
    } const panels[] = {
        {"product", "tblInvProducts", "WorkOrderPartID", "Quantity", "Quantity", &frmInvoice::txtQuan,
         [](frmInvoice& w) { w.txtPartDescription->setPlainText("Mine too"); }, &frmInvoice::lstItems,
         &frmInvoice::cmdSaveItmCh},
        {"labour", "tblInvLabor", "LaborID", "EstTime", "Billed Hours", &frmInvoice::txtLaborBilled,
         [](frmInvoice& w) { w.txtLaborTitle->setText("Mine too"); }, &frmInvoice::lstLaborItems,
         &frmInvoice::cmdSaveLabor},
    };
    // Leaving a panel saves its typing just as its button does, so the question can also come up
    // in the middle of a highlight or while another line is being opened.
    enum Way { Save, Highlight, OpenOther };
    const struct {
        const char* name;
        Way way;
        int answer;
        bool textTyped;  // the box beside the quantity typed here too
    } cases[] = {
        {"Save Changes, No", Save, mb::No, false},
        {"Save Changes, Yes", Save, mb::Yes, false},
        {"Save Changes, No, more typed", Save, mb::No, true},
        {"another row highlighted, No", Highlight, mb::No, false},
        {"another row highlighted, Yes", Highlight, mb::Yes, false},
        {"the other list's line opened, No", OpenOther, mb::No, false},
        {"the other list's line opened, Yes", OpenOther, mb::Yes, false},
    };
    // A second line in each list, to highlight.
    addRow("tblInvProducts",
           {{"WorkorderID", "A"}, {"PartID", "P2"}, {"Quantity", 1.0}, {"Price", money("5")}});
    addRow("tblInvLabor",
           {{"WorkorderID", "A"}, {"Title", "Oil"}, {"EstTime", 1.0}, {"LaborRate", money("20")}});
    for (const Panel& p : panels) {
        // The list tells which panel this is, and with it which key, loader and opposite list to
        // use.
        const bool product = p.list == &frmInvoice::lstItems;
        const QString key = product ? item_ : labour_;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(p.name) + ", " + c.name);
            // Loaded is 2, typed 7 and stored there 9. As all three differ, the question must come
            // up, and the result shows which side was kept.
            gConnection.execute(
                QString("UPDATE %1 SET %2 = 2 WHERE %3 = ?").arg(p.table, p.quantityColumn, p.keyColumn),
                {key});
            gConnection.execute(
                "UPDATE tblInvProducts SET PartDescription = 'Mine' WHERE WorkOrderPartID = ?", {item_});
            gConnection.execute("UPDATE tblInvLabor SET Title = 'Brakes' WHERE LaborID = ?", {labour_});
            frmInvoice& w = product ? itemLoaded() : labourLoaded();
            (w.*p.quantity)->setText("7");
            if (c.textTyped) p.typeText(w);
            // This has to follow the loading and the typing, so that the window still holds the 2
            // when its save finds the 9.
            other_->connection.execute(
                QString("UPDATE %1 SET %2 = 9 WHERE %3 = ?").arg(p.table, p.quantityColumn, p.keyColumn),
                {key});
            // After No the header must be left counting the 9, and after Yes the save has to count
            // again with the 7.
            InvTotalCalc("A");  // the totals the other workstation stores with its line
            dialogs_.expectMsgBox(
                QString("This line was changed at another workstation: %1. Save your values "
                        "over theirs?")
                    .arg(p.caption),
                c.answer);
            switch (c.way) {
                case Save:
                    (w.*p.save)->click();
                    break;
                case Highlight:
                    // Picks whichever of the first two rows is not the one being edited;
                    // highlighting the same row again would not leave the panel.
                    select(w.*p.list, (w.*p.list)->key((w.*p.list)->rows().findKey(key) == 0 ? 1 : 0));
                    break;
                case OpenOther:
                    // Opens the line of the opposite list, so that the panel left and the panel
                    // opened are different ones.
                    if (product) {
                        select(w.lstLaborItems, labour_);
                        w.cmdEditLabor->click();
                    } else {
                        select(w.lstItems, item_);
                        w.cmdEditPart->click();
                    }
                    break;
            }
            EXPECT_EQ(dialogs_.pending(), 0);
            EXPECT_DOUBLE_EQ(
                gConnection
                    .scalar(
                        QString("SELECT %1 FROM %2 WHERE %3 = ?").arg(p.quantityColumn, p.table, p.keyColumn),
                        {key})
                    .toDouble(),
                c.answer == mb::No ? 9 : 7);
            // Compared after each way out, since a save can be right in the database while a list
            // or a total still shows the figure from before the question.
            EXPECT_EQ(shownFigures(w), storedFigures());
            // Each case gets a new window; a panel left open after No would otherwise carry its
            // contents into the next.
            Forms::unloadAll();
        }
    }
}

// A payment's, sublet charge's or revision's amount typed here in its dialog, opened from the
// window, and stored with the totals at the other workstation. After either answer the window shows
// the rows and totals as stored, also behind the dialog that stays open after No.
TEST_F(SharedLines, AfterTheAnswerInAChargeDialogTheWindowShowsWhatIsStored) {
    // Describes one kind of charge. The dialogs are separate forms, so their boxes are reached
    // through functions called once the dialog is open, not through pointers into the work-order
    // window.
    struct Dialog {
        const char* name;  // as the question names the row
        const char* table;
        const char* amountColumn;
        const char* caption;
        ListView* frmInvoice::*list;
        std::function<CurrencyBox*()> amount;
        std::function<QPushButton*()> save;
        // Null marks a dialog that is not modal, and the test uses it to choose how the dialog is
        // driven.
        std::function<QPushButton*()> cancel;  // a modal dialog's
    } const dialogs[] = {
        {"payment", "tblInvPayments", "PaymentAmount", "Payment Amount", &frmInvoice::lvPayments,
         [] { return Forms::get<frmInvPayment>().pvAmount; },
         [] { return Forms::get<frmInvPayment>().cmdSaveClose; },
         [] { return Forms::get<frmInvPayment>().cmdCancel; }},
        {"sublet charge", "tblInvSublet", "SubletSell", "Sublet Retail", &frmInvoice::lstSublet,
         [] { return Forms::get<frmInvSublet>().txtSubletSell; },
         [] { return Forms::get<frmInvSublet>().cmdSaveClose; }, nullptr},
        {"revision", "tblInvRevisions", "RevisedAmt", "Revised Amt", &frmInvoice::lstRevisions,
         [] { return Forms::get<frmEstRevisions>().txtRevisedAmt; },
         [] { return Forms::get<frmEstRevisions>().cmdSaveClose; }, nullptr},
    };
    for (const Dialog& d : dialogs) {
        for (const int answer : {mb::No, mb::Yes}) {
            SCOPED_TRACE(std::string(d.name) + (answer == mb::No ? ", No" : ", Yes"));
            // Clears the table so that exactly one row exists: the list is then opened at its
            // first row, and the statements below need no key.
            gConnection.execute(QString("DELETE FROM %1").arg(d.table));
            addRow(d.table, {{"WorkorderID", "A"}, {d.amountColumn, money("25")}});
            InvTotalCalc("A");
            frmInvoice& w = Forms::get<frmInvoice>();
            w.LoadInvoice("A");
            select(w.*d.list, (w.*d.list)->key(0));
            // Kept as a function because the moment to run it differs: inside the modal dialog's
            // handler for a payment, after the double click for the others.
            const auto typeAndSave = [&] {
                d.amount()->setText("40");
                // Amounts are stored in ten-thousandths, so 300000 is $30.00. With $25.00 loaded
                // and $40.00 typed, the three values are all different.
                other_->connection.execute(QString("UPDATE %1 SET %2 = 300000").arg(d.table, d.amountColumn));
                InvTotalCalc("A");  // the totals the other workstation stores with its row
                dialogs_.expectMsgBox(QString("This %1 was changed at another workstation: %2. Save your "
                                              "values over theirs?")
                                          .arg(d.name, d.caption),
                                      answer);
                d.save()->click();
            };
            // A modal dialog holds up the double click until it closes, so what happens inside it
            // must be registered beforehand.
            if (d.cancel) {
                dialogs_.expectModal("frmInvPayment", [&](QDialog& dialog) {
                    typeAndSave();
                    // After No the dialog stays open, so the window is compared behind it first,
                    // and Cancel is then needed to let the double click return. After Yes the save
                    // has already closed it.
                    if (answer == mb::No) {
                        EXPECT_EQ(shownFigures(w), storedFigures());
                        d.cancel()->click();
                    }
                    return dialog.result();
                });
                emit(w.*d.list)->dblClick();
            } else {
                // Here the double click returns with the dialog still open, so the typing simply
                // follows.
                emit(w.*d.list)->dblClick();
                typeAndSave();
            }
            EXPECT_EQ(dialogs_.pending(), 0);
            // Yes stores the 40 typed as 400000; No leaves the other workstation's 300000.
            EXPECT_EQ(
                gConnection.scalar(QString("SELECT %1 FROM %2").arg(d.amountColumn, d.table)).toLongLong(),
                answer == mb::No ? 300000 : 400000);
            EXPECT_EQ(shownFigures(w), storedFigures());
            Forms::unloadAll();
        }
    }
}

// A line deleted at another workstation (which gave its stock back) stays deleted: the panel says
// so and closes, the stock stays.
TEST_F(SharedLines, APanelSavingALineDeletedElsewhereSaysSoAndStoresNothing) {
    // The labour pass runs with the product line already gone and the stock at 11, so the stock
    // check below holds in both passes.
    for (const bool product : {true, false}) {
        SCOPED_TRACE(product ? "product" : "labour");
        frmInvoice& w = product ? itemLoaded() : labourLoaded();
        if (product) {
            other_->connection.execute("DELETE FROM tblInvProducts WHERE WorkOrderPartID = ?", {item_});
            // The 9 on hand and the line's 2 make 11 again, as a delete at the other workstation
            // would leave it.
            other_->connection.execute("UPDATE tblProducts SET OnHand = 11");
            w.txtQuan->setText("3");
        } else {
            other_->connection.execute("DELETE FROM tblInvLabor WHERE LaborID = ?", {labour_});
            w.txtLaborBilled->setText("3");
        }
        // A plain notice with only OK, as there is nothing left to choose: no row remains to write
        // the values to.
        dialogs_.expectMsgBox(kLineGone, mb::OK, "", mb::OKOnly | mb::Information);
        (product ? w.cmdSaveItmCh : w.cmdSaveLabor)->click();
        EXPECT_EQ(dialogs_.pending(), 0);
        // Zero shows that the save did not insert the line again in place of the missing row.
        EXPECT_EQ(lineCount(product ? "tblInvProducts" : "tblInvLabor", "A"), 0);
        // If the save still took the one more between the 2 loaded and the 3 typed, 10 would be
        // left.
        EXPECT_EQ(onHand("P1").toInt(), 11);
        EXPECT_TRUE((product ? w.fmItemDetails : w.fmLabor)->isHidden());
        EXPECT_EQ((product ? w.lstItems : w.lstLaborItems)->count(), 0);
    }
}

// Two lines, the panel showing the first; the second, deleted at another workstation, is opened
// from the list still showing it: said, the lines read again, and the panel shows no line, so that
// its save writes neither.
TEST_F(SharedLines, OpeningALineDeletedElsewhereSaysSoAndThePanelShowsNoLine) {
    // The fields follow the order of the test: the list and button that open a line, the panel
    // they show, then the box and button used to try a save after the panel has closed.
    struct Case {
        const char* name;
        const char* table;
        const char* keyColumn;
        const char* descriptionColumn;
        ListView* frmInvoice::*list;
        QPushButton* frmInvoice::*open;
        QGroupBox* frmInvoice::*panel;
        QLineEdit* frmInvoice::*quantityBox;
        QPushButton* frmInvoice::*save;
        const char* quantityColumn;
        double quantity;  // of the first line, as stored
    } const cases[] = {
        {"product", "tblInvProducts", "WorkOrderPartID", "PartDescription", &frmInvoice::lstItems,
         &frmInvoice::cmdEditPart, &frmInvoice::fmItemDetails, &frmInvoice::txtQuan,
         &frmInvoice::cmdSaveItmCh, "Quantity", 2},
        {"labour", "tblInvLabor", "LaborID", "Description", &frmInvoice::lstLaborItems,
         &frmInvoice::cmdEditLabor, &frmInvoice::fmLabor, &frmInvoice::txtLaborBilled,
         &frmInvoice::cmdSaveLabor, "EstTime", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Added before the window loads, so the list shows both lines. Its quantity of 4 differs
        // from the first line's 2 or 1, so the row that remains can be recognised by its quantity.
        addRow(c.table, {{"WorkorderID", "A"}, {c.descriptionColumn, "Gasket"}, {c.quantityColumn, 4.0}});
        const QString first = c.table == QString("tblInvProducts") ? item_ : labour_;
        const QString second = lastLine(c.table, "A", c.keyColumn).toString();
        frmInvoice& w = Forms::get<frmInvoice>();
        w.LoadInvoice("A");
        select(w.*c.list, first);
        (w.*c.open)->click();
        ASSERT_FALSE((w.*c.panel)->isHidden());

        // The list was read before this, so it still offers the second line.
        other_->connection.execute(QString("DELETE FROM %1 WHERE %2 = ?").arg(c.table, c.keyColumn),
                                   {second});
        select(w.*c.list, second);
        // The check runs while the message is up: the panel must already be hidden by then, and
        // not only after the user has pressed OK.
        dialogs_.expectMsgBox(kLineGone, mb::OK, "", mb::OKOnly | mb::Information).whileShown([&] {
            EXPECT_TRUE((w.*c.panel)->isHidden());
        });
        (w.*c.open)->click();
        EXPECT_EQ(dialogs_.pending(), 0);
        // Reading the lines again drops the deleted one from the list, so it cannot be opened a
        // second time.
        EXPECT_EQ(keys(w.*c.list), QStringList{first});
        EXPECT_TRUE((w.*c.panel)->isHidden());

        (w.*c.quantityBox)->setText("9");
        (w.*c.save)->click();
        // One row left means that the deleted line was not inserted again. The quantity checked
        // next shows that the 9 did not go to the first line either, which the panel had held
        // before.
        EXPECT_EQ(lineCount(c.table, "A"), 1);
        EXPECT_DOUBLE_EQ(
            gConnection.scalar(QString("SELECT %1 FROM %2").arg(c.quantityColumn, c.table)).toDouble(),
            c.quantity);
    }
}

// The panel's line deleted at another workstation, and the lines read again (a dialog here stored
// a line): the panel is left as when another line is highlighted, its typing saved, which says
// that the line is gone; nothing is stored again.
TEST_F(SharedLines, ALineDeletedElsewhereLeavesItsPanelWhenTheLinesAreReadAgain) {
    for (const bool product : {true, false}) {
        for (const bool typed : {false, true}) {
            SCOPED_TRACE(std::string(product ? "product" : "labour") + (typed ? ", typed" : ""));
            // Table, key column and key are chosen together, so the same steps serve for both
            // kinds of line.
            const char* table = product ? "tblInvProducts" : "tblInvLabor";
            const char* keyColumn = product ? "WorkOrderPartID" : "LaborID";
            const QString key = product ? item_ : labour_;
            // The passes of one kind share a line, and the first of them deletes it. It is put
            // back under its old key, because the loaders look it up by item_ or labour_.
            if (lineCount(table, "A") == 0)
                addRow(table, {{keyColumn, key.toInt()},
                               {"WorkorderID", "A"},
                               {product ? "PartDescription" : "Description", "Mine"}});
            frmInvoice& w = product ? itemLoaded() : labourLoaded();
            if (typed) (product ? w.txtQuan : w.txtLaborBilled)->setText("3");
            other_->connection.execute(QString("DELETE FROM %1 WHERE %2 = ?").arg(table, keyColumn), {key});
            // Only typing needs the notice, because only then is there something to save; an
            // untouched panel closes without a word.
            if (typed) dialogs_.expectMsgBox(kLineGone, mb::OK, "", mb::OKOnly | mb::Information);
            // The change is announced for the labour lines in the product passes too, so the
            // product panel must also notice that its own line is gone.
            WorkOrderRowsChanged("A", WorkOrderList::Labor);
            EXPECT_EQ(dialogs_.pending(), 0);
            EXPECT_TRUE((product ? w.fmItemDetails : w.fmLabor)->isHidden());
            EXPECT_EQ(lineCount(table, "A"), 0);
        }
    }
}

// A payment, a revision or a sublet charge deleted at another workstation since the lists were
// read, opened from its list: said at once, no dialog shown, the list read again.
TEST_F(SharedLines, OpeningAChargeDeletedElsewhereSaysSoAndShowsNoDialog) {
    struct Case {
        const char* name;
        const char* table;
        const char* keyColumn;
        const char* amountColumn;
        ListView* frmInvoice::*list;
        // Asks with find, which gives null when no such form is loaded, so that the check does not
        // itself bring the dialog into being.
        std::function<bool()> dialogOpen;
    } const cases[] = {
        {"payment", "tblInvPayments", "PaymentID", "PaymentAmount", &frmInvoice::lvPayments,
         [] { return Forms::find<frmInvPayment>() != nullptr; }},
        {"revision", "tblInvRevisions", "RevID", "RevisedAmt", &frmInvoice::lstRevisions,
         [] { return Forms::find<frmEstRevisions>() != nullptr; }},
        {"sublet charge", "tblInvSublet", "SubID", "SubletSell", &frmInvoice::lstSublet,
         [] { return Forms::find<frmInvSublet>() != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two rows, so that one is left to show that the list was read again and not just emptied.
        for (const char* amount : {"10", "20"})
            addRow(c.table, {{"WorkorderID", "A"}, {c.amountColumn, money(amount)}});
        InvTotalCalc("A");
        // The row added first has the lowest key and is kept; the last one is deleted.
        const QString kept =
            gConnection.scalar(QString("SELECT MIN(%1) FROM %2").arg(c.keyColumn, c.table)).toString();
        const QString gone = lastLine(c.table, "A", c.keyColumn).toString();
        frmInvoice& w = Forms::get<frmInvoice>();
        w.LoadInvoice("A");
        // Deleted only after the window has loaded, so the row can still be selected and
        // double-clicked.
        other_->connection.execute(QString("DELETE FROM %1 WHERE %2 = ?").arg(c.table, c.keyColumn), {gone});
        select(w.*c.list, gone);
        dialogs_.expectMsgBox(QString("This %1 no longer exists in the database.").arg(c.name), mb::OK, "",
                              mb::OKOnly | mb::Information);
        emit(w.*c.list)->dblClick();
        EXPECT_EQ(dialogs_.pending(), 0);
        // The row must be looked up before the dialog appears; an empty dialog for a missing row
        // would count as open here.
        EXPECT_FALSE(c.dialogOpen());
        EXPECT_EQ(keys(w.*c.list), QStringList{kept});
        Forms::unloadAll();
    }
}

// A work order deleted at another workstation gets no line through any save of the lines, and no
// stock is taken for one.
TEST_F(SharedLines, NoLineIsStoredForAWorkOrderDeletedElsewhere) {
    // Each entry loads the work order first and deletes its header itself, since the window or
    // dialog can only be given a work order that still exists.
    const std::pair<const char*, std::function<void()>> saves[] = {
        {"product panel",
         [&] {
             frmInvoice& w = itemLoaded();
             other_->connection.execute("DELETE FROM tblInvoices WHERE WorkorderID = 'A'");
             w.txtQuan->setText("5");
             w.cmdSaveItmCh->click();
             w.txtQuan->setText("2");  // the typing given up, so that the next case stores none of it
         }},
        {"labour panel",
         [&] {
             frmInvoice& w = labourLoaded();
             other_->connection.execute("DELETE FROM tblInvoices WHERE WorkorderID = 'A'");
             w.txtLaborBilled->setText("5");
             w.cmdSaveLabor->click();
             w.txtLaborBilled->setText("1");  // the typing given up
         }},
        {"Add Item",
         [&] {
             // The new line asks for 4 of P1. If it were stored, or only its stock taken, the
             // count would drop from 9 to 5.
             frmInvAddItem& d = Forms::get<frmInvAddItem>();
             d.GetInvoice("A");
             other_->connection.execute("DELETE FROM tblInvoices WHERE WorkorderID = 'A'");
             d.txtPartID->setText("P1");
             d.txtPartDescription->setPlainText("Another");
             d.txtQuan->setText("4");
             d.cmdSaveClose->click();
             // The dialog goes with its typing, so nothing of it is left for the next entry.
             Forms::unload<frmInvAddItem>();
         }},
        {"Add Labor",
         [&] {
             frmInvAddLabor& d = Forms::get<frmInvAddLabor>();
             d.GetInvoice("A");
             other_->connection.execute("DELETE FROM tblInvoices WHERE WorkorderID = 'A'");
             d.txtLaborCode->setText("L2");
             d.txtLaborTitle->setText("Oil");
             // Uses the other of the save buttons, the one that stays for a further line, so both
             // kinds of save are covered between the two dialogs.
             d.cmdSaveCont->click();
             Forms::unload<frmInvAddLabor>();
         }},
    };
    for (const auto& [name, save] : saves) {
        SCOPED_TRACE(name);
        // The header was deleted by the entry before, so a new one is put in. The delete ahead of
        // it matters for the first entry, where the row from SetUp is still there and would be
        // doubled.
        gConnection.execute("DELETE FROM tblInvoices");
        addRow("tblInvoices", {{"WorkorderID", "A"}, {"Status", "Open"}});
        dialogs_.expectMsgBox(kWorkOrderGone, mb::OK, "", mb::OKOnly | mb::Information);
        save();
        EXPECT_EQ(dialogs_.pending(), 0);
        // The lines outlive their header here, so the counts stay at one each. A changed quantity,
        // a second line or a stock other than 9 would show that part of a save got through.
        EXPECT_EQ(lineCount("tblInvProducts", "A"), 1);
        EXPECT_DOUBLE_EQ(item("Quantity").toDouble(), 2);
        EXPECT_EQ(lineCount("tblInvLabor", "A"), 1);
        EXPECT_DOUBLE_EQ(labour("EstTime").toDouble(), 1);
        EXPECT_EQ(onHand("P1").toInt(), 9);
    }
}

// A line deleted here while another workstation adds one: the totals stored with the delete count
// the rows left as stored, the other's line among them.
TEST_F(SharedLines, ADeleteStoresTheTotalsOfTheRowsLeft) {
    frmInvoice& w = Forms::get<frmInvoice>();
    w.LoadInvoice("A");
    for (const bool product : {true, false}) {
        SCOPED_TRACE(product ? "product" : "labour");
        // The hook runs its function when this program's connection issues BEGIN, that is, after
        // the window has read its lists but as the delete gets under way. Totals worked out from
        // the window's lists would miss the line added then.
        StatementHook hook(gConnection, "BEGIN", [&] {
            // The price of 50000 is $5.00, so after the product pass the parts total must be $5.00
            // and not zero.
            other_->connection.execute(product ? "INSERT INTO tblInvProducts (WorkorderID, PartID, Price, "
                                                 "Quantity) VALUES ('A', 'X', 50000, 1)"
                                               : "INSERT INTO tblInvLabor (WorkorderID, LaborCode, "
                                                 "LaborRate, EstTime) VALUES ('A', 'X', "
                                                 "50000, 1)");
        });
        select(product ? w.lstItems : w.lstLaborItems, product ? item_ : labour_);
        dialogs_.expectMsgBox(product ? "Are you sure that you want to delete this item?"
                                      : "Are you sure that you want to delete this labor line?",
                              mb::Yes);
        (product ? w.cmdDeletePart : w.cmdDeleteLabor)->click();
        // Without this the test could pass with no line added at all, for instance if the delete
        // no longer began a transaction.
        EXPECT_TRUE(hook.ran());
        // The one row left is the other workstation's, the line selected here being deleted.
        EXPECT_EQ(lineCount(product ? "tblInvProducts" : "tblInvLabor", "A"), 1);
        EXPECT_EQ(TotalsApartFromRows("A"), "");
    }
}

// The other workstation changes A's lines, adds a payment and a sublet charge, and stores the
// totals with them, as its saves do. However this window reads the totals again, it shows the
// lists read with them; Add Payment offers the balance as stored.
TEST_F(SharedLines, TotalsReadAgainAreShownWithTheRowsTheyCount) {
    // Each entry is a different event that makes the window read its totals again. The figures
    // expected afterwards are the same for all of them.
    struct Case {
        const char* how;
        std::function<void(frmInvoice&)> readAgain;
    } const cases[] = {
        {"a tab saves a typed box",
         [](frmInvoice& w) {
             // The typed tracking number gives the change of tab something to save.
             ClickAndType(w.txtTracking, "1Z");
             w.ssInvTabs_TabClick(1);
         }},
        {"a dialog here stored a labour line",
         [](frmInvoice&) { WorkOrderRowsChanged("A", WorkOrderList::Labor); }},
        {"Add Payment",
         [this](frmInvoice& w) {
             // The handler is set before the click, which does not return until the dialog closes.
             // The amount offered is $125.00 less the $25.00 already paid, not the $60.00 the
             // window showed before.
             dialogs_.expectModal("frmInvPayment", [](QDialog& d) {
                 auto& p = static_cast<frmInvPayment&>(d);
                 EXPECT_EQ(p.pvAmount->text(), "$100.00");
                 p.cmdCancel->click();
                 return d.result();
             });
             w.cmdAddPayment->click();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Removes the payment and sublet charge the case before added, and the quantities below go
        // back too, so each case sets out from the same rows.
        for (const char* table : {"tblInvPayments", "tblInvSublet"})
            gConnection.execute(QString("DELETE FROM %1").arg(table));
        gConnection.execute("UPDATE tblInvProducts SET Quantity = 2");
        gConnection.execute("UPDATE tblInvLabor SET EstTime = 1");
        frmInvoice& w = Forms::get<frmInvoice>();
        w.LoadInvoice("A");
        // 2 x $10 and 1 x $40. An assertion that stops the test, since the later figures mean
        // nothing if the window did not start from the old ones.
        ASSERT_EQ(w.txtInvTot->text(), "$60.00");

        // The rows now come to 3 x $10 = $30.00, 2 x $40 = $80.00 and $15.00 sublet, $125.00 in
        // all, with $25.00 paid and $100.00 due.
        otherSetsItem("Quantity", 3.0);
        other_->connection.execute("UPDATE tblInvLabor SET EstTime = 2");
        other_->connection.execute(
            "INSERT INTO tblInvPayments (WorkorderID, PayMethod, PaymentAmount) VALUES ('A', 'Cash', "
            "250000)");
        other_->connection.execute(
            "INSERT INTO tblInvSublet (WorkorderID, SubletCompany, SubletSell) VALUES ('A', 'Glass', "
            "150000)");
        // Without this the header would still hold totals from before the changes, and the window
        // would have nothing new to read.
        InvTotalCalc("A");

        c.readAgain(w);
        EXPECT_EQ(dialogs_.pending(), 0);
        // Each total is checked beside the row it counts, so new totals over old lists fail as
        // surely as old totals do.
        EXPECT_EQ(w.lstItems->text(0, 2), "3");
        EXPECT_EQ(w.lstItems->text(0, 4), "$30.00");
        EXPECT_EQ(w.txtItemTotal->text(), "$30.00");
        EXPECT_EQ(w.lstLaborItems->text(0, 4), "$80.00");
        EXPECT_EQ(w.txtWOLaborTotal->text(), "$80.00");
        // The count is asserted before the row is read, so a list that was not read again stops
        // the test here and not at a row that does not exist.
        ASSERT_EQ(w.lvPayments->count(), 1);
        EXPECT_EQ(w.lvPayments->text(0, 2), "$25.00");
        EXPECT_EQ(w.pvPayments->text(), "$25.00");
        ASSERT_EQ(w.lstSublet->count(), 1);
        EXPECT_EQ(w.lstSublet->text(0, 3), "$15.00");
        EXPECT_EQ(w.txtSubletTotal->text(), "$15.00");
        EXPECT_EQ(w.txtInvTot->text(), "$125.00");
        EXPECT_EQ(w.txtTotDue->text(), "$100.00");
        Forms::unloadAll();
    }
}

/*
 * Puts text into the edit boxes with setText or simulated keys, then reads it back through
 * value(), date() or BoxNumber. Text that can't be read stays in the box, and only the read throws
 * a Failure with number 13. The last test also checks that the failure's description names the
 * box. QLineEdit doesn't emit editingFinished on setText, so the tests emit it by hand where
 * finishing an edit matters.
 */
#include <gtest/gtest.h>

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "platform/core/failure.h"
#include "platform/ui/boxread.h"
#include "platform/ui/currencybox.h"
#include "platform/ui/datebox.h"
#include "platform/ui/keyfilters.h"
#include "platform/ui/numberbox.h"
#include "support/fixture.h"

TEST(CurrencyBox, ShowsWithItsSymbolAndReadsWhatIsTyped) {
    CurrencyBox box;
    EXPECT_EQ(box.text(), "$0.00");
    box.setValue(Currency::fromText("1234.5"));
    EXPECT_EQ(box.text(), "$1,234.50");
    box.setSymbol("AU$");
    EXPECT_EQ(box.text(), "AU$1,234.50");
    box.setValue(Currency::fromText("8.005"));  // shown rounded, kept exact
    EXPECT_EQ(box.text(), "AU$8.01");
    // Parsing the shown text would give 8.01, so this holds only if the box keeps the set amount
    // apart from its text.
    EXPECT_EQ(box.value(), Currency::fromText("8.005"));

    // The symbol is optional in typed text, and a minus or parentheses make the amount negative:
    // "(3.25)" reads as -3.25 and is shown again as "-AU$3.25". The box still has the AU$ symbol
    // set above.
    struct Case {
        const char* typed;
        const char* value;
        const char* shown;
    } cases[] = {{"12.5", "12.5", "AU$12.50"},
                 {"AU$1,000", "1000", "AU$1,000.00"},
                 {"-AU$5", "-5", "-AU$5.00"},
                 {"(3.25)", "-3.25", "-AU$3.25"}};
    for (const Case& c : cases) {
        box.setText(c.typed);
        emit box.editingFinished();
        EXPECT_EQ(box.value(), Currency::fromText(c.value)) << c.typed;
        EXPECT_EQ(box.text(), c.shown) << c.typed;
    }
    // Text that is not an amount stays as typed, and reading it fails with error 13.
    for (const char* typed : {"1..2", "7.99zz", "AU$0.045.00", "abc"}) {
        box.setText(typed);
        emit box.editingFinished();
        EXPECT_EQ(box.text(), typed);
        try {
            box.value();
            ADD_FAILURE() << typed << " was read as an amount";
        } catch (const Failure& f) {
            EXPECT_EQ(f.number(), 13) << typed;
        }
    }
    // Empty text reads as zero instead of failing; hasAmount() is what tells it from a typed 0.
    box.setText("");
    EXPECT_FALSE(box.hasAmount());
    EXPECT_TRUE(box.value().isZero());
}

TEST(DateBox, HoldsADateOrNone) {
    DateBox box;
    box.setDisplayFormat("dd/MM/yyyy");
    box.setDate(QDate(2026, 3, 4));
    EXPECT_EQ(box.text(), "04/03/2026");
    // Day and month may lack their leading zeros, and the day still comes first. No
    // editingFinished is emitted, so date() has to work from the text as it stands.
    box.setText("5/3/2026");
    EXPECT_EQ(box.date(), QDate(2026, 3, 5));
    box.setText("not a date");  // stays as typed; reading it fails with error 13
    emit box.editingFinished();
    EXPECT_EQ(box.text(), "not a date");
    try {
        box.date();
        ADD_FAILURE() << "text read as a date";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), 13);
    }
    // A null date empties the box even over unreadable text, and the empty box then reads as an
    // invalid QDate without throwing.
    box.setDate(QDate());
    EXPECT_EQ(box.text(), "");
    EXPECT_FALSE(box.date().isValid());
}

// A click that brings the focus selects the whole value, so that typing replaces it; a later
// click places the cursor; Ctrl+A selects all, also past the key filter of number boxes.
TEST(NumberBox, AClickSelectsTheValueAndCtrlASelectsAll) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    column->addWidget(new QLineEdit);
    auto* number = new NumberBox;
    auto* money = new CurrencyBox;
    column->addWidget(number);
    column->addWidget(money);
    // Only the number box gets the filter, which drops a plain "a"; Ctrl+A must still reach the
    // box.
    OnKeyPress(number, [](int& key) { DecimalKeyFilter(key); });
    for (QLineEdit* box : QList<QLineEdit*>{number, money}) {
        SCOPED_TRACE(box->metaObject()->className());
        box->setText("1");
        ClickAndType(box, "5");
        EXPECT_EQ(box->text(), "5");
        // Clicking near the right edge puts the cursor after the 5, so "0" makes "50". Had this
        // click selected the value again, the result would be "0".
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 3, box->height() / 2));
        QTest::keyClicks(box, "0");
        EXPECT_EQ(box->text(), "50");
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, "7");
        EXPECT_EQ(box->text(), "7");
    }
}

// A box that cannot be read at a save is named by the label beside it, whatever holds the two.
TEST(BoxRead, AMismatchNamesTheBoxByItsLabel) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* grid = new QGridLayout;
    auto* form = new QFormLayout;
    auto* row = new QHBoxLayout;
    column->addLayout(grid);
    column->addLayout(form);
    column->addLayout(row);
    auto* inGrid = new QLineEdit;
    grid->addWidget(new QLabel("Tax Rate"), 0, 0);
    grid->addWidget(inGrid, 0, 1);
    auto* inForm = new QLineEdit;
    // The expected name is "Quantity": the mnemonic ampersand and the colon are left out.
    form->addRow("&Quantity:", inForm);
    auto* inRow = new QLineEdit;
    row->addWidget(new QLabel("Hours"));
    row->addWidget(inRow);
    auto* withBuddy = new QLineEdit;
    auto* buddyLabel = new QLabel("On Hand");
    // The buddy label must win over "not this one", which stands nearer to the box.
    buddyLabel->setBuddy(withBuddy);
    row->addWidget(buddyLabel);
    row->addWidget(new QLabel("not this one"));
    row->addWidget(withBuddy);
    auto* alone = new QLineEdit;
    // With no label of its own, this box is named by its object name.
    alone->setObjectName("txtAlone");
    column->addWidget(alone);
    auto* named = new QLineEdit;
    // An accessible name goes before the label in the cell to the left, hence "Tax Rate 2" and not
    // "Tax Rate".
    named->setAccessibleName("Tax Rate 2");
    grid->addWidget(new QLabel("Tax Rate"), 3, 0);
    grid->addWidget(named, 3, 1);
    // The naming label is beside the nested layout, not beside the box itself, and the "%" label
    // after the box must not be taken for its name.
    auto* inCell = new QLineEdit;  // a box with its sign after it, in a row of the grid
    auto* withSign = new QHBoxLayout;
    withSign->addWidget(inCell);
    withSign->addWidget(new QLabel("%"));
    grid->addWidget(new QLabel("Discount %"), 4, 0);
    grid->addLayout(withSign, 4, 1);
    auto* money = new CurrencyBox;
    auto* date = new DateBox;
    grid->addWidget(new QLabel("Discount:"), 1, 0);
    grid->addWidget(money, 1, 1);
    grid->addWidget(new QLabel("Opened"), 2, 0);
    grid->addWidget(date, 2, 1);

    struct Case {
        QLineEdit* box;
        // Each case brings its own read, since the currency and date boxes fail in value() and
        // date(), not in BoxNumber.
        std::function<void()> read;
        const char* description;
    } cases[] = {
        {inGrid, [&] { BoxNumber(inGrid); }, "Type mismatch: Tax Rate"},
        {inForm, [&] { BoxNumber(inForm); }, "Type mismatch: Quantity"},
        {inRow, [&] { BoxNumber(inRow); }, "Type mismatch: Hours"},
        {withBuddy, [&] { BoxNumber(withBuddy); }, "Type mismatch: On Hand"},
        {alone, [&] { BoxNumber(alone); }, "Type mismatch: txtAlone"},
        {named, [&] { BoxNumber(named); }, "Type mismatch: Tax Rate 2"},
        {inCell, [&] { BoxNumber(inCell); }, "Type mismatch: Discount %"},
        {money, [&] { money->value(); }, "Type mismatch: Discount"},
        {date, [&] { date->date(); }, "Type mismatch: Opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        // This is neither a number, an amount nor a date, so one text makes all the reads fail.
        c.box->setText("8..5");
        try {
            c.read();
            ADD_FAILURE() << "read as a value";
        } catch (const Failure& f) {
            EXPECT_EQ(f.number(), 13);
            EXPECT_EQ(f.description(), c.description);
        }
    }
    // Spaces around a number are ignored. 8.25 is exact in binary, so comparing for equality is
    // sound.
    inGrid->setText(" 8.25 ");
    EXPECT_EQ(BoxNumber(inGrid), 8.25);
}

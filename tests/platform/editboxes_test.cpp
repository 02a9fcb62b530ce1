#include <gtest/gtest.h>

#include "platform/core/failure.h"
#include "platform/ui/currencybox.h"
#include "platform/ui/datebox.h"

TEST(CurrencyBox, ShowsWithItsSymbolAndReadsWhatIsTyped) {
    CurrencyBox box;
    EXPECT_EQ(box.text(), "$0.00");
    box.setValue(Currency::fromText("1234.5"));
    EXPECT_EQ(box.text(), "$1,234.50");
    box.setSymbol("AU$");
    EXPECT_EQ(box.text(), "AU$1,234.50");
    box.setValue(Currency::fromText("8.005"));  // shown rounded, kept exact
    EXPECT_EQ(box.text(), "AU$8.01");
    EXPECT_EQ(box.value(), Currency::fromText("8.005"));

    struct Case {
        const char* typed;
        const char* value;
        const char* shown;
    } cases[] = {{"12.5", "12.5", "AU$12.50"},
                 {"AU$1,000", "1000", "AU$1,000.00"},
                 {"-AU$5", "-5", "-AU$5.00"},
                 {"(3.25)", "-3.25", "-AU$3.25"},
                 {"abc", "-3.25", "-AU$3.25"}};  // not an amount: the box keeps what it held
    for (const Case& c : cases) {
        box.setText(c.typed);
        emit box.editingFinished();
        EXPECT_EQ(box.value(), Currency::fromText(c.value)) << c.typed;
        EXPECT_EQ(box.text(), c.shown) << c.typed;
    }
    box.setText("1..2");
    EXPECT_THROW(box.value(), Failure);
    box.setText("");
    EXPECT_FALSE(box.hasAmount());
    EXPECT_TRUE(box.value().isZero());
}

TEST(DateBox, HoldsADateOrNone) {
    DateBox box;
    box.setDisplayFormat("dd/MM/yyyy");
    box.setDate(QDate(2026, 3, 4));
    EXPECT_EQ(box.text(), "04/03/2026");
    box.setText("5/3/2026");
    EXPECT_EQ(box.date(), QDate(2026, 3, 5));
    box.setText("not a date");
    EXPECT_FALSE(box.date().isValid());
    box.setDate(QDate());
    EXPECT_EQ(box.text(), "");
    EXPECT_FALSE(box.date().isValid());
}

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
    box.setText("not a date");  // stays as typed; reading it fails with error 13
    emit box.editingFinished();
    EXPECT_EQ(box.text(), "not a date");
    try {
        box.date();
        ADD_FAILURE() << "text read as a date";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), 13);
    }
    box.setDate(QDate());
    EXPECT_EQ(box.text(), "");
    EXPECT_FALSE(box.date().isValid());
}

/*
 * Checks Balance and IsOwed together from one table of totals and paid amounts, covering
 * overpayment, exact payment, fractions of a cent and missing values.
 */
#include "workorder_data/payments.h"

#include <gtest/gtest.h>

#include <optional>

TEST(Balance, IsTheTotalLessThePaidTotalAndEmptyWhenEitherIsEmpty) {
    auto money = [](const char* text) { return QVariant::fromValue(Currency::fromText(text)); };
    const struct {
        QVariant total, paid;
        // Empty means that no balance can be given, which differs from a balance of "0"; neither
        // is owed.
        std::optional<const char*> balance;
        bool owed;
    } cases[] = {
        {money("100"), money("40"), "60", true},
        {money("10"), money("15"), "-5", false},  // overpaid
        {money("10"), money("10"), "0", false},
        {money("10.01"), money("10"), "0.01", true},
        {money("10.0099"), money("10"), "0.0099", false},  // less than a cent
        {money("100"), QVariant(), std::nullopt, false},
        {QVariant(), money("40"), std::nullopt, false},
        {QVariant(), QVariant(), std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total.toString().toStdString() + " less " + c.paid.toString().toStdString());
        const std::optional<Currency> balance = Balance(c.total, c.paid);
        // Stops the test on a mismatch, so the expected text below is read only when it exists.
        ASSERT_EQ(balance.has_value(), c.balance.has_value());
        if (balance) {
            EXPECT_EQ(*balance, Currency::fromText(*c.balance));
        }
        EXPECT_EQ(IsOwed(balance), c.owed);
    }
}

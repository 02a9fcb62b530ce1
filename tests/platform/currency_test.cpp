/*
 * Pins down how money and plain numbers are read, rounded and printed. Currency counts
 * ten-thousandths in a 64-bit integer, so its tests compare the raw count as well as the text; the
 * num functions work on doubles, where the digits shown and the rounding matter. Input that cannot
 * be read or held must end in a Failure or, from tryParse(), in false.
 */
#include "platform/core/currency.h"

#include <gtest/gtest.h>

#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/core/numbers.h"

// Ties go to the even neighbour: 0.00005 is half a unit and gives 0, 0.00015 is one and a half and
// gives 2, while 0.000051 is past the half and gives 1.
TEST(Currency, ParsesAndPrintsExactly) {
    struct Case {
        const char* text;
        int64_t raw;
        const char* plain;
    } cases[] = {
        {"8.005", 80050, "8.005"},
        {" -3 ", -30000, "-3"},
        {"1,234.50", 12345000, "1234.5"},
        {"$0.07", 700, "0.07"},
        {"0.00005", 0, "0"},
        {"0.00015", 2, "0.0002"},
        {"0.000051", 1, "0.0001"},
        {"922337203685477.5807", INT64_MAX, "922337203685477.5807"},
        {"($12.50)", -125000, "-12.5"},
        {" (1,234) ", -12340000, "-1234"},
    };
    for (const Case& c : cases) {
        const Currency v = Currency::fromText(c.text);
        EXPECT_EQ(v.raw(), c.raw) << c.text;
        EXPECT_EQ(v.toPlainText().toStdString(), c.plain) << c.text;
    }
}

TEST(Currency, SumsAreExactAndOverflowIsError6) {
    Currency sum;
    // Ten times 1000 units is exactly 10000; the same sum in doubles falls just short of 1.
    for (int i = 0; i < 10; ++i) sum += Currency::fromText("0.1");
    EXPECT_EQ(sum, Currency::fromText("1"));
    EXPECT_EQ(Currency::fromDouble(8.005).raw(), 80050);
    try {
        (void)(Currency::fromRaw(INT64_MAX) + Currency::fromRaw(1));
        FAIL() << "no overflow";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), err::Overflow);
    }
    EXPECT_THROW(Currency::fromDouble(1e20), Failure);
}

// Parentheses mean a negative amount, so they need a closing partner and a number inside, with
// neither a sign nor a second pair.
TEST(Currency, TextThatIsNotANumberIsError13) {
    for (const char* t : {"", ".", "abc", "8..25", "1.2.3", "--1", "()", "(-1)", "(1", "(($1))"}) {
        try {
            Currency::fromText(t);
            ADD_FAILURE() << "accepted " << t;
        } catch (const Failure& f) {
            EXPECT_EQ(f.number(), err::TypeMismatch) << t;
        }
    }
}

TEST(Numbers, ParseAcceptsBlanksAndRefusesNonNumbers) {
    EXPECT_DOUBLE_EQ(num::parse("  8.25 "), 8.25);
    EXPECT_DOUBLE_EQ(num::parse("-.5"), -0.5);
    EXPECT_DOUBLE_EQ(num::parse("1e3"), 1000);
    EXPECT_DOUBLE_EQ(num::parse("1,234"), 1234);
    for (const char* t : {"", " ", ".", "8..25", "abc", "1-"}) {
        double v;
        EXPECT_FALSE(num::tryParse(t, &v)) << t;
    }
}

// Fifteen digits hide binary noise: 0.1 + 0.2 is 0.30000000000000004 but shows as 0.3.
TEST(Numbers, PlainTextHasAtMost15SignificantDigits) {
    struct Case {
        double v;
        const char* text;
    } cases[] = {{0.07, "0.07"},      {7, "7"},
                 {8.25, "8.25"},      {0.1 + 0.2, "0.3"},
                 {1e-7, "0.0000001"}, {123456789012345678.0, "123456789012346000"},
                 {-2.5, "-2.5"},      {0, "0"}};
    for (const Case& c : cases) EXPECT_EQ(num::plainText(c.v).toStdString(), c.text);
    EXPECT_EQ(num::percentText(0.0825).toStdString(), "8.25");
    EXPECT_EQ(num::percentText(0.07).toStdString(), "7");
    EXPECT_DOUBLE_EQ(num::percentToFraction("8.25"), 0.0825);
}

TEST(Numbers, BankersRoundingInto16Bits) {
    EXPECT_EQ(num::toInt16(2.5), 2);
    EXPECT_EQ(num::toInt16(3.5), 4);
    EXPECT_EQ(num::toInt16(-2.5), -2);
    // This is above the largest 16-bit value but rounds into range, so the limit applies to the
    // rounded number.
    EXPECT_EQ(num::toInt16(32767.4), 32767);
    EXPECT_THROW(num::toInt16(40000), Failure);
}

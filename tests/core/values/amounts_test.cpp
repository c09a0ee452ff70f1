/*
 * Checks how amounts are shown, read from typed text and rounded, mostly through tables of cases.
 * Inputs and results are given as scaled integers, so no floating-point value can blur an
 * expectation. Reading and rounding must be exact up to the largest amount and raise past it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/values/amounts.h"
#include "core/values/convert.h"

using namespace zel;

namespace {
// Takes the raw count of ten-thousandths: A(25000) is 2.5.
TAmount A(std::int64_t scaled) { return TAmount::fromScaled(scaled); }
}  // namespace

TEST(AmountFormatMask, MasksByDecimals) {
    // Decimals outside 0 to 4 fall back to the mask with two, as 5 and -1 show.
    const struct { int decimals; const char *mask; } cases[] = {
        {0, "#,##0"}, {1, "#,##0.0"}, {2, "#,##0.00"}, {3, "#,##0.000"}, {4, "#,##0.0000"}, {5, "#,##0.00"}, {-1, "#,##0.00"},
    };
    for (const auto &c : cases) EXPECT_EQ(AmountFormatMask(c.decimals), QString::fromLatin1(c.mask)) << c.decimals;
}

TEST(FormatAmount, Cases) {
    // Negative amounts stand in parentheses, and the sign is taken before rounding, so -0.4 with
    // no decimals shows "(0)". The blank option applies only to an exact zero. The last case is
    // the lowest 64-bit value, below the range arithmetic allows, and it must still be formatted:
    // its .5808 rounds away from zero to 478.
    const struct { int decimals; bool blank; std::int64_t scaled; const char *text; } cases[] = {
        {2, false, 12345678910, "1,234,567.89"},
        {0, false, -15000000, "(1,500)"},
        {0, false, -4000, "(0)"},              // rounds to zero, keeps the parentheses
        {2, false, 0, "0.00"},
        {2, true, 0, ""},
        {2, true, -1, "(0.00)"},               // not zero, so not blank
        {0, false, 25000, "3"},                // halves away from zero
        {0, false, -25000, "(3)"},
        {2, false, 10050, "1.01"},             // 1.005: no binary double may decide it
        {1, false, 999999, "100.0"},
        {3, false, 1234567891, "123,456.789"},
        {4, false, 12345, "1.2345"},
        {7, false, 12345, "1.23"},             // unknown decimals show two
        {2, false, 9999999, "1,000.00"},
        {2, false, 1000000, "100.00"},
        {0, false, std::numeric_limits<std::int64_t>::min(), "(922,337,203,685,478)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatAmount(c.decimals, c.blank, A(c.scaled)), QString::fromLatin1(c.text)) << c.scaled << " @" << c.decimals;
}

TEST(StrToAmount, ReadsTypedAmounts) {
    // Thousands commas are ignored wherever they stand, so "1,2,3" is 123. Any character other
    // than a digit, comma or point makes the result -1, even a leading blank. Digits past the
    // fourth decimal round with ties to even: 0.00005 is half a unit and gives 0, while 0.00015 is
    // one and a half and gives 2.
    const struct { const char *text; std::int64_t scaled; } cases[] = {
        {"1,234.5", 12345000},
        {"", 0},
        {"-5", -10000},       // a minus sign is not a digit: the amount -1
        {"12a", -10000},
        {" 5", -10000},
        {"1,2,3", 1230000},
        {".5", 5000},
        {"5.", 50000},
        {"1234567.8901", 12345678901},
        {"0.00005", 0},       // ties to even
        {"0.00015", 2},
        {"0.000051", 1},
        {"2.99995", 30000},
        {"00012", 120000},
    };
    for (const auto &c : cases) EXPECT_EQ(StrToAmount(QString::fromLatin1(c.text)).scaled(), c.scaled) << c.text;
}

TEST(StrToAmount, NoNumberRaises) {
    // These texts contain only digits, commas and points but do not form a number: no digit at
    // all, or a second point. They raise instead of giving -1.
    for (const char *text : {",", ".", "1.2.3", "1..", ",,.", "1.2.99999999999999999999"})
        EXPECT_THROW(StrToAmount(QString::fromLatin1(text)), ConvertError) << text;
}

// Up to the largest amount a text is read to the last digit; past it the amount error is raised.
TEST(StrToAmount, LargestAmountAndPastIt) {
    // The first value has 18 significant digits, more than a double can hold, so it comes out
    // right only if the text is read as integers.
    const struct { const char *text; std::int64_t scaled; } read[] = {
        {"99,999,999,999,999.9999", 999999999999999999},
        {"100000000000000", 1000000000000000000},
        {"900,000,000,000,000", 9000000000000000000},
        {"922,337,203,685,477", 9223372036854770000},
        {"922337203685477.00004", 9223372036854770000},  // rounds back to the largest
    };
    for (const auto &c : read) EXPECT_EQ(StrToAmount(QString::fromLatin1(c.text)).scaled(), c.scaled) << c.text;
    // The limit applies after rounding: .000051 is 0.51 of a unit and rounds up past the largest
    // amount, while .00004 above rounds back to it.
    for (const char *text : {"922337203685477.0001", "922337203685477.000051", "922337203685478", "99999999999999999999",
                             "0000000000000000000000000000000000000000001000000000000000"})
        EXPECT_THROW(StrToAmount(QString::fromLatin1(text)), AmountOverflow) << text;
    // Leading zeros do not count towards the size of the number, however many there are.
    EXPECT_EQ(StrToAmount(QStringLiteral("0000000000000000000000000012.5")).scaled(), 125000);
}

TEST(RoundAmount, Cases) {
    // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. Negative decimals round to the left
    // of the point, so -3 means thousands: 1499 gives 1000 and 1500 gives 2000. Four or more
    // decimals leave the amount as it is.
    const struct { int decimals; std::int64_t scaled; std::int64_t rounded; } cases[] = {
        {0, 25000, 30000},
        {0, -25000, -30000},
        {0, 10004000, 10000000},
        {0, 10005000, 10010000},
        {0, -10005000, -10010000},
        {2, 10050, 10100},
        {1, -500, -1000},
        {-3, 14990000, 10000000},
        {-3, 15000000, 20000000},
        {-4, 550000000, 600000000},
        {-10, 550000000, 600000000},  // below the table: taken as -4
        {4, 12345, 12345},
        {13, -12345, -12345},
        {2, 0, 0},
    };
    for (const auto &c : cases) EXPECT_EQ(RoundAmount(c.decimals, A(c.scaled)).scaled(), c.rounded) << c.scaled << " @" << c.decimals;
}

// Rounding near the largest amount: a result past it raises instead of wrapping.
TEST(Rounding, PastTheLargestAmountRaises) {
    const TAmount largest = TAmount::largest();
    // The largest amount is a whole number, so rounding to units must return it unchanged and not
    // fail on the way.
    EXPECT_EQ(RoundAmount(0, largest), largest);
    EXPECT_EQ(RoundAmount(-3, -TAmount::fromInt(922337203684000)), -TAmount::fromInt(922337203684000));
    EXPECT_EQ(RoundUpToMultiple(largest, TAmount::fromInt(1)), largest);
    EXPECT_EQ(RoundUpToMultiple(TAmount::fromInt(922337203684999), TAmount::fromInt(1000)), TAmount::fromInt(922337203685000));
    // The next thousand is 922,337,203,686,000, past the largest amount. The case above still
    // fits, as 685,000 lies below 685,477.
    EXPECT_THROW(RoundUpToMultiple(largest, TAmount::fromInt(1000)), AmountOverflow);
    EXPECT_THROW(RoundUpToMultiple(-largest, TAmount::fromInt(-1000)), AmountOverflow);
    // 685,477 rounds down to 685,000 and fits; to hundreds it would round up to 685,500, so the
    // next line raises.
    EXPECT_EQ(RoundAmount(-3, largest), TAmount::fromInt(922337203685000));
    EXPECT_THROW(RoundAmount(-2, largest), AmountOverflow);
    EXPECT_THROW(RoundAmount(-4, -largest), AmountOverflow);  // ten thousands: 922,337,203,690,000
}

TEST(RoundUpToMultiple, Cases) {
    // Up means towards the larger value, so -12345 goes to -12000. A unit of 0 returns the amount
    // unchanged. The quotient is rounded to four decimals before it is raised to a whole number,
    // so an excess too small to show there does not add another unit.
    const struct { std::int64_t amount; std::int64_t unit; std::int64_t result; } cases[] = {
        {12345 * 10000LL, 1000 * 10000LL, 13000 * 10000LL},
        {12000 * 10000LL, 1000 * 10000LL, 12000 * 10000LL},
        {0, 1000 * 10000LL, 0},
        {500 * 10000LL, 0, 500 * 10000LL},
        {-12345 * 10000LL, 1000 * 10000LL, -12000 * 10000LL},
        {10001 * 10000LL, 10000 * 10000LL, 20000 * 10000LL},
        {10000001, 1000 * 10000LL, 1000 * 10000LL},  // 1000.0001 / 1000 is 1.0000 at four decimals
        {10000500, 1000 * 10000LL, 1000 * 10000LL},  // 1.00005 ties to even: 1.0000
        {10000600, 1000 * 10000LL, 2000 * 10000LL},  // 1.00006 rounds to 1.0001
        {1, 2500, 2500},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RoundUpToMultiple(A(c.amount), A(c.unit)).scaled(), c.result) << c.amount << " / " << c.unit;
}

/*
 * Checks the number types beneath the tables: amounts held as 64-bit counts of ten-thousandths,
 * and dates held as a real number of days. Arithmetic on amounts must round to four decimals and
 * raise AmountOverflow when a result leaves the range, while results at the very edge still pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "core/values/amount.h"
#include "core/values/datetime.h"

using namespace zel;

TEST(TAmount, ArithmeticKeepsFourDecimals) {
    // Scaling gives 12345678.9, which rounds to 12345679. The negative case below goes from
    // -12345.6 to -12346.
    EXPECT_EQ(TAmount::fromDouble(1234.56789).scaled(), 12345679);
    EXPECT_EQ(TAmount::fromDouble(-1.23456).scaled(), -12346);
    // 30000 times 3333 carries the scale twice, so one factor of 10000 is divided out again: 9999,
    // or 0.9999.
    EXPECT_EQ((TAmount::fromInt(3) * TAmount::fromDouble(0.3333)).scaled(), 9999);
    EXPECT_EQ((TAmount::fromInt(10) / TAmount::fromInt(3)).scaled(), 33333);
    EXPECT_EQ((TAmount::fromInt(2) - TAmount::fromInt(5)).toDouble(), -3.0);
    EXPECT_LT(TAmount::fromInt(-1), TAmount());
}

TEST(TAmount, ResultsPastTheRangeRaiseInsteadOfWrapping) {
    const TAmount largest = TAmount::largest();
    const TAmount lowest = -largest;
    // The lowest 64-bit value has no positive counterpart, so negating it cannot be represented.
    const TAmount int64Lowest = TAmount::fromScaled(std::numeric_limits<std::int64_t>::min());
    const TAmount one = TAmount::fromScaled(1);
    const TAmount half = TAmount::fromInt(500000000000000);  // 5 x 10^14: two of them do not fit
    const struct {
        const char *what;
        std::function<TAmount()> compute;
    } overflowing[] = {
        {"sum", [&] { return largest + one; }},
        {"sum of two large totals", [&] { return half + half; }},
        {"running sum", [&] { TAmount t = half; return t += half; }},
        {"difference", [&] { return lowest - one; }},
        {"running difference", [&] { TAmount t = -half; return t -= half; }},
        {"negation", [&] { return -int64Lowest; }},
        {"past the largest within 64 bits", [&] { return largest + TAmount::fromDouble(0.5); }},
        {"wide intermediate", [] { return TAmount::fromWide(__int128(TAmount::kLargestScaled) + 1); }},
        {"product", [&] { return half * TAmount::fromInt(2); }},
        {"product by a count", [&] { return half * std::int64_t(2); }},
        {"quotient", [&] { return half / TAmount::fromDouble(0.5); }},
        {"quotient by zero", [&] { return one / TAmount(); }},
        {"whole units", [] { return TAmount::fromInt(1000000000000000); }},
        {"real", [] { return TAmount::fromDouble(1e15); }},
        {"negative real", [] { return TAmount::fromDouble(-1e15); }},
        {"infinite real", [] { return TAmount::fromDouble(std::numeric_limits<double>::infinity()); }},
        {"undefined real", [] { return TAmount::fromDouble(std::nan("")); }},
    };
    // Each computation is wrapped in a function so that it runs inside the check; evaluated in the
    // table, it would throw too early.
    for (const auto &c : overflowing) EXPECT_THROW(c.compute(), AmountOverflow) << c.what;
    // The edges themselves are amounts; the error's text is for the user.
    EXPECT_EQ((largest - one + one), largest);
    EXPECT_EQ((lowest + one - one), lowest);
    EXPECT_EQ(TAmount::fromDouble(9e14).scaled(), 9000000000000000000);
    // The limit is the whole number 922,337,203,685,477, a little below the 64-bit maximum. Adding
    // 0.5 to it would still fit in 64 bits, yet it must raise.
    EXPECT_EQ(largest.scaled(), 9223372036854770000);
    EXPECT_EQ(TAmount::fromWide(-__int128(TAmount::kLargestScaled)), lowest);
    EXPECT_NE(std::string(AmountOverflow().what()).find("(922,337,203,685,477)"), std::string::npos);
}

TEST(TDateTime, DayNumbering) {
    // Day 0 is 30 December 1899, so 1 January 1900 is day 2.
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
    EXPECT_EQ(EncodeDate(2024, 3, 5), 45356.0);
    EXPECT_EQ(QDateFromDateTime(45356.75), QDate(2024, 3, 5));
    // The fraction is the part of the day gone by: 0.75 of 24 hours is 18:00.
    EXPECT_EQ(QTimeFromDateTime(45356.75), QTime(18, 0));
    EXPECT_DOUBLE_EQ(DateTimeFromQDateTime(QDateTime(QDate(2024, 3, 5), QTime(6, 0))), 45356.25);
}

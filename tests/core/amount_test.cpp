/*
 * Pins the fixed-point arithmetic of TAmount, whose scaled() value counts ten-thousandths, and the
 * day numbers that stand for dates, with the time of day as a fraction.
 */
#include <gtest/gtest.h>

#include "core/amount.h"
#include "core/datetime.h"

using namespace zel;

TEST(TAmount, ArithmeticKeepsFourDecimals) {
    EXPECT_EQ(TAmount::fromDouble(1234.56789).scaled(), 12345679);
    EXPECT_EQ(TAmount::fromDouble(-1.23456).scaled(), -12346);
    EXPECT_EQ((TAmount::fromInt(3) * TAmount::fromDouble(0.3333)).scaled(), 9999);
    EXPECT_EQ((TAmount::fromInt(10) / TAmount::fromInt(3)).scaled(), 33333);
    EXPECT_EQ((TAmount::fromInt(2) - TAmount::fromInt(5)).toDouble(), -3.0);
    EXPECT_LT(TAmount::fromInt(-1), TAmount());
}

TEST(TDateTime, DayNumbering) {
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
    EXPECT_EQ(EncodeDate(2024, 3, 5), 45356.0);
    // The fraction is the share of the day gone by: 0.75 of 24 hours is 18:00.
    EXPECT_EQ(QDateFromDateTime(45356.75), QDate(2024, 3, 5));
    EXPECT_EQ(QTimeFromDateTime(45356.75), QTime(18, 0));
    EXPECT_DOUBLE_EQ(DateTimeFromQDateTime(QDateTime(QDate(2024, 3, 5), QTime(6, 0))), 45356.25);
}

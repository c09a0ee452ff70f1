// Amounts and texts of the declaration pages: scaling engine values, number texts, marks, the whole
// number test and the comparison forms of the page rules.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/values/amount.h"
#include "declaration/model/declaration_model.h"
#include "declaration/pages/page_values.h"

using namespace zel;

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

TEST(PageValues, ToAmountScalesInDoubleAndRoundsTiesToEvenWithinRange) {
    const struct {
        double value;
        std::int64_t scaled;
    } cases[] = {
        {1.23456, 12346},
        {0.00005, 0},  // the product is exactly 0.5 in double: to the even 0
        {0.00025, 2},
        {0.00135, 14},
        {-0.00005, 0},
        {-0.00015, -1},  // the double of 0.00015 is just below it
        {-0.00035, -4},
        {1000.5, 10005000},
        {0.1 + 0.2, 3000},
        {std::nan(""), 0},
    };
    for (const auto &c : cases) EXPECT_EQ(ToAmount(c.value).scaled(), c.scaled) << c.value;
    // Past the amount range there is no amount to write: an error, never a clamped number.
    for (const double past : {1e300, -1e300, 1e15, std::numeric_limits<double>::infinity()})
        EXPECT_THROW(ToAmount(past), AmountOverflow) << past;
    EXPECT_EQ(NumberText(ToAmount(1.23456)), "1.2346");
}

TEST(PageValues, NumberTextIsFixedWithAtMostFifteenSignificantDigits) {
    const struct {
        TAmount amount;
        const char *text;
    } amounts[] = {
        {TAmount(), "0"},
        {TAmount::fromScaled(1), "0.0001"},
        {TAmount::fromScaled(-5000), "-0.5"},
        {TAmount::fromScaled(12345000), "1234.5"},
        {TAmount::fromInt(1000), "1000"},
        {TAmount::fromInt(-70), "-70"},
        {TAmount::fromScaled(1234567890123456), "123456789012.346"},
        // A carry through every kept digit.
        {TAmount::fromScaled(9999999999999995), "1000000000000"},
        {TAmount::fromScaled(kMax), "922337203685478"},
        {TAmount::fromScaled(kMin), "-922337203685478"},
    };
    for (const auto &c : amounts) EXPECT_EQ(NumberText(c.amount), c.text) << c.amount.scaled();

    const struct {
        double value;
        const char *text;
    } reals[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {0.0001, "0.0001"},
        {-0.5, "-0.5"},
        {1234.5, "1234.5"},
        {1000.0, "1000"},
        {-70.0, "-70"},
        {123456789012.3456, "123456789012.346"},
        {0.1 + 0.2, "0.3"},
        {1e15, "1000000000000000"},  // no exponent
        {1.5e-7, "0.00000015"},
    };
    for (const auto &c : reals) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
    EXPECT_THROW(NumberText(std::numeric_limits<double>::infinity()), DeclarationFormatError);
}

TEST(PageValues, YesNoMarksOnlyTheExactTrueText) {
    EXPECT_EQ(YesNo("TRUE"), "1");
    for (const char *text : {"", "FALSE", "true", " TRUE", "TRUE ", "1"}) EXPECT_EQ(YesNo(text), "0") << text;
}

TEST(PageValues, ParseWholeNumberGivesNoValueInsteadOfRaising) {
    const struct {
        const char *text;
        std::optional<qint64> value;
    } cases[] = {
        {" 12", 12},
        {"+5", 5},
        {"  -7", -7},
        {"0", 0},
        {"12 ", std::nullopt},
        {"1.0", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"1e3", std::nullopt},
        {"12345678901234567890", std::nullopt},
        {"9223372036854775807", kMax},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775808", kMin},
        {"-9223372036854775809", std::nullopt},
    };
    for (const auto &c : cases) EXPECT_EQ(ParseWholeNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(PageValues, EachComparisonFormDecidesAsItsRulesNeed) {
    const auto a = [](double units) { return ToAmount(units); };
    // Exact.
    EXPECT_EQ(a(0.0001) == a(0.0), false);
    EXPECT_EQ(AmountSign(a(-0.0001)), -1);
    EXPECT_EQ(AmountSign(a(0.00004)), 0);
    EXPECT_EQ(AmountSign(a(3)), 1);
    // Whole units, halves away from zero on both sides.
    EXPECT_TRUE(SameWholeUnits(a(1000.4), a(1000)));
    EXPECT_TRUE(SameWholeUnits(a(1000.5), a(1001)));
    EXPECT_FALSE(SameWholeUnits(a(1000.5), a(1000)));
    EXPECT_TRUE(SameWholeUnits(a(-1000.5), a(-1001)));
    EXPECT_FALSE(SameWholeUnits(a(-0.5), a(0)));
    // Float within 0.001.
    EXPECT_TRUE(SameWithinThousandth(1.0005, 1.0));
    EXPECT_TRUE(SameWithinThousandth(-2.0, -2.0009));
    EXPECT_FALSE(SameWithinThousandth(1.01, 1.0));
    // Float within 1E-16, relative for large values.
    EXPECT_FALSE(0.1 + 0.2 == 0.3);
    EXPECT_TRUE(SameValue(0.1 + 0.2, 0.3));
    EXPECT_TRUE(SameValue(0.0, 1e-16));
    EXPECT_FALSE(SameValue(0.0, 2e-16));
    EXPECT_FALSE(SameValue(1e20, std::nextafter(std::nextafter(1e20, 2e20), 2e20)));
}

}  // namespace

// Page 4 of ف1 worked out the screen's way and the layout's way over one table of cases.
#include <gtest/gtest.h>

#include "f14_cases.h"
#include "partners/f14_computation.h"

using namespace zel;
using namespace zel::test;

namespace {

F14Amounts AmountsOf(const std::map<int, double> &aLines) {
    F14Amounts amounts;
    for (const auto &[line, amount] : aLines) amounts[line] = TAmount::fromDouble(amount);
    return amounts;
}

double Expected(const F14Case &aCase, int aLine) {
    const auto it = aCase.Computed.find(aLine);
    return it == aCase.Computed.end() ? 0 : it->second;
}

TEST(F14Computation, LinesAreThePagesTable) {
    int entered = 0, computed = 0;
    for (const F14Line &line : F14Lines()) (line.Kind == F14Kind::Entered ? entered : computed)++;
    EXPECT_EQ(entered, 32);
    EXPECT_EQ(computed, 15);
    std::vector<int> computedLines;
    for (const F14Line &line : F14Lines())
        if (line.Kind == F14Kind::Computed) computedLines.push_back(line.Number);
    EXPECT_EQ(computedLines, F14Computation::LayoutLines());
    EXPECT_EQ(F14Code(190), QStringLiteral("F14_9"));
    EXPECT_EQ(F14Code(442), QStringLiteral("F14_442"));
    EXPECT_TRUE(F14Code(191).isEmpty());
}

TEST(F14Computation, ScreenAndLayoutAgreeOnEveryCase) {
    const std::set<int> profitZeros = {280, 290, 300, 310, 320, 330};
    const std::set<int> lossZeros = {200, 210, 220, 230, 240, 250, 260, 270, 340};
    const std::set<int> profitEntered = {210, 220, 250, 260};
    const std::set<int> lossEntered = {280, 290, 320};
    for (const F14Case &c : F14Cases()) {
        SCOPED_TRACE(c.Name);
        const F14Amounts entered = AmountsOf(c.Entered);
        const F14ScreenResult screen = F14Computation::Screen(entered);
        const F14Amounts printed = F14Computation::Layout(entered);
        EXPECT_EQ(screen.Profit, c.Profit);
        for (int line : F14Computation::LayoutLines()) {
            EXPECT_DOUBLE_EQ(screen.ValueOf(line, entered).toDouble(), Expected(c, line)) << "screen " << line;
            EXPECT_DOUBLE_EQ(printed.at(line).toDouble(), Expected(c, line)) << "layout " << line;
        }
        // Shown lines are never stored, stored ones never shown.
        for (int line : screen.StoredZero) EXPECT_EQ(screen.Shown.count(line), 0u) << line;
        std::set<int> zeros = c.Profit ? profitZeros : lossZeros;
        if (c.Profit) zeros.insert(Expected(c, 230) > 0 ? 240 : 230);
        EXPECT_EQ(screen.StoredZero, zeros);
        EXPECT_EQ(screen.Editable, c.Profit ? profitEntered : lossEntered);
        EXPECT_EQ(screen.ReadOnly, c.Profit ? lossEntered : profitEntered);
    }
}

TEST(F14Computation, LayoutReadsOnlyWhatIsPrintedBefore) {
    // Each computed label, given only the lines before it, gives what the whole pass gives.
    for (const F14Case &c : F14Cases()) {
        SCOPED_TRACE(c.Name);
        const F14Amounts entered = AmountsOf(c.Entered);
        const F14Amounts all = F14Computation::Layout(entered);
        for (int line : F14Computation::LayoutLines()) {
            const auto before = [&](int aOperand) {
                EXPECT_LT(aOperand, line) << "reads " << aOperand;
                if (aOperand >= line) return TAmount();
                if (const auto it = all.find(aOperand); it != all.end()) return it->second;
                const auto it = entered.find(aOperand);
                return it == entered.end() ? TAmount() : it->second;
            };
            EXPECT_EQ(F14Computation::LayoutValue(line, before), all.at(line)) << line;
        }
    }
}

}  // namespace

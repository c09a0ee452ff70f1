#pragma once
// The cases of the holding companies' and exempt establishments' page-3 totals, shared by the tests
// of the entry screens and of the print layouts: both must show the same balances.

#include <array>
#include <vector>

namespace zel::test {

struct HoldingTotalsCase {
    const char *what;
    int year;
    std::array<double, 5> taxes;      // 141 to 145
    std::array<double, 5> penalties;  // 151 to 155
    double paidTax, paidPenalty;      // 161, 166
    double l146, l156, l162, l167, l163;
};

inline const std::vector<HoldingTotalsCase> &HoldingTotalsCases() {
    static const std::vector<HoldingTotalsCase> cases = {
        {"paid taxes above the taxes due", 2023, {1000, 2000, 0, 0, 0}, {2000, 0, 0, 0, 0}, 5000, 0, 3000, 2000, 0, 2000, 2000},
        {"a paid penalty equal to the penalty due", 2023, {1000, 0, 0, 0, 0}, {300, 200, 0, 0, 0}, 0, 500, 1000, 500, 1000, 0, 1000},
        {"a negative paid tax counts by its absolute value", 2023, {10000, 0, 0, 0, 0}, {0, 0, 0, 0, 1000}, -4000, -200, 10000,
         1000, 6000, 1000, 7000},
        {"between two multiples, 2023: up to 1,000", 2023, {1000, 234, 0, 0, 1}, {0, 0, 0, 0, 0}, 0, 0, 1235, 0, 2000, 0, 2000},
        {"between two multiples, 2024: up to 10,000", 2024, {1000, 234, 0, 0, 1}, {10, 0, 0, 0, 0}, 0, 0, 1235, 10, 10000, 10000,
         20000},
    };
    return cases;
}

struct ExemptTotalsCase {
    const char *what;
    double l210, l220, l230, l240, l300, persons250, persons300;
    double l250, l310, persons;
};

inline const std::vector<ExemptTotalsCase> &ExemptTotalsCases() {
    static const std::vector<ExemptTotalsCase> cases = {
        {"salaries and lump-sum wages", 1000000, 200000, 30000, 4000, 500000, 12, 3, 1234000, 1734000, 15},
        {"lump-sum wages alone", 0, 0, 0, 0, 7000, 0, 2, 0, 7000, 2},
        {"nothing stored", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    return cases;
}

}  // namespace zel::test

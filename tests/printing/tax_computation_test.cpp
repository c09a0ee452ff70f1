// The capital companies' tax computation of page 3, one table of cases: each case gives the stored
// amounts, the year, the legal form and the months late, and the lines it checks.
#include <gtest/gtest.h>

#include "printing/tax_computation.h"

using namespace zel;

namespace {

// Runs a table of cases through Page3TaxComputation and compares the printed text and the amount
// of selected lines. Cases() holds the table, Input() turns one case into a Page3Input, and the
// single test walks the cases, computing each from an input of its own so that none depends on the
// one before. Text and amount are checked apart because a line may print blank and still carry an
// amount that other lines count. At the end of each case the result must also hold an entry for
// every number in Page3Lines().
constexpr int kPartnership = 2, kLimited = 4, kJointStock = 6, kOffshore = 7;

struct Expect {
    int line;
    const char *text;
    double value;
};

// The cases fill these members by position, so their order is part of the table's format. The
// year, the form and the months late are adjacent ints: swapping two of them in a case still
// compiles and tests something else.
struct TaxCase {
    const char *name;
    int year;
    int form;
    int monthsLate;
    // Keyed by line number. A line left out gets no entry at all in the input, which differs from
    // storing 0 for it.
    std::map<int, double> stored;
    // Lines not named here are checked only for being present in the result, so a case can stay
    // limited to the rule it is about.
    std::vector<Expect> expect;
};

Page3Input Input(const TaxCase &c) {
    Page3Input in;
    in.year = c.year;
    in.legalForm = c.form;
    in.monthsLate = c.monthsLate;
    // The expected values go through the same TAmount::fromDouble, so both sides of a comparison
    // are converted alike.
    for (const auto &[line, amount] : c.stored) in.stored[line] = TAmount::fromDouble(amount);
    return in;
}

const std::vector<TaxCase> &Cases() {
    // Built once, on the first call. Typical sums: for 2023 a joint-stock amount of 20,000,000 on
    // 117 gives 2,000,000 on 124, one month late at 5 % gives 100,000, and the minimum lifts 153
    // to 750,000. A partnership has no minimum but a ceiling: 30 months would give 3,000,000, and
    // 153 stops at the tax of 2,000,000. For 2024, 10,010,000 on 117 gives 1,001,000, rounded up
    // to 1,010,000; three months at 10 % make 303,000, rounded up to 310,000.
    static const std::vector<TaxCase> cases{
        {"profit: 105 printed, 106 to 109 blank even when stored", 2023, kJointStock, 0,
         {{101, 1000000}, {102, 60000}, {103, 30000}, {104, 10000}, {107, 5000}, {108, 6000}},
         {{105, "900,000", 900000}, {106, "", 0}, {107, "", 0}, {108, "", 0}, {109, "", 0}, {101, "1,000,000", 1000000}}},
        {"a profit of exactly 0 prints blank and keeps 106 blank", 2023, kJointStock, 0,
         {{101, 100000}, {103, 100000}, {107, 5000}},
         {{105, "", 0}, {106, "", 0}, {107, "", 0}}},
        {"loss: 106 positive, 105 blank, the stored 107 to 109 printed", 2023, kJointStock, 0,
         {{101, 100000}, {103, 300000}, {107, 50000}, {108, 20000}, {109, 0}},
         {{105, "", 0}, {106, "200,000", 200000}, {107, "50,000", 50000}, {108, "20,000", 20000}, {109, "", 0}}},
        {"section b: 112 only when positive, 114 its sum with 113", 2023, kJointStock, 0,
         {{110, 500000}, {111, 100000}, {113, 50000}, {117, 10000}, {118, 20000}},
         {{112, "400,000", 400000}, {114, "450,000", 450000}, {119, "30,000", 30000}}},
        {"section b: 110 below 111 leaves 112 blank", 2023, kJointStock, 0,
         {{110, 100000}, {111, 500000}, {113, 50000}},
         {{112, "", 0}, {114, "50,000", 50000}}},
        {"2017: a stored 121 below the transition amount gives way", 2017, kJointStock, 0,
         {{101, 1000000}, {121, 150000}},
         {{121, "154,000", 154000}, {123, "154,000", 154000}}},
        {"2017: a stored 121 above the transition amount stands", 2017, kJointStock, 0,
         {{101, 1000000}, {121, 160000}},
         {{121, "160,000", 160000}}},
        {"2017 offshore: 17 %", 2017, kOffshore, 0,
         {{101, 1000000}, {121, 200000}},
         {{121, "170,000", 170000}, {101, "", 1000000}}},
        {"2016: always 15 %", 2016, kJointStock, 0,
         {{101, 1000000}, {121, 200000}, {117, 100000}, {124, 50000}, {120, 100000}, {126, 90000}},
         {{121, "150,000", 150000}, {124, "10,000", 10000}, {126, "15,000", 15000}}},
        {"2018: always 17 %", 2018, kJointStock, 0,
         {{101, 1000000}, {121, 200000}, {120, 100000}, {126, 90000}},
         {{121, "170,000", 170000}, {126, "17,000", 17000}}},
        {"2017: 124 and 126 keep a stored amount not below their own", 2017, kJointStock, 0,
         {{117, 100000}, {124, 50000}, {120, 100000}, {126, 1000}},
         {{124, "50,000", 50000}, {126, "15,000", 15000}}},
        {"122 above 121 leaves 123 blank", 2023, kJointStock, 0,
         {{101, 100000}, {122, 50000}},
         {{121, "17,000", 17000}, {123, "", 0}, {128, "", 0}}},
        {"no months late: penalties and 132 blank, 152 as stored", 2023, kJointStock, 0,
         {{117, 1000000}, {120, 1000000}, {125, 100000}, {127, 10000}, {130, 5000000}, {152, 12345}},
         {{153, "", 0}, {154, "", 0}, {155, "", 0}, {156, "", 0}, {132, "", 0}, {152, "12,345", 12345},
          {157, "12,345", 12345}, {150, "", 0}, {151, "", 0}}},
        {"joint-stock 2023: a penalty of 100,000 raised to 750,000", 2023, kJointStock, 1,
         {{117, 20000000}},
         {{124, "2,000,000", 2000000}, {153, "750,000", 750000}, {157, "750,000", 750000}, {165, "750,000", 750000},
          {167, "750,000", 750000}}},
        {"joint-stock 2024: a penalty of 100,000 raised to 6,750,000", 2024, kJointStock, 1,
         {{117, 10000000}},
         {{124, "1,000,000", 1000000}, {153, "6,750,000", 6750000}}},
        {"the minimum applies above the tax", 2023, kJointStock, 1,
         {{117, 200000}},
         {{124, "20,000", 20000}, {153, "750,000", 750000}}},
        {"limited liability: 500,000", 2023, kLimited, 1,
         {{117, 20000000}},
         {{153, "500,000", 500000}}},
        {"partnership: the penalty itself", 2023, kPartnership, 1,
         {{117, 20000000}},
         {{153, "100,000", 100000}}},
        {"partnership: never above the tax", 2023, kPartnership, 30,
         {{117, 20000000}},
         {{153, "2,000,000", 2000000}}},
        {"minimum groups by line: 156 only form 6, 155 forms 5 and 6", 2023, kLimited, 1,
         {{120, 1000000}, {127, 100000}, {125, 100000}},
         {{126, "170,000", 170000}, {155, "500,000", 500000}, {156, "500,000", 500000}, {154, "500,000", 500000}}},
        {"offshore: 155 and 156 outside its minimum group, 154 inside", 2023, kOffshore, 1,
         {{120, 1000000}, {127, 100000}, {125, 100000}},
         {{155, "9,000", 9000}, {156, "5,000", 5000}, {154, "750,000", 750000}}},
        {"156 needs 126", 2023, kJointStock, 1,
         {{127, 100000}},
         {{156, "", 0}, {128, "100,000", 100000}}},
        {"offshore: own lines blank but counted; 114 zero", 2023, kOffshore, 1,
         {{101, 1000000}, {102, 100000}, {110, 500000}, {111, 100000}, {113, 50000}, {115, 1}, {116, 2},
          {117, 10000}, {118, 20000}, {120, 30000}, {122, 1000}, {125, 40000}, {127, 8000}, {130, 5000000}, {152, 7000}},
         {{101, "", 1000000}, {102, "", 100000}, {110, "", 500000}, {111, "", 100000}, {113, "", 50000}, {115, "", 1},
          {116, "", 2}, {122, "", 1000}, {127, "", 8000}, {152, "", 7000},
          {105, "900,000", 900000}, {112, "400,000", 400000}, {114, "", 0},
          {117, "10,000", 10000}, {118, "20,000", 20000}, {119, "30,000", 30000}, {120, "30,000", 30000},
          {125, "40,000", 40000}, {130, "5,000,000", 5000000}, {132, "750,000", 750000},
          {121, "153,000", 153000}, {123, "152,000", 152000}, {124, "3,000", 3000}, {126, "6,000", 6000},
          {128, "209,000", 209000}, {157, "1,516,000", 1516000}, {160, "5,209,000", 5209000}}},
        {"offshore loss: 106 printed", 2023, kOffshore, 0,
         {{101, 100000}, {103, 300000}},
         {{101, "", 100000}, {103, "", 300000}, {106, "200,000", 200000}}},
        {"offshore lump-sum penalty: never above the tax once above the minimum", 2024, kOffshore, 10,
         {{130, 5000000}},
         {{132, "5,000,000", 5000000}}},
        {"paid above due: 162 blank, the refund in parentheses", 2023, kJointStock, 0,
         {{130, 100000}, {161, 250000}},
         {{160, "100,000", 100000}, {161, "250,000", 250000}, {162, "", 0}, {168, "(150,000)", -150000}, {163, "", 0}}},
        {"a negative paid amount prints without parentheses and counts as its absolute value", 2023, kJointStock, 0,
         {{130, 100000}, {161, -250000}},
         {{161, "250,000", -250000}, {162, "", 0}, {168, "(150,000)", -150000}}},
        {"paid below due: 168 blank", 2023, kJointStock, 0,
         {{130, 100000}, {161, 50000}, {166, 1}},
         {{162, "50,000", 50000}, {168, "", 0}, {163, "50,000", 50000}, {167, "", 0}}},
        {"nothing paid prints 0 on 161", 2023, kJointStock, 0,
         {},
         {{161, "0", 0}, {162, "", 0}, {168, "", 0}}},
        {"2023 rounds up to 1,000", 2023, kJointStock, 0,
         {{101, 1000010}},
         {{121, "171,000", 171000}}},
        {"2024 rounds up to 10,000", 2024, kJointStock, 0,
         {{101, 1000010}},
         {{121, "180,000", 180000}}},
        {"2024 penalty at 10 % a month, rounded to 10,000", 2024, kPartnership, 3,
         {{117, 10010000}},
         {{124, "1,010,000", 1010000}, {153, "310,000", 310000}}},
    };
    return cases;
}

}  // namespace

TEST(Page3TaxComputation, TableOfCases) {
    for (const TaxCase &c : Cases()) {
        // All cases share one test, so the trace is what tells which of them a failure belongs to.
        SCOPED_TRACE(c.name);
        const Page3Result r = Page3TaxComputation(Input(c));
        for (const Expect &e : c.expect) {
            EXPECT_EQ(r.line(e.line).text, QString::fromUtf8(e.text)) << "line " << e.line;
            // Compared even when the text is expected blank; this is what tells a line that is
            // merely not printed from one whose amount is really zero.
            EXPECT_EQ(r.line(e.line).value, TAmount::fromDouble(e.value)) << "line " << e.line;
        }
        // Every line of the page has its result.
        for (int line : Page3Lines()) EXPECT_EQ(r.lines.count(line), 1u) << line;
    }
}

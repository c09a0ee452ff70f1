// Amounts from cents at 10^10 to the largest amount, each imported as a balanced file into a capital
// company through the window, then read where the user meets them: the statement-11 screen, the
// printed statement 11 in the preview, and the saved declaration file. Each reading is the exact
// decimal, rounded where that reading rounds: to the unit on the screen and the printed page, to 15
// significant digits in a declaration cell's number text, not at all in a declaration amount line.
// A partnership's sheet, with cents on several accounts of a total, reads its totals the same way.
#include <gtest/gtest.h>

#include <QCheckBox>

#include <ostream>
#include <string>
#include <vector>

#include "company_window.h"

namespace zel {
namespace {

using test::FileLine;
using test::kYear;
using test::scriptedPrompts;

// ---- the expected texts, worked out on the decimal text itself ----

// A non-negative decimal text as its digits: units and fraction.
struct Decimal {
    std::string units, fraction;
    explicit Decimal(const std::string &aText) {
        const std::size_t point = aText.find('.');
        units = aText.substr(0, point);
        if (point != std::string::npos) fraction = aText.substr(point + 1);
    }
};

// Adds one to the last digit of a digit string, carrying.
std::string PlusOne(std::string aDigits) {
    int i = int(aDigits.size()) - 1;
    while (i >= 0 && aDigits[std::size_t(i)] == '9') aDigits[std::size_t(i--)] = '0';
    if (i < 0) aDigits.insert(aDigits.begin(), '1');
    else ++aDigits[std::size_t(i)];
    return aDigits;
}

std::string WithoutTrailingZeros(std::string aFraction) {
    while (!aFraction.empty() && aFraction.back() == '0') aFraction.pop_back();
    return aFraction;
}

// The units with "," every three digits, a half going up (the amounts here are positive).
std::string WholeUnits(const char *aAmount) {
    const Decimal d{std::string(aAmount)};
    std::string units = !d.fraction.empty() && d.fraction[0] >= '5' ? PlusOne(d.units) : d.units;
    for (int at = int(units.size()) - 3; at > 0; at -= 3) units.insert(std::size_t(at), 1, ',');
    return units;
}

// The decimal as it stands: no grouping, no trailing zeros.
std::string Exact(const char *aAmount) {
    const Decimal d{std::string(aAmount)};
    const std::string fraction = WithoutTrailingZeros(d.fraction);
    return fraction.empty() ? d.units : d.units + '.' + fraction;
}

// At most 15 significant digits, the 16th onward rounded half away from zero (the units here have
// at most 15 digits: no exponent).
std::string FifteenDigits(const char *aAmount) {
    const Decimal d{std::string(aAmount)};
    std::string digits = d.units + d.fraction;
    std::size_t unitDigits = d.units.size();
    if (digits.size() > 15) {
        const bool up = digits[15] >= '5';
        digits.resize(15);
        if (up) digits = PlusOne(digits);
        if (digits.size() > 15) ++unitDigits;  // carried into a new leading digit
    }
    const std::string units = digits.substr(0, unitDigits);
    const std::string fraction = WithoutTrailingZeros(digits.substr(d.units.size()));
    return fraction.empty() ? units : units + '.' + fraction;
}

TEST(ExactAmountTexts, TheExpectedTextsRoundAsTheirReadingsDo) {
    EXPECT_EQ(WholeUnits("999999.5"), "1,000,000");
    EXPECT_EQ(WholeUnits("1234.49"), "1,234");
    EXPECT_EQ(FifteenDigits("999999999999999.5"), "1000000000000000");
    EXPECT_EQ(FifteenDigits("35000000000000.05"), "35000000000000.1");
    EXPECT_EQ(FifteenDigits("12.3450"), "12.345");
    EXPECT_EQ(Exact("100.50"), "100.5");
}

// ---- the company, the window and its modal windows ----

struct AmountCase {
    const char *name;
    const char *amount;
};
// The largest amount has no cents.
const AmountCase kAmounts[] = {{"CentsAt10To10", "10000000000.01"},
                               {"CentsAt35Times10To12", "35000000000000.01"},
                               {"AHalfAt10To14", "100000000000000.50"},
                               {"CentsAt9Times10To14", "900000000000000.55"},
                               {"TheLargest", "922337203685477"}};
void PrintTo(const AmountCase &aCase, std::ostream *aOut) { *aOut << aCase.amount; }

// Customers (411) in debit, capital (101) in credit: the screen's receivables, current assets and
// assets, and its capital, equity and liabilities.
const char *const kCells[] = {"CH11_411_1", "CH11_411_3", "CH11_520_1", "CH11_520_3", "CH11_550_1", "CH11_550_3",
                              "CH11_600_1", "CH11_600_3", "CH11_101_1", "CH11_141_1", "CH11_790_1"};

// The declaration's lines of the same boxes: cell lines 512 (3) and (5) write number texts; the amount
// lines of 525, 550 and 600 (3) and (5), and of 610, the equity total and 790 (7), write amounts.
const int kNumberTextLines[] = {1549, 1551};
const int kAmountLinesPage1[] = {26, 28, 34, 38, 39, 41};
const int kAmountLinesPage2[] = {42, 54, 64};

class ExactAmountsThroughTheWindow : public ::testing::TestWithParam<AmountCase>, protected test::CompanyWindow {
protected:
    ExactAmountsThroughTheWindow() : CompanyWindow(QLatin1Char('C')) {}
    void SetUp() override { open(); }
    void TearDown() override { close(); }
};

TEST_P(ExactAmountsThroughTheWindow, ScreenPrintedPageAndDeclarationCarryTheExactAmount) {
    const char *amount = GetParam().amount;
    import({{"4111", true, amount}, {"1011", false, amount}}, amount);
    ASSERT_EQ(scriptedPrompts().texts(), QStringList{});
    ASSERT_EQ(form->Workspace().ComboInfo, QString::number(kYear));

    // The screen: no message on opening, each cell the amount to the unit.
    openStatement11({std::begin(kCells), std::end(kCells)});
    EXPECT_EQ(scriptedPrompts().texts(), QStringList{});
    const std::string whole = WholeUnits(amount);
    for (const char *code : kCells) EXPECT_EQ(shown[code], whole) << "screen " << code;

    // The printed pages: each amount to the unit.
    previewStatement11();
    EXPECT_EQ(scriptedPrompts().texts(), QStringList{});
    for (const char *code : kCells) {
        const auto it = printed.find(code);
        EXPECT_EQ(it == printed.end() ? "<not printed>" : it->second, whole) << "printed " << code;
    }

    // The declaration file: cell lines under the 15-digit rule, amount lines exact.
    fillStatement35();
    exportDeclaration();
    EXPECT_EQ(form->XMLContents->Engine().Outcome(), DeclarationExportOutcome::Exported);
    for (int line : kNumberTextLines) EXPECT_EQ(savedLine("SH11P1", "FCG", line), FifteenDigits(amount)) << "SH11P1 " << line;
    for (int line : kAmountLinesPage1) EXPECT_EQ(savedLine("SH11P1", "FC", line), Exact(amount)) << "SH11P1 " << line;
    for (int line : kAmountLinesPage2) EXPECT_EQ(savedLine("SH11P2", "FC", line), Exact(amount)) << "SH11P2 " << line;
}

INSTANTIATE_TEST_SUITE_P(FromCentsToTheLargest, ExactAmountsThroughTheWindow, ::testing::ValuesIn(kAmounts),
                         [](const ::testing::TestParamInfo<AmountCase> &aInfo) { return std::string(aInfo.param.name); });

// ---- a partnership's sheet ----

// A box of statement 11 and the exact amount it holds.
struct Box {
    const char *cell;
    const char *amount;
};
// A line of a saved SH11 page: an amount line (FC) or a cell line's number text (FCG).
struct SavedLine {
    const char *page;
    const char *kind;
    int line;
    const char *amount;
};
struct PartnershipCase {
    const char *name;
    std::vector<FileLine> file;
    const char *total;
    std::vector<Box> boxes;
    std::vector<SavedLine> saved;
};
void PrintTo(const PartnershipCase &aCase, std::ostream *aOut) { *aOut << aCase.name; }

// Customers (4111) and a partner's debit account (4591, line 500) in debit; capital (1011) and a
// partner's credit account (4551, line 710) in credit. The totals add the cents of several accounts:
// each total is the exact sum rounded, as the printed page and the declaration give it, not the sum
// of the rounded lines.
const PartnershipCase kPartnerships[] = {
    {"CentsMakingAHalfAt35Times10To12",
     {{"4111", true, "35000000000000.01"}, {"4591", true, "35000000000000.49"},
      {"1011", false, "35000000000000.25"}, {"4551", false, "35000000000000.25"}},
     "70000000000000.50",
     {{"CH11_411_1", "35000000000000.01"}, {"CH11_411_3", "35000000000000.01"}, {"CH11_290_1", "35000000000000.49"},
      {"CH11_290_3", "35000000000000.49"}, {"CH11_520_1", "35000000000000.01"}, {"CH11_550_1", "70000000000000.50"},
      {"CH11_550_3", "70000000000000.50"}, {"CH11_600_1", "70000000000000.50"}, {"CH11_600_3", "70000000000000.50"},
      {"CH11_101_1", "35000000000000.25"}, {"CH11_141_1", "35000000000000.25"}, {"CH11_450_1", "35000000000000.25"},
      {"CH11_790_1", "70000000000000.50"}},
     {{"SH11P1", "FC", 20, "35000000000000.49"}, {"SH11P1", "FC", 22, "35000000000000.49"},
      {"SH11P1", "FC", 26, "35000000000000.01"}, {"SH11P1", "FC", 34, "70000000000000.50"},
      {"SH11P1", "FC", 41, "70000000000000.50"}, {"SH11P1", "FCG", 1549, "35000000000000.01"},
      {"SH11P2", "FC", 42, "35000000000000.25"}, {"SH11P2", "FC", 57, "35000000000000.25"},
      {"SH11P2", "FC", 64, "70000000000000.50"}}},
    {"TheLargestOverFourAccounts",
     {{"4111", true, "900000000000000.55"}, {"4591", true, "22337203685476.45"},
      {"1011", false, "922000000000000.99"}, {"4551", false, "337203685476.01"}},
     "922337203685477",
     {{"CH11_411_1", "900000000000000.55"}, {"CH11_290_1", "22337203685476.45"}, {"CH11_520_1", "900000000000000.55"},
      {"CH11_550_1", "922337203685477"}, {"CH11_600_1", "922337203685477"}, {"CH11_600_3", "922337203685477"},
      {"CH11_101_1", "922000000000000.99"}, {"CH11_141_1", "922000000000000.99"}, {"CH11_450_1", "337203685476.01"},
      {"CH11_790_1", "922337203685477"}},
     {{"SH11P1", "FC", 20, "22337203685476.45"}, {"SH11P1", "FC", 26, "900000000000000.55"},
      {"SH11P1", "FC", 41, "922337203685477"}, {"SH11P1", "FCG", 1549, "900000000000000.55"},
      {"SH11P2", "FC", 42, "922000000000000.99"}, {"SH11P2", "FC", 57, "337203685476.01"},
      {"SH11P2", "FC", 64, "922337203685477"}}},
};

class PartnershipTotalsThroughTheWindow : public ::testing::TestWithParam<PartnershipCase>, protected test::CompanyWindow {
protected:
    PartnershipTotalsThroughTheWindow() : CompanyWindow(QLatin1Char('B')) {}
    void SetUp() override { open(); }
    void TearDown() override { close(); }
};

TEST_P(PartnershipTotalsThroughTheWindow, ScreenPrintedPageAndDeclarationAgreeOnEveryTotal) {
    const PartnershipCase &k = GetParam();
    import(k.file, k.total);
    ASSERT_EQ(scriptedPrompts().texts(), QStringList{});
    ASSERT_EQ(form->Workspace().ComboInfo, QString::number(kYear));

    std::vector<const char *> cells;
    for (const Box &box : k.boxes) cells.push_back(box.cell);
    openStatement11(cells);
    EXPECT_EQ(scriptedPrompts().texts(), QStringList{});
    previewStatement11();
    EXPECT_EQ(scriptedPrompts().texts(), QStringList{});
    for (const Box &box : k.boxes) {
        EXPECT_EQ(shown[box.cell], WholeUnits(box.amount)) << "screen " << box.cell;
        const auto it = printed.find(box.cell);
        EXPECT_EQ(it == printed.end() ? "<not printed>" : it->second, WholeUnits(box.amount)) << "printed " << box.cell;
    }

    // A partnership has no statement 35 to fill: its declaration goes out all the same. Its cash flow
    // (statement 14) is not filed here: its lines would wait for what the user types.
    form->XMLContents->XMLChkList->Item(4)->setChecked(false);
    exportDeclaration();
    EXPECT_EQ(form->XMLContents->Engine().Outcome(), DeclarationExportOutcome::Exported);
    for (const SavedLine &line : k.saved) {
        const bool amountLine = std::string(line.kind) == "FC";
        EXPECT_EQ(savedLine(line.page, line.kind, line.line), amountLine ? Exact(line.amount) : FifteenDigits(line.amount))
            << line.page << " " << line.line;
    }
}

INSTANTIATE_TEST_SUITE_P(CentsOnSeveralAccounts, PartnershipTotalsThroughTheWindow, ::testing::ValuesIn(kPartnerships),
                         [](const ::testing::TestParamInfo<PartnershipCase> &aInfo) { return std::string(aInfo.param.name); });

}  // namespace
}  // namespace zel

// The two pages of statement 12 over small companies: statement cells with their account lists,
// BalPrt built by the real roll-up, trial-balance rows under template accounts, read through the
// value engine. Each case checks lines, texts and types, the error rows in walk order and the nine
// running values the pages leave.
#include <gtest/gtest.h>

#include <map>

#include "balance_pages.h"

using namespace zel;
using zel::test::BalancePages;
using zel::test::BalanceRow;
using zel::test::CellRow;
using zel::test::DeclarationCompany;
using zel::test::Written;
using Error = zel::test::PageError;

namespace {

// Runs a table of small trial balances through the export of both pages and compares what comes
// out with amounts worked out by hand. Each case gives its balances and cell lists to a Company,
// exports, and then reads back the lines, the error rows and the running values, so a check placed
// before the export would have nothing to read. Page 1 goes first, and lines are worked out in the
// order the template lists them, later ones using sums that earlier ones left. The last test swaps
// two lines to pin that dependence.
constexpr int kYear = DeclarationCompany::kYear;
constexpr int kPrev = kYear - 1;

const QString kP1 = QStringLiteral("ش12ص1");
const QString kP2 = QStringLiteral("ش12ص2");
// Carried by rows where a box disagrees with its trial-balance rule; such a row also names the box
// in its last field.
const QString kWrong = QStringLiteral("قيمة غير صحيحة");
const QString kNegative = QStringLiteral("cannot be negative");

const TAmount RunningValues::*const kSums[] = {
    &RunningValues::FRpt12_1_110,    &RunningValues::FRpt12_1_150,    &RunningValues::FSumAmount9p1,
    &RunningValues::FSumAmount1609,  &RunningValues::FSumAmount470p1, &RunningValues::FSumAmount480p1,
    &RunningValues::FRpt12_2_150,    &RunningValues::FSumAmount390p2, &RunningValues::FSumAmountCh12_400p2};
// Must stay in the same order as kSums: the index picks both the value and its name, and the name
// is also the key looked up in a case's sums. A swapped pair would compare one value with
// another's expected amount.
const char *const kSumNames[] = {"FRpt12_1_110",    "FRpt12_1_150",    "FSumAmount9p1",
                                 "FSumAmount1609",  "FSumAmount470p1", "FSumAmount480p1",
                                 "FRpt12_2_150",    "FSumAmount390p2", "FSumAmountCh12_400p2"};

// Both pages of the compiled-in template, page 1 first.
class Company : public BalancePages {
public:
    using BalancePages::BalancePages;
    using BalancePages::Export;
    void Export() { Export(LoadDeclarationTemplate(), {"SH12P1", "SH12P2"}); }
};

// The cases fill this by position, so changing the order of the fields means changing every case.
struct Case {
    const char *name;
    // Year, account, template account, then two debit and credit pairs. The cells take the first
    // pair and the rules are checked against the second, which lets a case make them disagree:
    // 7611 with a credit of 40 and then 39 prints 40 and fails the rule of box 245.
    std::vector<BalanceRow> rows;
    // A screen cell's code and the accounts it sums, separated by \r\n. An account that no cell
    // lists prints nothing yet still counts in the rules, so 6011 at 100 with no cells prints 0
    // and gives the 110(3) row. CH11_130_1 holds statement 11's side of the result; leaving it out
    // of a case with a result of 40 adds the 660(7) row.
    std::vector<CellRow> cells;
    std::vector<Written> written;
    // In walk order, repeats included: a failing 250 rule is listed twice with the same text and
    // box, and the second row is not a slip to be removed.
    std::vector<Error> errors;
    // Only the values that differ from 0 are given, and the rest are still checked. With 781 at 30
    // and 681 at 70, the charges leave 70 in FSumAmount480p1 and the shortfall leaves -40 in both
    // FSumAmount390p2 and FSumAmountCh12_400p2, while FSumAmount1609 is left out because a
    // shortfall there counts as 0.
    std::map<std::string, double> sums;  // the others 0
};

// Box 110(3) must equal the debit less the credit of 601. These rule texts are expected values, so
// their uneven spaces and their mix of hyphens and longer dashes are part of the data; tidying
// them changes what the rows are compared with.
const QString k110 = QStringLiteral("الخانة 110 (3)= [الخانة 601 ( 3 ) - الخانة 601 (4)] من ش15");
const QString k150 = QStringLiteral("الخانة 150 (3)= [الخانة 611 ( 3 ) - الخانة 611 (4)] من ش15");
const QString k250 = QStringLiteral(
    "الخانة 250(3)= [الخانة 641 ( 3 ) - الخانة 641 (4) + الخانة 642 (3) – الخانة642 (4) + الخانة 643 (3)– "
    "الخانة643 (4) + الخانة 644 (3) – الخانة644 (4) + الخانة 645 (3) – الخانة645 ( 4 ) + الخانة 646 (3) – "
    "الخانة646 ( 4 ) ] من ش15");
// Ties statement 11's result to statement 12: box 470 less box 400. With a loss of 40 that is 0 -
// 40 = -40, so a statement 11 that holds 0 fails it.
const QString k660 =
    QStringLiteral("الخانة 660 ( 7 ) = الخانة 470 ( 3 ) من ش 12 ص 1 - الخانة 400 ( 3 ) من ش 12 ص2");

// The row for a negative amount has no box in its last field, only in its text. It is expected
// where the box's own rule holds: -30 in CH12_640_2 against a 641 balance of -30 gives this row,
// but against -20 it gives the two 250(3) rows instead.
Error NonNegative(const QString &aStatement, const char *aBox) {
    return {aStatement, QStringLiteral("على الخانة %1 أن تكون إيجابية").arg(QString::fromLatin1(aBox)), kNegative,
            QString()};
}

const std::vector<Case> &Cases() {
    static const std::vector<Case> cases = {
        {"a trial-balance debit under 601, statement 12 never opened",
         {{kYear, "6011", "601", 100, 0, 100, 0}},
         {},
         {{"SH12P1", true, 1, "0"}, {"SH12P1", false, 1502, "0"}},
         {{kP1, k110, kWrong, "110(3)"}},
         {}},
        {"a cell of 100.5 against a template-account difference of 100.4999",
         {{kYear, "6111", "611", 100.5, 0, 100.4999, 0}},
         {{"CH12_611_1", "6111"}, {"CH11_130_1", "6111"}},
         {{"SH12P1", true, 4, "100.5"}, {"SH12P1", true, 9, "-100.5"}, {"SH12P1", false, 1514, "100.5"},
          {"SH12P1", false, 1565, "100.5"}, {"SH12P1", false, 1615, "0"}, {"SH12P1", false, 1618, "100.5"},
          {"SH12P1", false, 1619, "100.5"}, {"SH12P2", false, 1594, "100.5"}, {"SH12P2", false, 1597, "100.5"}},
         {{kP1, k150, kWrong, "150(3)"}},
         {{"FRpt12_1_150", 100.5}, {"FSumAmount9p1", -100.5}, {"FSumAmount480p1", 100.5},
          {"FSumAmountCh12_400p2", -100.5}}},
        {"the article 51 tax on line 250, purchased services on line 200, a gain on selling securities on line 310",
         {{kYear, "6461", "646", 50, 0, 50, 0}, {kYear, "6131", "613", 20, 0, 20, 0}, {kYear, "7761", "776", 0, 30, 0, 30}},
         {{"CH12_640_2", "6461"}, {"CH12_626_1", "6131"}, {"CH122_778_2", "7761"}, {"CH11_130_1", "6461\r\n6131\r\n7761"}},
         {{"SH12P1", true, 7, "20"}, {"SH12P1", false, 1546, "50"}, {"SH12P1", false, 1565, "70"},
          {"SH12P2", false, 1567, "30"}, {"SH12P2", false, 1594, "40"}},
         {},
         {{"FSumAmount9p1", -40}, {"FSumAmount480p1", 70}, {"FSumAmountCh12_400p2", -40}}},
        {"the 641-645 rule failing",
         {{kYear, "6411", "641", 50, 0, 50, 0}},
         {},
         {{"SH12P1", false, 1546, "0"}, {"SH12P1", false, 1547, "0"}},
         {{kP1, k250, kWrong, "250(3)"}, {kP1, k250, kWrong, "250(3)"}},
         {}},
        {"the 641-645 rule failing with a negative DB of CH12_640_2: no non-negative row",
         {{kYear, "6411", "641", 0, 30, 0, 20}},
         {{"CH12_640_2", "6411"}, {"CH11_130_1", "6411"}},
         {{"SH12P1", false, 1547, "-30"}},
         {{kP1, k250, kWrong, "250(3)"}, {kP1, k250, kWrong, "250(3)"}},
         {{"FSumAmount9p1", 30}, {"FSumAmount470p1", 30}}},
        {"the 641-645 rule passing with a negative DB of CH12_640_2",
         {{kYear, "6411", "641", 0, 30, 0, 30}},
         {{"CH12_640_2", "6411"}, {"CH11_130_1", "6411"}},
         {{"SH12P1", false, 1546, "-30"}, {"SH12P1", false, 1547, "-30"}, {"SH12P1", false, 1615, "30"},
          {"SH12P1", false, 1618, "0"}, {"SH12P2", false, 1594, "0"}},
         {NonNegative(kP1, "250(4)")},
         {{"FSumAmount9p1", 30}, {"FSumAmount470p1", 30}}},
        {"negative sub-totals at 1502 and 1607",
         {{kYear, "6051", "605", 0, 20, 0, 20}, {kYear, "6891", "689", 0, 40, 0, 40}},
         {{"CH12_605_1", "6051"}, {"CH12_689_1", "6891"}, {"CH12_131_1", "6051"}, {"CH11_130_1", "6051\r\n6891"}},
         {{"SH12P1", true, 3, "20"}, {"SH12P1", false, 1502, "-20"}, {"SH12P1", false, 1607, "-40"},
          {"SH12P1", false, 1609, "40"}, {"SH12P1", false, 1615, "60"}, {"SH12P1", false, 1618, "0"}},
         {NonNegative(kP1, "100(4)"), NonNegative(kP1, "440(4)")},
         {{"FSumAmount9p1", 20}, {"FSumAmount1609", 40}, {"FSumAmount470p1", 60}}},
        {"R3 credits below L1607: 1609 and 470 at 0, a loss of 40 on page 2",
         {{kYear, "6811", "681", 70, 0, 70, 0}, {kYear, "7811", "781", 0, 30, 0, 30}},
         {{"CH12_681_1", "6811"}, {"CH122_781_2", "7811"}, {"CH11_130_1", "6811\r\n7811"}},
         {{"SH12P1", true, 10, "70"}, {"SH12P1", false, 1607, "70"}, {"SH12P1", false, 1609, "0"},
          {"SH12P1", false, 1615, "0"}, {"SH12P1", false, 1618, "70"}, {"SH12P2", true, 4, "30"},
          {"SH12P2", false, 1589, "30"}, {"SH12P2", false, 1591, "40"}, {"SH12P2", false, 1594, "40"},
          {"SH12P2", false, 1597, "70"}, {"SH12P2", false, 1598, "70"}},
         {},
         {{"FSumAmount480p1", 70}, {"FSumAmount390p2", -40}, {"FSumAmountCh12_400p2", -40}}},
        {"the same loss when statement 11 disagrees",
         {{kYear, "6811", "681", 70, 0, 70, 0}, {kYear, "7811", "781", 0, 30, 0, 30}},
         {{"CH12_681_1", "6811"}, {"CH122_781_2", "7811"}},
         {{"SH12P2", false, 1594, "40"}},
         {{QStringLiteral("ش11ص2"), k660, kWrong, "660(7)"}},
         {{"FSumAmount480p1", 70}, {"FSumAmount390p2", -40}, {"FSumAmountCh12_400p2", -40}}},
        {"a negative x at 1615 lowers box 470 by its magnitude",
         {{kYear, "7011", "701", 0, 500, 0, 500},
          {kYear, "6811", "681", 70, 0, 70, 0},
          {kYear, "7811", "781", 0, 30, 0, 30}},
         {{"CH12_700_2", "7011"},
          {"CH12_131_1", "7011"},
          {"CH12_681_1", "6811"},
          {"CH122_781_2", "7811"},
          {"CH11_130_1", "7011\r\n7811\r\n6811"}},
         {{"SH12P1", true, 9, "500"}, {"SH12P1", false, 1609, "0"}, {"SH12P1", false, 1615, "460"},
          {"SH12P1", false, 1618, "530"}, {"SH12P1", false, 1619, "530"}, {"SH12P2", false, 1517, "500"},
          {"SH12P2", false, 1591, "40"}, {"SH12P2", false, 1594, "0"}, {"SH12P2", false, 1597, "530"}},
         {},
         {{"FSumAmount9p1", 500}, {"FSumAmount470p1", 460}, {"FSumAmount480p1", 530}, {"FRpt12_2_150", 500},
          {"FSumAmount390p2", -40}}},
        {"a positive x at 1615 leaves box 470 unchanged",
         {{kYear, "7011", "701", 0, 500, 0, 500},
          {kYear, "6811", "681", 70, 0, 70, 0},
          {kYear, "7811", "781", 0, 100, 0, 100}},
         {{"CH12_700_2", "7011"},
          {"CH12_131_1", "7011"},
          {"CH12_681_1", "6811"},
          {"CH122_781_2", "7811"},
          {"CH11_130_1", "7011\r\n7811\r\n6811"}},
         {{"SH12P1", false, 1609, "30"}, {"SH12P1", false, 1615, "530"}, {"SH12P1", false, 1618, "600"},
          {"SH12P2", false, 1591, "0"}, {"SH12P2", false, 1594, "0"}, {"SH12P2", false, 1597, "600"}},
         {},
         {{"FSumAmount9p1", 500}, {"FSumAmount1609", 30}, {"FSumAmount470p1", 530}, {"FSumAmount480p1", 600},
          {"FRpt12_2_150", 500}}},
        {"negative previous-year credits of 136 and 138",
         {{kYear, "1011", "101", 1, 1, 0, 0}, {kPrev, "1381", "999", 25, 0, 25, 0}},
         {{"CH12_136_3", "1381"}, {"CH12_138_3", "1381"}},
         {{"SH12P1", false, 1611, "0"}, {"SH12P1", false, 1617, "0"}, {"SH12P1", false, 1620, "0"}},
         {},
         {}},
        {"a previous-year balance under 690 that no cell carries",
         {{kYear, "1011", "101", 1, 1, 0, 0}, {kPrev, "6901", "690", 10, 0, 10, 0}},
         {{"CH12_690_3", ""}},
         {{"SH12P1", false, 1614, "0"}},
         {{kP1, QStringLiteral("الخانة 460 (5) = [الخانة690 (5) – الخانة 690 ( 6 ])من ش15"), kWrong, "460(5)"}},
         {}},
        {"the previous-year cells of lines 320 to 340 where the screen stores them",
         // Accounts under 670, which no line's design list reads (609 is line 110's).
         {{kYear, "1011", "101", 1, 1, 0, 0},
          {kPrev, "6701", "999", 40, 0, 40, 0},
          {kPrev, "6702", "999", 20, 0, 20, 0},
          {kPrev, "6703", "999", 10, 0, 10, 0}},
         {{"CH12_320_3", "6701"}, {"CH12_330_3", "6702"}, {"CH12_340_2", "6703"}},
         {{"SH12P1", false, 1569, "40"}, {"SH12P1", false, 1572, "20"}, {"SH12P1", false, 1575, "10"},
          {"SH12P1", false, 1593, "70"}, {"SH12P1", false, 1620, "70"}},
         {},
         {}},
        {"a positive previous-year credit of 138 enters 1620",
         {{kYear, "1011", "101", 1, 1, 0, 0}, {kPrev, "1381", "999", 0, 25, 0, 25}},
         {{"CH12_138_3", "1381"}},
         {{"SH12P1", false, 1617, "25"}, {"SH12P1", false, 1620, "25"}},
         {},
         {}},
        // The year before's negative sale is its loss too: its general total 1599 is 0.
        {"negative revenues and charges: 1597 and 1598 signed, 1599 without its sign",
         {{kYear, "7012", "701", 80, 0, 80, 0},
          {kYear, "6012", "601", 0, 100, 0, 100},
          {kPrev, "7013", "999", 60, 0, 60, 0}},
         {{"CH12_700_2", "7012"},
          {"CH12_601_1", "6012"},
          {"CH12_131_1", "7012\r\n6012"},
          {"CH11_130_1", "7012\r\n6012"},
          {"CH12_700_3", "7013"}},
         {{"SH12P1", true, 1, "-100"}, {"SH12P1", false, 1618, "-80"}, {"SH12P2", false, 1551, "-60"},
          {"SH12P2", false, 1594, "0"}, {"SH12P2", false, 1597, "-80"}, {"SH12P2", false, 1598, "-80"},
          {"SH12P2", false, 1599, "0"}},
         {NonNegative(kP1, "100(4)")},
         {{"FRpt12_1_110", -100}, {"FSumAmount9p1", 20}, {"FSumAmount470p1", 20}, {"FSumAmount480p1", -80},
          {"FRpt12_2_150", -80}}},
        {"a mismatch of CH122_761_2",
         {{kYear, "7611", "761", 0, 40, 0, 39}},
         {{"CH122_761_2", "7611"}, {"CH11_130_1", "7611"}},
         {{"SH12P2", true, 3, "40"}, {"SH12P2", false, 1547, "40"}},
         {{kP2, QStringLiteral(" الخانة 245 (4)= [الخانة 761 (4) – الخانة 761 (3)] من ش15"), kWrong, "245(3)"},
          {kP2, QStringLiteral("الخانة 245 (3)= [الخانة 761 (4) – الخانة761 (3)] من ش15"), kWrong, "245(4)"}},
         {{"FSumAmount9p1", 40}, {"FSumAmount470p1", 40}, {"FSumAmount480p1", 40}}},
        {"a negative CR of CH122_730_2 whose rule passes",
         {{kYear, "7311", "731", 15, 0, 15, 0}},
         {{"CH122_730_2", "7311"}, {"CH11_130_1", "7311"}},
         {{"SH12P2", false, 1531, "-15"}, {"SH12P2", false, 1532, "-15"}, {"SH12P2", false, 1594, "15"}},
         {NonNegative(kP2, "200(4)"), NonNegative(kP2, "200(4)")},
         {{"FSumAmount9p1", -15}, {"FSumAmountCh12_400p2", -15}}},
    };
    return cases;
}

// Checks all nine values, so a sum that a case does not expect fails as surely as a wrong one.
void ExpectSums(Company &aCompany, const std::map<std::string, double> &aSums) {
    for (std::size_t i = 0; i < std::size(kSums); ++i) {
        const auto it = aSums.find(kSumNames[i]);
        // A name missing from the map means 0 is expected, so a misspelt key would not be reported
        // as such: its value would be compared with 0.
        const TAmount expected = TAmount::fromDouble(it == aSums.end() ? 0.0 : it->second);
        // Compares the scaled whole numbers, not doubles, so amounts must match to the last of
        // four decimals. At that scale 100.5 and 100.4999 are one unit apart.
        EXPECT_EQ((aCompany.Values().*kSums[i]).scaled(), expected.scaled()) << kSumNames[i];
    }
}

TEST(Sh12Pages, EachCaseWritesItsLinesListsItsRowsAndLeavesItsSums) {
    for (const Case &c : Cases()) {
        SCOPED_TRACE(c.name);
        // A new company for each case keeps the books and cell lists of one case out of the next.
        Company company(c.rows, c.cells);
        company.Export();
        ExpectWritten(company, c.written);
        ExpectErrors(company, c.errors);
        ExpectSums(company, c.sums);
    }
}

// With no balances both sides of every rule are 0, so zeros are written without any error row.
TEST(Sh12Pages, AnEmptyCompanyWritesZeroEverywhereWithNoRowAndNoSum) {
    Company company({}, {});
    company.Export();
    ExpectAllZero(company, {"SH12P1", "SH12P2"});
    ExpectErrors(company, {});
    // The empty map expects 0 for each of the nine values.
    ExpectSums(company, {});
}

// A template that lists line 1618 before 1565 gives 1618 a box 390 of 0.
TEST(Sh12Pages, ALineListedBeforeTheLineItReadsCountsItAsZero) {
    const std::vector<BalanceRow> rows = {{kYear, "6011", "601", 100, 0, 100, 0}};
    const std::vector<CellRow> cells = {{"CH12_601_1", "6011"}};

    Company ordered(rows, cells);
    ordered.Export(test::PageDocument({{"SH12P1.page", "page SH12P1 ver 1\nfcg 1565 type 1\nfcg 1618 type 1\n"}}), {"SH12P1"});
    EXPECT_EQ(ordered.CellOf("SH12P1", 1618).Get_Cell_Value(), QStringLiteral("100"));

    Company reversed(rows, cells);
    reversed.Export(test::PageDocument({{"SH12P1.page", "page SH12P1 ver 1\nfcg 1618 type 1\nfcg 1565 type 1\n"}}), {"SH12P1"});
    EXPECT_EQ(reversed.CellOf("SH12P1", 1618).Get_Cell_Value(), QStringLiteral("0"));
    EXPECT_EQ(reversed.CellOf("SH12P1", 1565).Get_Cell_Value(), QStringLiteral("100"));
    // The running value keeps what 1618 saw, so anything reading it later gets 0 as well, although
    // 1565 prints 100.
    EXPECT_EQ(reversed.Values().FSumAmount480p1, TAmount());
}

}  // namespace

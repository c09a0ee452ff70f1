// A capital company's pages of statement 16 exported for one year and then for the next: every
// year-before cell of the second year's pages is the amount the first year's pages wrote on the same
// row, whether the two years' balances are equal or not.
#include <gtest/gtest.h>

#include <cmath>

#include "balance_pages.h"
#include "statements/statement_preparation.h"

using namespace zel;
using zel::test::BalancePages;
using zel::test::BalanceRow;
using zel::test::DeclarationCompany;

namespace {

constexpr int kSecond = DeclarationCompany::kYear;
constexpr int kFirst = kSecond - 1;

// Balances on the rows of both pages (debit, credit, debit balance, credit balance), with cents.
const struct {
    const char *account, *templ;
    double debit, credit;
} kBalances[] = {
    {"1011", "101", 0, 90000.55},  {"7011", "701", 0, 300000.25}, {"7091", "709", 2500.10, 0},
    {"7111", "711", 0, 40000.40},  {"6011", "601", 20000.02, 0},  {"6031", "603", 0, 500.05},
    {"6111", "611", 3000.03, 0},   {"6251", "625", 100.01, 0},    {"6311", "631", 8000.08, 0},
    {"6411", "641", 300.03, 0},    {"6461", "646", 150.15, 0},    {"6511", "651", 1200.12, 0},
    {"6551", "655", 400.04, 0},    {"6811", "681", 25000, 0},     {"7811", "781", 0, 1600},
    {"7521", "752", 0, 150.15},    {"7311", "731", 0, 100.10},    {"7411", "741", 0, 250.25},
    {"6651", "665", 70.07, 0},     {"6751", "675", 30.03, 0},     {"7751", "775", 0, 40.04},
    {"7651", "765", 0, 60.06},     {"6951", "695", 500.50, 0},
};

std::vector<BalanceRow> Rows(bool aDifferent) {
    std::vector<BalanceRow> rows;
    for (int year : {kFirst, kSecond})
        for (const auto &b : kBalances) {
            const double f = year == kSecond && aDifferent ? 1.37 : 1.0;
            const double debit = std::round(b.debit * f * 100) / 100, credit = std::round(b.credit * f * 100) / 100;
            rows.push_back({year, b.account, b.templ, debit, credit, debit, credit});
        }
    return rows;
}

// (working-year amount line, year-before cell line) of the rows each page writes once per column;
// the totals that take running values of other pages (page 2's 650 and 940 to 960) are left out.
const struct {
    const char *page;
    std::vector<std::pair<int, int>> lines;
} kPages[] = {
    {"SH16P1",
     {{1, 1501},  {2, 1502},  {3, 1503},  {4, 1504},  {7, 1506},  {8, 1507},  {9, 1508},  {10, 1509}, {11, 1510},
      {14, 1512}, {15, 1514}, {16, 1516}, {17, 1517}, {18, 1518}, {19, 1519}, {20, 1520}, {21, 1521}, {22, 1522},
      {23, 1523}, {24, 1524}, {25, 1525}, {26, 1526}, {27, 1527}, {28, 1529}, {39, 1531}, {40, 1535}, {41, 1536},
      {42, 1537}, {43, 1538}, {44, 1539}, {45, 1540}, {46, 1541}, {47, 1542}, {54, 1544}, {55, 1545}, {56, 1546},
      {57, 1547}, {58, 1548}, {61, 1549}, {62, 1550}, {63, 1551}, {64, 1553}}},
    {"SH16P2",
     {{69, 1502},  {70, 1504},  {71, 1506},  {73, 1507},  {76, 1509},  {77, 1510},  {78, 1511},  {79, 1512},
      {80, 1513},  {81, 1514},  {82, 1515},  {83, 1516},  {90, 1518},  {91, 1519},  {92, 1520},  {93, 1521},
      {94, 1522},  {95, 1523},  {96, 1524},  {97, 1525},  {103, 1526}, {104, 1527}, {105, 1528}, {106, 1529},
      {107, 1530}, {109, 1532}, {110, 1533}, {111, 1534}, {112, 1536}, {113, 1537}, {114, 1538}, {115, 1539},
      {122, 1541}}},
};

class Sh16YearBefore : public ::testing::TestWithParam<bool> {};

TEST_P(Sh16YearBefore, SecondYearRepeatsWhatTheFirstYearWrote) {
    BalancePages co(Rows(GetParam()), {});
    TZelWorkspace &ws = co.Company().ws();
    ws.FCompanyType = QLatin1Char('C');
    // Each year as its statements were prepared before its export.
    const auto exportYear = [&](int aYear) {
        ASSERT_TRUE(PrepareBalanceToBePrinted(ws, aYear));
        ASSERT_TRUE(PrepareStatementRecords(CellContext(ws).WithWorkingYear(aYear), ws.FCompanyType, false, {16}).empty());
        ws.DeclarationDates.Fiscal_Year_from = QDate(aYear, 1, 1);
        ws.DeclarationDates.Fiscal_Year_To = QDate(aYear, 12, 31);
        co.Export(LoadDeclarationTemplate(), {"SH16P1", "SH16P2"});
    };
    exportYear(kFirst);
    std::map<std::pair<std::string, int>, QString> first;
    int nonZero = 0;
    for (const auto &p : kPages)
        for (const auto &[current, previous] : p.lines) {
            const QString text = co.AmountText(p.page, current);
            first[{p.page, current}] = text;
            nonZero += text != QLatin1String("0");
        }
    EXPECT_GT(nonZero, 15);  // the balances reach most rows

    exportYear(kSecond);
    for (const auto &p : kPages)
        for (const auto &[current, previous] : p.lines) {
            const QString cell = co.CellOf(p.page, previous).Get_Cell_Value();
            const QString then = first[{p.page, current}];
            EXPECT_EQ(QString::number(cell.toDouble(), 'g', 15), then)
                << p.page << " " << current << " / " << previous << " cell text " << cell.toStdString();
        }
}

INSTANTIATE_TEST_SUITE_P(Balances, Sh16YearBefore, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &aInfo) {
                             return std::string(aInfo.param ? "DifferentBalances" : "EqualBalances");
                         });

}  // namespace

// A company's trial-balance pages exported for one year and then for the next: every account's
// year-before balances on the second year's pages are the balances the first year's pages wrote on
// that account's lines, and page 8's year-before sums are the first year's balance sums.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "balance_pages.h"
#include "declaration/pages/trial_balance_pages.h"

using namespace zel;
using zel::test::BalancePages;
using zel::test::BalanceRow;
using zel::test::DeclarationCompany;

namespace {

constexpr int kSecond = DeclarationCompany::kYear;
constexpr int kFirst = kSecond - 1;

// Balances with cents (negative: credit) in every class, several accounts of one design account on
// both sides (121, 401, 601, 701), and accounts of one year only.
const struct {
    const char *account, *templ;
    qint64 cents;
    int onlyYear = 0;
} kBalances[] = {
    {"1011", "101", -9000055},  {"1111", "111", -500025}, {"1211", "121", -200010}, {"1212", "121", 5000},
    {"1611", "161", -400044},   {"2111", "211", 1200012}, {"2211", "221", 5000055}, {"2811", "281", -150015},
    {"2821", "282", -70007},    {"3111", "311", 400040},  {"3911", "391", -40004, kSecond},
    {"4011", "401", -800080},   {"4012", "401", 30030},   {"4111", "411", 5500101}, {"4211", "421", -60006},
    {"4411", "441", 50050},     {"4421", "442", -30030},  {"4911", "491", -110011}, {"5121", "512", 1500015},
    {"5191", "519", -200022},   {"6011", "601", 2000002}, {"6012", "601", -30070},  {"6111", "611", 300003},
    {"6251", "625", 10001},     {"6311", "631", 800008, kFirst},                    {"6411", "641", 30003, kSecond},
    {"6511", "651", 120012},    {"6811", "681", 2500000}, {"7011", "701", -30000000}, {"7012", "701", 120050},
    {"7091", "709", 250025},    {"7111", "711", -4000040}, {"7211", "721", -30030}, {"7811", "781", -160000},
    {"2131", "213", 60006, kFirst},
};

std::vector<BalanceRow> Rows(bool aDifferent) {
    std::vector<BalanceRow> rows;
    for (int year : {kFirst, kSecond})
        for (const auto &b : kBalances) {
            if (b.onlyYear && b.onlyYear != year) continue;
            const qint64 cents = year == kSecond && aDifferent ? b.cents * 137 / 100 + 1 : b.cents;
            const double debit = cents > 0 ? double(cents) / 100 : 0, credit = cents < 0 ? double(-cents) / 100 : 0;
            rows.push_back({year, b.account, b.templ, debit, credit, debit, credit});
        }
    return rows;
}

const char *const kPages[] = {"SH15P1", "SH15P2", "SH15P3", "SH15P4", "SH15P5", "SH15P6", "SH15P7", "SH15P8"};
constexpr int kFirstTotalLine = 1634;

// The four balances of an account's lines (the year's two, then the year before's two), as written.
using Balances = std::array<std::string, 4>;

Balances BalancesOf(BalancePages &aCo, const char *aPage, const TrialBalanceAccount &aAccount) {
    Balances b;
    for (int i = 0; i < 4; ++i)
        b[size_t(i)] = aAccount.IsCellGroup() ? aCo.CellOf(aPage, aAccount.NumberLine + 3 + i).Get_Cell_Value().toStdString()
                                              : aCo.AmountText(aPage, aAccount.FirstAmountLine + 2 + i).toStdString();
    return b;
}

// Every account of the eight pages, and page 8's sums under "".
std::map<std::string, Balances> Written(BalancePages &aCo) {
    std::map<std::string, Balances> written;
    for (const TrialBalanceFormPage &page : TrialBalancePages())
        for (const TrialBalanceAccount &a : page.Accounts) written[a.Code] = BalancesOf(aCo, page.PageCode, a);
    Balances &totals = written[""];
    for (int i = 0; i < 4; ++i) totals[size_t(i)] = aCo.CellOf("SH15P8", kFirstTotalLine + 2 + i).Get_Cell_Value().toStdString();
    return written;
}

class TrialBalanceTwoYears : public ::testing::TestWithParam<bool> {};

TEST_P(TrialBalanceTwoYears, SecondYearsYearBeforeBalancesAreTheFirstYearsBalances) {
    BalancePages co(Rows(GetParam()), {});
    TZelWorkspace &ws = co.Company().ws();
    ws.FCompanyType = QLatin1Char('C');
    // Each year's pages as its export writes them, over the roll-ups the export makes.
    const auto exportYear = [&](int aYear) {
        ws.DeclarationDates.Fiscal_Year_from = QDate(aYear, 1, 1);
        ws.DeclarationDates.Fiscal_Year_To = QDate(aYear, 12, 31);
        EXPECT_TRUE(PrepareBalanceToBePrinted(ws, aYear));
        FillBufBalanceByTemplate(ws, aYear);
        co.Export(LoadDeclarationTemplate(), std::vector<const char *>(std::begin(kPages), std::end(kPages)));
        return Written(co);
    };
    const std::map<std::string, Balances> first = exportYear(kFirst);
    const std::map<std::string, Balances> second = exportYear(kSecond);

    int written = 0;
    for (const auto &[account, then] : first) {
        SCOPED_TRACE(account);
        const Balances &now = second.at(account);
        EXPECT_EQ(now[2], then[0]) << "debit balance";
        EXPECT_EQ(now[3], then[1]) << "credit balance";
        written += then[0] != "0" || then[1] != "0";
    }
    EXPECT_GE(written, 30);  // the balances reach the lines of every page
}

INSTANTIATE_TEST_SUITE_P(Balances, TrialBalanceTwoYears, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &aInfo) {
                             return std::string(aInfo.param ? "DifferentBalances" : "EqualBalances");
                         });

}  // namespace

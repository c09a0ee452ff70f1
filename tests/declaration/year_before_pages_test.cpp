// A capital company's pages of statements 11, 12 and 16 exported for one year and then for the next:
// every year-before figure of the second year's pages is the figure the first year's pages wrote on
// the same row, whether the two years' balances are equal or not, whether the user changed a list of
// the first year before or after the second year's balance was typed, and when the first year had no
// statement records yet. A list the user set on a year-before cell itself stands; the screens show
// what the pages write.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "accounts/trial_balance_entry.h"
#include "balance_pages.h"
#include "year_before_pairs.h"
#include "statements/cells/screen_declaration.h"
#include "statements/screens/ch11.h"
#include "statements/screens/ch12.h"
#include "statements/screens/ch16.h"
#include "statements/statement_preparation.h"
#include "support/scripted_prompts.h"
#include "support/users_list.h"

using namespace zel;
using zel::test::BalancePages;
using zel::test::BalanceRow;
using zel::test::DeclarationCompany;
using zel::test::scriptedPrompts;
using namespace zel::test::year_before;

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
    {"7651", "765", 0, 60.06},     {"6951", "695", 500.50, 0},    {"2111", "211", 12000.12, 0},
    {"2811", "281", 0, 1500.15},   {"2211", "221", 50000.55, 0},  {"2821", "282", 0, 7000.70},
    {"3111", "311", 4000.40, 0},   {"3911", "391", 0, 400.04},    {"4111", "411", 55000.01, 0},
    {"4911", "491", 0, 1100.11},   {"5121", "512", 15000.15, 0},  {"1111", "111", 0, 5000.25},
    {"1611", "161", 0, 4000.44},   {"4011", "401", 0, 8000.80},   {"4211", "421", 0, 600.06},
    {"4411", "441", 500.50, 0},    {"4421", "442", 0, 300.30},    {"5191", "519", 0, 2000.22},
    {"1211", "121", 0, 2000.10},
};

// A year's rows; the second year's differ from the first's when asked.
std::vector<BalanceRow> Rows(int aYear, bool aDifferent) {
    std::vector<BalanceRow> rows;
    for (const auto &b : kBalances) {
        const double f = aYear == kSecond && aDifferent ? 1.37 : 1.0;
        const double debit = std::round(b.debit * f * 100) / 100, credit = std::round(b.credit * f * 100) / 100;
        rows.push_back({aYear, b.account, b.templ, debit, credit, debit, credit});
    }
    return rows;
}

// A line's figure, amount or cell text, as one number text.
QString Figure(BalancePages &aCo, const char *aPage, Loc aLoc) {
    const QString text = aLoc.amount ? aCo.AmountText(aPage, aLoc.line) : aCo.CellOf(aPage, aLoc.line).Get_Cell_Value();
    return QString::number(text.toDouble(), 'g', 15);
}

// The lists the user sets on the first year's working-year cells: 16's sales without 709, 12's likewise, 11's
// intangible assets without their depreciation.
const struct {
    const char *code, *accounts;
} kWorkingLists[] = {{"CH16_200_1", "701"}, {"CH12_700_2", "701"}, {"CH11_210_2", ""}};

// The same figures set on the year-before cells themselves: the sales' list without 709, the intangible
// assets' gross list alone, the whole reading of their net cell: no depreciation taken off.
std::vector<std::pair<QString, QString>> YearBeforeLists() {
    const YearBeforeRule *intangible = YearBeforeRuleOf(QLatin1Char('C'), QStringLiteral("CH11_210_4"));
    return {{QStringLiteral("CH16_200_3"), QStringLiteral("701")},
            {QStringLiteral("CH12_700_3"), QStringLiteral("701")},
            {QStringLiteral("CH11_210_4"),
             intangible ? intangible->Terms.front().Design.join(QLatin1Char(',')) : QString()}};
}

// Cells of the screens beside the declaration's line that writes them: year-before cells, and the
// working year's figures the declaration takes as the screen shows them.
const struct {
    const char *code, *page;
    Loc loc;
} kShownLines[] = {
    {"CH16_200_3", "SH16P1", C(1501)},
    {"CH12_700_3", "SH12P2", C(1503)},
    {"CH12_135_3", "SH12P1", C(1596)},
    // The value added and the gross operating surplus of the working year as its screen shows them.
    {"CH12_132_1", "SH12P1", A(8)},
    {"CH12_133_1", "SH12P1", C(1549)},
    {"CH11_210_4", "SH11P1", {Sh11p1LineOf(0, kSh11p1Previous).Amount, Sh11p1LineOf(0, kSh11p1Previous).Line}},
    {"CH11_600_4", "SH11P1", {Sh11p1LineOf(27, kSh11p1Previous).Amount, Sh11p1LineOf(27, kSh11p1Previous).Line}},
};

ScreenDeclaration ScreenOf(const QString &aCode) {
    if (aCode.startsWith(QLatin1String("CH16_"))) return TFOV_CH16::Declaration();
    if (aCode.startsWith(QLatin1String("CH12_"))) return TFOv_CH12::Declaration();
    return TFOV_CH11::Declaration();
}

// Each paired line's figure by page and line (an amount line and a cell line may share a number).
using Figures = std::map<std::tuple<std::string, bool, int>, QString>;

// A company whose first year's balance is on file; the second year's is typed and saved as a user saves a new
// year's balance.
class TwoYears {
public:
    explicit TwoYears(bool aDifferent) : m_different(aDifferent), m_co(Rows(kFirst, false), {}) {
        ws().FCompanyType = QLatin1Char('C');
    }
    TZelWorkspace &ws() { return m_co.Company().ws(); }
    CellContext Context(int aYear) { return CellContext(ws()).WithWorkingYear(aYear); }

    void SaveSecondBalance() {
        using B = TTblBufBalance;
        B &buf = *ws().TblBufBalance;
        buf.SetOrderPrimary();
        buf.EmptyZelTable();
        int line = 0;
        for (const BalanceRow &r : Rows(kSecond, m_different)) {
            buf.append();
            buf.FldWrInteger(B::LINE, ++line);
            buf.FldWrInteger(B::YEAR, kSecond);
            SetRowAccount(ws(), QString::fromLatin1(r.account));
            SetRowTemplateAccount(ws(), QString::fromLatin1(r.templ));
            buf.FldWrAmount(B::DEBIT, TAmount::fromDouble(r.debit));
            buf.FldWrAmount(B::CREDIT, TAmount::fromDouble(r.credit));
            buf.FldWrAmount(B::SOLDEDB, TAmount::fromDouble(r.soldeDb));
            buf.FldWrAmount(B::SOLDECR, TAmount::fromDouble(r.soldeCr));
            buf.post();
        }
        SaveTrialBalance(ws(), kSecond, true);
    }
    // The year's statements prepared as before an export.
    void Prepare(int aYear) {
        ASSERT_TRUE(PrepareBalanceToBePrinted(ws(), aYear));
        ASSERT_TRUE(PrepareStatementRecords(Context(aYear), ws().FCompanyType, false, {11, 12, 16}).empty());
    }
    // The year prepared and exported; every paired line's figure as written.
    Figures Export(int aYear) {
        Prepare(aYear);
        ws().DeclarationDates.Fiscal_Year_from = QDate(aYear, 1, 1);
        ws().DeclarationDates.Fiscal_Year_To = QDate(aYear, 12, 31);
        m_co.Export(LoadDeclarationTemplate(), std::vector<const char *>(std::begin(kShPages), std::end(kShPages)));
        Figures figures;
        for (const PagePairs &p : Pages())
            for (const auto &pair : p.lines)
                for (const Loc &loc : {pair.first, pair.second})
                    figures[{p.page, loc.amount, loc.line}] = Figure(m_co, p.page, loc);
        return figures;
    }
    // A list set from the cell's menu on its screen of that year, as the account-list dialog returns it.
    void SetList(int aYear, const QString &aCode, const QString &aAccounts) {
        scriptedPrompts();
        auto cells = ScreenCells::Headless(ScreenOf(aCode), Context(aYear));
        ASSERT_TRUE(cells->Has(aCode)) << aCode.toStdString();
        zel::test::SetUsersList((*cells)[aCode], aAccounts);
    }
    void SetWorkingLists(int aYear) {
        for (const auto &l : kWorkingLists) SetList(aYear, QString::fromLatin1(l.code), QString::fromLatin1(l.accounts));
    }
    void SetYearBeforeLists(int aYear) {
        for (const auto &[code, accounts] : YearBeforeLists()) SetList(aYear, code, accounts);
    }
    // The list a cell's record of the year sums, and whether the user set it.
    std::pair<QString, bool> ListOf(int aYear, const char *aCode) {
        CellStore store(*ws().TblAccCmpnt);
        if (!store.Find(CellKey::ForYear(QString::fromLatin1(aCode), aYear))) return {QStringLiteral("(none)"), false};
        return {SplitAccountList(store.AccountList()).join(QLatin1Char(',')), store.IsOverridden()};
    }
    // The second year's screens show, in their year-before cells, the figures its pages wrote.
    void ExpectScreensShow(const Figures &aSecond) {
        scriptedPrompts();
        // The second year rolled up, as its statement buttons do before a screen opens.
        ASSERT_TRUE(PrepareBalanceToBePrinted(ws(), kSecond));
        for (const auto &l : kShownLines) {
            const QString code = QString::fromLatin1(l.code);
            auto cells = ScreenCells::Headless(ScreenOf(code), Context(kSecond));
            ASSERT_TRUE(cells->Has(code)) << l.code;
            const double shown = UnformatAmountText((*cells)[code].Text()).toDouble();
            const double written = aSecond.at({l.page, l.loc.amount, l.loc.line}).toDouble();
            EXPECT_LE(std::abs(shown - written), 0.5)
                << l.code << " shows " << shown << ", " << l.page << " " << l.loc.line << " wrote " << written;
        }
    }

private:
    bool m_different;
    BalancePages m_co;
};

// The second year's year-before lines against the figures a first year wrote on the same rows.
void ExpectRepeats(const Figures &aSecond, const Figures &aFirst) {
    for (const PagePairs &p : Pages()) {
        int nonZero = 0;
        for (const auto &[current, previous] : p.lines) {
            const QString then = aFirst.at({p.page, current.amount, current.line});
            nonZero += then != QLatin1String("0");
            EXPECT_EQ(aSecond.at({p.page, previous.amount, previous.line}).toStdString(), then.toStdString())
                << p.page << " " << current.line << " / " << previous.line;
        }
        EXPECT_GE(nonZero, 8) << p.page;  // the balances reach rows of every page
    }
}

enum class UserLists {
    None,
    BeforeSecondBalance,  // on the first year's working-year cells, before the second year's balance
    AfterSecondBalance,   // the same, once the second year's balance exists
    OnSecondYearBefore,   // on the second year's year-before cells themselves
};

struct Scenario {
    const char *name;
    bool different;  // the second year's balances are not the first's
    UserLists lists;
    bool firstYearRecords;  // the first year is prepared before the second
};

void PrintTo(const Scenario &aScenario, std::ostream *aOut) { *aOut << aScenario.name; }

class ShYearBefore : public ::testing::TestWithParam<Scenario> {};

TEST_P(ShYearBefore, SecondYearRepeatsWhatTheFirstYearWrote) {
    const Scenario &s = GetParam();
    TwoYears co(s.different);
    Figures first, second;
    if (!s.firstYearRecords) {
        // The second year is exported before the first has a record: the design lists apply.
        co.SaveSecondBalance();
        second = co.Export(kSecond);
        first = co.Export(kFirst);
    } else {
        co.Prepare(kFirst);
        if (s.lists == UserLists::BeforeSecondBalance) co.SetWorkingLists(kFirst);
        co.SaveSecondBalance();
        if (s.lists == UserLists::AfterSecondBalance) co.SetWorkingLists(kFirst);
        first = co.Export(kFirst);
        if (s.lists == UserLists::OnSecondYearBefore) {
            co.Prepare(kSecond);
            co.SetYearBeforeLists(kSecond);
        }
        second = co.Export(kSecond);
    }
    if (s.lists == UserLists::OnSecondYearBefore) {
        // The year-before cells' own lists stand: the figures a first year whose working-year cells had the
        // same lists wrote. The intangible assets' gross list on their net year-before cell is its whole
        // reading: as a first year whose provisions column reads nothing.
        TwoYears reference(s.different);
        reference.Prepare(kFirst);
        reference.SetWorkingLists(kFirst);
        ExpectRepeats(second, reference.Export(kFirst));
        EXPECT_NE(second.at({"SH16P1", false, 1501}), first.at({"SH16P1", true, 1}));
    } else {
        ExpectRepeats(second, first);
    }
    co.ExpectScreensShow(second);

    // The lists the carry-over leaves on the second year's working-year cells.
    for (const auto &l : kWorkingLists) {
        const auto [list, overridden] = co.ListOf(kSecond, l.code);
        EXPECT_EQ(overridden, s.lists == UserLists::BeforeSecondBalance) << l.code;
        if (overridden) {
            EXPECT_EQ(list, QLatin1String(l.accounts)) << l.code;
        }
    }
    if (s.lists == UserLists::None && !s.different) {
        for (const PagePairs &p : Pages())
            for (const auto &[current, previous] : p.lines)
                EXPECT_EQ(second.at({p.page, previous.amount, previous.line}).toStdString(),
                          second.at({p.page, current.amount, current.line}).toStdString())
                    << p.page << " " << current.line << " / " << previous.line;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Balances, ShYearBefore,
    ::testing::Values(Scenario{"EqualBalances", false, UserLists::None, true},
                      Scenario{"DifferentBalances", true, UserLists::None, true},
                      Scenario{"UserListsBeforeSecondBalance", true, UserLists::BeforeSecondBalance, true},
                      Scenario{"UserListsAfterSecondBalance", true, UserLists::AfterSecondBalance, true},
                      Scenario{"NoFirstYearRecords", true, UserLists::None, false},
                      Scenario{"UserListsOnYearBeforeCells", true, UserLists::OnSecondYearBefore, true}),
    [](const ::testing::TestParamInfo<Scenario> &aInfo) { return std::string(aInfo.param.name); });

// Carried over with the next year's balance, a first year's own year-before lists do not override what the first
// year wrote.
TEST(ShYearBefore, FirstYearsOwnYearBeforeListsStayInTheFirstYear) {
    TwoYears co(true);
    co.Prepare(kFirst);
    co.SetYearBeforeLists(kFirst);
    co.SaveSecondBalance();
    const Figures first = co.Export(kFirst);
    ExpectRepeats(co.Export(kSecond), first);
}

}  // namespace

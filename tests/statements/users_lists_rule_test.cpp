// What a user's list does to the other lines of its statement column, set from the cell's menu on the
// open screen: it takes from every other line (one-sided lines, the partner of a net pair, the year-before
// cells) exactly the balances its own line counts, account by account, so that the list a line shows,
// confirmed, changes nothing; what it reads outside the statement's classes stays on its line and is
// named; a margin or a result it makes differ from its lines says what the form shows and what its
// lines give.
#include <gtest/gtest.h>

#include <QLabel>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cell_fixture.h"
#include "statements/cells/statement_screen.h"
#include "statements/screens/ch11.h"
#include "statements/screens/ch12.h"
#include "statements/screens/ch16.h"
#include "statements/screens/ch18.h"
#include "support/users_list.h"

using namespace zel;
using namespace zel::test;

namespace {

constexpr int kYear = CellCompany::kYear;

struct Balance {
    const char *Code, *Template;
    double Now, Before;  // debit positive
};

struct ListSet {
    bool YearBeforesScreen;  // set on the year before's own screen, else on the working year's
    const char *Cell, *Accounts;  // no accounts: the list the cell shows, confirmed
};

struct Shown {
    const char *Cell;
    int Amount;
};

struct ListCase {
    const char *Name;
    int Statement;  // 11, 12 or 16 of a capital company
    std::vector<Balance> Accounts;
    std::vector<ListSet> Lists;
    std::vector<Shown> Figures;
    std::vector<const char *> Named;  // in the screen's listing
    std::vector<const char *> NotNamed = {};
    char Type = 'C';
};
void PrintTo(const ListCase &aCase, std::ostream *aOut) { *aOut << aCase.Name; }

std::unique_ptr<StatementScreen> OpenScreen(int aStatement, const CellContext &aContext) {
    std::unique_ptr<StatementScreen> screen;
    if (aStatement == 11 && aContext.CompanyType() == QLatin1Char('A')) screen = std::make_unique<TFOV_A11>(aContext);
    else if (aStatement == 11) screen = std::make_unique<TFOV_CH11>(aContext);
    else if (aStatement == 12) screen = std::make_unique<TFOv_CH12>(aContext);
    else if (aStatement == 18) screen = std::make_unique<TFOV_CH18>(aContext);
    else screen = std::make_unique<TFOV_CH16>(aContext);
    screen->FormShow();
    return screen;
}

EightAmounts AmountsOf(double aNow, double aBefore) {
    const auto d = [](double a) { return std::max(a, 0.0); };
    const auto c = [](double a) { return std::max(-a, 0.0); };
    return {d(aNow), c(aNow), d(aNow), c(aNow), d(aBefore), c(aBefore), d(aBefore), c(aBefore)};
}

const ListCase kCases[] = {
    // A one-sided line's list takes from a line over the net.
    {"OneSidedTakesFromANetLine", 11, {{"4431", "443", -1000, 0}, {"5301", "530", 1000, 0}},
     {{false, "CH11_431_1", "431,438,4431"}},
     {{"CH11_443_1", 0}, {"CH11_431_1", 1000}, {"CH11_790_1", 1000}, {"CH11_600_3", 1000}}, {}},
    {"OneSidedTakesTheCarriedResult", 11, {{"1213", "121", 1000, 0}, {"4011", "401", -1000, 0}},
     {{false, "CH11_468_1", "12"}},
     {{"CH11_120_1", 0}, {"CH11_468_1", 1000}, {"CH11_790_1", 1000}, {"CH11_600_3", 1000}}, {}},
    {"OneSidedInTheYearBeforesSheet", 11, {{"4431", "443", 0, -1000}, {"5301", "530", 0, 1000}},
     {{false, "CH11_431_2", "431,438,4431"}},
     {{"CH11_443_2", 0}, {"CH11_431_2", 1000}, {"CH11_790_2", 1000}, {"CH11_600_4", 1000}}, {}},
    {"NetOnItsSideTakesFromACharge", 16, {{"6251", "625", 1000, 0}},
     {{false, "CH16_840_1", "625"}},
     {{"CH16_320_1", 0}, {"CH16_840_1", 1000}, {"CH16_960_2", -1000}}, {}},
    {"NetOnItsSideOnTheYearBeforeCell", 16, {{"6251", "625", 0, 1000}},
     {{false, "CH16_840_3", "625"}},
     {{"CH16_320_3", 0}, {"CH16_840_3", 1000}, {"CH16_960_3", -1000}}, {}},
    {"NetOnItsSideSetThatYear", 16, {{"6251", "625", 0, 1000}},
     {{true, "CH16_840_1", "625"}},
     {{"CH16_320_3", 0}, {"CH16_840_3", 1000}, {"CH16_960_3", -1000}}, {}},
    // One line of the net pair of disposals: its partner gives the account up.
    {"OneLineOfANetPair", 16, {{"6811", "681", 100, 0}, {"7811", "781", -500, 0}},
     {{false, "CH16_840_1", "6811"}},
     {{"CH16_840_1", 100}, {"CH16_880_1", 500}, {"CH16_960_2", 400}}, {}},
    {"OneLineOfANetPairInTheYearBefore", 16, {{"7131", "713", 0, -1000}},
     {{false, "CH16_880_3", "7131"}},
     {{"CH16_230_3", 0}, {"CH16_880_3", 1000}, {"CH16_960_3", 1000}}, {}},
    // Outside the classes: counted where the user put it, left where the other lines have it, named.
    {"OutsideTheResultsClasses", 12, {{"4751", "475", 1000, 0}, {"5301", "530", -1000, 0}},
     {{false, "CH122_725_1", "475"}},
     {{"CH122_725_1", -1000}},
     {"4751 مدين 1,000.00"}},
    {"TheYearsResultOnASheetLine", 11, {{"6751", "675", -1000, 0}, {"5301", "530", 1000, 0}},
     {{false, "CH11_461_1", "675"}},
     {{"CH11_461_1", 1000}, {"CH11_130_1", 1000}, {"CH11_790_1", 2000}, {"CH11_600_3", 1000}},
     {"6751 دائن 1,000.00"}},
    {"TheYearBeforesResultOnASheetsYearBeforeCell", 11, {{"7121", "712", 0, -1000}, {"5301", "530", 0, 1000}},
     {{false, "CH11_270_4", "712"}},
     {{"CH11_270_4", -1000}, {"CH11_130_2", 1000}, {"CH11_790_2", 1000}, {"CH11_600_4", 0}},
     {"7121 دائن 1,000.00"}},
    // A margin, and the year before's result, with a list of their own.
    {"AMarginApartFromItsLines", 12, {{"7011", "701", -1000, 0}, {"6011", "601", 400, 0}, {"5301", "530", 600, 0}},
     {{false, "CH12_131_1", "70"}},
     {{"CH12_131_1", 1000}, {"CH12_700_2", 1000}, {"CH12_601_1", 400}},
     {"السطر 131: 1,000.00 وسطوره 600.00 (الفرق 400.00)"}},
    // A one-sided line's own list, confirmed: the balances on the other side stay on their side's line.
    {"ASideSharedLineConfirmed", 11,
     {{"1011", "101", -1000, 0}, {"4311", "431", -100, 0}, {"4381", "438", 50, 0}, {"4031", "403", -200, 0}, {"5121", "512", 1250, 0}},
     {{false, "CH11_431_1", "431,438"}},
     {{"CH11_438_1", 50}, {"CH11_431_1", 100}, {"CH11_790_1", 1300}, {"CH11_600_3", 1300}}, {}},
    {"ASideSharedLineConfirmedInTheYearBefore", 11,
     {{"1011", "101", 0, -1000}, {"4191", "419", 0, -100}, {"4091", "409", 0, 50}, {"4031", "403", 0, -200}, {"5121", "512", 0, 1250}},
     {{false, "CH11_419_2", "419,409"}},
     {{"CH11_409_4", 50}, {"CH11_419_2", 100}, {"CH11_790_2", 1300}, {"CH11_600_4", 1300}}, {}},
    {"ASideSharedLineWithOneAccountMore", 11,
     {{"1011", "101", -1000, 0}, {"4651", "465", -100, 0}, {"4691", "469", 50, 0}, {"4031", "403", -200, 0}, {"5121", "512", 1250, 0}},
     {{false, "CH11_465_1", "465,469,4031"}},
     {{"CH11_469_1", 50}, {"CH11_465_1", 300}, {"CH11_790_1", 1300}, {"CH11_600_3", 1300}}, {}},
    // An excluded account under a netted prefix: the line reads its side of the prefix's net less the account.
    {"LessUnderANettedPrefixOffItsSide", 11, {{"7011", "701", -1000, 0}, {"7012", "701", 300, 0}, {"5301", "530", 700, 0}},
     {{false, "CH11_468_1", "70,-7012"}},
     {{"CH11_468_1", 0}, {"CH11_130_1", 700}, {"CH11_600_3", 700}}, {}},
    {"LessUnderANettedPrefixOnItsSide", 11, {{"7011", "701", 1000, 0}, {"7012", "701", -300, 0}, {"1011", "101", -700, 0}},
     {{false, "CH11_468_1", "70,-7012"}},
     {{"CH11_468_1", 1000}, {"CH11_130_1", -700}},
     {"7011 مدين 1,000.00"}},
    // The sheet's result read from one class: the other is on no line, and named so; what its design reads is no stranger.
    {"TheSheetsResultFromOneClass", 11, {{"7011", "701", -1000, 0}, {"6011", "601", 400, 0}, {"5121", "512", 600, 0}},
     {{false, "CH11_130_1", "6"}},
     {{"CH11_130_1", -400}},
     {"7011 دائن 1,000.00"},
     {"6011", "من خارج"}},
    {"TheSheetsYearBeforesResultFromOneAccount", 11, {{"7011", "701", 0, -1000}, {"6011", "601", 0, 400}, {"5121", "512", 0, 600}},
     {{false, "CH11_130_2", "7011"}},
     {{"CH11_130_2", 1000}, {"CH11_790_2", 1000}, {"CH11_600_4", 600}},
     {"6011 مدين 400.00"},
     {"من خارج"}},
    // What the form shows of a result: its side, or what it takes off another line; a total column shows its columns.
    {"TheYearBeforesLossKeepsItsSide", 12, {{"7011", "701", 0, -1000}, {"6011", "601", 0, 200}, {"5301", "530", 0, 800}},
     {{false, "CH122_139_3", "7"}},
     {{"CH122_139_3", 0}}, {}},
    {"TheYearBeforesInvestmentSurplusAsShown", 12, {{"7011", "701", 0, -1000}, {"7311", "731", 0, -200}, {"5301", "530", 0, 1200}},
     {{false, "CH12_133_3", "74"}},
     {{"CH12_133_3", 1000}},
     {"السطر 133: 1,000.00 وسطوره 1,200.00"}},
    {"ATotalColumnsList", 18, {{"63191", "631", 500, 0}, {"6251", "625", 300, 0}, {"5301", "530", -800, 0}},
     {{false, "CH18_470_3", "625"}},
     {{"CH18_470_3", 500}}, {}},
    {"TheYearBeforesResultApartFromItsLines", 12, {{"7011", "701", 0, -1000}, {"6011", "601", 0, 400}, {"5301", "530", 0, 600}},
     {{false, "CH12_138_3", "7"}},
     {{"CH12_138_3", 1000}},
     {"الدورة المالية السابقة، مجاميع", "السطر 138: 1,000.00 وسطوره 600.00 (الفرق 400.00)"}},
};

// The list a cell shows, confirmed, alone or beside another, moves nothing.
const ListCase kConfirmedCases[] = {
    // A year-before net cell's list is its whole reading: the provisions it names are taken once, whatever
    // list the year before's provisions column carries.
    {"TheYearBeforesNetCellBesideItsProvisionsColumn", 11, {{"2111", "211", 0, 1000}, {"2811", "281", 0, -300}, {"1011", "101", 0, -700}},
     {{true, "CH11_210_2", nullptr}, {false, "CH11_210_4", nullptr}},
     {{"CH11_210_4", 700}, {"CH11_280_4", 700}, {"CH11_600_4", 700}}, {}, {"2811"}},
    // The disposals' pair shows and takes its list in the year before as in the working year.
    {"TheYearBeforesDisposals", 16, {{"6811", "681", 0, 100}, {"7811", "781", 0, -500}, {"1811", "181", 0, 400}},
     {{false, "CH16_840_3", nullptr}},
     {{"CH16_840_3", 0}, {"CH16_880_3", 400}, {"CH16_960_3", 400}}, {}},
    {"TheYearBeforesDisposalsOnTheOtherSide", 16, {{"6811", "681", 0, -100}, {"7811", "781", 0, -500}, {"1811", "181", 0, 600}},
     {{false, "CH16_880_3", nullptr}},
     {{"CH16_840_3", 0}, {"CH16_880_3", 600}, {"CH16_960_3", 600}}, {}},
    // Both lines of the pair confirmed over a net of nothing: no account counted twice.
    {"BothLinesOfTheDisposalsOverANetOfNothing", 16, {{"6811", "681", 100, 0}, {"6812", "681", -100, 0}},
     {{false, "CH16_840_1", nullptr}, {false, "CH16_880_1", nullptr}},
     {{"CH16_840_1", 0}, {"CH16_880_1", 0}, {"CH16_960_2", 0}}, {}},
    // A result whose figure its lines give keeps it: the list it shows is theirs.
    {"TheYearBeforesResultBeforeTax", 12,
     {{"6011", "601", 0, 400}, {"7011", "701", 0, -1000}, {"6611", "661", 0, 100}, {"1811", "181", 0, 500}},
     {{false, "CH12_135_3", nullptr}},
     {{"CH12_135_3", 500}}, {}},
    // What a user's one-sided list reads of a provision's accounts is on its line, not named.
    // A year-before cell shows what the year before's statement read of its line: the user's list of that
    // year where there was one.
    {"TheYearBeforesUsersListOnAOneSidedLine", 11, {{"4091", "409", 0, 3}, {"4191", "419", 0, 2}, {"1811", "181", 0, -5}},
     {{true, "CH11_409_1", "409"}, {false, "CH11_409_4", nullptr}},
     {{"CH11_409_4", 3}, {"CH11_520_4", 3}, {"CH11_600_4", 3}}, {"4191 مدين 2.00"}},
    {"TheYearBeforesUsersListOnAnAssetsGross", 11,
     {{"2111", "211", 0, 10}, {"2151", "215", 0, 4}, {"2811", "281", 0, -3}, {"1811", "181", 0, -11}},
     {{true, "CH11_210_1", "211"}, {false, "CH11_210_4", nullptr}},
     {{"CH11_210_4", 7}, {"CH11_280_4", 7}}, {"2151 مدين 4.00"}},
    {"TheYearBeforesUsersListOfPurchases", 12, {{"6011", "601", 0, 4}, {"6021", "602", 0, 6}, {"1811", "181", 0, -10}},
     {{true, "CH12_601_1", "6011"}, {false, "CH12_601_3", nullptr}},
     {{"CH12_601_3", 4}}, {"6021 مدين 6.00"}},
    {"TheYearBeforesUsersListOfARevenue", 16, {{"7511", "751", 0, -3}, {"7521", "752", 0, -4}, {"1811", "181", 0, 7}},
     {{true, "CH16_610_1", "751"}, {false, "CH16_610_3", nullptr}},
     {{"CH16_610_3", 3}, {"CH16_960_3", 3}}, {"7521 دائن 4.00"}},
    // A line that gave accounts to another line's list shows its list without them.
    {"ALineThatGaveWay", 16, {{"7511", "751", -3, 0}, {"7411", "741", -2, 0}, {"1811", "181", 5, 0}},
     {{false, "CH16_610_1", "75,74"}, {false, "CH16_630_1", nullptr}},
     {{"CH16_610_1", 5}, {"CH16_630_1", 0}, {"CH16_960_2", 5}}, {}},
    {"ALineOfTheDisposalsThatGaveWayInTheYearBefore", 16, {{"6811", "681", 0, 1}, {"7811", "781", 0, -5}, {"1811", "181", 0, 4}},
     {{false, "CH16_840_3", "681"}, {false, "CH16_880_3", nullptr}},
     {{"CH16_840_3", 1}, {"CH16_880_3", 5}, {"CH16_960_3", 4}}, {}},
    // Every other line gives way to a list on 840 or 880 as to any line's, what it reads beyond the pair
    // included, in either year.
    {"TheDisposalsListBeyondThePairInTheYearBefore", 16, {{"6131", "613", 0, -300}, {"5801", "580", 0, 800}, {"1811", "181", 0, -500}},
     {{false, "CH16_840_3", "58,613"}},
     {{"CH16_840_3", 500}, {"CH16_280_3", 0}, {"CH16_960_3", -500}}, {"5801"}},
    {"TheDisposalsListBeyondThePair", 16, {{"6131", "613", -300, 0}, {"5801", "580", 800, 0}, {"1811", "181", -500, 0}},
     {{false, "CH16_840_1", "58,613"}},
     {{"CH16_840_1", 500}, {"CH16_280_1", 0}, {"CH16_960_2", -500}}, {"5801"}},
    {"TheDisposalsListWithAnotherClass", 16,
     {{"6811", "681", 0, 100}, {"7811", "781", 0, -300}, {"4611", "461", 0, 500}, {"1811", "181", 0, -300}},
     {{false, "CH16_840_3", "781,681,46"}},
     {{"CH16_840_3", 300}, {"CH16_880_3", 0}, {"CH16_960_3", -300}}, {"4611"}},
    // The sheet's result line confirmed beside a list that reads a result's account: that account is named
    // as read outside the sheet's classes, as before, in either year.
    {"TheSheetsResultConfirmedBesideAListOfAResultsAccount", 11, {{"6751", "675", -1000, 0}, {"5301", "530", 1000, 0}},
     {{false, "CH11_461_1", "675"}, {false, "CH11_130_1", nullptr}},
     {{"CH11_461_1", 1000}, {"CH11_130_1", 1000}, {"CH11_790_1", 2000}, {"CH11_600_3", 1000}},
     {"6751 دائن 1,000.00", "من خارج"}, {"مرتين"}},
    {"TheSheetsYearBeforesResultConfirmedBesideAListOfAResultsAccount", 11, {{"7121", "712", 0, -1000}, {"5301", "530", 0, 1000}},
     {{true, "CH11_130_1", nullptr}, {false, "CH11_270_4", "712"}, {false, "CH11_130_2", nullptr}},
     {{"CH11_270_4", -1000}, {"CH11_130_2", 1000}, {"CH11_790_2", 1000}, {"CH11_600_4", 0}},
     {"7121 دائن 1,000.00", "من خارج"}, {"مرتين"}},
    // A margin's line confirmed in the year before, where a list set since on a year-before cell outside
    // the margin takes part of it: the margin's year-before cell counts that part once, on that cell.
    {"AMarginsLineConfirmedInTheYearBefore", 12, {{"6351", "635", 0, 100}, {"6353", "635", 0, 50}, {"1811", "181", 0, -150}},
     {{true, "CH12_635_1", nullptr}, {false, "CH12_665_3", "6353"}},
     {{"CH12_635_3", 100}, {"CH12_665_3", 50}, {"CH12_133_3", -100}}, {}},
    // A margin's own list of the year before confirmed, a list set since on its year-before cell: what its
    // lines give counts the lines' lists set since beside what it gave them.
    {"AMarginConfirmedInTheYearBeforeBesideItsListSetSince", 12, {{"7011", "701", 0, -1000}, {"6011", "601", 0, 400}, {"1811", "181", 0, 600}},
     {{true, "CH12_132_1", nullptr}, {false, "CH12_601_3", "6011"}, {false, "CH12_132_3", "70"}},
     {{"CH12_132_3", 1000}, {"CH12_601_3", 400}},
     {"الدورة المالية السابقة، مجاميع", "السطر 132: 1,000.00 وسطوره 600.00 (الفرق 400.00)"}},
    // The disposals' pair confirmed in the year before, where a list set since on a year-before cell
    // takes one of its accounts: the pair's net is what is left of it, on its side.
    {"TheYearBeforesDisposalsConfirmedBesideAListSetSince", 16, {{"6811", "681", 0, 100}, {"7811", "781", 0, -500}, {"1811", "181", 0, 400}},
     {{true, "CH16_880_1", nullptr}, {false, "CH16_620_3", "78"}},
     {{"CH16_620_3", 500}, {"CH16_840_3", 100}, {"CH16_880_3", 0}, {"CH16_960_3", 400}}, {}},
    // A line confirmed beside a list over a pair's net of nothing, which takes nothing from it: no account
    // counted twice.
    {"ALineConfirmedBesideADisposalsListOverANetOfNothing", 16,
     {{"71141", "711", -100, 0}, {"71142", "711", 100, 0}, {"7121", "712", -50, 0}, {"1811", "181", 50, 0}},
     {{false, "CH16_840_1", "7114"}, {false, "CH16_210_1", nullptr}},
     {{"CH16_840_1", 0}, {"CH16_210_1", 0}, {"CH16_220_1", 50}, {"CH16_960_2", 50}}, {}},
    // The sole establishment's sheet nets its revaluation provisions in both years.
    {"TheSoleEstablishmentsRevaluation", 11, {{"2711", "271", 3000, 3000}, {"2871", "287", -1000, -1000}, {"1011", "101", -2000, -2000}},
     {},
     {{"CH11_270_2", 1000}, {"CH11_270_3", 2000}, {"CH11_270_4", 2000}}, {}, {}, 'A'},
    {"AOneSidedListOverAProvisionsDebitAccount", 11, {{"4961", "496", 1000, 0}, {"4962", "496", -3000, 0}, {"1811", "181", 2000, 0}},
     {{false, "CH111_442_1", "4"}},
     {{"CH111_442_1", 1000}}, {"4962 دائن 3,000.00"}, {"4961"}},
};

class UsersListRule : public ::testing::TestWithParam<ListCase> {};

TEST_P(UsersListRule, TakesFromEveryOtherLineOrNamesWhatItReads) {
    const ListCase &k = GetParam();
    CellCompany c;
    c.ws().FCompanyType = QLatin1Char(k.Type);
    for (const Balance &b : k.Accounts) c.AddAccount(QLatin1String(b.Code), QLatin1String(b.Template), AmountsOf(b.Now, b.Before));
    // A working year with nothing in it is not rolled up: a supplier paid in cash stands in.
    if (std::all_of(k.Accounts.begin(), k.Accounts.end(), [](const Balance &b) { return b.Now == 0; })) {
        c.AddAccount(QStringLiteral("5309"), QStringLiteral("530"), AmountsOf(10, 0));
        c.AddAccount(QStringLiteral("4019"), QStringLiteral("401"), AmountsOf(-10, 0));
    }
    c.RollUp();
    for (const bool yearBefore : {true, false}) {
        const auto screen = OpenScreen(k.Statement, c.context().WithWorkingYear(yearBefore ? kYear - 1 : kYear));
        for (const ListSet &l : k.Lists)
            if (l.YearBeforesScreen != yearBefore) continue;
            else if (l.Accounts) SetUsersList(screen->Cells()[QLatin1String(l.Cell)], QLatin1String(l.Accounts));
            else ConfirmShownList(screen->Cells()[QLatin1String(l.Cell)]);
    }
    const auto screen = OpenScreen(k.Statement, c.context());
    for (const Shown &f : k.Figures) EXPECT_EQ(screen->Cells().v(QLatin1String(f.Cell)), f.Amount) << f.Cell;
    // An account stays on one line with its side and amount (no-break spaces); the names are read as words.
    const QString listing = screen->LeftOutLabel()->text().replace(QChar(0x00A0), QLatin1Char(' '));
    for (const char *named : k.Named) EXPECT_TRUE(listing.contains(QString::fromUtf8(named))) << named << " in " << listing.toStdString();
    for (const char *named : k.NotNamed) EXPECT_FALSE(listing.contains(QString::fromUtf8(named))) << named << " in " << listing.toStdString();
    if (k.Named.empty()) EXPECT_TRUE(listing.isEmpty()) << listing.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, UsersListRule, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ListCase> &aInfo) { return std::string(aInfo.param.Name); });

INSTANTIATE_TEST_SUITE_P(Confirmed, UsersListRule, ::testing::ValuesIn(kConfirmedCases),
                         [](const ::testing::TestParamInfo<ListCase> &aInfo) { return std::string(aInfo.param.Name); });

}  // namespace

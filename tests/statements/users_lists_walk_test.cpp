// Random user's lists over random consistent companies of every type (support/random_company.h), set
// from the cells' menus as a user sets them: on any line of statements 11, 12, 16 and 18 whatever side it
// reads (one side, the net, one line of a net pair), on margins and results, on the year-before cells
// and on the lines of the year before's own screens; their prefixes under the accounts of the company,
// some outside the classes the statement covers. In each column of each statement:
// - every account of the classes is on one line or named as on no line (no two lists of a round
//   overlap, so none is named as counted twice);
// - the result is classes 7 - 6 beyond what the listing names as on no line and as read outside the
//   classes, and beyond what it names of a result the user listed apart from its lines; the balance
//   sheet's gap (790 - 600) is what it names on no line less what it names outside the classes;
// - an account the listing names as read outside the classes is one a user's list of the column reads.
// One company per type and shard, many rounds of lists on it; the seed is named on every failure.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "accounts/balance_rollups.h"
#include "core/company/company.h"
#include "core/tables/company_context.h"
#include "core/values/amounts.h"
#include "statements/catalogue/statement_buttons.h"
#include "statements/cells/cell_context.h"
#include "statements/cells/left_out_accounts.h"
#include "statements/cells/list_reading.h"
#include "statements/cells/screen_declaration.h"
#include "statements/cells/year_before.h"
#include "statements/screens/ch16.h"
#include "statements/screens/statement_dispatch.h"
#include "support/amounts.h"
#include "support/random_company.h"
#include "support/users_list.h"

using namespace zel;

namespace {

constexpr int kWalkYear = 2024;

// A company of the type in its own folder, open as the program opens it, both years saved.
class WalkedCompany {
public:
    WalkedCompany(const test::RandomCompany &aBooks, QChar aType)
        : books(aBooks), m_company(std::make_unique<TZelCompany>(QStringLiteral("W1"), QDir(m_dir.path()).filePath("W1"), 0)) {
        ws.OpenCompanyTables(*m_company);
        ws.FCompanyType = aType;
        test::SaveRandomCompany(ws, books);
        for (const int year : {kWalkYear - 1, kWalkYear}) EXPECT_TRUE(PrepareBalanceToBePrinted(ws, year)) << year;
        ws.ComboInfo = QString::number(kWalkYear);
    }
    ~WalkedCompany() {
        ws.CloseCompanyTables();
        SetCurrentCompany(nullptr);
    }
    CellContext Cells(int aYear) { return CellContext(ws).WithWorkingYear(aYear); }
    // Every cell record of both years gone: the next round's screens start from the design lists.
    void ForgetLists() {
        ws.TblAccCmpnt->SetOrderPrimary();
        ws.TblAccCmpnt->EmptyZelTable();
        ListReadingSession::Forget();
    }
    // The balance of each account of a year, debit positive.
    std::map<QString, TAmount> Balances(int aYear) const {
        std::map<QString, TAmount> all;
        for (const test::ConsistentBalanceLine &l : books.Lines)
            if (l.Year == aYear) all[l.Code] += l.Debit - l.Credit;
        return all;
    }

    test::RandomCompany books;
    QTemporaryDir m_dir;
    std::unique_ptr<TZelCompany> m_company;
    TZelWorkspace ws;
};

// The screen a statement button of the type opens; none when the button is disabled or opens nothing.
std::optional<ScreenDeclaration> WalkScreenOf(QChar aType, int aStatement) {
    RegisterBuiltStatementScreens();
    for (const StatementButtonState &button : statementButtonStates(aType, false).Buttons)
        if (button.Statement == aStatement && button.Enabled)
            if (const StatementDeclarationSource source = FindStatementDeclaration(StatementScreenClass(aStatement, aType)))
                return source();
    return std::nullopt;
}

// The figure a column of a screen is checked by: a result (a loss below 0) or the sheet's gap
// (790 - 600), and the cells it adds up.
struct ColumnFigure {
    bool Sheet = false;
    std::vector<std::pair<QString, int>> Cells;  // cell, sign
};
std::optional<ColumnFigure> FigureOf(const ScreenDeclaration &aScreen, bool aPreviousYear) {
    const QString form = aScreen.FormName;
    const auto q = [](const char *a) { return QString::fromLatin1(a); };
    if (form == QLatin1String("FOv_CH12"))
        return ColumnFigure{false, aPreviousYear ? std::vector<std::pair<QString, int>>{{q("CH12_138_3"), 1}, {q("CH122_139_3"), 1}}
                                                 : std::vector<std::pair<QString, int>>{{q("CH12_138_1"), 1}, {q("CH122_139_2"), 1}}};
    if (form == QLatin1String("FOV_CH16")) return ColumnFigure{false, {{aPreviousYear ? q("CH16_960_3") : TFOV_CH16::CurrentCode(960), 1}}};
    if (form == QLatin1String("FOV_J16")) return ColumnFigure{false, {{aPreviousYear ? q("J16_960_3") : q("J16_960_2"), -1}}};
    if (form == QLatin1String("FOV_CH18")) {
        if (aPreviousYear) return std::nullopt;
        return ColumnFigure{false, {{q("CH18_960_3"), 1}}};
    }
    if (form == QLatin1String("FOV_J11"))
        return ColumnFigure{true, aPreviousYear ? std::vector<std::pair<QString, int>>{{q("J11_790_2"), 1}, {q("J11_600_2"), -1}}
                                                : std::vector<std::pair<QString, int>>{{q("J11_790_1"), 1}, {q("J11_600_1"), -1}}};
    return ColumnFigure{true, aPreviousYear ? std::vector<std::pair<QString, int>>{{q("CH11_790_2"), 1}, {q("CH11_600_4"), -1}}
                                            : std::vector<std::pair<QString, int>>{{q("CH11_790_1"), 1}, {q("CH11_600_3"), -1}}};
}

// The cells a user may set a list on, by column: every account line of the screen whatever it reads,
// the margins and results, the year-before cells. Not the sheet's provisions beside their gross, whose
// excess is on no line by design, nor its result line 130, whose design reads the result's classes.
struct ListableCell {
    QString Code;
    bool PreviousYear;
    QString LineOfTheYearBefore;  // a year-before cell's working-year line, when it has its own
    bool OneSided = false;        // it reads one side of each entry's net: its lists name whole accounts
    bool Result = false;          // a margin or a result over other lines
};
std::vector<ListableCell> ListableCells(const ScreenDeclaration &aScreen, const CellContext &aCells, bool aEvery = false) {
    QStringList offForm;
    if (aScreen.OffFormCells)
        for (const QString &code : aScreen.OffFormCells(aCells)) offForm << CellCode(code);
    const QChar type = aCells.CompanyType();
    const bool sheet = aScreen.CoveredClasses.contains(QLatin1Char('1'));
    std::vector<ListableCell> cells;
    for (const CellDeclaration *cell : aScreen.AllCells()) {
        const QString code = CellCode(cell->Code);
        if (code.isEmpty() || offForm.contains(code) || !cell->Account) continue;
        if (!aEvery && sheet && !code.startsWith(QLatin1String("J11")) && code.endsWith(QLatin1String("_2")) && !YearBeforeRuleOf(type, code))
            continue;
        if (!aEvery && sheet && code.section(QLatin1Char('_'), 1, 1) == QLatin1String("130")) continue;
        const std::optional<CellDefaultKind> kind = cell->ListKind ? cell->ListKind : cell->GenericDefault;
        const YearBeforeRule *rule = YearBeforeRuleOf(type, code);
        if (!kind && !rule) continue;
        const bool previousYear = rule || (kind && IsPreviousYearKindOf(*kind));
        QString line;
        if (rule && rule->Terms.size() == 1 && YearBeforeCellOf(type, rule->Terms.front().Code) == code) line = rule->Terms.front().Code;
        // A list on a year-before cell of a rule reads as the rule's first line.
        const ReadSide side = SideOfKind(rule ? rule->Terms.front().Kind : *kind);
        cells.push_back({code, previousYear, line, side == ReadSide::Debit || side == ReadSide::Credit,
                         cell->ResultList || (rule && RuleOfOtherLines(*rule, code))});
    }
    return cells;
}

struct WalkCase {
    char Type;
    int Shard;
};
void PrintTo(const WalkCase &aCase, std::ostream *aOut) { *aOut << aCase.Type << " shard " << aCase.Shard; }

constexpr int kRounds = 3;

class UsersListsWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(UsersListsWalk, EveryAccountOnALineOrNamed) {
    const WalkCase k = GetParam();
    const QChar type = QLatin1Char(k.Type);
    const std::uint64_t seed = 1351 + std::uint64_t(k.Shard) * 7919 + std::uint64_t(k.Type);
    SCOPED_TRACE("type " + std::string(1, k.Type) + " seed " + std::to_string(seed));
    test::RandomCompanyOptions options;
    options.Year = kWalkYear;
    options.Type = type;
    WalkedCompany co(test::MakeRandomCompany(seed, options), type);
    const std::map<QString, TAmount> balances[2] = {co.Balances(kWalkYear), co.Balances(kWalkYear - 1)};
    std::mt19937 r{std::uint32_t(seed)};

    std::vector<ScreenDeclaration> screens;
    for (const int statement : {11, 12, 16, 18})
        if (std::optional<ScreenDeclaration> screen = WalkScreenOf(type, statement)) screens.push_back(std::move(*screen));
    ASSERT_FALSE(screens.empty());

    for (int round = 0; round < kRounds; ++round) {
        co.ForgetLists();
        for (const ScreenDeclaration &screen : screens) {
            const QString classes = screen.CoveredClasses;
            SCOPED_TRACE(screen.FormName.toStdString() + " round " + std::to_string(round));
            std::vector<ListableCell> listable = ListableCells(screen, co.Cells(kWalkYear));
            // The sheet's result line too, whose design reads the result's classes.
            for (const ListableCell &cell : ListableCells(screen, co.Cells(kWalkYear), true))
                if (cell.Code.section(QLatin1Char('_'), 1, 1) == QLatin1String("130")) listable.push_back(cell);
            // Three lists in each column, their prefixes apart from one another.
            std::map<int, std::vector<std::pair<QString, QString>>> byScreenYear;  // cell, list
            QStringList where;
            std::vector<QString> taken[2];
            for (const bool previousYear : {false, true}) {
                std::vector<const ListableCell *> column;
                for (const ListableCell &cell : listable)
                    if (cell.PreviousYear == previousYear) column.push_back(&cell);
                if (column.empty()) continue;
                const std::map<QString, TAmount> &accounts = balances[previousYear];
                std::vector<QString> inside, outside;
                for (const auto &[code, amount] : accounts) (classes.contains(code.front()) ? inside : outside).push_back(code);
                QStringList set;
                for (int n = 0; n < 6 && set.size() < 3; ++n) {
                    const bool beyond = r() % 4 == 0 && !outside.empty();
                    const std::vector<QString> &from = beyond ? outside : inside;
                    if (from.empty()) continue;
                    const QString &account = from[r() % from.size()];
                    const ListableCell &cell = *column[r() % column.size()];
                    // A one-sided line reads a class 6 or 7 prefix by its net: now and then such a prefix
                    // less the account drawn.
                    const bool netted = cell.OneSided && IsNettedClassCode(account) && account.size() > 2 && r() % 2;
                    const QString prefix = netted || !cell.OneSided ? account.left(std::min<qsizetype>(account.size(), 2 + qsizetype(r() % 4)))
                                                                    : account;
                    const QString list = netted && prefix != account ? prefix + QStringLiteral(",-") + account : prefix;
                    if (set.contains(cell.Code) ||
                        std::any_of(taken[previousYear].begin(), taken[previousYear].end(),
                                    [&](const QString &t) { return t.startsWith(prefix) || prefix.startsWith(t); }))
                        continue;
                    set << cell.Code;
                    taken[previousYear].push_back(prefix);
                    // The year before's list of a line: on its year-before cell now, or on the line that year.
                    if (!cell.LineOfTheYearBefore.isEmpty() && r() % 2) {
                        byScreenYear[kWalkYear - 1].emplace_back(cell.LineOfTheYearBefore, list);
                        where << QStringLiteral("%1=%2 (%3)").arg(cell.LineOfTheYearBefore, list).arg(kWalkYear - 1);
                    } else {
                        byScreenYear[kWalkYear].emplace_back(cell.Code, list);
                        where << QStringLiteral("%1=%2").arg(cell.Code, list);
                    }
                }
            }
            for (const auto &[year, lists] : byScreenYear) {
                const auto cells = ScreenCells::Headless(screen, co.Cells(year));
                for (const auto &[cell, list] : lists) {
                    ASSERT_TRUE(cells->Has(cell)) << cell.toStdString();
                    test::SetUsersList((*cells)[cell], list);
                }
            }
            const std::string lists = "user's lists " + where.join(u' ').toStdString();
            const auto cells = ScreenCells::Headless(screen, co.Cells(kWalkYear));
            const std::vector<LeftOutColumn> columns = AccountsOnNoLine(screen, co.Cells(kWalkYear));
            for (const bool previousYear : {false, true}) {
                const std::optional<ColumnFigure> figure = FigureOf(screen, previousYear);
                if (!figure) continue;
                SCOPED_TRACE(previousYear ? "year before" : "working year");
                LeftOutColumn none;
                const LeftOutColumn *column = &none;
                for (const LeftOutColumn &l : columns)
                    if (l.PreviousYear == previousYear) column = &l;
                EXPECT_TRUE(column->AllTwice.empty()) << lists;
                TAmount leftOut;
                for (const LeftOutAccount &a : column->All) leftOut += a.Amount;
                EXPECT_EQ(leftOut, column->Debit + column->Credit) << lists;
                // What is named outside the classes is what a list of the column reads there.
                TAmount outside;
                for (const LeftOutAccount &a : column->AllOutside) {
                    outside += a.Amount;
                    EXPECT_FALSE(classes.contains(a.Account.front())) << a.Account.toStdString() << ": " << lists;
                    EXPECT_TRUE(std::any_of(taken[previousYear].begin(), taken[previousYear].end(),
                                            [&](const QString &t) { return a.Account.startsWith(t); }))
                        << a.Account.toStdString() << ": " << lists;
                    EXPECT_EQ(a.Amount, balances[previousYear].at(a.Account)) << a.Account.toStdString() << ": " << lists;
                }
                EXPECT_EQ(outside, column->OutsideSum) << lists;
                // A difference named states the figure the form shows.
                for (const ListedDifference &d : column->Differing) {
                    EXPECT_EQ(d.Shown, cells->v(d.Cell).Amount()) << d.Cell.toStdString() << ": " << lists;
                    EXPECT_NE(d.Shown, d.OfLines) << d.Cell.toStdString() << ": " << lists;
                }
                ScreenAmount shown;
                bool listedApart = false;  // a list of the user's on the figure's own cells, named as apart from its lines
                for (const auto &[code, sign] : figure->Cells) {
                    shown += sign > 0 ? cells->v(code) : -cells->v(code);
                    listedApart |= std::any_of(column->Differing.begin(), column->Differing.end(),
                                               [&code](const ListedDifference &d) { return d.Cell == code; });
                }
                TAmount books;
                if (!figure->Sheet)
                    for (const auto &[code, amount] : balances[previousYear])
                        if (code.startsWith(QLatin1Char('6')) || code.startsWith(QLatin1Char('7'))) books -= amount;
                if (!listedApart) EXPECT_EQ(shown.Amount(), books + leftOut - outside) << lists;
            }
        }
    }
}

// Every figure of a screen, by cell, and what its listing names.
struct ScreenFigures {
    std::map<QString, ScreenAmount> Figures;
    QString Listing;
};
ScreenFigures FiguresOf(const ScreenDeclaration &aScreen, const CellContext &aCells) {
    ScreenFigures f;
    const auto cells = ScreenCells::Headless(aScreen, aCells);
    for (const CellDeclaration *cell : aScreen.AllCells()) {
        const QString code = CellCode(cell->Code);
        if (code.isEmpty() || !cells->Has(code)) continue;
        if (cell->LocationKind != TTasarihLocationType::tshAmount && cell->LocationKind != TTasarihLocationType::tshSum) continue;
        f.Figures[code] = cells->v(code);
    }
    f.Listing = LeftOutWholeListText(AccountsOnNoLine(aScreen, aCells));
    return f;
}

// The list a line shows, confirmed as the user's, over random companies of every type, both years, on
// every one-sided and net line of 11, 12, 16 and 18 (their J forms) and the year-before cells: no figure
// of its statement changes, and the listing says nothing it did not say. The cells are shared out by
// shard.
struct ConfirmCase {
    char Type;
    int Shard;
};
void PrintTo(const ConfirmCase &aCase, std::ostream *aOut) { *aOut << aCase.Type << " shard " << aCase.Shard; }
constexpr int kConfirmShards = 12;
const QStringList kDisposalsYearBefore = {QStringLiteral("CH16_840_3"), QStringLiteral("CH16_880_3"), QStringLiteral("J16_840_3"),
                                          QStringLiteral("J16_880_3")};

class ShownListsConfirmed : public ::testing::TestWithParam<ConfirmCase> {};

TEST_P(ShownListsConfirmed, ChangeNothing) {
    const ConfirmCase k = GetParam();
    const QChar type = QLatin1Char(k.Type);
    const std::uint64_t seed = 4271 + std::uint64_t(k.Type);
    SCOPED_TRACE("type " + std::string(1, k.Type) + " seed " + std::to_string(seed));
    test::RandomCompanyOptions options;
    options.Year = kWalkYear;
    options.Type = type;
    WalkedCompany co(test::MakeRandomCompany(seed, options), type);

    std::vector<ScreenDeclaration> screens;
    for (const int statement : {11, 12, 16, 18})
        if (std::optional<ScreenDeclaration> screen = WalkScreenOf(type, statement)) screens.push_back(std::move(*screen));
    ASSERT_FALSE(screens.empty());
    co.ForgetLists();
    std::vector<ScreenFigures> before;
    for (const ScreenDeclaration &screen : screens) before.push_back(FiguresOf(screen, co.Cells(kWalkYear)));

    int n = 0;
    for (size_t i = 0; i < screens.size(); ++i) {
        // One screen's cells confirm every list in turn: the list a cell shows comes from its record, made
        // anew from the design once the lists are forgotten, not from what the screen computed before.
        const auto cells = ScreenCells::Headless(screens[i], co.Cells(kWalkYear));
        for (const ListableCell &cell : ListableCells(screens[i], co.Cells(kWalkYear), true)) {
            // Left out: the year before's cells of the disposals' pair (840, 880), which show their own
            // side's accounts while their figure is the side of the pair's net.
            if (cell.Result || kDisposalsYearBefore.contains(cell.Code) || n++ % kConfirmShards != k.Shard) continue;
            co.ForgetLists();
            const QString shown = test::ConfirmShownList((*cells)[cell.Code]);
            const std::string what = cell.Code.toStdString() + " := \"" + shown.split(QLatin1Char('\n')).join(u',').toStdString() + "\"";
            // A list reads for its own statement's columns only.
            const ScreenFigures after = FiguresOf(screens[i], co.Cells(kWalkYear));
            for (const auto &[code, figure] : before[i].Figures) EXPECT_EQ(after.Figures.at(code), figure) << code.toStdString() << " with " << what;
            EXPECT_EQ(after.Listing.toStdString(), before[i].Listing.toStdString()) << screens[i].FormName.toStdString() << " with " << what;
        }
    }
}

std::vector<ConfirmCase> ConfirmCases() {
    std::vector<ConfirmCase> cases;
    for (const char type : {'C', 'A', 'B', 'M', 'H', 'J'})
        for (int shard = 0; shard < kConfirmShards; ++shard) cases.push_back({type, shard});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Types, ShownListsConfirmed, ::testing::ValuesIn(ConfirmCases()),
                         [](const ::testing::TestParamInfo<ConfirmCase> &aInfo) {
                             return std::string(1, aInfo.param.Type) + "_" + std::to_string(aInfo.param.Shard);
                         });

std::vector<WalkCase> WalkCases() {
    std::vector<WalkCase> cases;
    for (const char type : {'C', 'A', 'B', 'M', 'H', 'J'})
        for (int shard = 0; shard < 2; ++shard) cases.push_back({type, shard});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Types, UsersListsWalk, ::testing::ValuesIn(WalkCases()), [](const ::testing::TestParamInfo<WalkCase> &aInfo) {
    return std::string(1, aInfo.param.Type) + "_" + std::to_string(aInfo.param.Shard);
});

}  // namespace

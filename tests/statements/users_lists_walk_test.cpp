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
#include <array>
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

// Random user's lists on a screen's cells, set on the cells the lists name in their years.
struct DrawnLists {
    std::map<int, std::vector<std::pair<QString, QString>>> ByYear;  // by year: cell, list
    QStringList Where;
    std::vector<QString> Taken[2];  // the prefixes drawn in each column (the year before's second)
};
// Three lists in each column of the screen, their prefixes apart from one another: on any line whatever
// it reads (with aEvery, the sheet's provisions columns too), the sheet's result line, the year-before
// cells or the lines of the year before; now and then a class 6 or 7 prefix less the account drawn on a
// one-sided line, or an account of a class the statement does not cover.
DrawnLists DrawUsersLists(std::mt19937 &r, const ScreenDeclaration &aScreen, WalkedCompany &aCo, const std::map<QString, TAmount> (&aBalances)[2],
                          bool aEvery = false) {
    const QString classes = aScreen.CoveredClasses;
    DrawnLists drawn;
    std::vector<ListableCell> listable = ListableCells(aScreen, aCo.Cells(kWalkYear), aEvery);
    // The sheet's result line too, whose design reads the result's classes.
    if (!aEvery)
        for (const ListableCell &cell : ListableCells(aScreen, aCo.Cells(kWalkYear), true))
            if (cell.Code.section(QLatin1Char('_'), 1, 1) == QLatin1String("130")) listable.push_back(cell);
    for (const bool previousYear : {false, true}) {
        std::vector<const ListableCell *> column;
        for (const ListableCell &cell : listable)
            if (cell.PreviousYear == previousYear) column.push_back(&cell);
        if (column.empty()) continue;
        const std::map<QString, TAmount> &accounts = aBalances[previousYear];
        std::vector<QString> inside, outside;
        for (const auto &[code, amount] : accounts) (classes.contains(code.front()) ? inside : outside).push_back(code);
        QStringList set;
        std::vector<QString> &taken = drawn.Taken[previousYear];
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
                std::any_of(taken.begin(), taken.end(), [&](const QString &t) { return t.startsWith(prefix) || prefix.startsWith(t); }))
                continue;
            set << cell.Code;
            taken.push_back(prefix);
            // The year before's list of a line: on its year-before cell now, or on the line that year.
            if (!cell.LineOfTheYearBefore.isEmpty() && r() % 2) {
                drawn.ByYear[kWalkYear - 1].emplace_back(cell.LineOfTheYearBefore, list);
                drawn.Where << QStringLiteral("%1=%2 (%3)").arg(cell.LineOfTheYearBefore, list).arg(kWalkYear - 1);
            } else {
                drawn.ByYear[kWalkYear].emplace_back(cell.Code, list);
                drawn.Where << QStringLiteral("%1=%2").arg(cell.Code, list);
            }
        }
    }
    return drawn;
}

// The lists drawn, set from the cells' menus of the screen in their years.
void SetDrawnLists(const ScreenDeclaration &aScreen, WalkedCompany &aCo, const DrawnLists &aDrawn) {
    for (const auto &[year, lists] : aDrawn.ByYear) {
        const auto cells = ScreenCells::Headless(aScreen, aCo.Cells(year));
        for (const auto &[cell, list] : lists) {
            ASSERT_TRUE(cells->Has(cell)) << cell.toStdString();
            test::SetUsersList((*cells)[cell], list);
        }
    }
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
            const DrawnLists drawn = DrawUsersLists(r, screen, co, balances);
            const std::vector<QString> *taken = drawn.Taken;
            const QStringList &where = drawn.Where;
            SetDrawnLists(screen, co, drawn);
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

// ---- the list a cell shows, confirmed ----

struct ConfirmCase {
    char Type;
    int Shard;
    bool ListsFirst = false;  // random user's lists set before any is confirmed
};
void PrintTo(const ConfirmCase &aCase, std::ostream *aOut) {
    *aOut << aCase.Type << " shard " << aCase.Shard << (aCase.ListsFirst ? " with user's lists first" : "");
}

// What a screen's year is compared by, computed headless: each account cell's figure as the value engine
// gives it (its kind's, a year-before cell's rule's; the screen's totals and results add these up), and
// what its listing names.
struct EngineFigures {
    std::map<QString, ScreenAmount> Figures;
    QString Listing;
};
EngineFigures EngineFiguresOf(const ScreenDeclaration &aScreen, const CellContext &aCells) {
    const ListReadingSession session;
    EngineFigures f;
    for (const CellDeclaration *cell : aScreen.AllCells()) {
        const QString code = CellCode(cell->Code);
        if (code.isEmpty() || !cell->Account) continue;
        std::optional<CellDefaultKind> kind = cell->ListKind ? cell->ListKind : cell->GenericDefault;
        if (const YearBeforeRule *rule = YearBeforeRuleOf(aCells.CompanyType(), code); rule && !rule->Terms.empty())
            kind = IsDebitSideKind(rule->Terms.front().Kind) ? CellDefaultKind::PreviousYearDB : CellDefaultKind::PreviousYearCR;
        f.Figures[code] = CalcDefaultTotal(aCells, kind.value_or(CellDefaultKind::DB), code);
    }
    f.Listing = LeftOutWholeListText(AccountsOnNoLine(aScreen, aCells));
    return f;
}

// Every figure a screen shows, by cell.
std::map<QString, ScreenAmount> ShownFiguresOf(const ScreenDeclaration &aScreen, const ScreenCells &aCells) {
    std::map<QString, ScreenAmount> f;
    for (const CellDeclaration *cell : aScreen.AllCells()) {
        const QString code = CellCode(cell->Code);
        if (code.isEmpty() || !aCells.Has(code)) continue;
        if (cell->LocationKind != TTasarihLocationType::tshAmount && cell->LocationKind != TTasarihLocationType::tshSum) continue;
        f[code] = aCells.v(code);
    }
    return f;
}

// The list a line shows, confirmed as the user's from its cell's menu, over random companies of every
// type, on every account cell of 11, 12, 16 and 18 (their J forms) in both years: the lines whatever
// they read, the year-before cells (the disposals' pair 840 and 880 among them), the margins and the
// results. One at a time, no figure of its statement changes in its year or the next, and the listing
// says nothing it did not say; every list confirmed together, the screens opened anew show every figure
// they showed. One company per type, its screens opened once per year, shared by the type's slices;
// each slice resets from the cells' menus what it confirmed. Each type again over a company whose user
// set random lists first (DrawUsersLists, the provisions columns among the lines): what a cell shows is
// what its figure reads, whatever other lists the user set, in either year.
constexpr int kConfirmShards = 12;
constexpr int kYears[] = {kWalkYear - 1, kWalkYear};

// A type's company, its screens' cells of both years, and what they showed before any list was confirmed.
struct ConfirmWorld {
    std::unique_ptr<WalkedCompany> Co;
    std::uint64_t Seed = 0;
    std::string Lists;  // the user's lists set first, if any
    std::vector<ScreenDeclaration> Screens;
    std::vector<std::array<std::unique_ptr<ScreenCells>, 2>> Cells;  // by screen, by year (kYears)
    std::vector<std::array<EngineFigures, 2>> Before;
    std::vector<std::array<std::map<QString, ScreenAmount>, 2>> Shown;
};

// A cell to confirm: the screen, the year (kYears' index) and the cell.
struct ConfirmedCell {
    size_t Screen;
    int Year;
    QString Code;
};

// The worlds of the types, shared by the slices of both suites; a suite done, they go.
class ConfirmWorlds {
public:
    static void TearDownTestSuite() { s_worlds.clear(); }

protected:
    static ConfirmWorld &WorldOf(char aType, bool aListsFirst = false) {
        std::unique_ptr<ConfirmWorld> &world = s_worlds[{aType, aListsFirst}];
        if (world) return *world;
        world = std::make_unique<ConfirmWorld>();
        const QChar type = QLatin1Char(aType);
        world->Seed = (aListsFirst ? 6203 : 4271) + std::uint64_t(aType);
        test::RandomCompanyOptions options;
        options.Year = kWalkYear;
        options.Type = type;
        world->Co = std::make_unique<WalkedCompany>(test::MakeRandomCompany(world->Seed, options), type);
        world->Co->ForgetLists();
        for (const int statement : {11, 12, 16, 18})
            if (std::optional<ScreenDeclaration> screen = WalkScreenOf(type, statement)) world->Screens.push_back(std::move(*screen));
        if (aListsFirst) {
            // Random user's lists on every screen, in both years and in the year before's records, the
            // provisions columns among the lines.
            const std::map<QString, TAmount> balances[2] = {world->Co->Balances(kWalkYear), world->Co->Balances(kWalkYear - 1)};
            std::mt19937 r{std::uint32_t(world->Seed)};
            QStringList where;
            for (const ScreenDeclaration &screen : world->Screens) {
                const DrawnLists drawn = DrawUsersLists(r, screen, *world->Co, balances, true);
                SetDrawnLists(screen, *world->Co, drawn);
                where << drawn.Where;
            }
            world->Lists = " user's lists " + where.join(u' ').toStdString();
        }
        world->Cells.resize(world->Screens.size());
        world->Before.resize(world->Screens.size());
        world->Shown.resize(world->Screens.size());
        for (size_t i = 0; i < world->Screens.size(); ++i)
            for (const int y : {0, 1}) {
                world->Cells[i][size_t(y)] = ScreenCells::Headless(world->Screens[i], world->Co->Cells(kYears[y]));
                world->Shown[i][size_t(y)] = ShownFiguresOf(world->Screens[i], *world->Cells[i][size_t(y)]);
            }
        // The working year's figures read the year before's records: taken once both years' are made.
        for (size_t i = 0; i < world->Screens.size(); ++i)
            for (const int y : {0, 1}) world->Before[i][size_t(y)] = EngineFiguresOf(world->Screens[i], world->Co->Cells(kYears[y]));
        return *world;
    }

    // Every cell a list may be confirmed on, screen by screen, the year before first.
    static std::vector<ConfirmedCell> Confirmable(ConfirmWorld &aWorld) {
        std::vector<ConfirmedCell> cells;
        for (size_t i = 0; i < aWorld.Screens.size(); ++i)
            for (const int y : {0, 1}) {
                const CellContext context = aWorld.Co->Cells(kYears[y]);
                QStringList codes;
                for (const ListableCell &cell : ListableCells(aWorld.Screens[i], context, true)) codes << cell.Code;
                // The margins and results whose handlers read their lists, with no kind of their own.
                for (const CellDeclaration *cell : aWorld.Screens[i].AllCells())
                    if (cell->Account && cell->ResultList && !cell->Accounts.isEmpty() && !codes.contains(CellCode(cell->Code)))
                        codes << CellCode(cell->Code);
                for (const QString &code : codes)
                    if (aWorld.Cells[i][size_t(y)]->Has(code)) cells.push_back({i, y, code});
            }
        return cells;
    }

    // The engine's figures and the listing of the screen's years from aFrom on, against those before.
    static void ExpectAsBefore(ConfirmWorld &aWorld, size_t aScreen, int aFrom, const std::string &aWhat) {
        for (int y = aFrom; y < 2; ++y) {
            const EngineFigures now = EngineFiguresOf(aWorld.Screens[aScreen], aWorld.Co->Cells(kYears[y]));
            const EngineFigures &before = aWorld.Before[aScreen][size_t(y)];
            for (const auto &[code, figure] : before.Figures)
                EXPECT_EQ(now.Figures.at(code), figure) << code.toStdString() << " of " << kYears[y] << " with " << aWhat;
            EXPECT_EQ(now.Listing.toStdString(), before.Listing.toStdString())
                << aWorld.Screens[aScreen].FormName.toStdString() << " of " << kYears[y] << " with " << aWhat;
        }
    }

    static void DropWorld(char aType, bool aListsFirst) { s_worlds.erase({aType, aListsFirst}); }

    static std::map<std::pair<char, bool>, std::unique_ptr<ConfirmWorld>> s_worlds;
};
std::map<std::pair<char, bool>, std::unique_ptr<ConfirmWorld>> ConfirmWorlds::s_worlds;

class ShownListsConfirmed : public ConfirmWorlds, public ::testing::TestWithParam<ConfirmCase> {
public:
    static void TearDownTestSuite() { ConfirmWorlds::TearDownTestSuite(); }
};
class ShownListsConfirmedTogether : public ConfirmWorlds, public ::testing::TestWithParam<ConfirmCase> {
public:
    static void TearDownTestSuite() { ConfirmWorlds::TearDownTestSuite(); }
};

TEST_P(ShownListsConfirmed, ChangeNothing) {
    const ConfirmCase k = GetParam();
    ConfirmWorld &w = WorldOf(k.Type, k.ListsFirst);
    SCOPED_TRACE("type " + std::string(1, k.Type) + " seed " + std::to_string(w.Seed) + w.Lists);
    ASSERT_FALSE(w.Screens.empty());
    const std::vector<ConfirmedCell> all = Confirmable(w);
    std::vector<std::pair<size_t, int>> touched;
    for (size_t n = size_t(k.Shard); n < all.size(); n += kConfirmShards) {
        const ConfirmedCell &c = all[n];
        ScreenCells &cells = *w.Cells[c.Screen][size_t(c.Year)];
        CellModel &cell = cells[c.Code];
        // A list the user set first is set again afterwards, any other reset.
        const std::optional<QStringList> own = UsersList(w.Co->Cells(kYears[c.Year]), c.Code, kYears[c.Year]);
        const QString shown = test::ConfirmShownList(cell);
        const std::string what = c.Code.toStdString() + " of " + std::to_string(kYears[c.Year]) + " := \"" +
                                 shown.split(QLatin1Char('\n')).join(u',').toStdString() + "\"";
        // The cell as its open screen shows it, then every figure of its statement, in its year and (the
        // year before's lists read there) the next, and their listings.
        const std::map<QString, ScreenAmount> &shownBefore = w.Shown[c.Screen][size_t(c.Year)];
        if (const auto was = shownBefore.find(c.Code); was != shownBefore.end()) {
            EXPECT_EQ(cells.v(c.Code), was->second) << what;
        }
        ExpectAsBefore(w, c.Screen, c.Year, what);
        if (own) test::SetUsersList(cell, own->join(QLatin1Char(',')));
        else cell.ResetItemClick();
        touched.emplace_back(c.Screen, c.Year);
    }
    // Reset or set again from the menus, every figure is back.
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    for (const auto &[screen, year] : touched) ExpectAsBefore(w, screen, year, "every list reset");
}

// Every shown list of every screen confirmed, in both years together: the screens opened anew show every
// figure they showed, and the listings name what they named.
TEST_P(ShownListsConfirmedTogether, ChangeNothing) {
    const ConfirmCase k = GetParam();
    const char type = k.Type;
    ConfirmWorld &w = WorldOf(type, k.ListsFirst);
    SCOPED_TRACE("type " + std::string(1, type) + " seed " + std::to_string(w.Seed) + w.Lists);
    ASSERT_FALSE(w.Screens.empty());
    const std::vector<ConfirmedCell> all = Confirmable(w);
    for (const ConfirmedCell &c : all) test::ConfirmShownList((*w.Cells[c.Screen][size_t(c.Year)])[c.Code]);
    const std::string what = "every shown list confirmed";
    for (size_t i = 0; i < w.Screens.size(); ++i)
        for (const int y : {0, 1}) {
            const auto cells = ScreenCells::Headless(w.Screens[i], w.Co->Cells(kYears[y]));
            const std::map<QString, ScreenAmount> &shownBefore = w.Shown[i][size_t(y)];
            for (const auto &[code, figure] : ShownFiguresOf(w.Screens[i], *cells))
                if (const auto was = shownBefore.find(code); was != shownBefore.end()) {
                    EXPECT_EQ(figure, was->second) << code.toStdString() << " of " << kYears[y] << " with " << what;
                }
        }
    for (size_t i = 0; i < w.Screens.size(); ++i) ExpectAsBefore(w, i, 0, what);
    // No other test reads this type's company in this suite: it goes with its lists.
    DropWorld(type, k.ListsFirst);
}

std::vector<ConfirmCase> ConfirmCases(bool aListsFirst) {
    std::vector<ConfirmCase> cases;
    for (const char type : {'C', 'A', 'B', 'M', 'H', 'J'})
        for (int shard = 0; shard < kConfirmShards; ++shard) cases.push_back({type, shard, aListsFirst});
    return cases;
}
std::vector<ConfirmCase> TogetherCases(bool aListsFirst) {
    std::vector<ConfirmCase> cases;
    for (const char type : {'C', 'A', 'B', 'M', 'H', 'J'}) cases.push_back({type, 0, aListsFirst});
    return cases;
}
std::string ConfirmCaseName(const ::testing::TestParamInfo<ConfirmCase> &aInfo) {
    return std::string(1, aInfo.param.Type) + "_" + std::to_string(aInfo.param.Shard);
}
std::string TogetherCaseName(const ::testing::TestParamInfo<ConfirmCase> &aInfo) { return std::string(1, aInfo.param.Type); }

INSTANTIATE_TEST_SUITE_P(Types, ShownListsConfirmed, ::testing::ValuesIn(ConfirmCases(false)), ConfirmCaseName);
INSTANTIATE_TEST_SUITE_P(Types, ShownListsConfirmedTogether, ::testing::ValuesIn(TogetherCases(false)), TogetherCaseName);
// The same over the user's lists set first: what a cell shows is what its figure reads, whatever other
// lists the user set, in either year.
INSTANTIATE_TEST_SUITE_P(ListsFirst, ShownListsConfirmed, ::testing::ValuesIn(ConfirmCases(true)), ConfirmCaseName);
INSTANTIATE_TEST_SUITE_P(ListsFirst, ShownListsConfirmedTogether, ::testing::ValuesIn(TogetherCases(true)), TogetherCaseName);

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

// Random consistent companies of the types other than a capital company (support/random_company.h):
// holding companies (H), sole establishments (A), partnerships (B), lump-sum taxpayers (M) and exempt
// establishments (J), two years each, typed in and saved as a user saves them. Each year, over the
// screens the type's statement buttons open: the result of each result statement (12, 16, 18, or the
// exempt form's 16) is classes 7 - 6 beyond what its listing names as on no line; the balance sheet's
// gap is what its listing names; the working year's year-before column is what the year before's
// screens showed; and where the type's buttons open statement 14 (H, A, B, M), its cash flow is its
// change in cash, with investment subsidies received and taken to the result and, for A, B and M, the
// year before's result closed into the owner's or partners' capital (101) or the partners' accounts
// (451). Only a capital company exports its declaration: the others file what they print, which
// reads the screens' cells.
//
// The seed and the type are named on every failure.
#include <gtest/gtest.h>

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounts/balance_rollups.h"
#include "accounts/design_checks.h"
#include "core/company/company.h"
#include "core/tables/company_context.h"
#include "core/values/amounts.h"
#include "statements/catalogue/statement_buttons.h"
#include "statements/cells/cell_context.h"
#include "statements/cells/left_out_accounts.h"
#include "statements/cells/screen_declaration.h"
#include "statements/screens/ch14.h"
#include "statements/screens/ch16.h"
#include "statements/screens/statement_dispatch.h"
#include "support/random_company.h"
#include "support/scripted_prompts.h"

using namespace zel;
using zel::test::scriptedPrompts;

namespace {

constexpr int kYear = 2024;

TAmount FromCents(std::int64_t aCents) { return TAmount::fromDouble(double(aCents) / 100.0); }
std::string Exact(TAmount aAmount) { return FormatAmount(4, false, aAmount).toStdString(); }
std::string Exact(ScreenAmount aAmount) { return Exact(aAmount.Amount()); }

// A company of the type in its own folder, open as the program opens it, both years saved.
class TypedCompany {
public:
    TypedCompany(const test::RandomCompany &aBooks, QChar aType)
        : books(aBooks), m_company(std::make_unique<TZelCompany>(QStringLiteral("R1"), QDir(m_dir.path()).filePath("R1"), 0)) {
        ws.OpenCompanyTables(*m_company);
        ws.FCompanyType = aType;
        test::SaveRandomCompany(ws, books);
    }
    ~TypedCompany() {
        ws.CloseCompanyTables();
        SetCurrentCompany(nullptr);
    }
    // The year's screens read its own roll-up, as a statement button rebuilds it before opening one.
    CellContext Open(int aYear) {
        ws.ComboInfo = QString::number(aYear);
        EXPECT_TRUE(PrepareBalanceToBePrinted(ws, aYear)) << aYear;
        return CellContext(ws).WithWorkingYear(aYear);
    }

    test::RandomCompany books;
    QTemporaryDir m_dir;
    std::unique_ptr<TZelCompany> m_company;
    TZelWorkspace ws;
};

// The screen a statement button of the type opens; none when the button is disabled or opens nothing.
std::optional<ScreenDeclaration> ScreenOf(QChar aType, int aStatement) {
    RegisterBuiltStatementScreens();
    for (const StatementButtonState &button : statementButtonStates(aType, false).Buttons)
        if (button.Statement == aStatement && button.Enabled)
            if (const StatementDeclarationSource source = FindStatementDeclaration(StatementScreenClass(aStatement, aType)))
                return source();
    return std::nullopt;
}

// The net of what the listing names as on no line in a column, debit positive, less what two user's
// lists count twice.
TAmount NamedOnNoLine(const ScreenDeclaration &aScreen, const CellContext &aCells, bool aPreviousYear) {
    TAmount named;
    for (const LeftOutColumn &column : AccountsOnNoLine(aScreen, aCells))
        if (column.PreviousYear == aPreviousYear) {
            named += column.Debit + column.Credit;
            for (const LeftOutAccount &a : column.Twice) named -= a.Amount;
        }
    return named;
}

// A result statement's result, a loss below 0: statement 12's profit (138) or loss (139), the
// statements 16 and 18's line 960; the exempt form's 960 is the charges less the revenues.
ScreenAmount ResultShown(const ScreenDeclaration &aScreen, const ScreenCells &aCells) {
    if (aScreen.FormName == QLatin1String("FOv_CH12")) return aCells.v(QStringLiteral("CH12_138_1")) + aCells.v(QStringLiteral("CH122_139_2"));
    if (aScreen.FormName == QLatin1String("FOV_CH16")) return aCells.v(TFOV_CH16::CurrentCode(960));
    if (aScreen.FormName == QLatin1String("FOV_CH18")) return aCells.v(QStringLiteral("CH18_960_3"));
    if (aScreen.FormName == QLatin1String("FOV_J16")) return -aCells.v(QStringLiteral("J16_960_2"));
    ADD_FAILURE() << "no result on " << aScreen.FormName.toStdString();
    return {};
}

// The balance sheet's liabilities less its assets, working year or year before: the net of what it
// leaves out, debit positive.
ScreenAmount SheetGap(const ScreenDeclaration &aScreen, const ScreenCells &aCells, bool aPreviousYear) {
    if (aScreen.FormName == QLatin1String("FOV_J11"))
        return aPreviousYear ? aCells.v(QStringLiteral("J11_790_2")) - aCells.v(QStringLiteral("J11_600_2"))
                             : aCells.v(QStringLiteral("J11_790_1")) - aCells.v(QStringLiteral("J11_600_1"));
    return aPreviousYear ? aCells.v(QStringLiteral("CH11_790_2")) - aCells.v(QStringLiteral("CH11_600_4"))
                         : aCells.v(QStringLiteral("CH11_790_1")) - aCells.v(QStringLiteral("CH11_600_3"));
}

// Each line of the statements 11, 12 and 16: its year-before cell, the last of its row, beside the
// working-year cell it repeats, the one before it (the net of an asset line).
std::vector<std::pair<QString, QString>> YearBeforePairs(const ScreenDeclaration &aScreen) {
    std::vector<std::pair<QString, QString>> pairs;
    for (const ScreenItem &item : aScreen.Items)
        if (item.Type == ScreenItem::Row && item.Cells.size() >= 2)
            pairs.emplace_back(item.Cells.back().Code, item.Cells[item.Cells.size() - 2].Code);
    return pairs;
}

struct Case {
    char Type;
    std::uint64_t Seed;
};
void PrintTo(const Case &aCase, std::ostream *aOut) { *aOut << aCase.Type << " seed " << aCase.Seed; }

// The books of a case: seed 3 loses the year before, seed 5 the working year.
test::RandomCompanyOptions OptionsOf(const Case &aCase) {
    test::RandomCompanyOptions options;
    options.Year = kYear;
    options.Type = QLatin1Char(aCase.Type);
    options.LossBeforePercent = aCase.Seed % 3 == 0 ? 100 : 0;
    options.LossWorkingPercent = aCase.Seed % 5 == 0 ? 100 : 0;
    return options;
}

class RandomCompanyTypes : public ::testing::TestWithParam<Case> {};

TEST_P(RandomCompanyTypes, StatementsAgreeWithTheBooksAndTheYearBefore) {
    const Case k = GetParam();
    const QChar type = QLatin1Char(k.Type);
    SCOPED_TRACE(std::string("type ") + k.Type + ", seed " + std::to_string(k.Seed));
    scriptedPrompts();
    TypedCompany c(test::MakeRandomCompany(k.Seed, OptionsOf(k)), type);
    for (const int year : {kYear - 1, kYear})
        ASSERT_EQ(AccountingDesignErrors(SumBalanceByTemplateAccount(*c.ws.TableBalance, year)), QStringList()) << year;

    const std::optional<ScreenDeclaration> sheet = ScreenOf(type, 11);
    ASSERT_TRUE(sheet);
    std::vector<ScreenDeclaration> results;
    for (const int statement : {12, 16, 18})
        if (std::optional<ScreenDeclaration> screen = ScreenOf(type, statement)) results.push_back(*screen);
    ASSERT_FALSE(results.empty());

    // What the year before's screens showed, by cell, of the statements whose year before is repeated.
    std::map<QString, ScreenAmount> shownBefore;
    for (const int year : {kYear - 1, kYear}) {
        SCOPED_TRACE(year);
        const CellContext cells = c.Open(year);
        const TAmount result = FromCents(year == kYear ? c.books.ResultWorking : c.books.ResultBefore);
        std::vector<ScreenDeclaration> screens = results;
        screens.push_back(*sheet);
        for (const ScreenDeclaration &screen : screens) {
            SCOPED_TRACE(screen.FormName.toStdString());
            const auto shown = ScreenCells::Headless(screen, cells);
            if (screen.FormName.contains(QLatin1String("11"))) {
                // The balance sheet's gap is what it names, both columns.
                for (const bool previous : {false, true})
                    EXPECT_EQ(Exact(SheetGap(screen, *shown, previous)), Exact(NamedOnNoLine(screen, cells, previous)))
                        << (previous ? "year before" : "working year");
            } else {
                EXPECT_EQ(Exact(ResultShown(screen, *shown)), Exact(result + NamedOnNoLine(screen, cells, false)));
            }
            if (screen.FormName.contains(QLatin1String("18"))) continue;
            for (const auto &[yearBefore, working] : YearBeforePairs(screen)) {
                if (year == kYear - 1) shownBefore[working] = shown->v(working);
                else EXPECT_EQ(Exact(shown->v(yearBefore)), Exact(shownBefore[working])) << yearBefore.toStdString() << " (the year before's " << working.toStdString() << ")";
            }
        }
    }

    if (const std::optional<ScreenDeclaration> fourteen = ScreenOf(type, 14)) {
        const auto cashFlow = ScreenCells::Headless(*fourteen, c.Open(kYear));
        EXPECT_EQ(Exact(cashFlow->v(QStringLiteral("CH14_510_1")) - cashFlow->v(QStringLiteral("CH14_510_2"))),
                  Exact(FromCents(c.books.CashWorking - c.books.CashBefore)));
    } else {
        EXPECT_EQ(k.Type, 'J') << "no statement 14";
    }
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const char type : {'H', 'A', 'B', 'M', 'J'})
        for (std::uint64_t seed = 1; seed <= 5; ++seed) cases.push_back({type, seed});
    return cases;
}

// The cash flow of every type with statement 14 over random companies that move their equity every
// way at once: the year before's result closed (over the capital and the partners' accounts, split or
// not), reserves and profits carried forward turned into capital beside capital brought in for cash, a
// loss carried forward absorbed by the capital, a partner's account turned into capital, dividends paid
// with line 390 typed (even seeds of C and H) or not. 510 is the change in cash; the equity's lines
// 300, 350, 390 and 400 together are the cash the equity's accounts moved; the capital's line and the
// partners' (300 for their debit balances, 400 for their credit ones) are each the cash their accounts
// moved but where the statement says beside the line what it took where the books leave a choice; and
// 390 typed on the open screen moves its lines at once, as reopening it shows them.
class RandomCashFlows : public ::testing::TestWithParam<Case> {};

TEST_P(RandomCashFlows, EquityLinesAreTheCashTheirAccountsMoved) {
    const Case k = GetParam();
    const QChar type = QLatin1Char(k.Type);
    SCOPED_TRACE(std::string("type ") + k.Type + ", seed " + std::to_string(k.Seed));
    scriptedPrompts();
    test::RandomCompanyOptions options = OptionsOf(k);
    options.EquityMoves = true;
    TypedCompany c(test::MakeRandomCompany(k.Seed, options), type);
    const std::optional<ScreenDeclaration> fourteen = ScreenOf(type, 14);
    ASSERT_TRUE(fourteen);
    const CellContext cells = c.Open(kYear);
    auto cashFlow = ScreenCells::Headless(*fourteen, cells);
    const bool typed = (type == QLatin1Char('C') || type == QLatin1Char('H')) && k.Seed % 2 == 0;
    if (typed) {
        // What was paid out of the results carried forward, typed on line 390 of the open screen.
        CellModel &paid = (*cashFlow)[QStringLiteral("CH14_390_1")];
        paid.Enter();
        paid.EditText(FormatAmount(2, false, FromCents(c.books.DividendsPaid)).remove(QLatin1Char(',')));
        ASSERT_EQ(paid.Exit(), CellModel::ExitResult::Left);
    }
    const auto net = [](const ScreenCells &aCells, const char *aLine) {
        return aCells.v(QStringLiteral("CH14_%1_1").arg(QLatin1String(aLine))) - aCells.v(QStringLiteral("CH14_%1_2").arg(QLatin1String(aLine)));
    };
    const auto shown = [](const ScreenCells &aCells) {
        std::string all;
        for (const CellModel *cell : aCells.InOrder())
            all += (cell->Location() + u' ' + cell->Text() + u' ' + QString::number(aCells.v(cell->Location()).Amount().scaled()) + u'\n').toStdString();
        return all;
    };
    if (typed) {
        const auto reopened = ScreenCells::Headless(*fourteen, cells);
        EXPECT_EQ(shown(*cashFlow), shown(*reopened)) << "typed 390 against the screen reopened";
        EXPECT_EQ(Exact(net(*reopened, "390")), Exact(FromCents(c.books.DividendsPaid)));
    }
    const ScreenCells &screen = *cashFlow;
    EXPECT_EQ(Exact(net(screen, "510")), Exact(FromCents(c.books.CashWorking - c.books.CashBefore)));
    EXPECT_EQ(Exact(net(screen, "300") + net(screen, "350") + net(screen, "390") + net(screen, "400")), Exact(FromCents(c.books.EquityForCash)));
    QSet<QString> noted;
    for (const TFOV_CH14::Note &note : TFOV_CH14::EquityMovedWithoutCash(cells).Notes)
        for (const QString &line : note.Lines) noted.insert(line);
    for (const auto &[line, cents] : {std::pair{"350", c.books.CapitalForCash}, std::pair{"300", c.books.PartnersDebitForCash},
                                      std::pair{"400", c.books.PartnersCreditForCash}})
        if (!noted.contains(QLatin1String(line))) EXPECT_EQ(Exact(net(screen, line)), Exact(FromCents(cents))) << "line " << line;
}

std::vector<Case> CashFlowCases() {
    std::vector<Case> cases;
    for (const char type : {'C', 'H', 'A', 'B', 'M'})
        // A holding's books of a seed are a capital company's: seeds of its own.
        for (std::uint64_t seed = 1; seed <= 12; ++seed) cases.push_back({type, type == 'H' ? seed + 100 : seed});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomCashFlows, ::testing::ValuesIn(CashFlowCases()), [](const ::testing::TestParamInfo<Case> &aInfo) {
    return std::string(1, aInfo.param.Type) + "Seed" + std::to_string(aInfo.param.Seed);
});

INSTANTIATE_TEST_SUITE_P(Seeds, RandomCompanyTypes, ::testing::ValuesIn(Cases()), [](const ::testing::TestParamInfo<Case> &aInfo) {
    return std::string(1, aInfo.param.Type) + "Seed" + std::to_string(aInfo.param.Seed);
});

}  // namespace

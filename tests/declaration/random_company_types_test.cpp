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
#include <tuple>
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
// not), reserves and profits carried forward turned into capital, a loss carried forward absorbed by
// the capital, a partner's account turned into capital, dividends declared into 453, and beside them
// the cash the lines' own accounts move: capital paid in and back, loans to and from the partners
// both ways, the partners' accounts paid back, dividends and reserves paid out. Lines 390 and 370 are
// typed as the books paid them out (even seeds) or left blank.
// Each of 300, 350, 400 is within what its own accounts' entries moved; each is the cash its accounts
// moved but where a note beside it says what it took, and every line is with no note where the books
// leave one reading; with 370 and 390 typed, 510 is the change in cash and the equity's lines are the
// cash the equity moved; left blank, 510 differs from the change in cash only by what a note names.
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
    const test::RandomCompany &books = c.books;
    const std::optional<ScreenDeclaration> fourteen = ScreenOf(type, 14);
    ASSERT_TRUE(fourteen);
    const CellContext cells = c.Open(kYear);
    auto cashFlow = ScreenCells::Headless(*fourteen, cells);
    const bool typed = k.Seed % 2 == 0;
    const auto typeIn = [&cashFlow](const char *aCode, std::int64_t aCents) {
        CellModel &cell = (*cashFlow)[QLatin1String(aCode)];
        cell.Enter();
        cell.EditText(FormatAmount(2, false, FromCents(aCents)).remove(QLatin1Char(',')));
        return cell.Exit();
    };
    if (typed) {
        // What was paid out of the results carried forward and of the reserves, typed on the open screen.
        ASSERT_EQ(typeIn("CH14_390_1", books.DividendsPaid), CellModel::ExitResult::Left);
        if (books.ReservesPaid != 0) {
            ASSERT_EQ(typeIn("CH14_370_1", books.ReservesPaid), CellModel::ExitResult::Left);
        }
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
        EXPECT_EQ(Exact(net(*reopened, "390")), Exact(FromCents(books.DividendsPaid)));
    }
    const ScreenCells &screen = *cashFlow;
    const TFOV_CH14::EquityReading reading = TFOV_CH14::EquityMovedWithoutCash(cells);
    const std::vector<TFOV_CH14::Note> &notes = reading.Notes;
    QSet<QString> noted;
    QStringList said;
    for (const TFOV_CH14::Note &note : notes) {
        for (const QString &line : note.Lines) noted.insert(line);
        said << note.Text;
    }
    const std::string saidText = said.join(QLatin1Char('\n')).toStdString();

    const TAmount cashMoved = FromCents(books.CashWorking - books.CashBefore);
    const ScreenAmount balance = net(screen, "510");
    if (typed) {
        EXPECT_EQ(Exact(balance), Exact(cashMoved)) << saidText;
        EXPECT_EQ(Exact(net(screen, "300") + net(screen, "350") + net(screen, "370") + net(screen, "390") + net(screen, "400")),
                  Exact(FromCents(books.EquityForCash)));
    } else {
        // What no line holds stays on 510, and the note beside 390 names it; what the lines took as
        // handed on from the reserves is said beside them.
        const TAmount off = (balance - cashMoved).Amount();
        EXPECT_EQ(Exact(off), Exact(-reading.Unread)) << saidText;
        if (!off.isZero()) {
            EXPECT_TRUE(noted.contains(QStringLiteral("390"))) << saidText;
            EXPECT_TRUE(said.join(QLatin1Char('\n')).contains(FormatAmount(2, false, Abs(off)))) << Exact(off) << "\n" << saidText;
        }
        if (books.DividendsPaid != 0 || books.ReservesPaid != 0) {
            EXPECT_FALSE(notes.empty()) << "paid out with 370 and 390 blank";
        }
    }

    // Where the books leave one reading: the reserves and results moved only by the year before's
    // result and what was paid out as typed; no partner's credit account could have been turned into
    // capital; and, where the result was closed into the capital or the partners' accounts, their
    // entries on its side are the closing alone.
    const auto &capital = books.CapitalEntries, &debitSide = books.PartnersDebitEntries, &creditSide = books.PartnersCreditEntries;
    const bool turnable = capital.Credits > 0 && creditSide.Debits > 0;
    bool oneReading = !books.EquityTransfers && (typed || (books.DividendsPaid == 0 && books.ReservesPaid == 0));
    if (type == QLatin1Char('C') || type == QLatin1Char('H') || books.ResultBefore == 0) oneReading = oneReading && !turnable;
    else if (books.ResultBefore > 0) oneReading = oneReading && capital.Credits + debitSide.Credits + creditSide.Credits == books.ResultBefore;
    else oneReading = oneReading && capital.Debits + debitSide.Debits + creditSide.Debits == -books.ResultBefore;
    if (oneReading) {
        EXPECT_TRUE(notes.empty()) << "the books leave one reading\n" << saidText;
    }

    for (const auto &[line, cents, entries] :
         {std::tuple{"350", books.CapitalForCash, capital}, std::tuple{"300", books.PartnersDebitForCash, debitSide},
          std::tuple{"400", books.PartnersCreditForCash, creditSide}}) {
        SCOPED_TRACE(std::string("line ") + line);
        // Within what its own accounts' entries moved, uses positive, whatever it reads.
        const ScreenAmount cash = net(screen, line);
        EXPECT_LE(-entries.Credits * 100, cash.Amount().scaled()) << Exact(cash) << "\n" << saidText;
        EXPECT_LE(cash.Amount().scaled(), entries.Debits * 100) << Exact(cash) << "\n" << saidText;
        if (!noted.contains(QLatin1String(line)) || oneReading) {
            EXPECT_EQ(Exact(cash), Exact(FromCents(cents))) << saidText;
        }
    }
}

std::vector<Case> CashFlowCases() {
    std::vector<Case> cases;
    for (const char type : {'C', 'H', 'A', 'B', 'M'})
        // A holding's books of a seed are a capital company's: seeds of its own.
        for (std::uint64_t seed = 1; seed <= 16; ++seed) cases.push_back({type, type == 'H' ? seed + 100 : seed});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomCashFlows, ::testing::ValuesIn(CashFlowCases()), [](const ::testing::TestParamInfo<Case> &aInfo) {
    return std::string(1, aInfo.param.Type) + "Seed" + std::to_string(aInfo.param.Seed);
});

INSTANTIATE_TEST_SUITE_P(Seeds, RandomCompanyTypes, ::testing::ValuesIn(Cases()), [](const ::testing::TestParamInfo<Case> &aInfo) {
    return std::string(1, aInfo.param.Type) + "Seed" + std::to_string(aInfo.param.Seed);
});

}  // namespace

// Random capital companies, two years of consistent books each (support/random_company.h), typed in
// and saved as a user saves them, the year before filed first. For each company: the working year's
// export, with the statements ticked by default and the figures only the user can give typed in,
// finds no row between two figures the program computed; statement 14's cash balance (510) is the
// change in cash; the results of 12, 16 and 18 are classes 7 - 6 before closing, both years; the
// balance sheet's gap (600 - 790) is the accounts it names as on no line; and the working year's
// year-before figures are those the year before filed, also with a list of the user's on statement 12.
// The seed is named on every failure.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <tuple>

#include "export_doubles.h"
#include "valid_definition.h"
#include "year_before_pairs.h"
#include "accounts/balance_rollups.h"
#include "accounts/design_checks.h"
#include "core/company/company.h"
#include "core/tables/company_context.h"
#include "core/values/amounts.h"
#include "core/values/stored_amount.h"
#include "declaration/export/declaration_export.h"
#include "declaration/export/declaration_page_table.h"
#include "declaration/pages/page_values.h"
#include "declaration/pages/page_writer.h"
#include "platform/dataset/query.h"
#include "statements/cells/left_out_accounts.h"
#include "statements/cells/list_reading.h"
#include "statements/cells/screen_declaration.h"
#include "statements/cells/value_engine.h"
#include "statements/cells/year_before.h"
#include "statements/screens/ch11.h"
#include "statements/screens/ch12.h"
#include "statements/screens/ch13.h"
#include "statements/screens/ch14.h"
#include "statements/screens/ch16.h"
#include "statements/screens/ch18.h"
#include "support/random_company.h"
#include "support/scripted_prompts.h"
#include "support/users_list.h"

using namespace zel;
using namespace zel::test::year_before;
using zel::test::Encrypter;
using zel::test::scriptedPrompts;
using zel::test::SilentView;

namespace {

constexpr int kYear = 2024;

TAmount FromCents(std::int64_t aCents) { return TAmount::fromScaled(aCents * 100); }

// The figures the pages of the year-before pairs filed, by page, kind of line and line number: an
// amount line's exact amount, and the text the page writes of it; a cell line's text.
struct FiledFigure {
    std::optional<TAmount> Amount;
    QString Text;
};
using Filed = std::map<std::tuple<std::string, bool, int>, FiledFigure>;
Filed g_filed;

template <int I>
void WriteAndKeep(PageContext &aContext, Attached_Form aForm) {
    const char *page = kShPages[I];
    FindPageWriter(QLatin1String(page))->Write(aContext, aForm);
    const FCList lines = aForm.Get_FC();
    for (int i = 0; i < lines.Count(); ++i) {
        const TAmount amount = lines.Get_Item(i).Get_Submitted_Amount();
        g_filed[{page, true, lines.Get_Item(i).Get_Int_Line_No()}] = {amount, NumberText(amount)};
    }
    const FCGList cells = aForm.Get_FCG();
    for (int i = 0; i < cells.Count(); ++i) {
        const QString text = cells.Get_Item(i).Get_Cell_Value();
        g_filed[{page, false, cells.Get_Item(i).Get_Int_Line_No()}] = {std::nullopt, text.isEmpty() ? QStringLiteral("0") : text};
    }
}

const PageWriter *KeepingWriter(const QString &aPageCode) {
    using Write = void (*)(PageContext &, Attached_Form);
    static const Write writes[] = {&WriteAndKeep<0>, &WriteAndKeep<1>, &WriteAndKeep<2>,
                                   &WriteAndKeep<3>, &WriteAndKeep<4>, &WriteAndKeep<5>};
    static_assert(std::size(writes) == std::size(kShPages));
    static const std::vector<PageWriter> keeping = [] {
        std::vector<PageWriter> all;
        for (size_t i = 0; i < std::size(kShPages); ++i) {
            PageWriter w = *FindPageWriter(QLatin1String(kShPages[i]));
            w.Write = writes[i];
            all.push_back(w);
        }
        return all;
    }();
    for (const PageWriter &w : keeping)
        if (w.PageCode == aPageCode) return &w;
    return FindPageWriter(aPageCode);
}

// A company of the seed in its own folder, open as the program opens it.
class Company {
public:
    explicit Company(const test::RandomCompany &aBooks)
        : books(aBooks), m_company(std::make_unique<TZelCompany>(QStringLiteral("R1"), QDir(m_dir.path()).filePath("R1"), 0)) {
        ws.OpenCompanyTables(*m_company);
        ws.FCompanyType = QLatin1Char('C');
        test::SaveRandomCompany(ws, books);
    }
    ~Company() {
        ws.CloseCompanyTables();
        SetCurrentCompany(nullptr);
    }
    void WorkOn(int aYear) {
        ws.ComboInfo = QString::number(aYear);
        ws.DeclarationDates.Fiscal_Year_from = ws.DeclarationDates.Tp_Start_Date = QDate(aYear, 1, 1);
        ws.DeclarationDates.Fiscal_Year_To = ws.DeclarationDates.Tp_End_Date = QDate(aYear, 12, 31);
    }
    // A figure only the user can give, typed into its cell.
    void Type(int aYear, const QString &aCode, TAmount aAmount, const QString &aText = QString()) {
        dataset::Query q(m_company->Connection());
        q.setSql(QStringLiteral("INSERT OR REPLACE INTO AccComponents (CODE, YEAR, ISOVERRIDEN, AMOUNT, IDENTIF) "
                                "VALUES (:c, :y, 1, :a, :i)"));
        q.setParam(QStringLiteral("c"), aCode);
        q.setParam(QStringLiteral("y"), aYear);
        q.setParam(QStringLiteral("a"), StoredAmount(aAmount));
        q.setParam(QStringLiteral("i"), aText);
        q.exec();
    }
    CellContext Cells(int aYear) { return CellContext(ws).WithWorkingYear(aYear); }

    // A list set from the cell's menu on the screen of the year (statement 12's unless told).
    void SetList(int aYear, const QString &aCode, const QString &aAccounts, const ScreenDeclaration &aScreen = TFOv_CH12::Declaration()) {
        ASSERT_TRUE(PrepareBalanceToBePrinted(ws, aYear));
        auto cells = ScreenCells::Headless(aScreen, Cells(aYear));
        ASSERT_TRUE(cells->Has(aCode)) << aCode.toStdString();
        test::SetUsersList((*cells)[aCode], aAccounts);
    }

    // The year exported with the default ticks, the figures only the user gives typed first: the
    // shareholders of 35, 13's article 51 tax (the balance of 646), and, from a first run, statement 1
    // page 3's copy of 13's taxable result (a loss in whole units). The filed figures of the year-before pages are kept.
    DeclarationExportOutcome Export(int aYear, std::vector<std::string> *aRows = nullptr) {
        WorkOn(aYear);
        Type(aYear, QStringLiteral("CH35_2_1"), TAmount(), QStringLiteral("المساهم"));
        Type(aYear, QStringLiteral("CH35_2_3"), TAmount::fromInt(100));
        if (!PrepareBalanceToBePrinted(ws, aYear)) return DeclarationExportOutcome::None;
        Type(aYear, QStringLiteral("CH13_273"), SumAccountList(Cells(aYear), CellDefaultKind::DB, {QStringLiteral("646")}));
        SilentView view;
        Encrypter encrypter;
        DeclarationExport exporter(ws, view, [aYear] { return QDate(aYear + 1, 3, 10); });
        exporter.SetWriterLookup(&KeepingWriter);
        QTemporaryDir out;
        DeclarationExportRequest request;
        request.Company = test::ValidDefinition();
        request.CompSignDate = QDate(aYear + 1, 3, 1);
        request.Folder = out.path();
        for (int i = 0; i < kDeclarationCheckItemCount; ++i) request.Ticks[std::size_t(i)] = IsAlwaysExportedItem(i);
        for (int run = 0; run < 2; ++run) {
            g_filed.clear();
            scriptedPrompts().answer({true});
            exporter.Run(request);
            // Statement 1 page 3 copies 13's taxable result: a profit in 101, a loss in 113.
            const TAmount taxable = exporter.Values().FRpt13_700;
            if (run == 0 && taxable < TAmount()) Type(aYear, QStringLiteral("CH1_113"), RoundAmount(0, Abs(taxable)));
            else if (run == 0) Type(aYear, QStringLiteral("CH1_101"), taxable);
        }
        if (aRows)
            for (const TDeclarationError &e : exporter.Errors().Errors())
                aRows->push_back((e.Statement + QStringLiteral(" | ") + e.ProblemCell + QStringLiteral(" | ") + e.XmlCell).toStdString());
        return exporter.Outcome();
    }

    test::RandomCompany books;
    QTemporaryDir m_dir;
    std::unique_ptr<TZelCompany> m_company;
    TZelWorkspace ws;
};

// The rows of an export that set two figures the program computed against each other. Statement 23's
// register of disposals only the user fills. Where the user's lists move accounts, the form's own
// rules stand against them: a line against the template accounts it names on the trial balance
// (statement 15), a figure that must not fall below 0.
void ExpectNoContradiction(const std::vector<std::string> &aRows, bool aUsersLists = false) {
    for (const std::string &row : aRows) {
        if (row.find("ش 23") != std::string::npos || row.rfind("ش23", 0) == 0) continue;
        if (aUsersLists && (row.find("ش15") != std::string::npos || row.find("ش 15") != std::string::npos ||
                            row.find("أن تكون إيجابية") != std::string::npos))
            continue;
        ADD_FAILURE() << row;
    }
}

ScreenAmount Shown(const ScreenDeclaration &aScreen, const CellContext &aCells, const QString &aCode) {
    return ScreenCells::Headless(aScreen, aCells)->v(aCode);
}

// An amount to the ten-thousandth, as a failure shows it.
std::string Exact(ScreenAmount aAmount) { return FormatAmount(4, false, aAmount.Amount()).toStdString(); }
std::string Exact(TAmount aAmount) { return FormatAmount(4, false, aAmount).toStdString(); }

// The working year's year-before figures are those the year before filed.
void ExpectYearBeforeAsFiled(const Filed &aBefore, const Filed &aWorking) {
    for (const PagePairs &p : Pages())
        for (const auto &[working, yearBefore] : p.lines) {
            const auto was = aBefore.find({p.page, working.amount, working.line});
            const auto is = aWorking.find({p.page, yearBefore.amount, yearBefore.line});
            ASSERT_TRUE(was != aBefore.end() && is != aWorking.end()) << p.page << " " << working.line << "/" << yearBefore.line;
            // Two amount lines to the last digit; a cell line as the page writes an amount, to 15 digits.
            const bool amounts = is->second.Amount && was->second.Amount;
            EXPECT_EQ(amounts ? Exact(*is->second.Amount) : is->second.Text.toStdString(),
                      amounts ? Exact(*was->second.Amount) : was->second.Text.toStdString())
                << p.page << " line " << yearBefore.line << " (the year before's " << working.line << ")";
        }
}

// A company of the generator: a seed, and the books a user may hold beyond the default ones.
struct Case {
    std::uint64_t Seed = 0;
    int HeldPercent = 80;          // the chance a template account is held
    bool Losses = false;           // a loss in both years
    std::int64_t Scale = 1;        // amounts as large as a large company's, cents kept
    bool ListsBeforeOnly = false;  // the user's lists set in the year before only
    std::string Name = std::string();  // for a case beyond the plain seeds
};

void PrintTo(const Case &aCase, std::ostream *aOut) { *aOut << "seed " << aCase.Seed << aCase.Name; }

// Four seeds lose in the year before, one in the working year, as the books of ten companies would.
test::RandomCompanyOptions OptionsOf(const Case &aCase) {
    test::RandomCompanyOptions o;
    o.Year = kYear;
    o.HeldPercent = aCase.HeldPercent;
    o.LossBeforePercent = aCase.Losses || aCase.Seed % 10 < 4 ? 100 : 0;
    o.LossWorkingPercent = aCase.Losses || aCase.Seed % 10 == 4 ? 100 : 0;
    o.Scale = aCase.Scale;
    return o;
}
test::RandomCompanyOptions OptionsOf(std::uint64_t aSeed) { return OptionsOf(Case{aSeed}); }

// Seeds 1 to 10, then the named cases.
std::vector<Case> Cases(std::vector<Case> aNamed) {
    std::vector<Case> all;
    for (std::uint64_t seed = 1; seed <= 10; ++seed) all.push_back({seed});
    all.insert(all.end(), aNamed.begin(), aNamed.end());
    return all;
}
std::string CaseName(const ::testing::TestParamInfo<Case> &aInfo) { return "Seed" + std::to_string(aInfo.param.Seed) + aInfo.param.Name; }

class RandomCompanies : public ::testing::TestWithParam<Case> {};

TEST_P(RandomCompanies, FileWithoutContradictingThemselves) {
    const std::uint64_t seed = GetParam().Seed;
    SCOPED_TRACE("seed " + std::to_string(seed) + GetParam().Name);
    scriptedPrompts();
    Company c(test::MakeRandomCompany(seed, OptionsOf(GetParam())));
    for (const int year : {kYear - 1, kYear})
        ASSERT_EQ(AccountingDesignErrors(SumBalanceByTemplateAccount(*c.ws.TableBalance, year)), QStringList()) << year;

    // The year before is filed first, as the company filed it.
    c.Export(kYear - 1);
    const Filed before = g_filed;
    std::vector<std::string> rows;
    c.Export(kYear, &rows);
    ExpectNoContradiction(rows);

    // Statement 14's balance is the change in cash.
    const CellContext cells = c.Cells(kYear);
    const auto cashFlow = ScreenCells::Headless(TFOV_CH14::Declaration(), cells);
    EXPECT_EQ(Exact(cashFlow->v(QStringLiteral("CH14_510_1")) - cashFlow->v(QStringLiteral("CH14_510_2"))),
              Exact(FromCents(c.books.CashWorking - c.books.CashBefore)));

    // The balance sheet's gap is what it names as on no line, both columns.
    const auto sheet = ScreenCells::Headless(TFOV_CH11::Declaration(), cells);
    for (const bool previous : {false, true}) {
        SCOPED_TRACE(previous ? "year before" : "working year");
        TAmount leftOut;
        for (const LeftOutColumn &column : AccountsOnNoLine(TFOV_CH11::Declaration(), cells))
            if (column.PreviousYear == previous) {
                EXPECT_FALSE(column.More);
                for (const LeftOutAccount &a : column.Accounts) leftOut += a.Amount;
            }
        const ScreenAmount gap = previous ? sheet->v(QStringLiteral("CH11_790_2")) - sheet->v(QStringLiteral("CH11_600_4"))
                                          : sheet->v(QStringLiteral("CH11_790_1")) - sheet->v(QStringLiteral("CH11_600_3"));
        EXPECT_EQ(Exact(gap), Exact(leftOut));
    }

    // Each year's result on 12, 16 and 18 is classes 7 - 6, each year's screens opened over its own
    // roll-up, as the statement buttons open them.
    for (const int year : {kYear - 1, kYear}) {
        SCOPED_TRACE(year);
        ASSERT_TRUE(PrepareBalanceToBePrinted(c.ws, year));
        const CellContext yearCells = c.Cells(year);
        const std::int64_t result = year == kYear ? c.books.ResultWorking : c.books.ResultBefore;
        const auto twelve = ScreenCells::Headless(TFOv_CH12::Declaration(), yearCells);
        // The profit, or the loss below 0.
        EXPECT_EQ(Exact(twelve->v(QStringLiteral("CH12_138_1")) + twelve->v(QStringLiteral("CH122_139_2"))), Exact(FromCents(result)));
        EXPECT_EQ(Exact(Shown(TFOV_CH16::Declaration(), yearCells, TFOV_CH16::CurrentCode(960))), Exact(FromCents(result)));
        EXPECT_EQ(Exact(Shown(TFOV_CH18::Declaration(), yearCells, QStringLiteral("CH18_960_3"))), Exact(FromCents(result)));
    }

    ExpectYearBeforeAsFiled(before, g_filed);
}

// A list of the user's on a detail cell of statement 12, both years: sales counted without the
// discounts granted (709). The value added and the surplus the year before filed are still the next
// year's year before.
TEST_P(RandomCompanies, FileTheYearBeforeAsFiledWithAUsersList) {
    const std::uint64_t seed = GetParam().Seed;
    SCOPED_TRACE("seed " + std::to_string(seed) + GetParam().Name);
    scriptedPrompts();
    Company c(test::MakeRandomCompany(seed, OptionsOf(GetParam())));
    for (const int year : {kYear - 1, kYear}) c.SetList(year, QStringLiteral("CH12_700_2"), QStringLiteral("701"));
    c.Export(kYear - 1);
    const Filed before = g_filed;
    c.Export(kYear);
    ExpectYearBeforeAsFiled(before, g_filed);
}

// The net balance of the accounts under the template accounts' prefixes in the year, credit positive.
TAmount NetCredit(const test::RandomCompany &aBooks, int aYear, std::initializer_list<const char *> aPrefixes) {
    TAmount net;
    for (const test::ConsistentBalanceLine &l : aBooks.Lines)
        for (const char *p : aPrefixes)
            if (l.Year == aYear && l.Template.startsWith(QLatin1String(p))) net += l.Credit - l.Debit;
    return net;
}

// The purchases of goods and their change in stock (601, 605) a user moves to the variable commercial
// charges (320), both years: lines 100 to 120 show 0, and the commercial margin (130) is the sales
// alone, to the cent, the value added (210) and the gross surplus (260) the sums of their lines. The export finds
// no row (its check of 130 against 100 among them), and the year before's margins are those it filed.
// Every list the screens of 11, 12, 16 and 18 show, confirmed from the cells' menus in both years (the
// lines whatever they read, the year-before cells, the margins and the results): both years' pages file
// every line as before.
// The same over a company whose user set lists first, in both years and on the year-before cells: on
// one-sided and net lines, the disposals' pair, beyond their statement's classes.
class RandomCompanyShownLists : public ::testing::TestWithParam<bool> {};

TEST_P(RandomCompanyShownLists, ConfirmedInBothYearsFileEveryLineAsBefore) {
    const std::uint64_t seed = 3;
    const bool listsFirst = GetParam();
    SCOPED_TRACE("seed " + std::to_string(seed) + (listsFirst ? " with user's lists first" : ""));
    scriptedPrompts();
    Company c(test::MakeRandomCompany(seed, OptionsOf(seed)));
    if (listsFirst) {
        const QStringList held = c.books.AccountsUnder({QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("7")});
        const auto some = [&held](const char *aClass, int aNth) {
            QStringList under;
            for (const QString &a : held)
                if (a.startsWith(QLatin1String(aClass))) under << a;
            return under.isEmpty() ? QString::fromLatin1(aClass) : under[qsizetype(aNth) % under.size()];
        };
        const struct {
            int Year;
            const char *Code;
            QString Accounts;
            ScreenDeclaration Screen;
        } lists[] = {
            {kYear - 1, "CH11_409_1", QStringLiteral("409"), TFOV_CH11::Declaration()},
            {kYear - 1, "CH11_210_1", some("21", 0).left(3), TFOV_CH11::Declaration()},
            {kYear - 1, "CH12_601_1", some("60", 1), TFOv_CH12::Declaration()},
            {kYear - 1, "CH16_610_1", some("7", 2).left(2), TFOV_CH16::Declaration()},
            {kYear, "CH16_630_1", some("7", 3).left(3) + QStringLiteral(",-") + some("7", 3), TFOV_CH16::Declaration()},
            {kYear, "CH16_840_3", some("6", 4).left(3) + QStringLiteral(",58"), TFOV_CH16::Declaration()},
            {kYear, "CH16_880_1", some("4", 5), TFOV_CH16::Declaration()},
            {kYear, "CH11_210_2", some("28", 6).left(3), TFOV_CH11::Declaration()},
            {kYear, "CH12_131_1", QStringLiteral("70,60"), TFOv_CH12::Declaration()},
        };
        for (const auto &l : lists) c.SetList(l.Year, QLatin1String(l.Code), l.Accounts, l.Screen);
    }
    Filed before[2];
    for (const int year : {kYear - 1, kYear}) {
        c.Export(year);
        before[year - kYear + 1] = g_filed;
    }
    int confirmed = 0;
    for (const int year : {kYear - 1, kYear}) {
        ASSERT_TRUE(PrepareBalanceToBePrinted(c.ws, year));
        const CellContext cells = c.Cells(year);
        for (const ScreenDeclaration &screen :
             {TFOV_CH11::Declaration(), TFOv_CH12::Declaration(), TFOV_CH16::Declaration(), TFOV_CH18::Declaration()}) {
            QStringList offForm;
            if (screen.OffFormCells)
                for (const QString &code : screen.OffFormCells(cells)) offForm << CellCode(code);
            const auto open = ScreenCells::Headless(screen, cells);
            for (const CellDeclaration *cell : screen.AllCells()) {
                const QString code = CellCode(cell->Code);
                if (code.isEmpty() || !cell->Account || offForm.contains(code) || !open->Has(code)) continue;
                if (!cell->ListKind && !cell->GenericDefault && !cell->ResultList && !YearBeforeRuleOf(QLatin1Char('C'), code)) continue;
                test::ConfirmShownList((*open)[code]);
                ++confirmed;
            }
        }
    }
    EXPECT_GT(confirmed, 0);
    for (const int year : {kYear - 1, kYear}) {
        c.Export(year);
        for (const auto &[line, was] : before[year - kYear + 1]) {
            const auto is = g_filed.find(line);
            ASSERT_TRUE(is != g_filed.end()) << std::get<0>(line) << " " << std::get<2>(line) << " of " << year;
            EXPECT_EQ(is->second.Text.toStdString(), was.Text.toStdString())
                << std::get<0>(line) << " line " << std::get<2>(line) << " of " << year;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Confirmed, RandomCompanyShownLists, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &aInfo) { return aInfo.param ? "UsersListsFirst" : "DesignLists"; });

TEST(RandomCompanyMargins, GoodsMovedTo320LeaveEachMarginTheSumOfItsLines) {
    scriptedPrompts();
    Company c(test::MakeRandomCompany(5, OptionsOf(5)));
    for (const int year : {kYear - 1, kYear}) c.SetList(year, QStringLiteral("CH12_320_1"), QStringLiteral("601,605"));
    c.Export(kYear - 1);
    const Filed before = g_filed;
    std::vector<std::string> rows;
    c.Export(kYear, &rows);
    ExpectNoContradiction(rows, true);
    ExpectYearBeforeAsFiled(before, g_filed);

    for (const int year : {kYear - 1, kYear}) {
        SCOPED_TRACE(year);
        ASSERT_TRUE(PrepareBalanceToBePrinted(c.ws, year));
        const auto s = ScreenCells::Headless(TFOv_CH12::Declaration(), c.Cells(year));
        const auto v = [&s](std::initializer_list<const char *> aCodes) {
            ScreenAmount sum;
            for (const char *code : aCodes) sum += s->v(QLatin1String(code));
            return sum;
        };
        ASSERT_NE(Exact(NetCredit(c.books, year, {"601"})), Exact(TAmount()));
        EXPECT_EQ(Exact(s->v(QStringLiteral("CH12_600_2"))), Exact(TAmount()));
        EXPECT_EQ(Exact(s->v(QStringLiteral("CH12_320_1"))), Exact(-NetCredit(c.books, year, {"601", "605"})));
        EXPECT_EQ(Exact(s->v(QStringLiteral("CH12_131_1"))), Exact(NetCredit(c.books, year, {"70"})));
        const ScreenAmount margin = v({"CH12_700_2"}) - v({"CH12_601_1", "CH12_605_1"});
        EXPECT_EQ(Exact(s->v(QStringLiteral("CH12_131_1"))), Exact(margin));
        const ScreenAmount added = margin + v({"CH12_711_1", "CH122_712_1", "CH122_713_1", "CH122_721_1", "CH122_722_1", "CH122_725_1"}) -
                                   v({"CH12_611_1", "CH12_615_1", "CH12_621_1", "CH12_625_1", "CH12_626_1"});
        EXPECT_EQ(Exact(s->v(QStringLiteral("CH12_132_1"))), Exact(added));
        EXPECT_EQ(Exact(s->v(QStringLiteral("CH12_133_1"))),
                  Exact(added + v({"CH122_730_2", "CH122_741_1", "CH122_742_1"}) - v({"CH12_631_1", "CH12_635_1", "CH12_640_2"})));
    }
}

// The other charges outside operations (685) a user moves to the donations' line 850 of statement 16:
// statement 13's donations in full (230) are that line, on its screen and in the export, whose check of
// 230 against 850 finds nothing.
TEST(RandomCompanyDonations, StatementThirteenTakesTheDonationsSixteenShows) {
    scriptedPrompts();
    Company c(test::MakeRandomCompany(1, OptionsOf(1)));
    ASSERT_FALSE(c.books.AccountsUnder({QStringLiteral("685")}).isEmpty());
    c.SetList(kYear, QStringLiteral("CH16_850_1"), QStringLiteral("6853,685"), TFOV_CH16::Declaration());
    std::vector<std::string> rows;
    c.Export(kYear, &rows);
    ExpectNoContradiction(rows, true);
    const CellContext cells = c.Cells(kYear);
    const ScreenAmount donations = Shown(TFOV_CH16::Declaration(), cells, QStringLiteral("CH16_850_1"));
    EXPECT_EQ(Exact(donations), Exact(-NetCredit(c.books, kYear, {"685"})));
    EXPECT_EQ(Exact(Shown(TFCh13::Declaration(), cells, QStringLiteral("CH13_3"))), Exact(donations));
}

// Each seed is a test of its own, bounded in time. The named cases found faults: discounts granted
// past the sales in a company of few accounts or of losses, and amounts past 15 significant digits,
// which a cell line of the year before writes to 15.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomCompanies,
                         ::testing::ValuesIn(Cases({{.Seed = 47, .HeldPercent = 20, .Name = "FewAccounts"},
                                                    {.Seed = 41, .Losses = true, .Name = "Losses"},
                                                    {.Seed = 69, .HeldPercent = 20, .Losses = true, .Scale = 7654321, .Name = "Large"}})),
                         CaseName);

// A list a user sets to move accounts off the line that reads them to another line of the statement,
// on the same side: the line's own list with the accounts under a template account, or one of the
// company's accounts under it.
struct Move {
    int Statement;
    const char *Line;
    const char *From;
};
const Move kMoves[] = {
    {12, "CH12_320_1", "601"},  {12, "CH12_320_1", "611"},  {12, "CH12_330_1", "685"},  {12, "CH12_340_1", "685"},
    {12, "CH12_330_1", "615"},  {12, "CH12_340_1", "626"},  {12, "CH12_340_1", "661"},  {12, "CH12_711_1", "701"},
    {12, "CH122_713_1", "706"}, {12, "CH12_601_1", "611"},  {12, "CH12_631_1", "635"},  {12, "CH12_626_1", "631"},
    {12, "CH122_742_1", "701"}, {12, "CH12_673_1", "675"},  {12, "CH12_681_1", "685"},  {12, "CH122_761_2", "741"},
    {16, "CH16_270_1", "601"},  {16, "CH16_210_1", "701"},  {16, "CH16_850_1", "685"},  {16, "CH16_800_1", "673"},
    {16, "CH16_450_1", "631"},  {16, "CH16_280_1", "611"},  {16, "CH16_530_1", "661"},  {16, "CH16_630_1", "706"},
    {11, "CH11_468_1", "428"},  {11, "CH11_469_1", "468"},  {11, "CH11_449_1", "441"},  {11, "CH11_428_1", "438"},
};

ScreenDeclaration ScreenOf(int aStatement) {
    return aStatement == 12 ? TFOv_CH12::Declaration() : aStatement == 16 ? TFOV_CH16::Declaration() : TFOV_CH11::Declaration();
}

QStringList DesignListOf(const ScreenDeclaration &aScreen, const QString &aCode) {
    for (const CellDeclaration *cell : aScreen.AllCells())
        if (cell->Code == aCode) return cell->Accounts;
    ADD_FAILURE() << "no cell " << aCode.toStdString();
    return {};
}

// A few lists of the user's on 11, 12 and 16 for a year, some of them taking the same accounts: each
// line's list by statement and cell, as set. The text names them for a failure.
using UsersLists = std::map<std::pair<int, QString>, QStringList>;
UsersLists DrawLists(std::mt19937_64 &aDice, const test::RandomCompany &aBooks, std::string &aText) {
    UsersLists lists;
    const auto moveOne = [&](const Move &aMove, const QString &aAccounts) {
        QStringList &list = lists[{aMove.Statement, QLatin1String(aMove.Line)}];
        if (list.isEmpty()) list = DesignListOf(ScreenOf(aMove.Statement), QLatin1String(aMove.Line));
        list << aAccounts;
        aText += " " + std::string(aMove.Line) + "+" + aAccounts.toStdString();
    };
    // The user's lists of the statement that read the accounts.
    const auto readers = [&lists](int aStatement, const QString &aAccounts) {
        int count = 0;
        for (const auto &[line, list] : lists)
            if (line.first == aStatement && ReadList(list).Reads(aAccounts)) ++count;
        return count;
    };
    for (const int statement : {11, 12, 16}) {
        std::vector<const Move *> moves;
        for (const Move &m : kMoves)
            if (m.Statement == statement && !aBooks.AccountsUnder({QLatin1String(m.From)}).isEmpty()) moves.push_back(&m);
        const int count = 1 + int(aDice() % 3);
        QStringList moved;  // each account moves once
        std::vector<std::pair<const Move *, QString>> done;
        for (int i = 0; i < count && !moves.empty(); ++i) {
            const Move &move = *moves[aDice() % moves.size()];
            const QStringList held = aBooks.AccountsUnder({QLatin1String(move.From)});
            // The template account's prefix, or one account of the company's under it.
            const QString accounts = aDice() % 2 ? QString(QLatin1String(move.From)) : held[qsizetype(aDice() % std::uint64_t(held.size()))];
            if (std::any_of(moved.begin(), moved.end(), [&](const QString &m) { return m.startsWith(accounts) || accounts.startsWith(m); }))
                continue;
            moved << accounts;
            moveOne(move, accounts);
            done.emplace_back(&move, accounts);
        }
        // Now and then another line of the same side takes the same accounts, once all are moved: they
        // count twice, never more.
        for (const auto &[move, accounts] : done) {
            if (aDice() % 6 != 0) continue;
            const Move &other = *moves[aDice() % moves.size()];
            if (QLatin1String(other.Line) != QLatin1String(move->Line) && other.From[0] == move->From[0] &&
                readers(statement, accounts) == 1)
                moveOne(other, accounts);
        }
    }
    return lists;
}

// What the listing names of a screen's working-year column: the accounts on no line and those counted
// twice, debit positive. The result shown is classes 7 - 6 with the first left out, the second counted again.
struct Named {
    TAmount OnNoLine, Twice;
    bool Any = false;
    bool AnyBefore = false;  // in the year-before column: the year before's own naming
};
Named NamedBy(const ScreenDeclaration &aScreen, const CellContext &aCells) {
    Named named;
    for (const LeftOutColumn &column : AccountsOnNoLine(aScreen, aCells)) {
        named.AnyBefore = named.AnyBefore || column.PreviousYear;
        if (column.PreviousYear) continue;
        named.Any = true;
        EXPECT_FALSE(column.MoreTwice);
        for (const LeftOutAccount &a : column.All) named.OnNoLine += a.Amount;
        for (const LeftOutAccount &a : column.Twice) named.Twice += a.Amount;
    }
    return named;
}

class RandomCompaniesWithUsersLists : public ::testing::TestWithParam<Case> {};

// Random companies whose user sets, each year, a few lists on 11, 12 and 16 from the cells' menus that move
// accounts from line to line, now and then two lists taking the same accounts. Each year's results on
// 12 and 16 are classes 7 - 6 but for what the listing names (counted twice, on no line), 18's are,
// the balance sheet's gap is what it names; the working year's year before is what the year before
// filed, and with nothing named in either year's column its export finds no row between two figures the
// program computed.
TEST_P(RandomCompaniesWithUsersLists, FileWhatTheListsMove) {
    const std::uint64_t seed = GetParam().Seed;
    scriptedPrompts();
    Company c(test::MakeRandomCompany(seed, OptionsOf(GetParam())));
    std::mt19937_64 dice(seed * 7919 + 17);
    std::string text = "seed " + std::to_string(seed) + GetParam().Name + ", lists:";
    for (const int year : {kYear - 1, kYear}) {
        text += " " + std::to_string(year) + ":";
        const UsersLists drawn = DrawLists(dice, c.books, text);
        if (GetParam().ListsBeforeOnly && year == kYear) continue;
        for (const auto &[line, list] : drawn)
            c.SetList(year, line.second, list.join(QLatin1Char(',')), ScreenOf(line.first));
    }
    SCOPED_TRACE(text);

    c.Export(kYear - 1);
    const Filed before = g_filed;
    std::vector<std::string> rows;
    c.Export(kYear, &rows);
    ExpectYearBeforeAsFiled(before, g_filed);

    bool anyNamed = false;
    for (const int year : {kYear - 1, kYear}) {
        SCOPED_TRACE(year);
        ASSERT_TRUE(PrepareBalanceToBePrinted(c.ws, year));
        const CellContext cells = c.Cells(year);
        const TAmount result = FromCents(year == kYear ? c.books.ResultWorking : c.books.ResultBefore);
        const Named onTwelve = NamedBy(TFOv_CH12::Declaration(), cells), onSixteen = NamedBy(TFOV_CH16::Declaration(), cells);
        if (year == kYear) anyNamed = onTwelve.Any || onSixteen.Any || onTwelve.AnyBefore || onSixteen.AnyBefore;
        const auto twelve = ScreenCells::Headless(TFOv_CH12::Declaration(), cells);
        EXPECT_EQ(Exact(twelve->v(QStringLiteral("CH12_138_1")) + twelve->v(QStringLiteral("CH122_139_2"))),
                  Exact(result + onTwelve.OnNoLine - onTwelve.Twice));
        EXPECT_EQ(Exact(Shown(TFOV_CH16::Declaration(), cells, TFOV_CH16::CurrentCode(960))),
                  Exact(result + onSixteen.OnNoLine - onSixteen.Twice));
        EXPECT_EQ(Exact(Shown(TFOV_CH18::Declaration(), cells, QStringLiteral("CH18_960_3"))), Exact(result));
        // The commercial margin is the sum of its lines unless the listing names an account.
        if (!onTwelve.Any) {
            const auto v = [&twelve](std::initializer_list<const char *> aCodes) {
                ScreenAmount sum;
                for (const char *code : aCodes) sum += twelve->v(QLatin1String(code));
                return sum;
            };
            EXPECT_EQ(Exact(twelve->v(QStringLiteral("CH12_131_1"))), Exact(v({"CH12_700_2"}) - v({"CH12_601_1", "CH12_605_1"})));
        }

        // The balance sheet's gap: what it names as on no line, less what it counts twice.
        const auto sheet = ScreenCells::Headless(TFOV_CH11::Declaration(), cells);
        const Named onEleven = NamedBy(TFOV_CH11::Declaration(), cells);
        EXPECT_EQ(Exact(sheet->v(QStringLiteral("CH11_790_1")) - sheet->v(QStringLiteral("CH11_600_3"))),
                  Exact(onEleven.OnNoLine - onEleven.Twice));
        if (year == kYear) anyNamed = anyNamed || onEleven.Any || onEleven.AnyBefore;
    }
    if (!anyNamed) ExpectNoContradiction(rows, true);
}

// Ten seeds, each a test of its own of a few seconds; then two whose year before counts accounts twice
// that the working year does not.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomCompaniesWithUsersLists,
                         ::testing::ValuesIn(Cases({{.Seed = 21, .ListsBeforeOnly = true, .Name = "ListsTheYearBeforeOnly"},
                                                    {.Seed = 33, .HeldPercent = 20, .Name = "FewAccounts"}})),
                         CaseName);

}  // namespace

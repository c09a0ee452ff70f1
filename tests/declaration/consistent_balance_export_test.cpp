// A capital company whose two trial balances contradict nothing (support/consistent_balance.h),
// exported with the statements the declaration ticks by default (and with statement 18 too) after
// every statement screen has been prepared as the export prepares them, and the figures only the
// user can give typed in: no rule finds anything and the file is saved, the balance sheet balances,
// and statement 14's cash balance is the change in cash.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "export_doubles.h"
#include "valid_definition.h"
#include "accounts/balance_rollups.h"
#include "accounts/design_checks.h"
#include "core/company/workspace.h"
#include "core/tables/company_context.h"
#include "core/tables/company_tables.h"
#include "core/values/stored_amount.h"
#include "declaration/export/declaration_export.h"
#include "declaration/export/declaration_page_table.h"
#include "platform/dataset/query.h"
#include "statements/cells/left_out_accounts.h"
#include "statements/cells/screen_declaration.h"
#include "statements/cells/value_engine.h"
#include "statements/screens/ch11.h"
#include "statements/screens/ch14.h"
#include "statements/screens/ch16.h"
#include "support/amounts.h"
#include "support/consistent_balance.h"
#include "support/scripted_prompts.h"

using namespace zel;
using zel::test::Encrypter;
using zel::test::scriptedPrompts;
using zel::test::SilentView;

namespace {

constexpr int kYear = 2024;

// The consistent company, open in a workspace as the program opens it, with the entries a case adds
// to its books.
class ConsistentCompany {
public:
    explicit ConsistentCompany(const std::vector<test::ConsistentBalanceLine> &aAdded = {})
        : m_company(std::make_unique<TableCompany>(QStringLiteral("C1"), QDir(m_dir.path()).filePath("C1"))) {
        SetCurrentCompany(m_company.get());
        ws.TblAccCmpnt.reset(TTblAccCmpnt::PublicTable());
        ws.TableBalance.reset(TTableBalance::PublicTable());
        ws.TblBufBalance.reset(TTblBufBalance::PublicTable());
        ws.TableBalanceToBePrinted.reset(TTableBalanceToBePrinted::PublicTable());
        ws.TableDeclarationDates.reset(TTableDeclarationDates::PublicTable());
        ws.TableChart.reset(TTableChart::PublicTable());
        ws.ComboInfo = QString::number(kYear);
        ws.FCompanyType = QLatin1Char('C');
        ws.DeclarationDates.Fiscal_Year_from = QDate(kYear, 1, 1);
        ws.DeclarationDates.Fiscal_Year_To = QDate(kYear, 12, 31);
        ws.DeclarationDates.Tp_Start_Date = QDate(kYear, 1, 1);
        ws.DeclarationDates.Tp_End_Date = QDate(kYear, 12, 31);
        int line = 0;
        std::vector<test::ConsistentBalanceLine> lines = test::ConsistentBalance(kYear);
        lines.insert(lines.end(), aAdded.begin(), aAdded.end());
        for (const test::ConsistentBalanceLine &l : lines) {
            const TAmount balance = l.Debit - l.Credit;
            ws.TableBalance->AddRecord(l.Code, l.Credit, l.Debit, balance > TAmount() ? balance : TAmount(),
                                       balance < TAmount() ? -balance : TAmount(), ++line, l.Year, TAmount(), TAmount(),
                                       TAmount(), TAmount(), QString(), false, l.Template);
        }
    }
    ~ConsistentCompany() {
        ws.TblAccCmpnt.reset();
        ws.TableBalance.reset();
        ws.TblBufBalance.reset();
        ws.TableBalanceToBePrinted.reset();
        ws.TableDeclarationDates.reset();
        ws.TableChart.reset();
        SetCurrentCompany(nullptr);
    }
    // A figure only the user can give, typed into its cell.
    void Type(const QString &aCode, double aAmount, const QString &aText = QString()) {
        dataset::Query q(m_company->Connection());
        q.setSql(QStringLiteral("INSERT OR REPLACE INTO AccComponents (CODE, YEAR, ISOVERRIDEN, AMOUNT, IDENTIF) "
                                "VALUES (:c, :y, 1, :a, :i)"));
        q.setParam(QStringLiteral("c"), aCode);
        q.setParam(QStringLiteral("y"), kYear);
        q.setParam(QStringLiteral("a"), StoredAmount(TAmount::fromDouble(aAmount)));
        q.setParam(QStringLiteral("i"), aText);
        q.exec();
    }
    CellContext Cells() { return CellContext(ws).WithWorkingYear(kYear); }

    QTemporaryDir m_dir;
    std::unique_ptr<TableCompany> m_company;
    TZelWorkspace ws;
};

struct Row {
    QString Statement, XmlCell, Text;
};

std::vector<Row> Rows(const DeclarationExport &aExport) {
    std::vector<Row> rows;
    for (const TDeclarationError &e : aExport.Errors().Errors()) rows.push_back({e.Statement, e.XmlCell, e.ProblemCell});
    return rows;
}

std::string Described(const Row &aRow) {
    return aRow.Statement.toStdString() + " | " + aRow.Text.toStdString() + " | " + aRow.XmlCell.toStdString();
}

// What only the user can say: the shareholders of statement 35, the article 51 tax withheld
// (statement 16's 533: the balance of 646).
void TypeTheUsersFigures(ConsistentCompany &c) {
    c.Type(QStringLiteral("CH35_2_1"), 0, QStringLiteral("المساهم"));
    c.Type(QStringLiteral("CH35_2_3"), 100);
    ASSERT_TRUE(PrepareBalanceToBePrinted(c.ws, kYear));
    c.Type(QStringLiteral("CH13_273"), SumAccountList(c.Cells(), CellDefaultKind::DB, {QStringLiteral("646")}).toDouble());
}

DeclarationExportRequest DefaultRequest(const QString &aFolder, bool aWith18) {
    DeclarationExportRequest request;
    request.Company = zel::test::ValidDefinition();
    request.CompSignDate = QDate(2025, 3, 1);
    request.Folder = aFolder;
    for (int i = 0; i < kDeclarationCheckItemCount; ++i) request.Ticks[std::size_t(i)] = IsAlwaysExportedItem(i);
    request.Ticks[7] = aWith18;
    return request;
}

// The export with the default ticks, run again once statement 1 page 3's box 101 holds the user's copy
// of statement 13's box 700; its error rows.
std::vector<Row> ExportedRows(ConsistentCompany &c, const QString &aFolder) {
    SilentView view;
    Encrypter encrypter;
    DeclarationExport exporter(c.ws, view, [] { return QDate(2025, 3, 10); });
    const DeclarationExportRequest request = DefaultRequest(aFolder, false);
    for (int run = 0; run < 2; ++run) {
        scriptedPrompts().answer({true});
        exporter.Run(request);
        if (run == 0) c.Type(QStringLiteral("CH1_101"), exporter.Values().FRpt13_700.toDouble());
    }
    return Rows(exporter);
}

// An entry of the year on an account of the company's own, numbered under a template account.
test::ConsistentBalanceLine Entry(const char *aCode, const char *aTemplate, double aDebit, double aCredit, int aYear = kYear) {
    return {QString::fromLatin1(aCode), QString::fromLatin1(aTemplate), aYear, TAmount::fromDouble(aDebit),
            TAmount::fromDouble(aCredit)};
}

// The year's debit less credit of the consistent books' accounts under the templates starting so.
double Balance(std::initializer_list<const char *> aTemplates, int aYear = kYear) {
    TAmount sum;
    for (const test::ConsistentBalanceLine &l : test::ConsistentBalance(kYear))
        for (const char *t : aTemplates)
            if (l.Year == aYear && l.Template.startsWith(QLatin1String(t))) sum += l.Debit - l.Credit;
    return sum.toDouble();
}

}  // namespace

TEST(ConsistentBalanceExport, StatementsElevenToFourteenAgreeWithTheirChecks) {
    scriptedPrompts();
    ConsistentCompany c;
    for (const int year : {kYear - 1, kYear}) {
        EXPECT_EQ(AccountingDesignErrors(SumBalanceByTemplateAccount(*c.ws.TableBalance, year)), QStringList()) << year;
    }
    TypeTheUsersFigures(c);

    SilentView view;
    Encrypter encrypter;
    DeclarationExport exporter(c.ws, view, [] { return QDate(2025, 3, 10); });
    // With the default ticks, then with statement 18 too (unsplit, it files the totals of 16).
    for (const bool with18 : {false, true}) {
        SCOPED_TRACE(with18 ? "with statement 18" : "default statements");
        QTemporaryDir out;
        const DeclarationExportRequest request = DefaultRequest(out.path(), with18);
        // Twice at first: statement 1 page 3's box 101 is the user's copy of statement 13's box 700.
        for (int run = 0; run < (with18 ? 1 : 2); ++run) {
            scriptedPrompts().answer({true});
            exporter.Run(request);
            if (run == 0 && !with18) c.Type(QStringLiteral("CH1_101"), exporter.Values().FRpt13_700.toDouble());
        }
        // No rule of the declaration finds two figures of this one trial balance apart. Statement 18's
        // disposals ask for statement 23's register, which only the user can fill.
        bool registerAsked = false;
        for (const Row &r : Rows(exporter)) {
            const bool fromRegister = with18 && r.Text.contains(QStringLiteral("من ش 23"));
            registerAsked = registerAsked || fromRegister;
            if (!fromRegister) ADD_FAILURE() << Described(r);
        }
        if (!registerAsked) {
            EXPECT_FALSE(QDir(out.path()).entryList({QStringLiteral("*.XML"), QStringLiteral("*.xml")}, QDir::Files).isEmpty());
        }
    }
    // The balance sheet balances on screen, both years.
    const CellContext cells = c.Cells();
    const ScreenDeclaration sheet = TFOV_CH11::Declaration();
    const auto balance = ScreenCells::Headless(sheet, cells);
    EXPECT_EQ(balance->v(QStringLiteral("CH11_600_3")), balance->v(QStringLiteral("CH11_790_1")));
    EXPECT_EQ(balance->v(QStringLiteral("CH11_600_4")), balance->v(QStringLiteral("CH11_790_2")));

    // Statement 14's row 510 is the change in cash (51 and 53) between the two years.
    const TAmount cashChange = SumAccountList(cells, CellDefaultKind::DB, {QStringLiteral("51"), QStringLiteral("53")}) -
                               SumAccountList(cells, CellDefaultKind::PreviousYearDB, {QStringLiteral("51"), QStringLiteral("53")});
    EXPECT_FALSE(cashChange.isZero());
    const auto screen = ScreenCells::Headless(TFOV_CH14::Declaration(), cells);
    EXPECT_EQ(screen->v(QStringLiteral("CH14_510_1")) - screen->v(QStringLiteral("CH14_510_2")), ScreenAmount(cashChange));
}

// Entries a real company's books hold beyond the consistent ones, each balanced in the working year:
// the export still finds no two figures of the trial balance apart.
struct AddedEntries {
    const char *name;
    std::vector<test::ConsistentBalanceLine> (*entries)();
};

void PrintTo(const AddedEntries &aCase, std::ostream *aOut) { *aOut << aCase.name; }

class ConsistentBalanceWith : public ::testing::TestWithParam<AddedEntries> {};

TEST_P(ConsistentBalanceWith, ExportFindsNoTwoComputedFiguresApart) {
    scriptedPrompts();
    ConsistentCompany c(GetParam().entries());
    EXPECT_EQ(AccountingDesignErrors(SumBalanceByTemplateAccount(*c.ws.TableBalance, kYear)), QStringList());
    TypeTheUsersFigures(c);
    QTemporaryDir out;
    for (const Row &r : ExportedRows(c, out.path())) ADD_FAILURE() << Described(r);

    // Statement 16's total cost is never negative, and its result is statement 12's.
    const auto sheet16 = ScreenCells::Headless(TFOV_CH16::Declaration(), c.Cells());
    EXPECT_GE(sheet16->v(QStringLiteral("CH16_290_2")), ScreenAmount());
    const TAmount result = SumAccountList(c.Cells(), CellDefaultKind::CR, {QStringLiteral("6"), QStringLiteral("7")});
    EXPECT_EQ(sheet16->v(QStringLiteral("CH16_960_2")), ScreenAmount(result));
}

INSTANTIATE_TEST_SUITE_P(
    Books, ConsistentBalanceWith,
    ::testing::Values(
        // A donation with cents, still owed: statement 13's box 230 is statement 16's 850 as the screens
        // show both.
        AddedEntries{"DonationWithCents",
                     [] {
                         return std::vector<test::ConsistentBalanceLine>{Entry("68531", "685", 18566.60, 0),
                                                                          Entry("4012", "401", 0, 18566.60)};
                     }},
        // Stock built up beyond everything the year used (60 and 61): work in progress of goods and
        // services and finished products, each on the line of statement 16 that reads its change.
        AddedEntries{"StockBuiltUpBeyondTheMaterialsUsed", [] {
                         const double beyond = Balance({"60", "61"}) + 1000.25;
                         return std::vector<test::ConsistentBalanceLine>{
                             Entry("3312", "331", beyond, 0), Entry("7212", "721", 0, beyond),
                             Entry("3362", "336", 300.10, 0), Entry("7222", "722", 0, 300.10),
                             Entry("3552", "355", 200.05, 0), Entry("7252", "725", 0, 200.05)};
                     }}),
    [](const ::testing::TestParamInfo<AddedEntries> &aInfo) { return std::string(aInfo.param.name); });

// A provision for the other receivables larger than line 519's gross holds (468 and the debit balances
// of 401, 403, 461 and 463) stands on no line, in the working year and in the year-before column: the
// line's net stays positive, and the balance sheet is out by the provision alone, which it names.
TEST(ConsistentBalanceExport, AProvisionBeyondTheReceivablesItReducesIsOnNoLine) {
    scriptedPrompts();
    std::vector<test::ConsistentBalanceLine> added;
    for (const int year : {kYear - 1, kYear}) {
        const double beyond = Balance({"468"}, year) + 1000.25;
        added.push_back(Entry("4962", "496", 0, beyond, year));
        added.push_back(Entry("6552", "655", beyond, 0, year));
    }
    ConsistentCompany c(added);
    TypeTheUsersFigures(c);
    const CellContext cells = c.Cells();
    const auto sheet = ScreenCells::Headless(TFOV_CH11::Declaration(), cells);
    EXPECT_EQ(sheet->v(QStringLiteral("CH11_468_2")), ScreenAmount());
    EXPECT_GE(sheet->v(QStringLiteral("CH11_468_3")), ScreenAmount());
    EXPECT_GE(sheet->v(QStringLiteral("CH11_468_4")), ScreenAmount());
    // Each column names the provision's accounts, and what it names is what the sheet is out by.
    const std::vector<LeftOutColumn> left = AccountsOnNoLine(TFOV_CH11::Declaration(), cells);
    ASSERT_EQ(left.size(), 2u);
    for (const LeftOutColumn &column : left) {
        SCOPED_TRACE(column.PreviousYear ? "year before" : "working year");
        QStringList named;
        TAmount out;
        for (const LeftOutAccount &a : column.Accounts) named << a.Account, out += a.Amount;
        EXPECT_TRUE(named.contains(QStringLiteral("4961")) && named.contains(QStringLiteral("4962"))) << named.join(' ').toStdString();
        const int year = column.PreviousYear ? kYear - 1 : kYear;
        EXPECT_EQ(out, TAmount::fromDouble(Balance({"496"}, year) - Balance({"468"}, year) - 1000.25));
        const ScreenAmount difference = column.PreviousYear
                                            ? sheet->v(QStringLiteral("CH11_600_4")) - sheet->v(QStringLiteral("CH11_790_2"))
                                            : sheet->v(QStringLiteral("CH11_600_3")) - sheet->v(QStringLiteral("CH11_790_1"));
        EXPECT_EQ(difference, ScreenAmount(-out));
    }

    // The declaration files the net as the screen shows it: no row finds line 519's net negative.
    QTemporaryDir out;
    for (const Row &r : ExportedRows(c, out.path()))
        EXPECT_FALSE(r.Text.contains(QStringLiteral("519(5)")) || r.Text.contains(QStringLiteral("519(6)"))) << Described(r);
}

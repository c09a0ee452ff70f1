// Statement 11 in the declaration for each type whose declaration carries it: a balanced trial balance
// of the year and the year before, rolled up, the type's statement-11 screen opened over it as the user
// opens it, then the two balance-sheet pages written as an export writes them. Their total lines give
// the screen's totals, 600 = 790, in both years.
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <memory>
#include <utility>

#include "accounts/balance_rollups.h"
#include "core/tables/company_tables.h"
#include "declaration/model/declaration_template.h"
#include "declaration/pages/page_writer.h"
#include "page_fixture.h"
#include "statements/cells/screen_declaration.h"
#include "statements/screens/ch11.h"
#include "support/amounts.h"
#include "support/balance_sheet_families.h"

using namespace zel;
using namespace zel::test;

namespace {

constexpr int kYear = DeclarationCompany::kYear;

// A company whose trial balance of both years (the year before each amount times aBefore) is rolled
// up, its statement-11 screen opened over it, and the balance-sheet pages written.
class DeclaredSheet {
public:
    template <typename Accounts>
    DeclaredSheet(QChar aType, const Accounts &aAccounts, double aBefore) {
        company.ws().ComboInfo = QString::number(kYear);
        company.ws().FCompanyType = aType;
        TTableBalance &b = *company.ws().TableBalance;
        int line = 0;
        for (int year : {kYear - 1, kYear}) {
            const double k = year == kYear ? 1 : aBefore;
            for (const SheetAccount &a : aAccounts)
                b.AddRecord(QLatin1String(a.code), k * a.Credit(), k * a.Debit(), k * a.Debit(), k * a.Credit(), ++line,
                            year, 0, 0, 0, 0, QString(), false, QLatin1String(a.templ));
        }
        EXPECT_TRUE(PrepareBalanceToBePrinted(company.ws(), kYear));
        const bool capitalOrHolding = aType == QLatin1Char('C') || aType == QLatin1Char('H');
        screen = ScreenCells::Headless(capitalOrHolding ? TFOV_CH11::Declaration() : TFOV_A11::Declaration(),
                                       CellContext(company.ws()).WithWorkingYear(kYear));
        PageRun run(company, *doc);
        for (const char *page : {"SH11P1", "SH11P2"})
            FindPageWriter(QLatin1String(page))->Write(run.ctx(), PageOf(*doc, QLatin1String(page)));
        for (const TDeclarationError &e : run.errors().Errors()) errors << e.Statement + QLatin1Char(' ') + e.ProblemCell;
    }

    // The amount of an amount line or of a cell line of a page; -1 without it.
    double Line(const char *aPage, int aLine) const {
        const Attached_Form page = PageOf(*doc, QLatin1String(aPage));
        const FCList amounts = page.Get_FC();
        for (int i = 0; i < amounts.Count(); ++i)
            if (amounts.Get_Item(i).Get_Int_Line_No() == aLine) return amounts.Get_Item(i).Get_Submitted_AMT();
        const FCGList cells = page.Get_FCG();
        for (int i = 0; i < cells.Count(); ++i)
            if (cells.Get_Item(i).Get_Int_Line_No() == aLine)
                return cells.Get_Item(i).Get_Cell_Value().remove(QLatin1Char(',')).toDouble();
        return -1;
    }

    DeclarationCompany company;
    std::unique_ptr<pugi::xml_document> doc = LoadDeclarationTemplate();
    std::unique_ptr<ScreenCells> screen;
    QStringList errors;  // "<statement> <rule>"
};

// The lines of 600 (5) and (6) on page 1, 790 (7) and (8) on page 2.
constexpr int kAssets = 41, kAssetsBefore = 1612, kLiabilities = 64, kLiabilitiesBefore = 1552;

QString C(const char *aLine, int aColumn) { return QStringLiteral("CH11_%1_%2").arg(QLatin1String(aLine)).arg(aColumn); }

}  // namespace

// The families whose declaration carries statement 11, over the trial balances the printed pages are
// checked with; the exempt establishments' shortened sheet and the lump-sum taxpayers are not declared
// on these pages.
TEST(DeclaredBalanceSheet, EveryFamilyDeclaresTheTotalsOfItsScreen) {
    for (const FamilySheet &sheet : FamilySheets()) {
        if (sheet.type == 'J' || sheet.type == 'M') continue;
        SCOPED_TRACE(sheet.type);
        const DeclaredSheet d(QLatin1Char(sheet.type), sheet.accounts, 2);
        EXPECT_EQ(d.screen->v(C("600", 3)), sheet.total);
        EXPECT_EQ(d.screen->v(C("790", 1)), sheet.total);
        EXPECT_EQ(d.screen->v(C("600", 4)), 2 * sheet.total);
        EXPECT_EQ(d.screen->v(C("790", 2)), 2 * sheet.total);
        EXPECT_DOUBLE_EQ(d.Line("SH11P1", kAssets), sheet.total);
        EXPECT_DOUBLE_EQ(d.Line("SH11P2", kLiabilities), sheet.total);
        EXPECT_DOUBLE_EQ(d.Line("SH11P1", kAssetsBefore), 2 * sheet.total);
        EXPECT_DOUBLE_EQ(d.Line("SH11P2", kLiabilitiesBefore), 2 * sheet.total);
    }
}

// A partnership numbering its partner's current account on the template chart (4511 under 451DB)
// declares it on line 500 and balances, in both years.
TEST(DeclaredBalanceSheet, PartnershipNumberedOnTheTemplateChart) {
    const DeclaredSheet d(QLatin1Char('B'), kPartnershipOnTemplateCodes, 1);
    for (int column : {3, 4}) {
        EXPECT_EQ(d.screen->v(C("290", column)), 800) << column;
        EXPECT_EQ(d.screen->v(C("550", column)), 1800) << column;
        EXPECT_EQ(d.screen->v(C("600", column)), 1800) << column;
    }
    // Box 500 (5) and (6).
    EXPECT_DOUBLE_EQ(d.Line("SH11P1", 22), 800);
    EXPECT_DOUBLE_EQ(d.Line("SH11P1", 1524), 800);
    for (const auto &[page, line] : {std::pair{"SH11P1", kAssets}, std::pair{"SH11P1", kAssetsBefore},
                                     std::pair{"SH11P2", kLiabilities}, std::pair{"SH11P2", kLiabilitiesBefore}})
        EXPECT_DOUBLE_EQ(d.Line(page, line), 1800) << page << " " << line;
}

// The premiums, reserves and results carried forward of a partnership or sole establishment (and a
// sole establishment's owner's account) are on lines its form does not show: the declaration leaves
// their boxes at 0 and out of 790, as the screen and the printed page do, checks no box of them against
// the trial balance, and names the difference in its check of 600 against 790.
TEST(DeclaredBalanceSheet, SmallBusinessDeclaresOnlyTheLinesItsFormShows) {
    static constexpr SheetAccount kHiddenLines[] = {{"1011", "101", -1000}, {"1021", "102", -300}, {"1111", "111", -400},
                                                    {"1211", "121", -100},  {"4551", "455", -50},  {"4591", "459", 30},
                                                    {"5301", "530", 1820}};
    // 620, 640 and 650 (7) and (8) and 710 (7), the partners' 500 (3) and (6).
    constexpr int kPremiums = 43, kReserves = 45, kCarried = 46, kPartners = 57, kPremiumsBefore = 1504,
                  kReservesBefore = 1508, kCarriedBefore = 67, kPartnersDebit = 20, kPartnersDebitBefore = 1524;
    for (const char type : {'B', 'A'}) {
        SCOPED_TRACE(type);
        const DeclaredSheet d(QLatin1Char(type), kHiddenLines, 1);
        const bool sole = type == 'A';
        for (const int line : {kPremiums, kReserves, kCarried, kPremiumsBefore, kReservesBefore, kCarriedBefore})
            EXPECT_DOUBLE_EQ(d.Line("SH11P2", line), 0) << line;
        EXPECT_DOUBLE_EQ(d.Line("SH11P2", kPartners), sole ? 0 : 50);
        EXPECT_DOUBLE_EQ(d.Line("SH11P1", kPartnersDebit), sole ? 0 : 30);
        EXPECT_DOUBLE_EQ(d.Line("SH11P1", kPartnersDebitBefore), sole ? 0 : 30);
        const double assets = sole ? 1820 : 1850, liabilities = sole ? 1000 : 1050;
        EXPECT_EQ(d.screen->v(C("600", 3)), assets);
        EXPECT_EQ(d.screen->v(C("790", 1)), liabilities);
        EXPECT_DOUBLE_EQ(d.Line("SH11P1", kAssets), assets);
        EXPECT_DOUBLE_EQ(d.Line("SH11P2", kLiabilities), liabilities);
        EXPECT_DOUBLE_EQ(d.Line("SH11P2", kLiabilitiesBefore), liabilities);
        for (const QString &e : d.errors)
            for (const char *box : {"620", "640", "650", "500 (4)"})
                EXPECT_FALSE(e.contains(QLatin1String(box))) << e.toStdString();
        EXPECT_TRUE(std::any_of(d.errors.begin(), d.errors.end(), [](const QString &e) {
            return e.contains(QStringLiteral("الخانة 790(7)"));
        })) << d.errors.join(QLatin1Char('\n')).toStdString();
    }
}

// Regularisation accounts on either side and customers' accounts in credit, on a capital company's
// form and a partnership's: boxes 521, 721 and 719 read them on their sides, their checks against the
// trial balance agree, and both pages balance, with no error row.
TEST(DeclaredBalanceSheet, RegularisationAndCustomersInCreditAgreeWithTheirChecks) {
    static constexpr SheetAccount kSides[] = {
        {"4751", "475", 100},  {"4761", "476", 200},  {"4771", "475", -300},  {"4781", "476", -400},
        {"4811", "481", -50},  {"4821", "482", 60},   {"4721", "472", 70},    {"4741", "474", -80},
        {"4111", "411", 500},  {"4121", "411", -1000}, {"4131", "413", -10},  {"4171", "411", -4000},
        {"4181", "418", -30},  {"5301", "530", 4940}};
    // 521 (3), 721 (7), 719 (7).
    constexpr int kDebitRegularisation = 1581, kCreditRegularisation = 1543, kOtherPayables = 1539;
    for (const char type : {'C', 'B'}) {
        SCOPED_TRACE(type);
        const DeclaredSheet d(QLatin1Char(type), kSides, 1);
        EXPECT_DOUBLE_EQ(d.Line("SH11P1", kDebitRegularisation), 430);
        EXPECT_DOUBLE_EQ(d.Line("SH11P2", kCreditRegularisation), 830);
        EXPECT_DOUBLE_EQ(d.Line("SH11P2", kOtherPayables), 5040);
        EXPECT_DOUBLE_EQ(d.Line("SH11P1", kAssets), 5870);
        EXPECT_DOUBLE_EQ(d.Line("SH11P2", kLiabilities), 5870);
        EXPECT_EQ(d.errors.join(QLatin1Char('\n')).toStdString(), "");
    }
}

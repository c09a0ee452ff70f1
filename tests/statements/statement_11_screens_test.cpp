// The balance-sheet screens on headless cells over a rolled-up trial balance: every net and total by
// hand, the company-type rules of the A/B/M sheet, the shortened sheet and the records the first
// opening writes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "cell_fixture.h"
#include "statements/cells/tasarih_edit.h"
#include "statements/screens/ch11.h"
#include "support/partners_sheets.h"
#include "support/scripted_prompts.h"
#include "support/amounts.h"

using namespace zel;
using namespace zel::test;

namespace {

struct Expect {
    const char *code;
    double value;
};

class Statement11Test : public ::testing::Test {
protected:
    // Both sheets' lists find accounts here, rolled up; the amounts are chosen so that each line has its
    // own figure. The partners' current accounts are there as a capital company numbers them (4511,
    // 4512 under the template's 451DB and 451CR) and as a partnership does (4501).
    static void FillTrialBalance(CellCompany &c) {
        const struct {
            const char *code, *templ;
            EightAmounts amounts;  // DEBIT, CREDIT, SOLDEDB, SOLDECR, then the year before
        } accounts[] = {
            {"2111", "211", {10000, 0, 10000, 0, 9000, 0, 9000, 0}}, {"2811", "281", {0, 2000, 0, 2000, 0, 1500, 0, 1500}},
            {"2211", "221", {50000, 0, 50000, 0}},                   {"2821", "282", {0, 5000, 0, 5000}},
            {"3111", "311", {3000, 0, 3000, 0}},                     {"3701", "370", {7000, 0, 7000, 0}},
            {"4111", "411", {4000, 0, 4000, 0, 5000, 0, 5000, 0}},   {"4911", "491", {0, 0, 0, 0, 0, 800, 0, 800}},
            {"4411", "441", {600, 0, 600, 0}},                       {"4431", "443", {0, 250, 0, 250}},
            {"4511", "451DB", {300, 0, 300, 0}},                     {"4501", "", {300, 0, 300, 0}},
            {"5011", "", {1000, 0, 1000, 0}},                        {"5111", "511", {2000, 0, 2000, 0}},
            {"5301", "", {500, 0, 500, 0}},                          {"1011", "101", {0, 40000, 0, 40000, 0, 40000, 0, 40000}},
            {"1091", "109", {0, 100, 0, 100}},                       {"1021", "102", {0, 500, 0, 500}},
            {"1101", "", {0, 200, 0, 200}},                          {"1201", "", {0, 1000, 0, 1000}},
            {"6011", "601", {20000, 0, 20000, 0}},                   {"7011", "701", {0, 26000, 0, 26000}},
            {"4011", "401", {0, 3000, 0, 3000}},                     {"4512", "451CR", {0, 700, 0, 700}},
            {"5191", "519", {0, 1200, 0, 1200}},
        };
        for (const auto &a : accounts) c.AddAccount(QLatin1String(a.code), QLatin1String(a.templ), a.amounts);
        c.RollUp();
    }
    static QString OldAccount(CellCompany &c, const QString &aCode) {
        return c.Raw(QStringLiteral("SELECT OLDACCOUNT FROM AccComponents WHERE CODE = :p0 AND YEAR = :p1"),
                     {aCode, CellCompany::kYear});
    }
    static void Check(ScreenCells &aCells, const std::vector<Expect> &aExpected, const char *aWhat) {
        for (const Expect &e : aExpected) EXPECT_EQ(aCells.v(QLatin1String(e.code)), e.value) << aWhat << " " << e.code;
    }

    ScriptedPrompts &prompts = scriptedPrompts();
    CellCompany c;
};

TEST_F(Statement11Test, CapitalCompanySheetByHand) {
    FillTrialBalance(c);
    // An amount the user attached to column 2 of 441.
    c.AddCell(QStringLiteral("CH11_441_2"), CellCompany::kYear, QString(), true, QStringLiteral("443"));
    c.ws().FCompanyType = QLatin1Char('C');
    auto cells = ScreenCells::Headless(TFOV_CH11::Declaration(), c.context());
    Check(*cells,
          {
              {"CH11_210_1", 10000}, {"CH11_210_2", 2000}, {"CH11_210_3", 8000}, {"CH11_210_4", 7500},
              // Line 290 reads every partners' account of 45, the template's 4511 and the company's own 4501.
              {"CH11_220_3", 45000}, {"CH11_290_3", 600}, {"CH11_411_3", 4000},
              // Previous-year customers less the previous-year credit of 49.
              {"CH11_411_4", 4200},
              // Column 2 of 441 stays out of its net but enters 520.
              {"CH11_441_2", 250}, {"CH11_441_3", 600}, {"CH111_442_3", 0}, {"CH11_519_3", 2000},
              {"CH11_280_1", 60000}, {"CH11_280_2", 7000}, {"CH11_280_3", 53000}, {"CH11_280_4", 7500},
              {"CH11_300_1", 10000}, {"CH11_300_3", 10000}, {"CH11_300_4", 0},
              {"CH11_520_1", 4600}, {"CH11_520_2", 250}, {"CH11_520_3", 4350}, {"CH11_520_4", 4200},
              {"CH11_540_1", 3500}, {"CH11_540_3", 3500},
              {"CH11_550_1", 18700}, {"CH11_550_2", 250}, {"CH11_550_3", 18450}, {"CH11_550_4", 4200},
              {"CH11_600_1", 78700}, {"CH11_600_2", 7250}, {"CH11_600_3", 71450}, {"CH11_600_4", 11700},
              // Capital with the uncalled capital 109 (here in credit).
              {"CH11_101_1", 40100}, {"CH11_110_1", 0}, {"CH11_130_1", 6000}, {"CH11_450_1", 700},
              {"CH112_519_1", 1200}, {"CH11_4411", 0},
              // The user's list of 441's column 2 takes 443 from the creditors' line: counted once.
              {"CH11_141_1", 47600}, {"CH11_720_1", 3000}, {"CH11_730_1", 4900}, {"CH11_790_1", 52500},
              {"CH11_101_2", 40000}, {"CH11_141_2", 40000}, {"CH11_790_2", 40000},
          },
          "C");
    EXPECT_EQ((*cells)[QStringLiteral("CH11_600_1")].Text(), QStringLiteral("78,700"));
    // No total is stored.
    EXPECT_EQ(c.Raw(QStringLiteral("SELECT CAST(AMOUNT / 10000.0 AS TEXT) FROM AccComponents WHERE CODE = 'CH11_600_1'")).toDouble(), 0.0);
    EXPECT_EQ(OldAccount(c, QStringLiteral("CH11_411_1")).split(QStringLiteral("\r\n")).size(), 8);
    EXPECT_EQ(OldAccount(c, QStringLiteral("CH11_210_1")), QStringLiteral("21"));

    // A second opening shows the same.
    auto again = ScreenCells::Headless(TFOV_CH11::Declaration(), c.context());
    for (CellModel *cell : cells->InOrder()) EXPECT_EQ((*again)[cell->Location()].Text(), cell->Text()) << cell->Location().toStdString();
}

// Lines whose default lists read the template accounts they stand for: the previous-year intangibles
// of all 21 accounts, the provisions against stock and customers in column 2, and the banks of the
// exempt sheet.
TEST_F(Statement11Test, DefaultListsReadTheTemplateAccountsOfTheirLines) {
    // An intangible of 10,000 written down by 4,000, this year and the year before.
    c.AddAccount("2111", "211", {10000, 0, 10000, 0, 10000, 0, 10000, 0});
    c.AddAccount("2811", "281", {0, 4000, 0, 4000, 0, 4000, 0, 4000});
    // Goods of 7,000 with a provision of 1,500; customers of 5,000 with a provision of 800.
    c.AddAccount("3701", "370", {7000, 0, 7000, 0});
    c.AddAccount("3971", "397", {0, 1500, 0, 1500});
    c.AddAccount("4111", "411", {5000, 0, 5000, 0});
    c.AddAccount("4911", "491", {0, 800, 0, 800});
    c.AddAccount("1011", "101", {0, 15700, 0, 15700, 0, 6000, 0, 6000});
    c.RollUp();
    c.ws().FCompanyType = QLatin1Char('C');
    for (const auto &declaration : {TFOV_CH11::Declaration(), TFOV_A11::Declaration()}) {
        SCOPED_TRACE(declaration.FormName.toStdString());
        auto cells = ScreenCells::Headless(declaration, c.context());
        Check(*cells,
              {{"CH11_210_3", 6000}, {"CH11_210_4", 6000}, {"CH11_370_2", 1500}, {"CH11_370_3", 5500},
               {"CH11_411_2", 800}, {"CH11_411_3", 4200}, {"CH11_600_3", 15700}, {"CH11_790_1", 15700},
               {"CH11_600_4", 6000}, {"CH11_790_2", 6000}},
              declaration.FormName.toStdString().c_str());
    }
}

TEST_F(Statement11Test, ExemptSheetShowsTheBanks) {
    c.AddAccount("5121", "512", {3000, 0, 3000, 0, 2000, 0, 2000, 0});
    c.AddAccount("5111", "511", {400, 0, 400, 0});
    c.AddAccount("1011", "101", {0, 3400, 0, 3400, 0, 2000, 0, 2000});
    c.RollUp();
    c.ws().FCompanyType = QLatin1Char('J');
    auto cells = ScreenCells::Headless(TFOV_J11::Declaration(), c.context());
    Check(*cells, {{"J11_510_1", 3400}, {"J11_510_2", 2000}, {"J11_600_1", 3400}, {"J11_790_1", 3400},
                   {"J11_600_2", 2000}, {"J11_790_2", 2000}},
          "J");
    EXPECT_EQ(OldAccount(c, QStringLiteral("J11_510_1")), QStringLiteral("510\r\n511\r\n512"));
}

// An exempt establishment's balance before closing: the year's revenues less its expenses are its
// surplus (130), as the capital company's sheet reads them, beside a surplus already closed to 130;
// the sheet balances in both years.
TEST_F(Statement11Test, ExemptSheetHoldsTheYearsResult) {
    c.AddAccount("5121", "512", {9000, 0, 9000, 0, 5000, 0, 5000, 0});
    c.AddAccount("1011", "101", {0, 3000, 0, 3000, 0, 3000, 0, 3000});
    c.AddAccount("1301", "130", {0, 500, 0, 500});
    c.AddAccount("7411", "741", {0, 7000, 0, 7000, 0, 4000, 0, 4000});
    c.AddAccount("6262", "626", {1500, 0, 1500, 0, 2000, 0, 2000, 0});
    c.RollUp();
    c.ws().FCompanyType = QLatin1Char('J');
    auto cells = ScreenCells::Headless(TFOV_J11::Declaration(), c.context());
    Check(*cells, {{"J11_130_1", 6000}, {"J11_600_1", 9000}, {"J11_790_1", 9000}, {"J11_130_2", 2000},
                   {"J11_600_2", 5000}, {"J11_790_2", 5000}},
          "J");
}

TEST_F(Statement11Test, SmallBusinessSheetByCompanyType) {
    struct Case {
        char type;
        std::vector<Expect> expected;
    };
    const Case cases[] = {
        // A sole establishment: no partners' lines, and 290 out of 550 and 600. The reserves read the
        // family's own 110 beside 111, 112 and 119, on a line the form does not show: 790 leaves them and
        // the premiums out. The family's bank and cash lines read the whole of 51 and 53 (debit 2,000
        // and 500, credit 1,200). Its page nets every line: the list set on 441's column 2 reads 443 (250),
        // which the payables then leave.
        {'A', {{"CH11_290_1", 0}, {"CH11_290_4", 0}, {"CH11_450_1", 0}, {"CH11_441_2", 250},
               {"CH11_210_1", 10000}, {"CH11_220_3", 45000}, {"CH11_550_1", 18100}, {"CH11_600_1", 78100},
               {"CH11_101_1", 40100}, {"CH11_110_1", 200}, {"CH11_141_1", 46100}, {"CH11_720_1", 3000},
               {"CH11_730_1", 4200}, {"CH11_790_1", 50300}}},
        // A partnership: neither 141 nor 790 counts the lines the form does not show, 102 (500), 110 (200)
        // and 120; its banks and cash as above. Line 290 reads the partners' debit accounts on either
        // numbering, 4511 and 4501.
        {'B', {{"CH11_290_1", 600}, {"CH11_290_3", 600}, {"CH11_450_1", 700}, {"CH11_550_1", 18700},
               {"CH11_600_1", 78700}, {"CH11_101_1", 40100}, {"CH11_141_1", 46100}, {"CH11_790_1", 51250}}},
    };
    for (const Case &k : cases) {
        CellCompany company;
        FillTrialBalance(company);
        company.AddCell(QStringLiteral("CH11_441_2"), CellCompany::kYear, QString(), true, QStringLiteral("443"));
        company.ws().FCompanyType = QLatin1Char(k.type);
        const std::string what(1, k.type);
        auto cells = ScreenCells::Headless(TFOV_A11::Declaration(), company.context());
        Check(*cells, k.expected, what.c_str());
        // The A/B/M lists are the records' design lists; the capital line takes 109 from the first opening.
        EXPECT_EQ(OldAccount(company, QStringLiteral("CH11_210_1")), QStringLiteral("21"));
        EXPECT_EQ(OldAccount(company, QStringLiteral("CH11_468_1")), QStringLiteral("468\r\n401\r\n403\r\n461\r\n463"));
        EXPECT_EQ(OldAccount(company, QStringLiteral("CH11_101_2")), QStringLiteral("101\r\n109"));
        auto again = ScreenCells::Headless(TFOV_A11::Declaration(), company.context());
        for (CellModel *cell : cells->InOrder())
            EXPECT_EQ((*again)[cell->Location()].Text(), cell->Text()) << what << " " << cell->Location().toStdString();
    }
}

// The partners' current accounts as each family numbers them, in both years: lines 290 and 450 carry
// them, the partnership's provisions and debts their own lines, and both columns balance but for the
// partnership's reserves: their cell reads them, on a line the form does not show, so 790 leaves them out.
TEST_F(Statement11Test, PartnersCurrentAccountsBalanceTheSheet) {
    struct Case {
        char type;
        std::vector<SheetAccount> accounts;
        ScreenDeclaration (*screen)();
        double total;
        std::vector<Expect> own;  // each in both columns
        double hidden = 0;        // on cells the form does not show
    } cases[] = {
        {'C', {std::begin(kCapitalPartners), std::end(kCapitalPartners)}, &TFOV_CH11::Declaration, 800, {}},
        {'B', {std::begin(kPartnershipAccounts), std::end(kPartnershipAccounts)}, &TFOV_A11::Declaration, 1400,
         {{"CH11_110", 200}, {"CH11_150", 70}, {"CH11_160", 30}}, 200},
    };
    for (const Case &k : cases) {
        const std::string what(1, k.type);
        CellCompany company;
        for (const SheetAccount &a : k.accounts) {
            const double db = a.Debit(), cr = a.Credit();
            company.AddAccount(QLatin1String(a.code), QLatin1String(a.templ), {db, cr, db, cr, db, cr, db, cr});
        }
        company.RollUp();
        company.ws().FCompanyType = QLatin1Char(k.type);
        auto cells = ScreenCells::Headless(k.screen(), company.context());
        Check(*cells,
              {{"CH11_290_3", 800}, {"CH11_290_4", 800}, {"CH11_450_1", 500}, {"CH11_450_2", 500},
               {"CH11_600_3", k.total}, {"CH11_600_4", k.total}, {"CH11_790_1", k.total - k.hidden},
               {"CH11_790_2", k.total - k.hidden}},
              what.c_str());
        for (const Expect &e : k.own)
            for (const char *column : {"_1", "_2"})
                EXPECT_EQ(cells->v(QLatin1String(e.code) + QLatin1String(column)), e.value) << what << " " << e.code << column;
    }
}

// Two lines of 1,000.40 show 1,000 each and total 2,001: a total adds the amounts of the trial
// balance, as the printed page and the declaration do, not the rounded lines.
TEST_F(Statement11Test, TotalsAddTheCentsOfTheirLines) {
    const struct {
        char type;
        ScreenDeclaration (*screen)();
        const char *first, *second, *capital;
        std::vector<const char *> totals;
    } cases[] = {
        {'C', &TFOV_CH11::Declaration, "CH11_310_1", "CH11_411_1", "CH11_101_1",
         {"CH11_550_1", "CH11_550_3", "CH11_600_1", "CH11_600_3", "CH11_141_1", "CH11_790_1"}},
        {'B', &TFOV_A11::Declaration, "CH11_310_1", "CH11_411_1", "CH11_101_1",
         {"CH11_550_1", "CH11_550_3", "CH11_600_1", "CH11_600_3", "CH11_141_1", "CH11_790_1"}},
        {'J', &TFOV_J11::Declaration, "J11_211_1", "J11_530_1", "J11_101_1", {"J11_600_1", "J11_660_1", "J11_790_1"}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.type);
        CellCompany company;
        const bool exempt = k.type == 'J';
        company.AddAccount(exempt ? "2111" : "3111", exempt ? "211" : "311", {1000.4, 0, 1000.4, 0});
        company.AddAccount(exempt ? "5301" : "4111", exempt ? "" : "411", {1000.4, 0, 1000.4, 0});
        company.AddAccount("1011", "101", {0, 2000.8, 0, 2000.8});
        company.RollUp();
        company.ws().FCompanyType = QLatin1Char(k.type);
        auto cells = ScreenCells::Headless(k.screen(), company.context());
        for (const char *code : {k.first, k.second}) EXPECT_EQ((*cells)[QLatin1String(code)].Text(), QStringLiteral("1,000")) << code;
        EXPECT_EQ((*cells)[QLatin1String(k.capital)].Text(), QStringLiteral("2,001"));
        for (const char *code : k.totals) EXPECT_EQ((*cells)[QLatin1String(code)].Text(), QStringLiteral("2,001")) << code;
    }
}

TEST_F(Statement11Test, ExemptSheetTotalsWithANegativeOne) {
    c.AddAccount("2111", "211", {1000, 0, 1000, 0});
    c.AddAccount("2211", "221", {2000, 0, 2000, 0});
    c.AddAccount("5301", "", {500, 0, 500, 0});
    c.AddAccount("1011", "101", {0, 1000, 0, 1000, 0, 700, 0, 700});
    c.AddAccount("1091", "109", {0, 500, 0, 500});
    c.AddAccount("1301", "", {4000, 0, 4000, 0});
    c.AddAccount("1621", "162", {0, 3000, 0, 3000});
    c.AddAccount("5191", "519", {0, 1000, 0, 1000});
    c.RollUp();
    c.ws().FCompanyType = QLatin1Char('J');
    auto cells = ScreenCells::Headless(TFOV_J11::Declaration(), c.context());
    const struct {
        const char *code, *text;
    } cases[] = {
        {"J11_600_1", "3,500"}, {"J11_101_1", "1,500"}, {"J11_660_1", "-2,500"}, {"J11_160_1", "3,000"},
        {"J11_790_1", "1,500"}, {"J11_600_2", "0"},     {"J11_660_2", "700"},    {"J11_790_2", "700"},
    };
    for (const auto &k : cases) EXPECT_EQ((*cells)[QLatin1String(k.code)].Text(), QString::fromUtf8(k.text)) << k.code;

    TFOV_J11 screen(c.context());
    screen.FormActivate();
    EXPECT_EQ(screen.Label(QStringLiteral("QRHeader"))->text(), QStringLiteral("ج 11"));
    EXPECT_EQ(screen.CellEdit(QStringLiteral("J11_660_1"))->text(), QStringLiteral("-2,500"));
}

// Closing the shortened sheet moves the focus to its first cell: the cell left runs its exit, as
// leaving it by hand would.
TEST_F(Statement11Test, ExemptSheetCloseLeavesTheFocusedCellForTheFirstOne) {
    c.ws().FCompanyType = QLatin1Char('J');
    TFOV_J11 screen(c.context());
    screen.show();
    QApplication::setActiveWindow(&screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    screen.CellEdit(QStringLiteral("J11_221_1"))->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QWidget *focused = nullptr;
    const auto watch = QObject::connect(qApp, &QApplication::focusChanged, [&focused](QWidget *, QWidget *aNow) {
        if (aNow) focused = aNow;
    });
    screen.reject();
    QObject::disconnect(watch);
    EXPECT_EQ(focused, screen.CellEdit(QStringLiteral("J11_211_1")));
    const QStringList tail = screen.LifeCycle().mid(screen.LifeCycle().indexOf(QStringLiteral("close")));
    EXPECT_EQ(tail, (QStringList{QStringLiteral("close"), QStringLiteral("exit:J11_221_1"), QStringLiteral("calc")}));
}

TEST_F(Statement11Test, EmptyTrialBalanceGivesZeroEverywhere) {
    for (const char type : {'C', 'A', 'J'}) {
        CellCompany company;
        company.ws().FCompanyType = QLatin1Char(type);
        const ScreenDeclaration d = type == 'C' ? TFOV_CH11::Declaration()
                                    : type == 'A' ? TFOV_A11::Declaration()
                                                  : TFOV_J11::Declaration();
        auto cells = ScreenCells::Headless(d, company.context());
        for (CellModel *cell : cells->InOrder())
            EXPECT_EQ(cell->AmountValue(), 0.0) << type << " " << cell->Location().toStdString();
    }
}

// The reset on the window: an edited list goes back to its design amount in black and the totals follow.
TEST_F(Statement11Test, ResetRestoresTheDesignListAndTheTotalsFollow) {
    FillTrialBalance(c);
    c.ws().FCompanyType = QLatin1Char('C');
    c.AddCell(QStringLiteral("CH11_220_1"), CellCompany::kYear, QStringLiteral("22"), true, QStringLiteral("31"));
    TFOV_CH11 screen(c.context());
    screen.FormActivate();
    EXPECT_EQ(screen.Cells().v(QStringLiteral("CH11_220_1")), 3000.0);
    EXPECT_EQ(screen.Cells().v(QStringLiteral("CH11_280_1")), 13000.0);
    screen.BtnResetToDefaultClick();
    EXPECT_EQ(screen.Cells().v(QStringLiteral("CH11_220_1")), 50000.0);
    EXPECT_FALSE(screen.Cells()[QStringLiteral("CH11_220_1")].IsBlue());
    EXPECT_EQ(screen.Cells().v(QStringLiteral("CH11_280_1")), 60000.0);
    EXPECT_EQ(c.Raw(QStringLiteral("SELECT CAST(ISOVERRIDEN AS TEXT) FROM AccComponents WHERE CODE = 'CH11_220_1'")),
              QStringLiteral("0"));
}

// A sole establishment's window hides the partners' lines and the lines 102, 110, 120: the cells that
// the form's hidden cells name, a partnership's window those but the partners' lines.
TEST_F(Statement11Test, SoleEstablishmentWindowHidesItsLines) {
    FillTrialBalance(c);
    EXPECT_EQ(Statement11HiddenCells(QLatin1Char('C')), QStringList());
    EXPECT_EQ(Statement11HiddenCells(QLatin1Char('H')), QStringList());
    {
        CellCompany partnership;
        FillTrialBalance(partnership);
        partnership.ws().FCompanyType = QLatin1Char('B');
        TFOV_A11 screen(partnership.context());
        screen.show();
        screen.FormActivate();
        const QStringList hidden = Statement11HiddenCells(QLatin1Char('B'));
        for (const QString &code : hidden) EXPECT_TRUE(screen.CellEdit(code)->isHidden()) << code.toStdString();
        for (const char *code : {"CH11_290_1", "CH11_450_1", "CH11_290_4"}) {
            EXPECT_FALSE(hidden.contains(QLatin1String(code))) << code;
            EXPECT_FALSE(screen.CellEdit(QLatin1String(code))->isHidden()) << code;
        }
        screen.reject();
    }
    c.ws().FCompanyType = QLatin1Char('A');
    TFOV_A11 screen(c.context());
    screen.show();
    screen.FormActivate();
    const QStringList hidden = Statement11HiddenCells(QLatin1Char('A'));
    for (const char *code : {"CH11_290_1", "CH11_290_4", "CH11_450_2", "CH11_102_1", "CH11_110_2", "CH11_120_1"}) {
        EXPECT_TRUE(screen.CellEdit(QLatin1String(code))->isHidden()) << code;
        EXPECT_TRUE(hidden.contains(QLatin1String(code))) << code;
    }
    // The sole establishment's page nets every line: column 2 is read, in the working year as in the year before.
    for (const char *code : {"CH11_270_2", "CH11_409_2", "CH11_471_2"}) {
        EXPECT_FALSE(screen.CellEdit(QLatin1String(code))->isHidden()) << code;
        EXPECT_FALSE(hidden.contains(QLatin1String(code))) << code;
    }
    for (const QString &code : hidden) EXPECT_TRUE(screen.CellEdit(code)->isHidden()) << code.toStdString();
    EXPECT_FALSE(screen.CellEdit(QStringLiteral("CH11_101_1"))->isHidden());
    EXPECT_FALSE(screen.CellEdit(QStringLiteral("CH11_409_1"))->isHidden());
    EXPECT_EQ(screen.Label(QStringLiteral("Acc101_3"))->text(), QStringLiteral("101-->109"));
    EXPECT_EQ(screen.Cells().v(QStringLiteral("CH11_101_1")), 40100.0);
    screen.reject();
}

}  // namespace

// A regularisation account's debit balance goes to 471 and its credit balance to 473, whichever account
// of 47 or 48 it is; a customer's credit balance goes to 461, whichever customers' account it stands on.
// On every family's form, in the working year and the year before, and the sheet balances.
TEST_F(Statement11Test, RegularisationAndCustomersInCreditOnTheLineOfTheirSide) {
    const struct {
        const char *code, *templ;
        double amount;  // debit > 0
    } accounts[] = {
        {"4751", "475", 100},   {"4761", "476", 200},   {"4771", "477", -300},  {"4781", "478", -400},
        {"4811", "481", -50},   {"4821", "482", 60},    {"4111", "411", 500},   {"4121", "", -1000},
        {"4131", "413", -10},   {"4141", "", -2000},    {"4151", "415", -20},   {"4161", "", -3000},
        {"4171", "", -4000},    {"4181", "418", -30},   {"5301", "530", 9950},
    };
    for (const char type : {'C', 'H', 'B', 'M', 'A'}) {
        const std::string what(1, type);
        CellCompany company;
        for (const auto &a : accounts) {
            const double db = a.amount > 0 ? a.amount : 0, cr = a.amount < 0 ? -a.amount : 0;
            company.AddAccount(QLatin1String(a.code), QLatin1String(a.templ), {db, cr, db, cr, db, cr, db, cr});
        }
        company.RollUp();
        company.ws().FCompanyType = QLatin1Char(type);
        const bool capital = type == 'C' || type == 'H';
        auto cells = ScreenCells::Headless(capital ? TFOV_CH11::Declaration() : TFOV_A11::Declaration(), company.context());
        Check(*cells,
              {{"CH11_471_1", 360}, {"CH11_471_4", 360}, {"CH11_473_1", 750}, {"CH11_473_2", 750},
               {"CH11_461_1", 10060}, {"CH11_461_2", 10060}, {"CH11_411_1", 500}, {"CH11_411_4", 500},
               {"CH11_600_3", 10810}, {"CH11_790_1", 10810}, {"CH11_600_4", 10810}, {"CH11_790_2", 10810}},
              what.c_str());
    }
}

// The lines a partnership's or sole establishment's form does not show (premiums 102, reserves 110,
// results carried forward 120; and the owner's accounts of a sole establishment) are in no total: 790
// adds the lines the form shows, and the sheet is out by exactly the amounts of the hidden cells.
TEST_F(Statement11Test, TheTotalsOfTheSmallBusinessFormAddOnlyTheLinesItShows) {
    for (const char type : {'B', 'M', 'A'}) {
        const std::string what(1, type);
        CellCompany company;
        const struct {
            const char *code, *templ;
            double amount;
        } accounts[] = {{"1011", "101", -1000}, {"1021", "102", -300}, {"1101", "", -400}, {"1111", "111", -20},
                        {"1211", "121", -100},  {"4551", "455", -50},  {"5301", "530", 1870}};
        for (const auto &a : accounts) {
            const double db = a.amount > 0 ? a.amount : 0, cr = a.amount < 0 ? -a.amount : 0;
            company.AddAccount(QLatin1String(a.code), QLatin1String(a.templ), {db, cr, db, cr, db, cr, db, cr});
        }
        company.RollUp();
        company.ws().FCompanyType = QLatin1Char(type);
        auto cells = ScreenCells::Headless(TFOV_A11::Declaration(), company.context());
        const double partners = type == 'A' ? 0 : 50;  // the owner's account: no line on a sole establishment's form
        Check(*cells,
              {{"CH11_102_1", 300}, {"CH11_110_1", 420}, {"CH11_120_1", 100}, {"CH11_141_1", 1000},
               {"CH11_450_1", partners}, {"CH11_600_3", 1870}, {"CH11_790_1", 1000 + partners},
               {"CH11_790_2", 1000 + partners}},
              what.c_str());
    }
}

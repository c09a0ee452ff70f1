// Preparing statement screens without a window: what opening and closing them leaves, screen by
// screen, and a screen that fails leaves its own records as they were and is named with its reason.
#include <gtest/gtest.h>

#include <stdexcept>

#include "cell_fixture.h"
#include "statements/screens/statement_dispatch.h"
#include "statements/statement_preparation.h"

using namespace zel;
using namespace zel::test;

namespace {

// A screen whose calculation stores a total and then fails.
ScreenDeclaration FailingDeclaration() {
    ScreenDeclaration d(QStringLiteral("FFails"), QStringLiteral("fails"));
    d.Scroll(QStringLiteral("ScrollBox1"));
    d.Row(QStringLiteral("100"), QString()).Add(Cell(QStringLiteral("FAILS_1")).Kind(TTasarihLocationType::tshSum));
    d.Calculation = [](ScreenCells &c) {
        c.Store(QStringLiteral("FAILS_1"), TAmount::fromInt(5));
        throw std::runtime_error("الخانة 100 خاطئة");
    };
    return d;
}

TEST(StatementPreparation, AFailingScreenIsNamedAndLeavesOnlyItsOwnRecordsAsTheyWere) {
    CellCompany company;
    company.AddAccount(QStringLiteral("1011"), QStringLiteral("101"), {0, 1000, 0, 1000});
    company.RollUp();
    RegisterStatementDeclaration(QStringLiteral("TFFails"), &FailingDeclaration);

    const std::vector<StatementPreparationFailure> failures =
        PrepareScreens(company.context(), {{11, QStringLiteral("ش 11"), QStringLiteral("TFOV_CH11")},
                                           {99, QStringLiteral("ش 99"), QStringLiteral("TFFails")}});

    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].Statement, 99);
    EXPECT_EQ(failures[0].Code, QStringLiteral("ش 99"));
    EXPECT_EQ(failures[0].Reason, QStringLiteral("الخانة 100 خاطئة"));
    EXPECT_EQ(PreparationFailureMessage(failures),
              QStringLiteral("تعذر تحضير البيانات التالية:\nالبيان ش 99: الخانة 100 خاطئة"));
    // Statement 11 has its records with the design lists; the failing screen has none.
    EXPECT_NE(company.Raw(QStringLiteral("SELECT OLDACCOUNT FROM AccComponents WHERE CODE = 'CH11_101_1' AND YEAR = 2023")),
              QString());
    EXPECT_EQ(company.Raw(QStringLiteral("SELECT COUNT(*) FROM AccComponents WHERE CODE = 'FAILS_1'")), QStringLiteral("0"));
}

// Which screens a print run or the export prepares, and in what order.
TEST(StatementPreparation, StatementsOfTheTypeOnceEachWithPageThreeLast) {
    EXPECT_EQ(StatementsToPrepare(QLatin1Char('C'), {35, 1, 11, 15, 11, 47}), (std::vector<int>{11, 35, 1}));
    // A sole establishment has no page-3 screen of statement 1; a lump-sum establishment files no statement.
    EXPECT_EQ(StatementsToPrepare(QLatin1Char('A'), {1, 11}), (std::vector<int>{11}));
    EXPECT_TRUE(StatementsToPrepare(QLatin1Char('M'), {11, 12}).empty());
    // ھ 46 reads the balance sheet's capital and reserves: statement 11 comes with it, before it.
    EXPECT_EQ(StatementsToPrepare(QLatin1Char('H'), {46}), (std::vector<int>{11, 46}));
    const std::vector<int> all = AllScreenStatements(QLatin1Char('B'));
    EXPECT_EQ(all.back(), 1);
    EXPECT_NE(std::find(all.begin(), all.end(), 47), all.end());
}

}  // namespace

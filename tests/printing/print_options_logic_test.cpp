#include <gtest/gtest.h>

#include <optional>

#include "accounts/company_fixture.h"
#include "core/company/print_run_settings.h"
#include "printing/print_options_logic.h"
#include "support/scripted_prompts.h"

namespace zel {
namespace {

using Outcome = PrintOptionsLogic::Outcome;

const QDate kToday(2024, 3, 5);

CompanyDefinition signatory() {
    CompanyDefinition def;
    def.DBMnName = QStringLiteral("سمير خوري");
    def.DBMnRef = QStringLiteral("مدير");
    def.DbMnTasjil = QStringLiteral("123456");
    return def;
}

class PrintOptionsLogicTest : public ::testing::Test {
protected:
    PrintOptionsLogicTest() {
        PrintRun() = PrintRunSettings{};
        company.AddBalance({{2022, "4011", "401", 10}, {2021, "4011", "401", 5}, {2023, "4011", "401", 7}, {2023, "5121", "512", 0, 7}});
    }
    ~PrintOptionsLogicTest() override { PrintRun() = PrintRunSettings{}; }

    PrintOptionsLogic opened() {
        PrintOptionsLogic logic(company.ws(), signatory(), [] { return kToday; });
        logic.Open();
        return logic;
    }

    QStringList messages() const { return test::scriptedPrompts().texts(); }

    test::CompanyWithTables company;
};

TEST_F(PrintOptionsLogicTest, OpensOnTheGreatestYearWithItsPeriodTodayAndTheSignatory) {
    PrintOptionsLogic logic = opened();
    const PrintOptionsValues &v = logic.Values();
    EXPECT_EQ(v.Years, (QStringList{QStringLiteral("2021"), QStringLiteral("2022"), QStringLiteral("2023")}));
    EXPECT_EQ(v.Year, QStringLiteral("2023"));
    EXPECT_EQ(v.FromDate, QDate(2023, 1, 1));
    EXPECT_EQ(v.ToDate, QDate(2023, 12, 31));
    EXPECT_EQ(v.CompSignDate, kToday);
    EXPECT_EQ(v.CompSignature, QStringLiteral("سمير خوري"));
    EXPECT_EQ(v.CompPost, QStringLiteral("مدير"));
    EXPECT_EQ(v.CompSignRegist, QStringLiteral("123456"));
    EXPECT_FALSE(v.PrintBlank);
    EXPECT_FALSE(v.AddAccNotXacted);
    EXPECT_FALSE(v.DepthGret3Digit);
    EXPECT_TRUE(messages().isEmpty());
}

TEST(PrintOptionsLogicNoBalance, OpensEmptyAndOkEndsAsCancelledWithNothingToPrint) {
    PrintRun() = PrintRunSettings{};
    test::CompanyWithTables company;
    PrintOptionsLogic logic(company.ws(), CompanyDefinition{}, [] { return kToday; });
    logic.Open();
    EXPECT_TRUE(logic.Values().Years.isEmpty());
    EXPECT_TRUE(logic.Values().Year.isEmpty());
    company.ws().ComboInfo = QStringLiteral("2019");
    EXPECT_EQ(logic.Ok(), Outcome::Cancel);
    EXPECT_EQ(test::scriptedPrompts().texts(), QStringList{QStringLiteral("لا يوجد شيء للطباعة")});
    EXPECT_TRUE(PrintRun().PrintYear.isEmpty());
    EXPECT_EQ(company.ws().ComboInfo, QStringLiteral("2019"));
}

// The year as the user leaves it in the box: what leaving the box and OK make of it.
struct YearCase {
    const char *typed;
    std::optional<bool> exitAccepts;  // unset: OK pressed without leaving the box
    QDate periodAfterExit;            // when accepted
    Outcome ok;
    const char *message;    // the one message shown, "" for none
    const char *printYear;  // after an accepted OK
};

TEST_F(PrintOptionsLogicTest, YearValidation) {
    const YearCase cases[] = {
        {"2023", true, QDate(2023, 1, 1), Outcome::Ok, "", "2023"},
        {" 2023 ", std::nullopt, {}, Outcome::Ok, "", "2023"},
        {"2022", true, QDate(2022, 1, 1), Outcome::Ok, "", "2022"},
        {"1900", std::nullopt, {}, Outcome::Ok, "", "1900"},
        {"2072", std::nullopt, {}, Outcome::Ok, "", "2072"},
        {"2080", true, QDate(2080, 1, 1), Outcome::Stay, "سنة غير صالحة", ""},
        {"2107", true, QDate(2107, 1, 1), Outcome::Stay, "سنة غير صالحة", ""},
        {"1899", std::nullopt, {}, Outcome::Stay, "سنة غير صالحة", ""},
        {"2073", std::nullopt, {}, Outcome::Stay, "سنة غير صالحة", ""},
        {"1a", std::nullopt, {}, Outcome::Stay, "سنة غير صالحة", ""},
        {"2", std::nullopt, {}, Outcome::Stay, "سنة غير صالحة", ""},
        {"20000", std::nullopt, {}, Outcome::Stay, "سنة غير صالحة", ""},
        {"-2023", std::nullopt, {}, Outcome::Stay, "سنة غير صالحة", ""},
        {"99999999999999999999", std::nullopt, {}, Outcome::Stay, "سنة غير صالحة", ""},
        {"", std::nullopt, {}, Outcome::Cancel, "لا يوجد شيء للطباعة", ""},
        {"   ", std::nullopt, {}, Outcome::Cancel, "لا يوجد شيء للطباعة", ""},
    };
    for (const YearCase &c : cases) {
        SCOPED_TRACE(c.typed);
        PrintRun() = PrintRunSettings{};
        company.ws().ComboInfo = QStringLiteral("0");
        test::scriptedPrompts().clear();
        PrintOptionsLogic logic = opened();
        logic.Values().Year = QString::fromUtf8(c.typed);
        if (c.exitAccepts) {
            ASSERT_EQ(logic.YearExit(), *c.exitAccepts);
            if (*c.exitAccepts) {
                EXPECT_EQ(logic.Values().FromDate, c.periodAfterExit);
                EXPECT_EQ(logic.Values().ToDate, QDate(c.periodAfterExit.year(), 12, 31));
            }
        }
        EXPECT_EQ(logic.Ok(), c.ok);
        EXPECT_EQ(messages(), *c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
        if (c.ok == Outcome::Ok) {
            EXPECT_EQ(PrintRun().PrintYear, QString::fromUtf8(c.printYear));
            EXPECT_EQ(company.ws().ComboInfo, QString::fromUtf8(c.printYear));
            EXPECT_EQ(logic.ChosenYear(), QString::fromUtf8(c.printYear).toInt());
        } else {
            EXPECT_TRUE(PrintRun().PrintYear.isEmpty());
            EXPECT_EQ(company.ws().ComboInfo, QStringLiteral("0"));
        }
        if (c.ok == Outcome::Stay) {
            // The box returns to the greatest year with its period.
            EXPECT_EQ(logic.Values().Year, QStringLiteral("2023"));
            EXPECT_EQ(logic.Values().FromDate, QDate(2023, 1, 1));
        }
    }
}

TEST_F(PrintOptionsLogicTest, LeavingTheBoxKeeps1980To2107) {
    const struct {
        const char *typed;
        bool accepted;
    } cases[] = {{"1975", false}, {"1979", false}, {"1980", true}, {"2107", true}, {"2108", false},
                 {"", false},     {"20a1", false}, {" 1999 ", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        test::scriptedPrompts().clear();
        PrintOptionsLogic logic = opened();
        logic.Values().Year = QString::fromUtf8(c.typed);
        EXPECT_EQ(logic.YearExit(), c.accepted);
        if (c.accepted) {
            const int year = QString::fromUtf8(c.typed).trimmed().toInt();
            EXPECT_EQ(logic.Values().FromDate, QDate(year, 1, 1));
            EXPECT_EQ(logic.Values().ToDate, QDate(year, 12, 31));
            EXPECT_TRUE(messages().isEmpty());
        } else {
            EXPECT_EQ(messages(), QStringList{QStringLiteral("يجب تحديد السنة")});
            EXPECT_EQ(logic.Values().Year, QStringLiteral("2023"));
        }
    }
}

TEST_F(PrintOptionsLogicTest, OpeningSetsThePeriodOnlyForAYearStrictlyBetween1900And2072) {
    const struct {
        int year;
        bool period;
    } cases[] = {{2071, true}, {2072, false}, {1901, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.year);
        test::CompanyWithTables other;
        other.AddBalance({{c.year, "4011", "401", 1}});
        PrintOptionsLogic logic(other.ws(), signatory(), [] { return kToday; });
        logic.Open();
        EXPECT_EQ(logic.Values().Year, QString::number(c.year));
        EXPECT_EQ(logic.Values().FromDate, c.period ? QDate(c.year, 1, 1) : kToday);
    }
}

TEST_F(PrintOptionsLogicTest, OkWritesEveryPrintRunSettingAndTheWorkingYear) {
    PrintOptionsLogic logic = opened();
    PrintOptionsValues &v = logic.Values();
    v.Year = QStringLiteral("2022");
    ASSERT_TRUE(logic.YearExit());
    v.ToDate = QDate(2022, 6, 30);
    v.PrintBlank = true;
    v.AddAccNotXacted = true;
    v.DepthGret3Digit = true;
    v.CompSignature = QStringLiteral("ناديا");
    v.CompPost = QStringLiteral("محاسبة");
    v.CompSignRegist = QStringLiteral("987654321");
    v.CompSignDate = QDate(2024, 3, 5);
    ASSERT_EQ(logic.Ok(), Outcome::Ok);
    const PrintRunSettings &run = PrintRun();
    EXPECT_EQ(run.PrintYear, QStringLiteral("2022"));
    EXPECT_EQ(run.PrintFromDate, QStringLiteral("2022/01/01"));
    EXPECT_EQ(run.PrintToDate, QStringLiteral("2022/06/30"));
    EXPECT_EQ(run.PrintCompSignature, QStringLiteral("ناديا"));
    EXPECT_EQ(run.PrintCompPost, QStringLiteral("محاسبة"));
    EXPECT_EQ(run.PrintCompSignRegist, QStringLiteral("987654321"));
    EXPECT_EQ(run.PrintCompSignDate, QStringLiteral("05/03/2024"));
    EXPECT_TRUE(run.PrintDepthGret3Digit);
    EXPECT_TRUE(run.PrintBlankForm);
    EXPECT_TRUE(run.PrintAddAccNotXacted);
    EXPECT_EQ(company.ws().ComboInfo, QStringLiteral("2022"));
    EXPECT_EQ(logic.ChosenYear(), 2022);
}

TEST_F(PrintOptionsLogicTest, OpeningClearsBothFlagsAndCancelLeavesTheOtherSettings) {
    PrintRunSettings before;
    before.PrintYear = QStringLiteral("2020");
    before.PrintFromDate = QStringLiteral("2020/01/01");
    before.PrintToDate = QStringLiteral("2020/12/31");
    before.PrintCompSignature = QStringLiteral("x");
    before.PrintCompPost = QStringLiteral("y");
    before.PrintCompSignRegist = QStringLiteral("1");
    before.PrintCompSignDate = QStringLiteral("2021/02/03");
    before.PrintDepthGret3Digit = true;
    before.PrintBlankForm = true;
    before.PrintAddAccNotXacted = true;
    PrintRun() = before;
    company.ws().ComboInfo = QStringLiteral("2020");
    {
        PrintOptionsLogic logic = opened();
        // Cancel does nothing of its own: the dialog ends.
    }
    PrintRunSettings expected = before;
    expected.PrintBlankForm = false;
    expected.PrintAddAccNotXacted = false;
    const PrintRunSettings &run = PrintRun();
    EXPECT_EQ(run.PrintYear, expected.PrintYear);
    EXPECT_EQ(run.PrintFromDate, expected.PrintFromDate);
    EXPECT_EQ(run.PrintToDate, expected.PrintToDate);
    EXPECT_EQ(run.PrintCompSignature, expected.PrintCompSignature);
    EXPECT_EQ(run.PrintCompPost, expected.PrintCompPost);
    EXPECT_EQ(run.PrintCompSignRegist, expected.PrintCompSignRegist);
    EXPECT_EQ(run.PrintCompSignDate, expected.PrintCompSignDate);
    EXPECT_TRUE(run.PrintDepthGret3Digit);
    EXPECT_FALSE(run.PrintBlankForm);
    EXPECT_FALSE(run.PrintAddAccNotXacted);
    EXPECT_EQ(company.ws().ComboInfo, QStringLiteral("2020"));
}

TEST_F(PrintOptionsLogicTest, ARefusedYearKeepsTheUsersTicksSignatoryAndSignatureDate) {
    PrintOptionsLogic logic = opened();
    PrintOptionsValues &v = logic.Values();
    v.PrintBlank = v.AddAccNotXacted = v.DepthGret3Digit = true;
    v.CompSignature = QStringLiteral("ناديا");
    v.CompSignDate = QDate(2024, 1, 15);
    for (const char *wrong : {"1a", "1975"}) {
        v.Year = QString::fromUtf8(wrong);
        if (QString::fromUtf8(wrong) == QStringLiteral("1975")) {
            EXPECT_FALSE(logic.YearExit());
        } else {
            EXPECT_EQ(logic.Ok(), Outcome::Stay);
        }
        EXPECT_TRUE(v.PrintBlank && v.AddAccNotXacted && v.DepthGret3Digit);
        EXPECT_EQ(v.CompSignature, QStringLiteral("ناديا"));
        EXPECT_EQ(v.CompSignDate, QDate(2024, 1, 15));
    }
    ASSERT_EQ(logic.Ok(), Outcome::Ok);
    EXPECT_TRUE(PrintRun().PrintBlankForm);
    EXPECT_TRUE(PrintRun().PrintAddAccNotXacted);
    EXPECT_EQ(PrintRun().PrintCompSignDate, QStringLiteral("15/01/2024"));
    EXPECT_EQ(PrintRun().PrintYear, QStringLiteral("2023"));
}

}  // namespace
}  // namespace zel

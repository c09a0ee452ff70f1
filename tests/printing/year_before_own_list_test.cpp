// A list the user set on a year-before cell is that year's own: saving the next year's first balance
// carries it over with every list, but the next year's year before repeats what the working year
// printed; a list the user sets on the next year's cell stands.
#include <gtest/gtest.h>

#include <functional>

#include "accounts/trial_balance_entry.h"
#include "print_year_company.h"
#include "printing/layouts/result_statement.h"
#include "statements/cells/cell_store.h"
#include "statements/screens/ch16.h"
#include "statements/statement_preparation.h"

using namespace zel;
using namespace zel::test;

namespace {

class TwoYears : public PrintYearCompany {
public:
    explicit TwoYears(double aSales = 1000000.40, double aRebates = 2500.25) {
        for (int year : {2022, 2023}) {
            Balance(year, QStringLiteral("7011"), -aSales);
            Balance(year, QStringLiteral("7091"), aRebates);
            Balance(year, QStringLiteral("6011"), 400000.10);
        }
    }
    void Prepare(int aYear) {
        ASSERT_TRUE(PrepareBalanceToBePrinted(fx.ws(), aYear));
        fx.ws().ComboInfo = QString::number(aYear);
        PrintRun().PrintYear = QString::number(aYear);
        ASSERT_TRUE(PrepareStatementRecords(CellContext(fx.ws()).WithWorkingYear(aYear), context.companyType, false, {16}).empty());
    }
    void SetList(const QString &aCode, int aYear, const QString &aAccounts) {
        CellStore store(*fx.ws().TblAccCmpnt);
        ASSERT_TRUE(store.FindOrCreate(CellKey::ForYear(aCode, aYear)));
        CellChanges changes;
        changes.Overridden = true;
        changes.NewAccount = aAccounts;
        store.Write(changes);
    }
    // The cell's menu item that gives the cell its design list back.
    void ResetList(const QString &aCode, int aYear) {
        CellStore store(*fx.ws().TblAccCmpnt);
        ASSERT_TRUE(store.Find(CellKey::ForYear(aCode, aYear)));
        CellChanges changes;
        changes.Overridden = false;
        store.Write(changes);
    }
    report::FieldMap Print(int aYear) {
        Prepare(aYear);
        RunLayouts run(LayoutRegistry::Standard(), context);
        return Evaluate(run.ensureLayout(QStringLiteral("TFCH16_1")));
    }
};

std::string Text(const report::FieldMap &aPage, const QString &aField) {
    const report::Field *f = aPage.find(aField);
    return f ? f->text.toStdString() : "<none>";
}

TEST(YearBeforeOwnList, CarriedOverFromTheYearBeforeItDoesNotReplaceWhatThatYearPrinted) {
    TwoYears co;
    co.Prepare(2022);
    // The sales of 2021 without their reductions, on 2022's year before.
    co.SetList(QStringLiteral("CH16_200_3"), 2022, QStringLiteral("701"));
    CarryOverCellAccountLists(co.fx.ws(), 2023);
    const report::FieldMap first = co.Print(2022);
    const std::string sales2022 = Text(first, TFOV_CH16::CurrentCode(200));
    EXPECT_EQ(sales2022, "997,500");
    EXPECT_EQ(Text(co.Print(2023), QStringLiteral("CH16_200_3")), sales2022);

    // Set on 2023's own cell, a list stands, even one reading the same accounts.
    co.SetList(QStringLiteral("CH16_200_3"), 2023, QStringLiteral("7011"));
    EXPECT_EQ(Text(co.Print(2023), QStringLiteral("CH16_200_3")), "1,000,000");
}

// What the user does in the first year after the second year's balance carried his list of the first
// year's year before over, and what the second year's year before then shows: the carried list is the
// first year's own whatever he does there; one he sets on the second year's cell stands, even the same.
struct AfterCarryOver {
    const char *name;
    std::function<void(TwoYears &)> act;
    const char *yearBefore;  // the second year's CH16_200_3
};
void PrintTo(const AfterCarryOver &aCase, std::ostream *aOut) { *aOut << aCase.name; }

const AfterCarryOver kAfterCarryOver[] = {
    {"ResetInTheFirstYear", [](TwoYears &co) { co.ResetList(QStringLiteral("CH16_200_3"), 2022); }, "297,500"},
    {"ChangedInTheFirstYear", [](TwoYears &co) { co.SetList(QStringLiteral("CH16_200_3"), 2022, QStringLiteral("7011")); },
     "297,500"},
    {"SetTheSameOnTheSecondYearsCell",
     [](TwoYears &co) { co.SetList(QStringLiteral("CH16_200_3"), 2023, QStringLiteral("701")); }, "300,000"},
};

class CarriedYearBeforeList : public ::testing::TestWithParam<AfterCarryOver> {};

TEST_P(CarriedYearBeforeList, CountsOnlyWhenTheUserSetsItForTheYear) {
    TwoYears co(300000.25, 2500.10);
    co.Prepare(2022);
    co.SetList(QStringLiteral("CH16_200_3"), 2022, QStringLiteral("701"));
    CarryOverCellAccountLists(co.fx.ws(), 2023);
    GetParam().act(co);
    const report::FieldMap page = co.Print(2023);
    EXPECT_EQ(Text(page, QStringLiteral("CH16_200_3")), GetParam().yearBefore);
    EXPECT_EQ(Text(page, TFOV_CH16::CurrentCode(200)), "297,500");
}

INSTANTIATE_TEST_SUITE_P(UsersLists, CarriedYearBeforeList, ::testing::ValuesIn(kAfterCarryOver),
                         [](const ::testing::TestParamInfo<AfterCarryOver> &aInfo) { return std::string(aInfo.param.name); });

}  // namespace

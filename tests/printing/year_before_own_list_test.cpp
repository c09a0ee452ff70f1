// A list the user set on a year-before cell is that year's own: saving the next year's first balance
// carries it over with every list, but the next year's year before repeats what the working year
// printed; a list the user sets on the next year's cell stands.
#include <gtest/gtest.h>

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
    TwoYears() {
        for (int year : {2022, 2023}) {
            Balance(year, QStringLiteral("7011"), -1000000.40);
            Balance(year, QStringLiteral("7091"), 2500.25);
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

}  // namespace

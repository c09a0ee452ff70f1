// The print context taken from the workspace at the start of a run.
#include <gtest/gtest.h>

#include "core/tables/company_tables.h"
#include "core/company/workspace.h"
#include "print_fixture.h"

using namespace zel;
using namespace zel::test;

TEST(PrintContext, TakesTheWorkspaceFlagsAndTheMonthsLateOfThePrintYear) {
    PrintFixture fx;
    TZelWorkspace ws;
    ws.TableDeclarationDates.reset(TTableDeclarationDates::PublicTable());
    for (auto [year, late] : {std::pair{2022, 9}, std::pair{2023, 4}}) {
        TTableDeclarationDates &t = *ws.TableDeclarationDates;
        t.append();
        t.FldWrInteger(TTableDeclarationDates::YEAR, year);
        t.FldWrInteger(TTableDeclarationDates::MONTHSLATEFORDECLARATION, late);
        t.post();
    }
    ws.FCompanyType = QLatin1Char('B');
    ws.ChkModification = true;
    ws.FCompanyChakl = 3;
    ws.ComboInfo = QStringLiteral("2022");  // the working year does not choose the dates: the print year does
    CompanyDefinition definition;
    definition.CompName = QStringLiteral("شركة النور");

    const PrintRunSettings saved = PrintRun();
    PrintRun().PrintYear = QStringLiteral("2023");
    const PrintContext context = MakePrintContext(ws, definition, fx.queue);
    PrintRun() = saved;

    EXPECT_EQ(context.settings, &PrintRun());
    EXPECT_EQ(context.companyType, QLatin1Char('B'));
    EXPECT_TRUE(context.amended);
    EXPECT_EQ(context.legalForm, 3);
    EXPECT_EQ(context.monthsLate, 4);
    EXPECT_EQ(ws.DeclarationDates.MonthsLate, 0);  // nothing stored in the workspace
    EXPECT_EQ(context.definition.CompName, QStringLiteral("شركة النور"));
    EXPECT_EQ(context.company, CurrentCompany());
    EXPECT_EQ(context.queue, &fx.queue);
    // The value engine follows the workspace's working year, which the print options set.
    ASSERT_TRUE(context.cells.has_value());
    EXPECT_EQ(context.cells->WorkingYear(), 2022);
    ws.ComboInfo = QStringLiteral("2023");
    EXPECT_EQ(context.cells->WorkingYear(), 2023);
}

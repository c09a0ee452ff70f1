// Loading the declaration dates of a year into the workspace.
#include <gtest/gtest.h>

#include "accounts/declaration_dates.h"
#include "company_fixture.h"
#include "core/company_tables.h"

using namespace zel;
using namespace zel::test;

namespace {

using D = TTableDeclarationDates;

void AddDates(TZelWorkspace &ws, int aYear, QList<QDate> aDates, int aMonthsLate) {
    TTableDeclarationDates &t = *ws.TableDeclarationDates;
    t.append();
    t.FldWrInteger(D::YEAR, aYear);
    for (int i = 0; i < aDates.size(); ++i) t.FldWrDate(D::Fiscal_Year_From + i, DateTimeFromQDate(aDates[i]));
    t.FldWrInteger(D::MONTHSLATEFORDECLARATION, aMonthsLate);
    t.post();
}

QList<QDate> Shown(const DeclarationDateValues &d) {
    return {d.Fiscal_Year_from, d.Fiscal_Year_To, d.Tp_Start_Date, d.Tp_End_Date, d.MaxDeclarationDate,
            d.MaxDeclarationDateMinimum};
}

}  // namespace

TEST(DeclarationDates, RecordOfTheYearOrTheCalendarYearOfTheWorkingYear) {
    CompanyWithTables fx;
    TZelWorkspace &ws = fx.ws();
    ws.ComboInfo = QStringLiteral("2021");
    AddDates(ws, 2023, {QDate(2023, 4, 1), QDate(2024, 3, 31), QDate(2023, 4, 1), QDate(2024, 3, 31), QDate(2024, 6, 30)}, 3);
    // A postponed date before the end of the period cannot be shown: the end is.
    AddDates(ws, 2024, {QDate(2024, 1, 1), QDate(2024, 12, 31), QDate(2024, 1, 1), QDate(2024, 12, 31), QDate(2024, 5, 1)}, 0);

    LoadDeclarationDates(ws, 2023);
    EXPECT_EQ(Shown(ws.DeclarationDates), (QList<QDate>{QDate(2023, 4, 1), QDate(2024, 3, 31), QDate(2023, 4, 1),
                                                        QDate(2024, 3, 31), QDate(2024, 6, 30), QDate(2024, 3, 31)}));
    EXPECT_EQ(ws.DeclarationDates.MonthsLate, 3);

    LoadDeclarationDates(ws, 2024);
    EXPECT_EQ(ws.DeclarationDates.MaxDeclarationDate, QDate(2024, 12, 31));
    EXPECT_EQ(ws.DeclarationDates.MonthsLate, 0);

    // No record: the defaults come from the working year, whatever year was asked.
    LoadDeclarationDates(ws, 2022);
    EXPECT_EQ(Shown(ws.DeclarationDates), (QList<QDate>{QDate(2021, 1, 1), QDate(2021, 12, 31), QDate(2021, 1, 1),
                                                        QDate(2021, 12, 31), QDate(2021, 12, 31), QDate(2021, 12, 31)}));
    EXPECT_EQ(ws.DeclarationDates.MonthsLate, 0);
}

TEST(DeclarationDates, DatesOfAYearLeaveTheWorkspaceAlone) {
    CompanyWithTables fx;
    TZelWorkspace &ws = fx.ws();
    ws.ComboInfo = QStringLiteral("2023");
    AddDates(ws, 2023, {QDate(2023, 1, 1), QDate(2023, 12, 31), QDate(2023, 1, 1), QDate(2023, 12, 31), QDate(2024, 6, 30)}, 5);
    LoadDeclarationDates(ws, 2022);  // no record: the calendar year 2023, no late months

    const DeclarationDateValues dates = DeclarationDatesOf(ws, 2023);
    EXPECT_EQ(dates.MonthsLate, 5);
    EXPECT_EQ(dates.MaxDeclarationDate, QDate(2024, 6, 30));
    EXPECT_EQ(ws.DeclarationDates.MonthsLate, 0);
    EXPECT_EQ(ws.DeclarationDates.MaxDeclarationDate, QDate(2023, 12, 31));
}

// Loading the declaration dates of a year into the workspace.
#include <gtest/gtest.h>

#include "accounts/declaration_dates.h"
#include "company_fixture.h"
#include "core/tables/company_tables.h"

using namespace zel;
using namespace zel::test;

namespace {

using D = TTableDeclarationDates;

// Appends one record. The dates go to consecutive field numbers from Fiscal_Year_From on, so their
// order has to be that of the fields, which is also the order of the first five dates in Shown.
// With fewer dates the later fields are not written.
void AddDates(TZelWorkspace &ws, int aYear, QList<QDate> aDates, int aMonthsLate) {
    TTableDeclarationDates &t = *ws.TableDeclarationDates;
    t.append();
    t.FldWrInteger(D::YEAR, aYear);
    for (int i = 0; i < aDates.size(); ++i) t.FldWrDate(D::Fiscal_Year_From + i, DateTimeFromQDate(aDates[i]));
    t.FldWrInteger(D::MONTHSLATEFORDECLARATION, aMonthsLate);
    t.post();
}

// Puts the dates in one list so that a single comparison covers them. The sixth, the minimum, is
// not among those AddDates is given in these tests.
QList<QDate> Shown(const DeclarationDateValues &d) {
    return {d.Fiscal_Year_from, d.Fiscal_Year_To, d.Tp_Start_Date, d.Tp_End_Date, d.MaxDeclarationDate,
            d.MaxDeclarationDateMinimum};
}

}  // namespace

TEST(DeclarationDates, RecordOfTheYearOrTheCalendarYearOfTheWorkingYear) {
    CompanyWithTables fx;
    TZelWorkspace &ws = fx.ws();
    // The working year differs from each year asked for below, so defaults taken from the wrong
    // one would show.
    ws.ComboInfo = QStringLiteral("2021");
    AddDates(ws, 2023, {QDate(2023, 4, 1), QDate(2024, 3, 31), QDate(2023, 4, 1), QDate(2024, 3, 31), QDate(2024, 6, 30)}, 3);
    // A postponed date before the end of the period cannot be shown: the end is.
    AddDates(ws, 2024, {QDate(2024, 1, 1), QDate(2024, 12, 31), QDate(2024, 1, 1), QDate(2024, 12, 31), QDate(2024, 5, 1)}, 0);

    LoadDeclarationDates(ws, 2023);
    // The stored 30 June 2024 stands because it is later than the end of the period, 31 March
    // 2024, which comes back as the minimum.
    EXPECT_EQ(Shown(ws.DeclarationDates), (QList<QDate>{QDate(2023, 4, 1), QDate(2024, 3, 31), QDate(2023, 4, 1),
                                                        QDate(2024, 3, 31), QDate(2024, 6, 30), QDate(2024, 3, 31)}));
    EXPECT_EQ(ws.DeclarationDates.MonthsLate, 3);

    LoadDeclarationDates(ws, 2024);
    EXPECT_EQ(ws.DeclarationDates.MaxDeclarationDate, QDate(2024, 12, 31));
    // The 3 months of the load before do not linger.
    EXPECT_EQ(ws.DeclarationDates.MonthsLate, 0);

    // No record: the defaults come from the working year, whatever year was asked.
    LoadDeclarationDates(ws, 2022);
    EXPECT_EQ(Shown(ws.DeclarationDates), (QList<QDate>{QDate(2021, 1, 1), QDate(2021, 12, 31), QDate(2021, 1, 1),
                                                        QDate(2021, 12, 31), QDate(2021, 12, 31), QDate(2021, 12, 31)}));
    EXPECT_EQ(ws.DeclarationDates.MonthsLate, 0);
}

// The workspace is loaded with defaults that differ from the 2023 record, 0 late months against 5
// and 31 December 2023 against 30 June 2024, so a read that wrote into it would be noticed.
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

TEST(DeclarationDates, SaveEditsTheYearsRecordOrAppendsIt) {
    CompanyWithTables fx;
    TZelWorkspace &ws = fx.ws();
    ws.ComboInfo = QStringLiteral("2023");
    AddDates(ws, 2022, {QDate(2022, 1, 1), QDate(2022, 12, 31), QDate(2022, 1, 1), QDate(2022, 12, 31), QDate(2023, 3, 31)}, 1);
    AddDates(ws, 2023, {QDate(2023, 1, 1), QDate(2023, 12, 31), QDate(2023, 1, 1), QDate(2023, 12, 31), QDate(2024, 6, 30)}, 5);

    // records is the row count expected after the save. 2023 already has a row, so the count stays
    // at 2; 2024 has none and brings it to 3.
    const struct {
        int year;
        QList<QDate> dates;
        int monthsLate;
        int records;
    } saves[] = {
        {2023, {QDate(2023, 4, 1), QDate(2024, 3, 31), QDate(2023, 5, 1), QDate(2024, 3, 31), QDate(2024, 9, 30)}, 2, 2},
        {2024, {QDate(2024, 1, 1), QDate(2024, 12, 31), QDate(2024, 1, 1), QDate(2024, 12, 31), QDate(2024, 12, 31)}, 0, 3},
    };
    for (const auto &s : saves) {
        // Saving takes its values from the workspace, so they are loaded and then changed there.
        // For 2024 the load finds no record and brings in the calendar year 2023, which the lines
        // below overwrite.
        LoadDeclarationDates(ws, s.year);
        DeclarationDateValues &d = ws.DeclarationDates;
        d.Fiscal_Year_from = s.dates[0], d.Fiscal_Year_To = s.dates[1], d.Tp_Start_Date = s.dates[2];
        d.Tp_End_Date = s.dates[3], d.MaxDeclarationDate = s.dates[4], d.MonthsLate = s.monthsLate;
        SaveDeclarationDates(ws, s.year);
        EXPECT_EQ(fx.Count(QStringLiteral("DeclarationDates")), s.records) << s.year;
        // Read back from the table, not from ws.DeclarationDates, which still holds the values
        // just typed in and would match even if nothing had been saved.
        const DeclarationDateValues saved = DeclarationDatesOf(ws, s.year);
        // The cut leaves out the minimum, which is not one of the dates the test sets.
        EXPECT_EQ(Shown(saved).mid(0, 5), s.dates) << s.year;
        EXPECT_EQ(saved.MonthsLate, s.monthsLate) << s.year;
    }
    // The other year's record is left as it was.
    EXPECT_EQ(DeclarationDatesOf(ws, 2022).MonthsLate, 1);
    EXPECT_EQ(DeclarationDatesOf(ws, 2022).MaxDeclarationDate, QDate(2023, 3, 31));
}

TEST(DeclarationDates, LoadingCallsTheWorkspacesHook) {
    CompanyWithTables fx;
    TZelWorkspace &ws = fx.ws();
    ws.ComboInfo = QStringLiteral("2023");
    QDate seen;
    // The hook reads the workspace, so it gets 1 January 2023 only if it is called after the new
    // dates are in place.
    ws.DeclarationDatesLoaded = [&] { seen = ws.DeclarationDates.Fiscal_Year_from; };
    LoadDeclarationDates(ws, 2023);
    EXPECT_EQ(seen, QDate(2023, 1, 1));
    // Reading the dates of a year is no load.
    seen = QDate();
    DeclarationDatesOf(ws, 2023);
    // seen was set back to an invalid date, so a valid one here would mean the hook had run again.
    EXPECT_FALSE(seen.isValid());
    // The hook refers to seen, which is destroyed before fx, so it is taken off while both still
    // exist.
    ws.DeclarationDatesLoaded = nullptr;
}

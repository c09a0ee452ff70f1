/*
 * Moves the declaration dates of a year between their table and the workspace. Reading returns
 * either the stored values or calendar-year defaults; loading assigns that result and then
 * notifies the hook. Saving writes whatever the workspace holds under the year it is given, so the
 * values must already be those of that year.
 */
#include "accounts/declaration_dates.h"

#include "core/tables/company_tables.h"
#include "core/company/workspace.h"

namespace zel {

namespace {

// The date part of a stored date; the void date is no date.
QDate DateOf(TTableDeclarationDates &aTable, int aField) {
    const TDateTime value = aTable.FldRdDate(aField);
    return IsVoidDate(value) ? QDate() : QDateFromDateTime(value);
}

}  // namespace

void LoadDeclarationDates(TZelWorkspace &aWorkspace, int aYear) {
    aWorkspace.DeclarationDates = DeclarationDatesOf(aWorkspace, aYear);
    // The hook may be unset. It runs after the assignment, so it finds the new values.
    if (aWorkspace.DeclarationDatesLoaded) aWorkspace.DeclarationDatesLoaded();
}

void SaveDeclarationDates(TZelWorkspace &aWorkspace, int aYear) {
    using D = TTableDeclarationDates;
    TTableDeclarationDates &table = *aWorkspace.TableDeclarationDates;
    const DeclarationDateValues &dates = aWorkspace.DeclarationDates;
    table.SetOrderPrimary();
    if (table.findKey({aYear}))
        table.edit();
    else
        table.append();
    table.FldWrInteger(D::YEAR, aYear);
    table.FldWrDate(D::Fiscal_Year_From, DateTimeFromQDate(dates.Fiscal_Year_from));
    table.FldWrDate(D::Fiscal_Year_To, DateTimeFromQDate(dates.Fiscal_Year_To));
    table.FldWrDate(D::TP_Start_Date, DateTimeFromQDate(dates.Tp_Start_Date));
    table.FldWrDate(D::TP_End_Date, DateTimeFromQDate(dates.Tp_End_Date));
    // MaxDeclarationDateMinimum is not stored: reading derives it again from the end of the
    // period.
    table.FldWrDate(D::TP_PostPoned_Date, DateTimeFromQDate(dates.MaxDeclarationDate));
    table.FldWrInteger(D::MONTHSLATEFORDECLARATION, dates.MonthsLate);
    table.post();
}

DeclarationDateValues DeclarationDatesOf(TZelWorkspace &aWorkspace, int aYear) {
    using D = TTableDeclarationDates;
    TTableDeclarationDates &table = *aWorkspace.TableDeclarationDates;
    DeclarationDateValues dates;
    table.SetOrderPrimaryKey(QString::number(aYear));
    if (table.HasRecords()) {
        dates.Fiscal_Year_from = DateOf(table, D::Fiscal_Year_From);
        dates.Fiscal_Year_To = DateOf(table, D::Fiscal_Year_To);
        dates.Tp_Start_Date = DateOf(table, D::TP_Start_Date);
        dates.Tp_End_Date = DateOf(table, D::TP_End_Date);
        dates.MaxDeclarationDateMinimum = dates.Tp_End_Date;
        // The postponed date is never before the end of the period, as its picker allows.
        dates.MaxDeclarationDate = DateOf(table, D::TP_PostPoned_Date);
        // With a period ending on 31 March, a stored 15 March is raised to 31 March. An absent
        // postponed date stays invalid and is not raised.
        if (dates.MaxDeclarationDate.isValid() && dates.MaxDeclarationDate < dates.MaxDeclarationDateMinimum)
            dates.MaxDeclarationDate = dates.MaxDeclarationDateMinimum;
        dates.MonthsLate = table.FldRdInteger(D::MONTHSLATEFORDECLARATION);
        return dates;
    }
    // The year comes from ComboInfo, not aYear: for aYear 2021 and ComboInfo "2022" the dates run
    // from 1 January to 31 December 2022. Text that is not a number gives 0, a year QDate does not
    // accept, so the dates are then invalid.
    const int year = aWorkspace.ComboInfo.trimmed().toInt();
    dates.Fiscal_Year_from = QDate(year, 1, 1);
    dates.Fiscal_Year_To = QDate(year, 12, 31);
    dates.Tp_Start_Date = dates.Fiscal_Year_from;
    dates.Tp_End_Date = QDate(year, 12, 31);
    dates.MaxDeclarationDateMinimum = dates.Tp_End_Date;
    dates.MaxDeclarationDate = dates.Tp_End_Date;
    dates.MonthsLate = 0;
    return dates;
}

}  // namespace zel

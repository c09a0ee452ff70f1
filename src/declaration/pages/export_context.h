#pragma once
// What an export reads of the program's state, taken once when it starts: the years, the ticks of
// the page check list, the legal form, the company definition, the declaration dates, the signature
// and today's date. Pages read this snapshot and nothing live, so no page can see another working
// year or a company definition edited while the export runs.

#include <QDate>
#include <QString>
#include <array>
#include <functional>

#include "core/company/company_definition.h"
#include "core/company/workspace.h"

namespace zel {

// The items of the page check list, "ش  1" to "ش 53".
inline constexpr int kDeclarationCheckItemCount = 31;
using DeclarationTicks = std::array<bool, kDeclarationCheckItemCount>;

// Today's date; tests give a fixed one.
using TodayClock = std::function<QDate()>;
QDate SystemToday();

struct ExportContext {
    // The year of Fiscal_Year_from: the year of every cell a page reads.
    int DeclarationYear = 0;
    DeclarationTicks Ticks{};
    // The item index of the legal-form combo CmbChakl; capital forms are 3 to 6, offshore 7.
    int LegalFormIndex = -1;
    bool CapitalForm = false;
    bool OffshoreForm = false;
    CompanyDefinition Company;
    DeclarationDateValues Dates;
    QDate CompSignDate;
    // The signature date as "dd/mm/yyyy".
    QString PrintCompSignDate;
    QDate Today;

    // During an export the working year is the declaration year, so that the template-account sums
    // and the cells of a page are of one year.
    int WorkingYear() const { return DeclarationYear; }
    int MonthsLate() const { return Dates.MonthsLate; }
    // False for an item outside the list.
    bool Ticked(int aItem) const { return aItem >= 0 && aItem < kDeclarationCheckItemCount && Ticks[aItem]; }
};

// The snapshot of one export; the signatory is the company's, whatever a print run was given. Raises
// ConvertError when Fiscal_Year_from holds no date, as no cell can then be read.
ExportContext TakeExportContext(const CompanyDefinition &aCompany, const DeclarationDateValues &aDates,
                                const DeclarationTicks &aTicks, const QDate &aCompSignDate,
                                const TodayClock &aToday = SystemToday);

}  // namespace zel

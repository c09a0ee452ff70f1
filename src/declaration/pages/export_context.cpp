/*
 * Copies the company, the dates, the ticks and the clock's day into one snapshot and derives the
 * year and legal-form flags from them.
 */
#include "declaration/pages/export_context.h"

#include "core/values/convert.h"

namespace zel {

QDate SystemToday() { return QDate::currentDate(); }

ExportContext TakeExportContext(const CompanyDefinition &aCompany, const DeclarationDateValues &aDates,
                                const DeclarationTicks &aTicks, const QDate &aCompSignDate, const TodayClock &aToday) {
    // Tested first, because an invalid QDate has year 0 and the snapshot would carry that as its
    // declaration year.
    if (!aDates.Fiscal_Year_from.isValid()) throw ConvertError("لا يمكن تحضير البيانات للتصريح: تاريخ بداية السنة المالية غير محدد");
    ExportContext c;
    c.DeclarationYear = aDates.Fiscal_Year_from.year();
    c.Ticks = aTicks;
    c.LegalFormIndex = aCompany.CmbChakl.itemIndex;
    c.CapitalForm = c.LegalFormIndex >= 3 && c.LegalFormIndex <= 6;
    c.OffshoreForm = c.LegalFormIndex == 7;
    c.Company = aCompany;
    c.Dates = aDates;
    c.CompSignDate = aCompSignDate;
    c.PrintCompSignDate = aCompSignDate.toString(QStringLiteral("dd/MM/yyyy"));
    // An empty clock falls back to the system date, as calling an empty std::function would throw.
    c.Today = aToday ? aToday() : SystemToday();
    return c;
}

}  // namespace zel

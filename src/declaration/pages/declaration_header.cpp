/*
 * Fills the head of the declaration from the export snapshot, the value elements and the header
 * cells in two separate calls. Numbers that the company definition keeps as text are parsed and
 * range-checked; a failure adds an error row and writes 0, and the remaining elements are still
 * filled. As a side effect the signature date text is set both in the context and in the shared
 * print-run settings.
 */
#include "declaration/pages/declaration_header.h"

#include <limits>

#include "core/company/company_definition_check.h"
#include "core/company/print_run_settings.h"
#include "core/values/strings.h"
#include "declaration/errors/declaration_error_list.h"
#include "declaration/pages/page_values.h"

namespace zel {

namespace {

// An invalid QDate gives an empty text here and in DayFirst, so a missing date leaves its element
// or cell empty and raises nothing.
QString IsoDate(const QDate &aDate) { return aDate.toString(QStringLiteral("yyyy-MM-dd")); }
QString DayFirst(const QDate &aDate) { return aDate.toString(QStringLiteral("dd/MM/yyyy")); }

const QString kShouldBeNumeric = QStringLiteral("should be numeric");

}  // namespace

QString DeclarationYearText(const ExportContext &aContext) {
    // Padded with zeros to four digits: year 987 gives "0987".
    return QStringLiteral("%1").arg(aContext.Dates.Fiscal_Year_from.year(), 4, 10, QLatin1Char('0'));
}

void FillAssessmentHeader(Assessment &aAssessment, ExportContext &aContext, DeclarationErrorList &aErrors) {
    const CompanyDefinition &company = aContext.Company;
    // The file holds both as 32-bit integers: a number past that range is an error, never written.
    const std::optional<qint64> payer = ParseWholeNumber(company.DBRegist);
    // The key is the registration text with the two-digit year of today, not of the fiscal year,
    // put behind it: 12345 in 2025 gives 1234525. It is not tried when the number alone cannot be
    // parsed.
    const std::optional<qint64> key =
        payer ? ParseWholeNumber(company.DBRegist + aContext.Today.toString(QStringLiteral("yy"))) : std::nullopt;
    // The two added digits can push the key past the limit when the number alone fits: 30000000
    // fits, but 3000000025 is above 2147483647. Both must fit, or both are written as 0.
    const auto fits = [](const std::optional<qint64> &aValue) {
        return aValue && *aValue >= std::numeric_limits<std::int32_t>::min() &&
               *aValue <= std::numeric_limits<std::int32_t>::max();
    };
    const bool registrationFits = fits(payer) && fits(key);
    // At most one row is added for the registration number; a text that cannot be read is told
    // apart from a number that is too large.
    if (!payer || !key)
        aErrors.AddDeclarationError(kStatement1Label, QStringLiteral("رقم التسجيل"), kShouldBeNumeric,
                                    QStringLiteral("Tax_Payer_No"));
    else if (!registrationFits)
        // The cause in the wide column, which the printed list carries too.
        aErrors.AddDeclarationError(kStatement1Label, RegistrationPastDeclarationFileMessage(), QStringLiteral("قيمة خاطئة"),
                                    QStringLiteral("Tax_Payer_No"));
    const std::optional<qint64> legalType = ParseWholeNumber(company.CmbRamez.text);
    // Checked before the cast to int below, so a code out of range is reported and written as 0
    // instead of being cut to another number.
    const bool legalTypeFits = legalType && *legalType >= std::numeric_limits<int>::min() &&
                               *legalType <= std::numeric_limits<int>::max();
    if (!legalTypeFits)
        aErrors.AddDeclarationError(kStatement1Label, QStringLiteral("الرمز"), kShouldBeNumeric,
                                    QStringLiteral("LegalTypeCode"));

    aAssessment.Set_AssessKeyClient(registrationFits ? *key : 0);
    aAssessment.Set_AssessKey(QString());
    aAssessment.Set_Form_No(QStringLiteral("SH1"));
    aAssessment.Set_Version_No(8);
    aAssessment.Set_Tax_Type_No(601);
    aAssessment.Set_Tax_Payer_No(registrationFits ? *payer : 0);
    // The combo index counts from 0 and the region number from 1, so an index of -1 gives region
    // 0.
    aAssessment.Set_Mof_Region_No(company.DBMalieh.itemIndex + 1);
    aAssessment.Set_LegalTypeCode(legalTypeFits ? int(*legalType) : 0);
    aAssessment.Set_TP_Start_Date(IsoDate(aContext.Dates.Tp_Start_Date));
    aAssessment.Set_TP_End_Date(IsoDate(aContext.Dates.Tp_End_Date));
    aAssessment.Set_Fiscal_Year_From(IsoDate(aContext.Dates.Fiscal_Year_from));
    aAssessment.Set_Fiscal_Year_To(IsoDate(aContext.Dates.Fiscal_Year_To));
    aAssessment.Set_Declaration_Date(IsoDate(aContext.Today));
    aAssessment.Set_UserID(TrimBlanks(company.MOFUserID));
    // The pages of the balance sheet and of statement 1 print the signature date.
    aContext.PrintCompSignDate = DayFirst(aContext.CompSignDate);
    PrintRun().PrintCompSignDate = aContext.PrintCompSignDate;
    aAssessment.Set_Doc_No(QString());
    aAssessment.Set_Rcp_No(QString());
    aAssessment.Set_FormTitle(QStringLiteral("تصريح ضريبة الدخل لشركات الأموال"));
    aAssessment.Set_CurrentDecDeadlineDate(IsoDate(aContext.Dates.MaxDeclarationDate));
    aAssessment.Set_AmountToBePaid(TAmount());
    aAssessment.Set_AmountToBeReturned(TAmount());
    aAssessment.Set_DateCreated(DayFirst(aContext.Today));
}

void FillHeaderCells(Assessment &aAssessment, const ExportContext &aContext) {
    const CompanyDefinition &company = aContext.Company;
    const FCGList cells = aAssessment.Get_FCG();
    for (int i = 0; i < cells.Count(); ++i) {
        FCG cell = cells.Get_Item(i);
        // Cleared before the switch, so a header cell whose line number is not listed below ends
        // empty instead of keeping an earlier value.
        cell.Set_Cell_Value(QString());
        switch (cell.Get_Int_Line_No()) {
        case 1005: cell.Set_Cell_Value(company.CompName); break;
        case 1010: cell.Set_Cell_Value(company.DBRef); break;
        case 1090: cell.Set_Cell_Value(company.DBRegist); break;
        case 1091: cell.Set_Cell_Value(company.DBRegMalieh); break;
        case 1095: cell.Set_Cell_Value(DayFirst(aContext.Dates.Fiscal_Year_from)); break;
        case 1100: cell.Set_Cell_Value(DayFirst(aContext.Dates.Fiscal_Year_To)); break;
        case 1501: cell.Set_Cell_Value(DeclarationYearText(aContext)); break;
        default: break;
        }
    }
}

}  // namespace zel

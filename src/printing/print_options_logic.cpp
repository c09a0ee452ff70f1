#include "printing/print_options_logic.h"

#include <algorithm>

#include "accounts/balance_years.h"
#include "core/values/messages.h"
#include "core/company/print_run_settings.h"
#include "core/company/workspace.h"

namespace zel {

const QString PrintOptionsLogic::kInvalidYear = QStringLiteral("سنة غير صالحة");
const QString PrintOptionsLogic::kNothingToPrint = QStringLiteral("لا يوجد شيء للطباعة");
const QString PrintOptionsLogic::kYearRequired = QStringLiteral("يجب تحديد السنة");

namespace {
// Years longer than this are refused before conversion, so no text can overflow the integer.
constexpr int kMaxYearDigits = 6;
const QString kDateText = QStringLiteral("yyyy/MM/dd");
// Printed under the signature as every other date of the statements reads, and as the declaration
// export writes it.
const QString kSignDateText = QStringLiteral("dd/MM/yyyy");
}  // namespace

PrintOptionsLogic::PrintOptionsLogic(TZelWorkspace &aWorkspace, CompanyDefinition aDefinition, Today aToday,
                                     bool aForImport)
    : m_ws(aWorkspace), m_definition(std::move(aDefinition)), m_today(std::move(aToday)), m_forImport(aForImport) {
    if (!m_today) m_today = [] { return QDate::currentDate(); };
    m_values.FromDate = m_values.ToDate = m_values.CompSignDate = m_today();
}

int PrintOptionsLogic::YearValue(const QString &aText) {
    const QString text = aText.trimmed();
    if (text.isEmpty() || text.size() > kMaxYearDigits) return -1;
    if (!std::all_of(text.begin(), text.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
        return -1;
    return text.toInt();
}

void PrintOptionsLogic::SetPeriod(int aYear) {
    m_values.FromDate = QDate(aYear, 1, 1);
    m_values.ToDate = QDate(aYear, 12, 31);
}

void PrintOptionsLogic::SelectGreatestYear() {
    m_values.Year = m_values.Years.isEmpty() ? QString() : m_values.Years.last();
    const int year = YearValue(m_values.Year);
    if (year > 1900 && year < 2072) SetPeriod(year);
}

void PrintOptionsLogic::Open() {
    // The year box is a sorted list.
    m_values.Years = CompanyBalanceYears(m_ws);
    m_values.Years.sort();
    m_values.CompSignature = m_definition.DBMnName;
    m_values.CompPost = m_definition.DBMnRef;
    m_values.CompSignRegist = m_definition.DbMnTasjil;

    SelectGreatestYear();
    m_values.AddAccNotXacted = false;
    m_values.CompSignDate = m_today();
    PrintRun().PrintBlankForm = m_values.PrintBlank;
    PrintRun().PrintAddAccNotXacted = m_values.AddAccNotXacted;
}

bool PrintOptionsLogic::YearExit() {
    const int year = YearValue(m_values.Year);
    if (year >= 1980 && year <= 2107) {
        SetPeriod(year);
        return true;
    }
    ShowAppMessage(kYearRequired);
    SelectGreatestYear();
    return false;
}

PrintOptionsLogic::Outcome PrintOptionsLogic::Ok() {
    const QString text = m_values.Year.trimmed();
    if (text.isEmpty()) {
        ShowAppMessage(kNothingToPrint);
        return Outcome::Cancel;
    }
    const int year = YearValue(text);
    if (year < 1900 || year > 2072) {
        ShowAppMessage(kInvalidYear);
        SelectGreatestYear();
        return Outcome::Stay;
    }
    PrintRunSettings &run = PrintRun();
    run.PrintYear = text;
    run.PrintDepthGret3Digit = m_values.DepthGret3Digit;
    run.PrintFromDate = m_values.FromDate.toString(kDateText);
    run.PrintToDate = m_values.ToDate.toString(kDateText);
    run.PrintCompSignature = m_values.CompSignature;
    run.PrintCompPost = m_values.CompPost;
    run.PrintCompSignRegist = m_values.CompSignRegist;
    run.PrintCompSignDate = m_values.CompSignDate.toString(kSignDateText);
    // The text of the working year only: the layouts' cell lookups take it as their default year. An
    // import leaves it to the import, which moves it only to a new latest year.
    if (!m_forImport) m_ws.ComboInfo = run.PrintYear;
    run.PrintBlankForm = m_values.PrintBlank;
    run.PrintAddAccNotXacted = m_values.AddAccNotXacted;
    m_chosenYear = year;
    return Outcome::Ok;
}

}  // namespace zel

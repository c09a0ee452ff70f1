#pragma once
// What the print-options dialog does, without its widgets: the years offered, the signatory
// defaults, the opening step, leaving the year box, and confirming, which writes the print-run
// settings and, before a print run, the working year.

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/company/company_definition.h"

namespace zel {

class TZelWorkspace;

// What the dialog's controls hold.
struct PrintOptionsValues {
    QStringList Years;  // the items of the year box, ascending
    QString Year;       // the year box's text
    QDate FromDate, ToDate;
    bool PrintBlank = false;       // ChBxPrintBlank
    bool AddAccNotXacted = false;  // ChBxAddAccNotXacted
    bool DepthGret3Digit = false;
    QString CompSignature, CompPost, CompSignRegist;
    QDate CompSignDate;
};

class PrintOptionsLogic {
public:
    enum class Outcome { Stay, Ok, Cancel };
    using Today = std::function<QDate()>;

    // The dialog's messages.
    static const QString kInvalidYear;     // "سنة غير صالحة"
    static const QString kNothingToPrint;  // "لا يوجد شيء للطباعة"
    static const QString kYearRequired;    // "يجب تحديد السنة"

    // aForImport: the year of a trial-balance import is chosen; the import decides the working year.
    PrintOptionsLogic(TZelWorkspace &aWorkspace, CompanyDefinition aDefinition, Today aToday = {},
                      bool aForImport = false);

    PrintOptionsValues &Values() { return m_values; }
    const PrintOptionsValues &Values() const { return m_values; }

    // The opening step: the years of the company's trial balance, the signatory of its definition,
    // then the greatest year with its period, today's signature date and both print flags cleared in
    // the print-run settings.
    void Open();
    // Leaving the year box: a year from 1980 to 2107 sets the period; anything else is refused with a
    // message, after which the box holds the greatest year again. False when refused (the focus goes
    // back to the year box).
    bool YearExit();
    // The OK button. A year outside 1900 to 2072 is refused (Stay) and the box returns to the greatest
    // year; an empty year ends as cancelled; otherwise the settings, and outside an import the working
    // year, are written.
    Outcome Ok();
    // The year of an accepted OK.
    int ChosenYear() const { return m_chosenYear; }

    // A trimmed whole number of digits only, as an integer; -1 for anything else.
    static int YearValue(const QString &aText);

private:
    // The year box on its last item, with its period when the year is strictly between 1900 and 2072.
    void SelectGreatestYear();
    void SetPeriod(int aYear);

    TZelWorkspace &m_ws;
    CompanyDefinition m_definition;
    Today m_today;
    bool m_forImport;
    PrintOptionsValues m_values;
    int m_chosenYear = 0;
};

}  // namespace zel

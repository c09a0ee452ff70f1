#pragma once
// The settings of the current print run, written by the print-options dialog when the user
// confirms it and read by the roll-ups, the layouts and the declaration export. All empty or false
// at start-up; they keep their values until the next confirmation.

#include <QString>

namespace zel {

struct PrintRunSettings {
    // The year printed, as typed or chosen ("2023"); the YEAR key of every layout lookup.
    QString PrintYear;
    // The fiscal period of the front pages, "yyyy/mm/dd".
    QString PrintFromDate;
    QString PrintToDate;
    // The person who signs for the company: name, capacity, registration number at the Ministry
    // of Finance (digits) and signature date ("yyyy/mm/dd").
    QString PrintCompSignature;
    QString PrintCompPost;
    QString PrintCompSignRegist;
    QString PrintCompSignDate;
    // Print the trial-balance accounts as entered rather than by template account.
    bool PrintDepthGret3Digit = false;
    // Print empty forms: the value labels print nothing.
    bool PrintBlankForm = false;
    // List the template accounts missing from the trial balance, with zero amounts, in the
    // printed balance ("إضافة الحسابات الغير واردة في الميزان الى تصريح رقم 15").
    bool PrintAddAccNotXacted = false;
};

// The one set of print-run settings of the process.
PrintRunSettings &PrintRun();

}  // namespace zel

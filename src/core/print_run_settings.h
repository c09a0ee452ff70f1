#pragma once
// The settings of the current print run, written by the print-options dialog when the user
// confirms it and read by the roll-ups and the layouts.

namespace zel {

struct PrintRunSettings {
    // List the template accounts missing from the trial balance, with zero amounts, in the
    // printed balance ("إضافة الحسابات الغير واردة في الميزان الى تصريح رقم 15").
    bool PrintAddAccNotXacted = false;
};

// The one set of print-run settings of the process.
PrintRunSettings &PrintRun();

}  // namespace zel

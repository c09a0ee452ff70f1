#pragma once
// What a modal dialog gives back, for the dialogs of the chart and trial-balance tabs and the
// statement cells' account-list dialog alike (one definition for the whole program).

#include <QString>

namespace zel {

// Modal results as the dialogs give them; anything but mrOk counts as cancelled.
enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3 };

// A dialog's result and the text it returns (only on mrOk).
struct TStrModal {
    int ModalResult = mrNone;
    QString Contents;
};

}  // namespace zel

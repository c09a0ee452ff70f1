#pragma once
// Statement ف 26: the tax on amounts paid to non-residents. Column (1), services, is taxable at 50 %,
// column (2), other amounts, at 15 %; the tax is 15 % of the taxable amount in both, in every year.
//
// The screen and the printed page work the lines out alike: each tax is 15 % of the taxable amount
// as shown (read back from its text), and line 300 adds the two taxes exactly, before rounding, so
// that the screen and the page show the same total.

#include <QString>

#include "core/values/amount.h"

namespace zel {

// The texts of the computed lines: 220 (F26_2, F26_5), 230 (F26_3, F26_6) and 300 (F26_7).
struct F26Lines {
    QString Taxable1, Tax1;  // column (1): F26_2, F26_3
    QString Taxable2, Tax2;  // column (2): F26_5, F26_6
    QString Total;           // line 300: F26_7

    bool operator==(const F26Lines &) const = default;
};

// The screen's chain from the entered amounts F26_1 and F26_4: every line "%.0n" (so 0 shows "0").
F26Lines F26ScreenLines(TAmount aPaid1, TAmount aPaid2);

// The printed page's chain from the stored F26_1 and F26_4 (0 when missing): every line in whole
// units by FormatAmount; the total adds the two exact taxes.
F26Lines F26PrintedLines(TAmount aPaid1, TAmount aPaid2);

}  // namespace zel

#pragma once
// Page 4 of the personal declaration ف1: the salary tax balance, the year's result with the deficit
// carried forward (a profit branch and a loss branch), the taxable profit, the improvement profits,
// the taxes and the verification fines. The 47 lines (32 entered, 15 computed) and the two ways the
// computed lines are worked out: the entry screen's (which also stores zeros in the inactive branch
// and locks its entered lines) and the layout's (each printed label from the labels printed before
// it). Both take a line of 190 of exactly 0 as a loss, so the deficit carried to the next year
// (310, 330) is the same on screen and on paper.
//
// The lines worded as deductions ("ينزل") are entered as negative amounts and added, except 442,
// which line 445 subtracts.

#include <QString>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "core/values/amount.h"

namespace zel {

enum class F14Kind { Entered, Computed };

struct F14Line {
    int Number;
    const char *Code;     // the partner cell, per year
    const char *Wording;  // the layout's wording, used on screen too
    F14Kind Kind;
};

// The lines in line order.
const std::vector<F14Line> &F14Lines();
// The cell code of a line ("F14_9" for 190); empty for an unknown line.
QString F14Code(int aLine);

// Amounts by line number; a missing line counts as 0.
using F14Amounts = std::map<int, TAmount>;

// What the screen does with the amounts entered.
struct F14ScreenResult {
    bool Profit = false;       // 170 + 180 > 0
    F14Amounts Shown;          // computed lines shown only (formatted, not stored)
    std::set<int> StoredZero;  // lines set to 0 and stored: the inactive branch, and 230 or 240
    std::set<int> Editable;    // the active branch's entered lines
    std::set<int> ReadOnly;    // the inactive branch's entered lines
    // The value a line stands at after the screen's steps (shown, stored zero, or as entered).
    TAmount ValueOf(int aLine, const F14Amounts &aEntered) const;
};

class F14Computation {
public:
    // The screen's steps over the entered lines (computed lines in aEntered are ignored).
    static F14ScreenResult Screen(const F14Amounts &aEntered);

    // The layout's computed lines, in the order they print: each reads only lines before it.
    static const std::vector<int> &LayoutLines();
    // One computed label from the Values printed before it; 0 when its condition fails.
    static TAmount LayoutValue(int aLine, const std::function<TAmount(int)> &aPrinted);
    // Every computed label's Value, evaluated in line order over the entered lines.
    static F14Amounts Layout(const F14Amounts &aEntered);
};

}  // namespace zel

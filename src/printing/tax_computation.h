#pragma once
// Page 3 of the capital companies' declaration: from the year's result to the taxable profit, the
// income tax, the improvement and lump-sum taxes, the late-filing penalties and the balance to pay
// or to refund, recomputed from the stored cells so that the printed page is consistent even when
// the stored derived cells are stale.

#include <QList>
#include <QString>
#include <map>

#include "core/values/amount.h"

namespace zel {

struct Page3Input {
    std::map<int, TAmount> stored;  // the stored amounts of the print year by line; absent: no record
    int year = 0;
    int legalForm = -1;  // the item index of the legal form (7: offshore)
    int monthsLate = 0;
};

struct Page3Line {
    QString text;
    TAmount value;
};

struct Page3Result {
    std::map<int, Page3Line> lines;
    // The line's result; a blank line for a number outside the page.
    Page3Line line(int aLine) const;
};

// The page's lines, in the order they are evaluated.
const QList<int> &Page3Lines();

Page3Result Page3TaxComputation(const Page3Input &aInput);

}  // namespace zel

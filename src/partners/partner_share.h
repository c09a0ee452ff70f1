#pragma once
// A partner's share of a partnership (أ 49, ف1 page 4/3): a percentage of up to two decimals,
// shown on the screen and printed as typed, so that the partners' papers add to what their shares
// add to (50.5 and 49.5, not 51 and 50).

#include <QString>

#include "core/values/amount.h"

namespace zel {

class CellModel;

// Up to two decimals, without trailing zeros: "50.5", "33.33", "50"; more decimals round, halves
// away from zero.
QString PartnerShareText(TAmount aShare);

// A share cell keeps two decimals: a share typed with more is stored and shown rounded when the cell
// is left (after what the cell already did on leaving).
void KeepShareDecimals(CellModel &aCell);

}  // namespace zel

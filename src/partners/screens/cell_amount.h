#pragma once
// The amount a partner screen's total adds for a cell: the exact amount behind what the cell shows,
// so that a total on the screen is the sum of the records, as the printed page adds them.

#include "statements/cells/cell_model.h"
#include "statements/cells/screen_amount.h"

namespace zel {

// The amount the cell holds while it shows that amount in whole units (decimals kept); else the
// number of the text (a cell being typed in). Reads without parsing into the cell, so that a total
// worked out while the user types changes nothing the cell will store or show on leaving.
ScreenAmount ExactCellAmount(const CellModel &aCell);

}  // namespace zel

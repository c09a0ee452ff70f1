#include "partners/screens/cell_amount.h"

#include "core/values/amounts.h"
#include "statements/cells/value_engine.h"

namespace zel {

ScreenAmount ExactCellAmount(const CellModel &aCell) {
    const QString &text = aCell.Text();
    const TAmount held = aCell.FAmountValue();
    if (!IsPastLargestText(text) &&
        (text == FormatAmount(0, false, held) || text == ScreenWholeText(held)))
        return held;
    return ShownAmount(text);
}

}  // namespace zel

#include "partners/screens/cell_amount.h"

#include "statements/cells/value_engine.h"

namespace zel {

ScreenAmount ExactCellAmount(const CellModel &aCell) {
    if (const std::optional<TAmount> held = aCell.HeldAmount()) return *held;
    return ShownAmount(aCell.Text());
}

}  // namespace zel

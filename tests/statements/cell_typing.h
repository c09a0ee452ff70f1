#pragma once
// Typing into a cell as the user does: entering it, editing its text, leaving it (the exit runs the
// cell's own handlers and the screen's calculation where it has one).

#include <QString>

#include "statements/cells/cell_model.h"
#include "statements/cells/screen_declaration.h"

namespace zel::test {

inline void Type(CellModel &aCell, const QString &aText) {
    aCell.Enter();
    aCell.EditText(aText);
    aCell.Exit();
}

inline void Type(ScreenCells &aCells, const QString &aCode, const QString &aText) { Type(aCells[aCode], aText); }

}  // namespace zel::test

#pragma once
// A combo box turns with the mouse wheel only while it has the focus: a page scrolled past a combo
// under the pointer scrolls on, and the combo keeps its choice. Nor does the wheel give it the focus.

class QComboBox;

namespace zel {

// aCombo alone.
void GuardComboWheel(QComboBox *aCombo);
// Every combo box of the application, those made later included.
void GuardComboWheels();

}  // namespace zel

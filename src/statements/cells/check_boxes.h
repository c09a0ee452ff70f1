#pragma once
// Check boxes kept as statement cells: "TRUE" or "FALSE" in IDENTIF of the record of their cell
// code. The company boxes key on (code, working year); the partner boxes on the workspace's partner
// cursor with (code, partner, partner year), or (code, partner) for one value over all years.
// Without a partner provider, or for an empty code, nothing is read or written.

#include <QString>

class QAbstractButton;

namespace zel {

class CellContext;

// A box carries its cell code in this property, as the screens set it.
inline constexpr char kCheckBoxLocationProperty[] = "Hint";
QString CheckBoxLocation(const QAbstractButton &aBox);
void SetCheckBoxLocation(QAbstractButton &aBox, const QString &aLocation);

// Present: whether IDENTIF is "TRUE". Missing: the record is appended with IDENTIF "FALSE" (a
// partner record also carries the partner year), and the result is false.
bool LoadCheckBoxFromLocation(const CellContext &aContext, const QString &aLocation);
bool LoadPartnerCheckBox(const CellContext &aContext, const QString &aLocation);
bool LoadPartnerStoredCheckBox(const CellContext &aContext, const QString &aLocation);
// Present: IDENTIF := "TRUE" or "FALSE" by aChecked. Missing: nothing.
void SaveCheckBoxToLocation(const CellContext &aContext, const QString &aLocation, bool aChecked);
void SavePartnerCheckBox(const CellContext &aContext, const QString &aLocation, bool aChecked);
void SavePartnerStoredCheckBox(const CellContext &aContext, const QString &aLocation, bool aChecked);

// The same on a box and the cell code it carries; loading sets the box's state (left as it is
// when nothing could be read).
void LoadCheckBoxFromLocation(const CellContext &aContext, QAbstractButton &aBox);
void LoadPartnerCheckBox(const CellContext &aContext, QAbstractButton &aBox);
void LoadPartnerStoredCheckBox(const CellContext &aContext, QAbstractButton &aBox);
void SaveCheckBoxToLocation(const CellContext &aContext, const QAbstractButton &aBox);
void SavePartnerCheckBox(const CellContext &aContext, const QAbstractButton &aBox);
void SavePartnerStoredCheckBox(const CellContext &aContext, const QAbstractButton &aBox);

}  // namespace zel

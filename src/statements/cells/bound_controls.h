#pragma once
// The state of a screen's bound check boxes and radio groups (ScreenDeclaration::BoundCheckBox,
// YesNoGroup, ExclusiveGroup; CellDeclaration::AsBoundBox) over their hidden cells, without widgets:
// Load reads the cells, Write writes them back through SetIdentifValue in one transaction. A window
// mirrors this state in its widgets; tests drive it over ScreenCells::Headless.

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace zel {

class CellModel;
class ScreenCells;
struct ScreenDeclaration;

inline const QString kBoundTrue = QStringLiteral("TRUE");
inline const QString kBoundFalse = QStringLiteral("FALSE");

class BoundControls {
public:
    BoundControls(const ScreenDeclaration &aDeclaration, ScreenCells &aCells);

    // Each box ticked exactly when its cell is "TRUE"; each group selected from its cells.
    void Load();
    // Every box and group written to its cells (a group without a selection writes nothing).
    void Write();

    bool Checked(const QString &aName) const;
    void SetChecked(const QString &aName, bool aChecked);
    // The selected item, -1 for none.
    int Selection(const QString &aName) const;
    void Select(const QString &aName, int aIndex);

    QStringList BoxNames() const;
    QStringList GroupNames() const;

private:
    struct Bound {
        bool Box = false;
        bool YesNo = false;
        std::vector<CellModel *> Cells;
        bool Checked = false;
        int Selection = -1;
    };
    const Bound &at(const QString &aName) const;
    Bound &at(const QString &aName);

    ScreenCells &m_cells;
    std::map<QString, Bound> m_bound;
    QStringList m_boxes, m_groups;
};

}  // namespace zel

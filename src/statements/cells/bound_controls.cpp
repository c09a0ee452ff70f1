#include "statements/cells/bound_controls.h"

#include <stdexcept>

#include "statements/cells/cell_store.h"
#include "statements/cells/screen_declaration.h"

namespace zel {

BoundControls::BoundControls(const ScreenDeclaration &aDeclaration, ScreenCells &aCells) : m_cells(aCells) {
    for (const ScreenItem &item : aDeclaration.Items) {
        if (item.Type == ScreenItem::Row) {
            for (const CellDeclaration &cell : item.Cells) {
                if (cell.BoxName.isEmpty()) continue;
                Bound bound;
                bound.Box = true;
                bound.Cells.push_back(&aCells[cell.Code]);
                m_bound[cell.BoxName] = bound;
                m_boxes.append(cell.BoxName);
            }
            continue;
        }
        if (item.Type != ScreenItem::BoundBox && item.Type != ScreenItem::RadioGroup) continue;
        Bound bound;
        bound.Box = item.Type == ScreenItem::BoundBox;
        bound.YesNo = item.YesNo;
        for (const CellDeclaration &cell : item.Cells) bound.Cells.push_back(&aCells[cell.Code]);
        m_bound[item.Name] = bound;
        (bound.Box ? m_boxes : m_groups).append(item.Name);
    }
}

void BoundControls::Load() {
    for (auto &[name, bound] : m_bound) {
        if (bound.Box) {
            bound.Checked = bound.Cells.front()->Text() == kBoundTrue;
        } else if (bound.YesNo) {
            bound.Selection = bound.Cells.front()->Text() == kBoundTrue ? 0 : 1;
        } else {
            bound.Selection = -1;
            for (size_t i = 0; i < bound.Cells.size(); ++i)
                if (bound.Cells[i]->Text() == kBoundTrue) {
                    bound.Selection = int(i);
                    break;
                }
        }
    }
}

void BoundControls::Write() {
    InCellTransaction(m_cells.Context(), [this] {
        for (auto &[name, bound] : m_bound) {
            if (bound.Box) {
                bound.Cells.front()->SetIdentifValue(bound.Checked ? kBoundTrue : kBoundFalse);
            } else if (bound.YesNo) {
                if (bound.Selection >= 0) bound.Cells.front()->SetIdentifValue(bound.Selection == 0 ? kBoundTrue : kBoundFalse);
            } else if (bound.Selection >= 0) {
                for (size_t i = 0; i < bound.Cells.size(); ++i)
                    bound.Cells[i]->SetIdentifValue(int(i) == bound.Selection ? kBoundTrue : kBoundFalse);
            }
        }
    });
}

const BoundControls::Bound &BoundControls::at(const QString &aName) const {
    const auto found = m_bound.find(aName);
    if (found == m_bound.end()) throw std::out_of_range("no bound control " + aName.toStdString());
    return found->second;
}

BoundControls::Bound &BoundControls::at(const QString &aName) {
    return const_cast<Bound &>(static_cast<const BoundControls *>(this)->at(aName));
}

bool BoundControls::Checked(const QString &aName) const { return at(aName).Checked; }
void BoundControls::SetChecked(const QString &aName, bool aChecked) { at(aName).Checked = aChecked; }
int BoundControls::Selection(const QString &aName) const { return at(aName).Selection; }

void BoundControls::Select(const QString &aName, int aIndex) {
    Bound &bound = at(aName);
    const int count = bound.YesNo ? 2 : int(bound.Cells.size());
    bound.Selection = aIndex >= 0 && aIndex < count ? aIndex : -1;
}

QStringList BoundControls::BoxNames() const { return m_boxes; }
QStringList BoundControls::GroupNames() const { return m_groups; }

}  // namespace zel

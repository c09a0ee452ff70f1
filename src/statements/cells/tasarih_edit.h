#pragma once
// TTasarihEdit2: the input control of the statement screens, a line edit over a CellModel. It turns
// focus, keys, paste, the clipboard keys and the right button into model calls and shows what the
// model says: the text (a masked cell with "_" in its empty places), blue or black, read-only, the
// border of text cells, the reading order.

#include <QLineEdit>
#include <QPointer>
#include <memory>

#include "statements/cells/cell_model.h"

class QMenu;

namespace zel {

class TTasarihEdit2 : public QLineEdit {
    Q_OBJECT
public:
    explicit TTasarihEdit2(const CellContext &aContext, QWidget *aParent = nullptr);
    // Over a cell its screen declared and loaded before building the control; the control shows
    // the cell as it stands.
    explicit TTasarihEdit2(std::unique_ptr<CellModel> aModel, QWidget *aParent = nullptr);
    ~TTasarihEdit2() override;

    CellModel &Model() { return *m_model; }
    const CellModel &Model() const { return *m_model; }

    // Published properties; the component name is the object name.
    QString Location() const { return m_model->Location(); }
    void SetLocation(const QString &aLocation) { m_model->SetLocation(aLocation); }
    TTasarihLocationType LocationType() const { return m_model->LocationType(); }
    void SetLocationType(TTasarihLocationType aKind) { m_model->SetLocationType(aKind); }
    QStringList AccountCode() const { return m_model->AccountCode(); }
    void SetAccountCode(const QStringList &aLines) { m_model->SetAccountCode(aLines); }
    CellModel::Event OnGetDefaultValue() const { return m_model->OnGetDefaultValue; }
    void SetOnGetDefaultValue(CellModel::Event aEvent) { m_model->OnGetDefaultValue = std::move(aEvent); }
    bool IsAccountType() const { return m_model->IsAccountType(); }
    void SetIsAccountType(bool aOn) { m_model->SetIsAccountType(aOn); }
    bool IsValueToBeStored() const { return m_model->IsValueToBeStored(); }
    void SetIsValueToBeStored(bool aOn) { m_model->SetIsValueToBeStored(aOn); }
    bool ForPartnters() const { return m_model->ForPartnters(); }
    void SetForPartnters(bool aOn) { m_model->SetForPartnters(aOn); }
    QString EditMask() const { return m_model->Mask().Source(); }
    void SetEditMask(const QString &aMask);

    TAmount AmountValue() { return m_model->AmountValue(); }
    void SetAmountValue(TAmount aValue) { m_model->SetAmountValue(aValue); }
    QString IdentifValue() { return m_model->IdentifValue(); }
    void SetIdentifValue(const QString &aValue) { m_model->SetIdentifValue(aValue); }
    bool GotoLocation() { return m_model->GotoLocation(); }
    void GetSetFieldValue(bool aSet, bool aOverRidden) { m_model->GetSetFieldValue(aSet, aOverRidden); }

    // A text written by the program (the model's text; a masked cell keeps its shape).
    void SetCellText(const QString &aText) { m_model->SetText(aText); }

    // Run by the screen once its properties are set: reads the record, shows, fires the default.
    void Loaded();
    // Leaves the cell as the focus leaving would, without moving the focus (closing a screen).
    CellModel::ExitResult LeaveCell();
    // The screen that owns the cell's handlers is going: the cell forgets what was typed and is no
    // longer entered or left.
    void Detach();

    // The account cell's own menu (null on other cells), built when first asked for: most cells of
    // a screen never show it.
    QMenu *PopupMenu();

    // An amount cell is never narrower than the widest amount it shows (15 digits, bracketed): a
    // narrow window scrolls rather than cutting the amount's first digits.
    QSize minimumSizeHint() const override;

protected:
    void focusInEvent(QFocusEvent *aEvent) override;
    void focusOutEvent(QFocusEvent *aEvent) override;
    void keyPressEvent(QKeyEvent *aEvent) override;
    void mouseReleaseEvent(QMouseEvent *aEvent) override;
    void contextMenuEvent(QContextMenuEvent *aEvent) override;

private:
    void Init();
    void ShowModel();
    void Leave(bool aRefocus);
    template <class F>
    void Guarded(F &&aWork);

    std::unique_ptr<CellModel> m_model;
    QMenu *m_popup = nullptr;
    bool m_showing = false;
    bool m_loading = false;
    bool m_detached = false;
};

// Loads a cell whose properties are set (CellModel::Loaded); an engine failure is told to the user.
void LoadCell(CellModel &aCell);

// The engine's routines on a cell editor.
inline TAmount CalcCellDefaultValueDB(const TTasarihEdit2 &aCell, int aYear = 0) { return CalcCellDefaultValueDB(aCell.Model(), aYear); }
inline TAmount CalcCellDefaultValueCR(const TTasarihEdit2 &aCell, int aYear = 0) { return CalcCellDefaultValueCR(aCell.Model(), aYear); }
inline TAmount CalcCellDefaultValueDBOnly(const TTasarihEdit2 &aCell, int aYear = 0) {
    return CalcCellDefaultValueDBOnly(aCell.Model(), aYear);
}
inline TAmount CalcCellDefaultValueCROnly(const TTasarihEdit2 &aCell, int aYear = 0) {
    return CalcCellDefaultValueCROnly(aCell.Model(), aYear);
}
inline TAmount CalcCellDefaultValuePreviousYearDB(const TTasarihEdit2 &aCell, int aYear = 0) {
    return CalcCellDefaultValuePreviousYearDB(aCell.Model(), aYear);
}
inline TAmount CalcCellDefaultValuePreviousYearCR(const TTasarihEdit2 &aCell, int aYear = 0) {
    return CalcCellDefaultValuePreviousYearCR(aCell.Model(), aYear);
}
inline TAmount CalcCellDefaultValuePreviousYearDBOnly(const TTasarihEdit2 &aCell, int aYear = 0) {
    return CalcCellDefaultValuePreviousYearDBOnly(aCell.Model(), aYear);
}
inline TAmount CalcCellDefaultValuePreviousYearCROnly(const TTasarihEdit2 &aCell, int aYear = 0) {
    return CalcCellDefaultValuePreviousYearCROnly(aCell.Model(), aYear);
}
inline void StoreCellDefaultUnlessOverridden(TTasarihEdit2 &aCell, int aYear, TAmount aValue) {
    StoreCellDefaultUnlessOverridden(aCell.Model(), aYear, aValue);
}

}  // namespace zel

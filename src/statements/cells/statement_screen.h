#pragma once
// StatementScreen: the modal window of a declared statement screen (see screen_declaration.h). Its
// life: the cells load in one transaction, then the create hook; on show and on activation the
// header copy, the scroll to the top, the calculation, the first focus and the check boxes; each
// exit of a calculating cell stores, then recalculates; closing commits the cell being typed in and
// saves the check boxes. The host frees the window after its modal loop. The screen owns its cells'
// models; a page that waits to be shown (BuildPagesWhenShown) has them without controls until then.

#include <QDialog>
#include <QPointer>
#include <functional>
#include <map>
#include <unordered_map>
#include <memory>
#include <vector>

#include "statements/cells/bound_controls.h"
#include "statements/cells/list_reading.h"
#include "statements/cells/screen_declaration.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QHBoxLayout;
class QVBoxLayout;

namespace zel {

// A caption as a right-to-left screen shows it: one written for a left-to-right line, as the printed
// forms lay it out, is turned or marked so that it reads in the same order.
QString ShownCaption(const QString &aText);

class TGradProgress;
class TTasarihEdit2;

class StatementScreen : public QDialog {
    Q_OBJECT
public:
    // aButtonCaption gives the caption of a statement's button for the header copy.
    using ButtonCaption = std::function<QString(int aStatement)>;

    // Where screens read the statement buttons' captions unless given their own (the statement tab).
    static void SetButtonCaptionSource(ButtonCaption aSource);

    StatementScreen(ScreenDeclaration aDeclaration, const CellContext &aContext, QWidget *aParent = nullptr,
                    ButtonCaption aButtonCaption = {});
    ~StatementScreen() override;

    const ScreenDeclaration &Declaration() const { return m_declaration; }
    ScreenCells &Cells() { return *m_cells; }
    const CellContext &Context() const { return m_cells->Context(); }

    // The window caption, shown also as the title at the top of the screen's body.
    QLabel *TitleLabel() const { return m_title; }
    void SetCaption(const QString &aCaption);

    TTasarihEdit2 *CellEdit(const QString &aCodeOrName) const;
    QLabel *Label(const QString &aName) const;
    // A check box, location-carrying or bound, by name.
    QCheckBox *CheckBoxNamed(const QString &aName) const;
    // A bound radio group's buttons (ids: the items' order), by the group's name.
    QButtonGroup *RadioGroupNamed(const QString &aName) const;
    // The bound check boxes and radio groups: loaded when the screen is shown (a later activation,
    // such as the one after a message box, keeps the user's choices), written when it closes.
    BoundControls &Bound() { return *m_bound; }
    QScrollArea *ScrollBox(const QString &aName) const;
    QComboBox *ComboBoxNamed(const QString &aName) const;
    QTabWidget *PageControl() const { return m_pages; }
    // Builds every page left to be built when first shown (BuildPagesWhenShown).
    void BuildAllPages();

    QPushButton *BitBtn1 = nullptr;           // the leave button, where declared
    QPushButton *BtnResetToDefault = nullptr; // the reset button, where declared
    QLabel *ResetToDefaultLabel = nullptr;
    TGradProgress *ResetToDefaultGradProgress = nullptr;

    // The calculation of the screen; a screen of account lists then names the accounts on no line.
    void Recalculate();
    // The accounts of the trial balance that reach no line, with their balances, below the lines; hidden
    // when every account is placed (null on a screen that covers no class).
    QLabel *LeftOutLabel() const { return m_leftOut; }
    // Shown when the label names fewer accounts than are on no line: opens the whole list to be copied.
    QPushButton *LeftOutWholeListButton() const { return m_leftOutAll; }
    void FormShow();
    void FormActivate();
    // The close path without closing: the cell being typed in is left, the check boxes saved.
    void FormClose();
    void BtnResetToDefaultClick();
    void BitBtn1Click() { reject(); }

    // What happened, in order ("load", "create", "show", "activate", "calc", "exit:CODE", "close").
    const QStringList &LifeCycle() const { return m_life; }
    void Trace(const QString &aStep) { m_life.append(aStep); }

    void done(int aResult) override;
    // Sized within the screen before the first showing lays the window out, so that it is laid out once.
    void setVisible(bool aVisible) override;

protected:
    void showEvent(QShowEvent *aEvent) override;
    bool event(QEvent *aEvent) override;
    void keyPressEvent(QKeyEvent *aEvent) override;
    void resizeEvent(QResizeEvent *aEvent) override;

private:
    // A page whose lines are built when it is first made current or looked into; its cells exist
    // meanwhile, without controls.
    struct LaterPage {
        int Tab = 0;
        size_t FirstItem = 0, EndItem = 0;  // its items after the scroll box
        QGridLayout *Grid = nullptr;
        QWidget *Inner = nullptr;  // the scroll box's widget: the new controls follow it in tab order
        std::vector<std::unique_ptr<CellModel>> Cells;  // in declaration order
        bool Built = false;
    };

    void Build();
    // Whether the page whose Page item is at aIndex can wait until it is shown.
    bool CanWait(size_t aIndex) const;
    void BuildPage(LaterPage &aPage);
    void BuildPageAt(int aTab);
    // The model of a declared row cell: configured, registered, not loaded.
    std::unique_ptr<CellModel> NewCell(const CellDeclaration &aCell);
    void Register(const QString &aKey, const QString &aName, CellModel &aModel);
    void AddCaption(const ScreenItem &aItem, QGridLayout *aGrid, int aRow);
    void AddColumnHeads(const ScreenItem &aItem, QGridLayout *aGrid, int aRow);
    void AddRow(const ScreenItem &aItem, QGridLayout *aGrid, int aRow, std::vector<std::unique_ptr<CellModel>> &aCells,
                size_t &aNext);
    CellModel *ModelOf(const QString &aCodeOrName) const;
    // The page still to be built that holds a cell or a label, else null.
    LaterPage *WaitingPageOf(const QString &aCodeOrName) const;
    void CopyHeaders(HeaderCopy aWhen);
    void ScrollToTop();
    void LoadCheckBoxes();
    void SaveCheckBoxes();
    void AddHiddenCell(const CellDeclaration &aCell, QWidget *aOwner);
    void AddLeftOutBox(QVBoxLayout &aOuter, QHBoxLayout &aButtons);
    void ShowLeftOutAccounts();
    // The listing box's height for so many lines of the listing, with room for its horizontal scroll bar.
    int LeftOutBoxHeight(int aLines) const;
    QString LeftOutWholeList() const;
    // A list set or reset changes what the design lists of its column read: every account cell reads
    // its list again, the calculation runs, and the listing follows.
    void ListsChanged(CellModel &aChanged);
    void LoadBoundControls();
    void SaveBoundControls();

    ScreenDeclaration m_declaration;
    // What the loading read of the lists, for the listing of the first showing.
    std::unique_ptr<ListReadingKeep> m_loadReading = std::make_unique<ListReadingKeep>();
    std::unique_ptr<ScreenCells> m_cells;
    ButtonCaption m_buttonCaption;
    std::unordered_map<QString, CellModel *> m_models;  // by code and by component name
    std::vector<CellModel *> m_loadOrder;          // in declaration order
    std::map<const CellModel *, TTasarihEdit2 *> m_edits;  // the controls built
    std::map<QString, QLabel *> m_labels;
    std::vector<std::unique_ptr<LaterPage>> m_laterPages;
    std::map<QString, LaterPage *> m_waiting;      // cells (by code and name) and labels of pages to build
    std::map<QString, QString> m_waitingTexts;     // header texts for labels of pages to build
    std::map<QString, QCheckBox *> m_boxes;
    std::map<QString, QCheckBox *> m_boundBoxes;
    std::map<QString, QButtonGroup *> m_radioGroups;
    std::unique_ptr<BoundControls> m_bound;
    std::map<QString, QScrollArea *> m_scrolls;
    std::map<QString, QComboBox *> m_combos;
    QTabWidget *m_pages = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_leftOut = nullptr;
    QScrollArea *m_leftOutBox = nullptr;
    QPushButton *m_leftOutAll = nullptr;
    QStringList m_life;
    bool m_shown = false;
    bool m_closed = false;
    QSize m_programSize;  // the size the program last gave the window; another one at closing is the user's
    bool m_ownWindowSeen = false;  // another window of the program took the focus since the last activation
    QMetaObject::Connection m_focusWatch;
};

}  // namespace zel

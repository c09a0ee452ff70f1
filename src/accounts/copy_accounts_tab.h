#pragma once
// The tab that copies into the open company, from another company kept in the program, its whole chart
// of accounts or the account lists of the cells of statements 11, 12, 14 and 16. Each copy has a check
// box that shows its panel: a folder picker for the source company, a button and a wait label.

#include <QWidget>
#include <functional>

#include "accounts/company_copy.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace zel {

class FolderPicker;
class TZelWorkspace;

class CopyAccountsTab : public QWidget {
    Q_OBJECT
public:
    using Copier = std::function<CopyOutcome(TZelWorkspace &, const QString &)>;

    // The pickers start at aDataRoot.
    CopyAccountsTab(TZelWorkspace &aWorkspace, const QString &aDataRoot, QWidget *aParent = nullptr);

    // Each panel is visible exactly when its check box is ticked.
    void ShowCopyPanels();
    void CopyChartBtnClick();
    void CopyAccCmpntBtnClick();

    QCheckBox *CopyChartChbx = nullptr;
    QFrame *CopyChartPanel = nullptr;
    FolderPicker *ChartDirListBox = nullptr;
    QPushButton *CopyChartBtn = nullptr;
    QLabel *LabelWaitChart = nullptr;

    QCheckBox *CopyAccChbk = nullptr;
    QFrame *CopyAccCompntPnl = nullptr;
    FolderPicker *AccCompDir = nullptr;
    QPushButton *CopyAccCmpntBtn = nullptr;
    QLabel *LabelWaitAccComp = nullptr;

    // What the two buttons run; a test may put its own in their place.
    Copier ChartCopier = CopyChartFromCompany;
    Copier CellListCopier = CopyCellAccountListsFromCompany;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    // Runs aCopy on the folder of aPicker with the wait cursor, the copy's controls disabled and its wait
    // label shown; all go back as they were, whatever happens, before the outcome is shown.
    void runCopy(const Copier &aCopy, QCheckBox *aBox, FolderPicker *aPicker, QPushButton *aButton, QLabel *aWait);

    TZelWorkspace &m_ws;
};

}  // namespace zel

#pragma once
// The trial-balance tab: the saved balances browsed by year, and the entry of a new or modified
// year in the editing buffer under the rules of trial_balance_entry.h, with its save and the
// accounting-design error page that gates the declaration export.

#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

#include "accounts/design_checks.h"
#include "accounts/trial_balance_entry.h"
#include "platform/ui/data_grid.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace zel {

class DatasetTableModel;
class TypeAheadSearch;
class TZelWorkspace;

// What the tab needs of the main window.
class TrialBalancePageHost {
public:
    virtual ~TrialBalancePageHost() = default;
    virtual void SetCompanyControlsEnabled(bool aEnabled) = 0;
    // The main Apply and Cancel buttons.
    virtual void SetMainButtonsEnabled(bool aEnabled) = 0;
    virtual void SetMainCaption(const QString &aCaption) = 0;
    // WarningTimer on or off (the warning label blinks while it runs).
    virtual void SetWarningTimerEnabled(bool aEnabled) = 0;
    // The declaration export may run (XMLValidateBtn of the declaration tab).
    virtual void SetExportAllowed(bool aAllowed) { Q_UNUSED(aAllowed) }
    // The year lists of the balance and statement tabs after a save, aSelect selected.
    virtual void SetYearLists(const QStringList &aYears, const QString &aSelect) {
        Q_UNUSED(aYears)
        Q_UNUSED(aSelect)
    }
};

class TrialBalancePage : public QWidget {
    Q_OBJECT
public:
    TrialBalancePage(TZelWorkspace &aWorkspace, TrialBalancePageHost &aHost, TypeAheadSearch &aTypeAhead,
                     QWidget *aParent = nullptr);
    ~TrialBalancePage() override;

    // The open company's balance and buffer in the grid's two models (none while no company is open).
    void BindBalance();
    // Lets go of the tables before they are released.
    void DetachBalanceGrid();
    // Recomputes the footers of the grid's present model.
    void RecalcFooters();

    void SetBalanceBrowseMode(bool aBrowse);
    // The sorted years of ComboBalance, aSelect selected (and shown) when present.
    void SetYearLists(const QStringList &aYears, const QString &aSelect);

    void ShowBalances();  // the tab shown while browsing
    void ComboBalanceSelect();
    void BalanceCreateBtnClick();
    void BalModifyBtnClick();
    void BalCancelBtnClick();
    void BtnDelBalLineClick();
    void BalanceApplyBtnClick();
    // The year check, on leaving the year edit and on Enter.
    void BalanceYearExit();

    QTabWidget *BalancePageControl = nullptr;
    QWidget *TrialBalSheet = nullptr;
    QWidget *IncorrectTrialBalance = nullptr;
    QLabel *LabelPanel = nullptr;
    QLabel *Labelbal = nullptr;
    QComboBox *ComboBalance = nullptr;
    QLabel *LabelYear = nullptr;
    QLineEdit *BalanceYear = nullptr;
    QPushButton *BalanceCreateBtn = nullptr;
    QPushButton *BalModifyBtn = nullptr;
    QPushButton *BalDeleteBtn = nullptr;
    QPushButton *BtnDelBalLine = nullptr;
    DataGrid *BalanceGrid = nullptr;
    DatasetTableModel *BalanceModel = nullptr;  // the saved balance, browsing
    DatasetTableModel *BufferModel = nullptr;   // the editing buffer
    QFrame *BalAppllyCancelPanel = nullptr;
    QPushButton *BalanceApplyBtn = nullptr;
    QPushButton *BalCancelBtn = nullptr;
    QLabel *LabelName = nullptr;
    QLabel *AccountNameText = nullptr;
    QLabel *warningLabel = nullptr;
    QPlainTextEdit *TrialBalanceErrors = nullptr;

    bool FBalanceCreate = false;
    bool FBalanceModify = false;
    int FBalLineNumber = 0;
    // The declaration export's gate until the export tab holds its button.
    bool XMLValidateEnabled = true;

    // The new-account dialog; TFAcctCreate unless a test puts another in.
    std::function<std::optional<QString>(const QString &)> LaunchAccCreation;
    // Whether the type's statements place an account under a design account picked for it: the window
    // hands over the statements' answer; none, every pick is taken without a word.
    DesignAccountPlacing PlacesDesignAccount;

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    DataGrid::KeyDecision gridKey(const DataGrid::Key &aKey);
    void gridAppend();
    void gridColumnEntered(int aColumn);
    void gridColumnExited(int aColumn);
    void gridFieldEdited(int aRow, int aColumn);
    void deleteBufferRow();
    void showErrorPage(const TrialBalanceErrorPage &aPage);
    void focusGridColumn(int aBalanceColumn);
    bool balanceHasRows();
    bool editing() const { return FBalanceCreate || FBalanceModify; }
    // AccountNameText: the chart's name of the account of buffer row aRow (empty for none).
    void showAccountName(int aRow);
    void run(const std::function<void()> &aWork);
    // The code typed in the account cell is settled when the cell is left (a key, a click, the
    // save): false when it was not taken and the cursor went back to the account.
    bool settleTypedAccount();
    void writeRowAccount(const QString &aAccount);
    void showTypedAccountName(const QString &aAccount);

    TZelWorkspace &m_ws;
    TrialBalancePageHost &m_host;
    TypeAheadSearch &m_typeAhead;
    int m_busy = 0;
    // Digits are being typed in the account cell; the account it held before them.
    bool m_typing = false;
    QString m_typedBefore;
    // The buffer line and account the duplicate warning was last shown for: one leave of the cell
    // runs both the key's rules and the column's, and a row kept as a duplicate is warned of once.
    std::pair<int, QString> m_duplicateTold{0, QString()};
    bool duplicateToldForCurrentRow();
    void rememberDuplicateTold();
};

}  // namespace zel

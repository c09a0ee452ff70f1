#pragma once
// The chart-of-accounts tab: the chart in a grid with type-ahead, the number and name edits that
// follow it, and the buttons that create, rename, save, cancel, delete and search accounts. The
// grid never writes the chart: accounts are created and renamed through the edits, which carry the
// checks and keep an account's number.

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zel {

class DataGrid;
class DatasetTableModel;
class TypeAheadSearch;
class TZelWorkspace;

// What the tab needs of the main window.
class ChartPageHost {
public:
    virtual ~ChartPageHost() = default;
    // The company cannot be switched while an account is edited.
    virtual void SetCompanyControlsEnabled(bool aEnabled) = 0;
    // The main button panel with the main Apply and Cancel buttons.
    virtual void SetMainButtonsEnabled(bool aEnabled) = 0;
    virtual void SetMainCaption(const QString &aCaption) = 0;
};

class ChartOfAccountsPage : public QWidget {
    Q_OBJECT
public:
    ChartOfAccountsPage(TZelWorkspace &aWorkspace, ChartPageHost &aHost, TypeAheadSearch &aTypeAhead,
                        QWidget *aParent = nullptr);
    ~ChartOfAccountsPage() override;

    // Shows the open company's chart (the workspace's TableChart).
    void BindChart();
    // Lets go of the chart's cursor before the workspace frees it.
    void DetachChart();

    void SetAccountsBrowseMode(bool aBrowse);
    // Both edits hold text; otherwise, unless aSilent, a balloon on the first empty one, focused.
    bool AccountFieldsComplete(bool aSilent);

    void AccCreateBtnClick();
    void AccModifyBtnClick();
    void AccApplyBtnClick();
    void AccCancelBtnClick();
    void AccDeleteClick();
    void AccountSearchBtnClick();
    void DBAccNbrExit();
    void AccountFieldsChange();
    // The edits show the chart's current account.
    void ChartDataChange();

    DataGrid *AccountGrid = nullptr;
    DatasetTableModel *ChartModel = nullptr;
    QLabel *LabelAccNbr = nullptr;
    QLabel *LabelAccName = nullptr;
    QLineEdit *DBAccNbr = nullptr;
    QLineEdit *DBAccName = nullptr;
    QPushButton *AccountSearchBtn = nullptr;
    QPushButton *AccCreateBtn = nullptr;
    QPushButton *AccModifyBtn = nullptr;
    QPushButton *AccApplyBtn = nullptr;
    QPushButton *AccCancelBtn = nullptr;
    QPushButton *AccDelete = nullptr;

    // The edit in progress: a new account, or a change of name.
    bool FShouldCreate = false;
    bool FshouldModify = false;

    // The account search; the dialog unless a test puts another in.
    std::function<QString()> LaunchSearch;

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    bool browsing() const { return m_browsing; }
    void setGridEditing(bool aEditing);
    void endChartWork();
    void run(const std::function<void()> &aWork);

    TZelWorkspace &m_ws;
    ChartPageHost &m_host;
    TypeAheadSearch &m_typeAhead;
    QMetaObject::Connection m_chartLink;
    bool m_browsing = true;
};

}  // namespace zel

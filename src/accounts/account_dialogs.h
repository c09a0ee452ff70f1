#pragma once
// The two small dialogs of the chart of accounts: the new-account dialog, which the trial-balance grid
// also opens for a missing account, and the account search.

#include <QDialog>
#include <QString>

#include "accounts/modal_result.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zel {

class DataGrid;
class DatasetTableModel;
class QueryTableModel;
class TTableChart;
class TZelQuery;

class TFAcctCreate : public QDialog {
    Q_OBJECT
public:
    explicit TFAcctCreate(QWidget *aParent = nullptr);

    // Shows the dialog for the account aCaption; Contents is the name typed when the result is mrOk.
    static TStrModal LaunchAccCreation(const QString &aCaption);

    QLabel *Label1 = nullptr;
    QLineEdit *AccountEdit = nullptr;
    QPushButton *BalanceApplyBtn = nullptr;
    QPushButton *BalCancelBtn = nullptr;

    void BalanceApplyBtnClick();
    void BalCancelBtnClick();

protected:
    void showEvent(QShowEvent *aEvent) override;
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;
};

class TFormSearch : public QDialog {
    Q_OBJECT
public:
    explicit TFormSearch(QWidget *aParent = nullptr);
    ~TFormSearch() override;

    // The number of the account chosen, or empty.
    static QString LaunchAccSearchFrm();

    QLabel *Label1 = nullptr;
    QLineEdit *AccNameTxt = nullptr;
    QPushButton *FindBtn = nullptr;
    QPushButton *SelectBtn = nullptr;
    DataGrid *AccountGrid = nullptr;
    // The whole chart while the dialog shows, its own instance.
    TTableChart *TableChart = nullptr;
    TZelQuery *SearchQuery = nullptr;
    bool FSelectChosen = false;

    void FormShow();
    void AccNameTxtChange();
    void FindBtnClick();
    void SelectBtnClick();
    // The "Code" of the query's current row once the dialog was left with SelectBtn; empty otherwise.
    QString ChosenCode() const;

protected:
    void showEvent(QShowEvent *aEvent) override;
    void done(int aResult) override;

private:
    void freeChart();

    DatasetTableModel *m_chartModel = nullptr;
    QueryTableModel *m_resultModel = nullptr;
};

}  // namespace zel

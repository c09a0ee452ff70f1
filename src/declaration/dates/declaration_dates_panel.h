#pragma once
// The date group of the declaration tab: the fiscal year, the declaration period, the postponed
// deadline and the months of late filing. The controls edit the workspace's DeclarationDates as the
// user changes them; the group shows them again whenever LoadDeclarationDates replaces them. The
// export saves them with SaveDeclarationDates.

#include <QGroupBox>

class QComboBox;
class QDateEdit;
class QSpinBox;

namespace zel {

class TZelWorkspace;

class DeclarationDatesPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit DeclarationDatesPanel(TZelWorkspace &aWorkspace, QWidget *aParent = nullptr);
    ~DeclarationDatesPanel() override;

    // The working-year combo the fiscal-year pickers update (under a signal blocker, so the dates are
    // not reloaded); none by default.
    void SetWorkingYearCombo(QComboBox *aCombo) { m_workingYear = aCombo; }

    // Shows the workspace's DeclarationDates.
    void Refresh();

    // Handlers of the pickers, run on the user's changes; public for the tab that hosts the group.
    void Fiscal_Year_fromChange();
    void Fiscal_Year_ToChange();
    void Tp_End_DateChange();
    // On leaving either period picker: a start after the end is reported; nothing is changed.
    void Tp_Start_DateExit();

    QDateEdit *Fiscal_Year_from = nullptr;
    QDateEdit *Fiscal_Year_To = nullptr;
    QDateEdit *Tp_Start_Date = nullptr;
    QDateEdit *Tp_End_Date = nullptr;
    QDateEdit *MaxDeclarationDate = nullptr;
    QSpinBox *MonthsLate = nullptr;

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    // The controls into the workspace's DeclarationDates.
    void Store();
    void SetWorkingYear(int aYear);

    TZelWorkspace &m_ws;
    QComboBox *m_workingYear = nullptr;
    bool m_programmatic = false;
};

}  // namespace zel

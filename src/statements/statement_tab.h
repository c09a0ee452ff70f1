#pragma once
// The statement-filling tab: one button per statement, the working-year combo, the partners' button
// and the amended-declaration box. Which buttons are enabled and how they read comes from
// statementButtonStates; what a click opens comes from the dispatch table (statement_dispatch.h),
// run through the host given by SetHost.

#include <QWidget>
#include <array>
#include <memory>

#include "statements/catalogue/statement_buttons.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QFrame;
class QPushButton;

namespace zel {

class StatementButtonHost;

class StatementTab : public QWidget {
    Q_OBJECT
public:
    explicit StatementTab(QWidget *aParent = nullptr);
    ~StatementTab() override;

    // The button of a statement number; null for a number without one (15, or none of the list).
    QPushButton *StatementButton(int aStatement) const;
    const std::array<QPushButton *, kStatementButtonCount> &StatementButtons() const { return m_buttons; }

    void EnableStatementButtons(bool aEnabled);
    void ShowStatementButtons(bool aVisible);
    // Every button enabled as aStates says, captioned where it gives a caption; the partners' button
    // shown or hidden.
    void ApplyStatementButtonStates(const StatementButtonStates &aStates);

    // The clicks open screens through aHost (the tab keeps it).
    void SetHost(std::unique_ptr<StatementButtonHost> aHost);
    StatementButtonHost *Host() const { return m_host.get(); }

    // The statement buttons' click; the screen class that ran, empty when none did.
    QString StatementButtonClick(int aStatement);
    void PartnersBtnClick();
    // The working year: into the workspace, then the declaration dates of that year.
    void ComboInfoChange(const QString &aText);
    // The years of the open company, aSelected selected (the last when empty); no change event.
    void SetYearList(const QStringList &aYears, const QString &aSelected = QString());

    QLabel *ComboInfoLabel = nullptr;
    QComboBox *ComboInfo = nullptr;
    QPushButton *PartnersBtn = nullptr;
    QFrame *PnlTaadilTasarih = nullptr;
    QCheckBox *ChkModification = nullptr;

private:
    std::array<QPushButton *, kStatementButtonCount> m_buttons{};
    std::unique_ptr<StatementButtonHost> m_host;
};

}  // namespace zel

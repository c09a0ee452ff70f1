#pragma once
// The statement-filling tab: one button per statement, the partners' button and the amended-declaration
// box. Which buttons are enabled and how they read comes from statementButtonStates; what a click
// opens is connected by whoever owns the screens, through StatementButton.

#include <QWidget>
#include <array>

#include "statements/catalogue/statement_buttons.h"

class QCheckBox;
class QFrame;
class QPushButton;

namespace zel {

class StatementTab : public QWidget {
    Q_OBJECT
public:
    explicit StatementTab(QWidget *aParent = nullptr);

    // The button of a statement number; null for a number without one (15, or none of the list).
    QPushButton *StatementButton(int aStatement) const;
    const std::array<QPushButton *, kStatementButtonCount> &StatementButtons() const { return m_buttons; }

    void EnableStatementButtons(bool aEnabled);
    void ShowStatementButtons(bool aVisible);
    // Every button enabled as aStates says, captioned where it gives a caption; the partners' button
    // shown or hidden.
    void ApplyStatementButtonStates(const StatementButtonStates &aStates);

    QPushButton *PartnersBtn = nullptr;
    QFrame *PnlTaadilTasarih = nullptr;
    QCheckBox *ChkModification = nullptr;

private:
    std::array<QPushButton *, kStatementButtonCount> m_buttons{};
};

}  // namespace zel

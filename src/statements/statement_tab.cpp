#include "statements/statement_tab.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zel {

namespace {

constexpr int kButtonColumns = 8;

}  // namespace

StatementTab::StatementTab(QWidget *aParent) : QWidget(aParent) {
    setObjectName(QStringLiteral("StatementTab"));
    auto *column = new QVBoxLayout(this);

    PnlTaadilTasarih = new QFrame(this);
    PnlTaadilTasarih->setObjectName(QStringLiteral("PnlTaadilTasarih"));
    auto *amended = new QHBoxLayout(PnlTaadilTasarih);
    ChkModification = new QCheckBox(QStringLiteral("تعديل التصريح"), PnlTaadilTasarih);
    ChkModification->setObjectName(QStringLiteral("ChkModification"));
    amended->addWidget(ChkModification);
    amended->addStretch();
    column->addWidget(PnlTaadilTasarih);

    auto *buttons = new QFrame(this);
    buttons->setObjectName(QStringLiteral("StatementButtonsPanel"));
    auto *grid = new QGridLayout(buttons);
    for (int i = 0; i < kStatementButtonCount; ++i) {
        const int statement = kStatementButtonNumbers[i];
        auto *button = new QPushButton(StatementButtonDesignCaption(statement), buttons);
        button->setObjectName(QLatin1String(StatementButtonName(statement)));
        button->setMinimumHeight(32);
        grid->addWidget(button, i / kButtonColumns, i % kButtonColumns);
        m_buttons[i] = button;
    }
    column->addWidget(buttons);

    auto *partners = new QHBoxLayout;
    PartnersBtn = new QPushButton(QStringLiteral("التصاريح الشخصية"), this);
    PartnersBtn->setObjectName(QStringLiteral("PartnersBtn"));
    PartnersBtn->setMinimumHeight(32);
    partners->addWidget(PartnersBtn);
    partners->addStretch();
    column->addLayout(partners);
    column->addStretch();
}

QPushButton *StatementTab::StatementButton(int aStatement) const {
    const int slot = StatementButtonSlot(aStatement);
    return slot < 0 ? nullptr : m_buttons[slot];
}

void StatementTab::EnableStatementButtons(bool aEnabled) {
    for (QPushButton *button : m_buttons) button->setEnabled(aEnabled);
}

void StatementTab::ShowStatementButtons(bool aVisible) {
    for (QPushButton *button : m_buttons) button->setVisible(aVisible);
}

void StatementTab::ApplyStatementButtonStates(const StatementButtonStates &aStates) {
    for (int i = 0; i < kStatementButtonCount; ++i) {
        const StatementButtonState &state = aStates.Buttons[i];
        QPushButton *button = m_buttons[i];
        if (state.Caption) button->setText(*state.Caption);
        button->setEnabled(state.Enabled);
    }
    PartnersBtn->setVisible(aStates.PartnersBtnVisible);
}

}  // namespace zel

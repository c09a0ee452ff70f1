/*
 * Builds the tab's widgets in code and passes what the user does to a host object. Each statement
 * number has one slot in m_buttons, and drawing, lookup by number and state updates share that
 * slot order. A click goes from the button through StatementButtonClick to the dispatch, and a new
 * year goes through ComboInfoChange into the host's workspace. Until SetHost supplies a host,
 * clicks and year changes do nothing. The constructor also registers a caption source with
 * StatementScreen, which screens query for the text a button shows.
 */
#include "statements/statement_tab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "accounts/declaration_dates.h"
#include "core/values/messages.h"
#include "core/company/workspace.h"
#include "statements/cells/cell_context.h"
#include "statements/cells/statement_screen.h"
#include "statements/screens/statement_dispatch.h"

namespace zel {

namespace {

// Slots fill the grid row by row: slot 9 lands in row 9 / 8 = 1, column 9 % 8 = 1.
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

    auto *year = new QHBoxLayout;
    ComboInfoLabel = new QLabel(QStringLiteral("تعبئة التصاريح عن سنة:"), this);
    ComboInfo = new QComboBox(this);
    ComboInfo->setObjectName(QStringLiteral("ComboInfo"));
    ComboInfo->setMinimumWidth(90);
    year->addWidget(ComboInfoLabel);
    year->addWidget(ComboInfo);
    year->addStretch();
    column->addLayout(year);
    connect(ComboInfo, &QComboBox::currentTextChanged, this, &StatementTab::ComboInfoChange);

    auto *buttons = new QFrame(this);
    buttons->setObjectName(QStringLiteral("StatementButtonsPanel"));
    auto *grid = new QGridLayout(buttons);
    for (int i = 0; i < kStatementButtonCount; ++i) {
        const int statement = kStatementButtonNumbers[i];
        auto *button = new QPushButton(StatementButtonDesignCaption(statement), buttons);
        button->setObjectName(QLatin1String(StatementButtonName(statement)));
        button->setMinimumHeight(32);
        grid->addWidget(button, i / kButtonColumns, i % kButtonColumns);
        // The slot is the position in kStatementButtonNumbers; StatementButton and
        // ApplyStatementButtonStates index by it, so the orders must agree.
        m_buttons[i] = button;
        // The number is captured by value because the loop variable is gone by the time of a
        // click. Naming the tab as context ends the connection with the tab.
        connect(button, &QPushButton::clicked, this, [this, statement] { StatementButtonClick(statement); });
    }
    column->addWidget(buttons);

    auto *partners = new QHBoxLayout;
    PartnersBtn = new QPushButton(QStringLiteral("التصاريح الشخصية"), this);
    PartnersBtn->setObjectName(QStringLiteral("PartnersBtn"));
    PartnersBtn->setMinimumHeight(32);
    partners->addWidget(PartnersBtn);
    connect(PartnersBtn, &QPushButton::clicked, this, &StatementTab::PartnersBtnClick);
    partners->addStretch();
    column->addLayout(partners);
    column->addStretch();

    // The screens copy the caption their statement's button has now into their headers.
    QPointer<StatementTab> self(this);
    // The source is held outside the tab and can be called after the tab is destroyed. The
    // QPointer is null by then, and the design caption is returned instead.
    StatementScreen::SetButtonCaptionSource([self](int aStatement) {
        QPushButton *button = self ? self->StatementButton(aStatement) : nullptr;
        return button ? button->text() : StatementButtonDesignCaption(aStatement);
    });
}

// Defined here because the header only forward-declares StatementButtonHost, and destroying the
// unique_ptr needs the complete type.
StatementTab::~StatementTab() = default;

// Replacing the host destroys the previous one, so pointers obtained from Host() do not survive
// this call.
void StatementTab::SetHost(std::unique_ptr<StatementButtonHost> aHost) { m_host = std::move(aHost); }

QString StatementTab::StatementButtonClick(int aStatement) {
    return m_host ? ClickStatementButton(aStatement, *m_host) : QString();
}

void StatementTab::PartnersBtnClick() {
    if (m_host) m_host->PartnersBtnClick();
}

void StatementTab::ComboInfoChange(const QString &aText) {
    if (!m_host) return;
    // Qt does not support exceptions leaving a slot, so a failed load is reported here.
    try {
        TZelWorkspace &ws = m_host->Workspace();
        // Stored before the dates are loaded, so the workspace keeps the new year without an open
        // company or when loading throws.
        ws.ComboInfo = aText;
        // No company open: no declaration dates to load.
        if (ws.TableDeclarationDates) LoadDeclarationDates(ws, YearOfText(aText));
    } catch (const std::exception &error) {
        ShowAppFailure(error);
    }
}

void StatementTab::SetYearList(const QStringList &aYears, const QString &aSelected) {
    // Filling the combo would emit currentTextChanged for intermediate selections and load dates
    // for them. The workspace's year is therefore not updated by this call.
    const QSignalBlocker quiet(ComboInfo);
    ComboInfo->clear();
    ComboInfo->addItems(aYears);
    // With three years and no selection the index is 2. An empty list, or a year not in it, gives
    // -1, which leaves nothing selected.
    const int index = aSelected.isEmpty() ? int(aYears.size()) - 1 : int(aYears.indexOf(aSelected));
    ComboInfo->setCurrentIndex(index);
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
        // Without a caption the button keeps its present text, including one set by an earlier
        // state.
        if (state.Caption) button->setText(*state.Caption);
        button->setEnabled(state.Enabled);
    }
    PartnersBtn->setVisible(aStates.PartnersBtnVisible);
}

}  // namespace zel

/*
 * Shows the declaration dates and the months late, and keeps them equal to the workspace's values
 * in both directions. A user's change is stored, then a handler may adjust the related dates or
 * the working year, and the result is stored again. When the workspace loads new dates it calls
 * back, and the widgets are refilled. One flag, m_programmatic, marks changes made by code so that
 * they don't start this path again.
 */
#include "declaration/dates/declaration_dates_panel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <exception>
#include <QFocusEvent>
#include <QFormLayout>
#include <QSignalBlocker>
#include <QSpinBox>

#include "core/values/messages.h"
#include "core/company/workspace.h"
#include "platform/ui/date_picker.h"

namespace zel {


DeclarationDatesPanel::DeclarationDatesPanel(TZelWorkspace &aWorkspace, QWidget *aParent)
    : QGroupBox(aParent), m_ws(aWorkspace) {
    setObjectName(QStringLiteral("DeclarationDatesPanel"));
    setLayoutDirection(Qt::RightToLeft);
    Fiscal_Year_from = DayFirstDatePicker("Fiscal_Year_from", this);
    Fiscal_Year_To = DayFirstDatePicker("Fiscal_Year_To", this);
    Tp_Start_Date = DayFirstDatePicker("Tp_Start_Date", this);
    Tp_End_Date = DayFirstDatePicker("Tp_End_Date", this);
    MaxDeclarationDate = DayFirstDatePicker("MaxDeclarationDate", this);
    MonthsLate = new QSpinBox(this);
    MonthsLate->setObjectName(QStringLiteral("MonthsLate"));
    MonthsLate->setRange(0, 999);

    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("السنة المالية من"), Fiscal_Year_from);
    form->addRow(QStringLiteral("الى"), Fiscal_Year_To);
    form->addRow(QStringLiteral("مدّة التصريح من"), Tp_Start_Date);
    form->addRow(QStringLiteral("الى"), Tp_End_Date);
    form->addRow(QStringLiteral("تاريخ إنتهاء مهلة التمديد"), MaxDeclarationDate);
    form->addRow(QStringLiteral("عدد أشهر التأخير للتصريح:"), MonthsLate);

    // Every change goes into the workspace; a picker's handler runs on the user's changes only, as a
    // date set by a handler or by Refresh raises no change of its own.
    const auto follow = [this](QDateEdit *aPicker, void (DeclarationDatesPanel::*aHandler)()) {
        connect(aPicker, &QDateEdit::dateChanged, this, [this, aHandler] {
            if (m_programmatic) return;
            // Stored before the handler runs, so the workspace already holds the typed date when
            // the working year is set.
            Store();
            if (aHandler) {
                m_programmatic = true;
                (this->*aHandler)();
                m_programmatic = false;
                // The handler may have moved another date or the minimum, and its own changes were
                // not stored while the flag was set.
                Store();
            }
        });
    };
    follow(Fiscal_Year_from, &DeclarationDatesPanel::Fiscal_Year_fromChange);
    follow(Fiscal_Year_To, &DeclarationDatesPanel::Fiscal_Year_ToChange);
    // A null handler means the date is stored and nothing else follows from it.
    follow(Tp_Start_Date, nullptr);
    follow(Tp_End_Date, &DeclarationDatesPanel::Tp_End_DateChange);
    follow(MaxDeclarationDate, nullptr);
    connect(MonthsLate, &QSpinBox::valueChanged, this, [this] {
        if (!m_programmatic) Store();
    });
    // Leaving either of these two pickers checks their order, and the filter is how the panel sees
    // the focus go.
    Tp_Start_Date->installEventFilter(this);
    Tp_End_Date->installEventFilter(this);

    // The callback holds this panel's address, so it must not outlive the panel; the destructor
    // clears it.
    m_ws.DeclarationDatesLoaded = [this] { Refresh(); };
    Refresh();
}

DeclarationDatesPanel::~DeclarationDatesPanel() { m_ws.DeclarationDatesLoaded = nullptr; }

void DeclarationDatesPanel::Refresh() {
    // A copy, so the values being shown cannot change while the widgets are filled.
    const DeclarationDateValues dates = m_ws.DeclarationDates;
    // Without the flag the first setDate would store the old contents of the other widgets over
    // the workspace's dates.
    m_programmatic = true;
    Fiscal_Year_from->setDate(dates.Fiscal_Year_from);
    Fiscal_Year_To->setDate(dates.Fiscal_Year_To);
    Tp_Start_Date->setDate(dates.Tp_Start_Date);
    Tp_End_Date->setDate(dates.Tp_End_Date);
    // Without a stored minimum the end of the declaration period serves; if that is invalid too,
    // the picker keeps the bound it has.
    const QDate minimum = dates.MaxDeclarationDateMinimum.isValid() ? dates.MaxDeclarationDateMinimum : dates.Tp_End_Date;
    if (minimum.isValid()) MaxDeclarationDate->setMinimumDate(minimum);
    // Set after the minimum, because the picker raises an earlier date to its bound: with the old,
    // later minimum still in force, a valid date could be changed.
    MaxDeclarationDate->setDate(dates.MaxDeclarationDate);
    MonthsLate->setValue(dates.MonthsLate);
    m_programmatic = false;
}

void DeclarationDatesPanel::Store() {
    DeclarationDateValues &dates = m_ws.DeclarationDates;
    dates.Fiscal_Year_from = Fiscal_Year_from->date();
    dates.Fiscal_Year_To = Fiscal_Year_To->date();
    dates.Tp_Start_Date = Tp_Start_Date->date();
    dates.Tp_End_Date = Tp_End_Date->date();
    dates.MaxDeclarationDate = MaxDeclarationDate->date();
    // The bound is stored with the date so that Refresh can restore both.
    dates.MaxDeclarationDateMinimum = MaxDeclarationDate->minimumDate();
    dates.MonthsLate = MonthsLate->value();
}

void DeclarationDatesPanel::SetWorkingYear(int aYear) {
    m_ws.ComboInfo = QString::number(aYear);
    // The year is kept in the workspace even when no working-year box is attached.
    if (!m_workingYear) return;
    // The working-year change would reload the dates just typed.
    const QSignalBlocker blocker(m_workingYear);
    m_workingYear->setCurrentText(m_ws.ComboInfo);
}

void DeclarationDatesPanel::Fiscal_Year_fromChange() {
    // The end follows a start moved past it: a start of 1 March 2025 with an end of 31 December
    // 2024 makes both 1 March 2025, and the working year 2025.
    if (Fiscal_Year_from->date() > Fiscal_Year_To->date()) Fiscal_Year_To->setDate(Fiscal_Year_from->date());
    SetWorkingYear(Fiscal_Year_from->date().year());
}

void DeclarationDatesPanel::Fiscal_Year_ToChange() {
    // The reverse case: an end moved before the start pulls the start back, so the range never
    // runs backwards after a user's change.
    if (Fiscal_Year_from->date() > Fiscal_Year_To->date()) Fiscal_Year_from->setDate(Fiscal_Year_To->date());
    SetWorkingYear(Fiscal_Year_To->date().year());
}

void DeclarationDatesPanel::Tp_End_DateChange() {
    // If the extension date is earlier than the new minimum, the picker moves it up to that
    // minimum, and the Store after this handler records both.
    MaxDeclarationDate->setMinimumDate(Tp_End_Date->date());
}

void DeclarationDatesPanel::Tp_Start_DateExit() {
    // This only tells the user; both dates stay as typed.
    if (Tp_Start_Date->date() > Tp_End_Date->date())
        ShowAppMessage(QStringLiteral("من تاريخ أكبر من إلى تاريخ، الرجاء إعادة الإدخال"));
}

bool DeclarationDatesPanel::eventFilter(QObject *aWatched, QEvent *aEvent) {
    // Opening a picker's calendar is no exit.
    if (aEvent->type() == QEvent::FocusOut && (aWatched == Tp_Start_Date || aWatched == Tp_End_Date) &&
        static_cast<QFocusEvent *>(aEvent)->reason() != Qt::PopupFocusReason) {
        // An exception must not escape into Qt's event delivery, so a failure is shown here.
        try {
            Tp_Start_DateExit();
        } catch (const std::exception &e) {
            ShowAppFailure(e);
        }
    }
    // The focus event is passed on, so the picker still does its own work on losing focus.
    return QGroupBox::eventFilter(aWatched, aEvent);
}

}  // namespace zel

// The date group of the declaration tab over a small company: what it shows after a load, the
// fiscal-year pickers and the working year, the postponed deadline's minimum, and the message on
// leaving a period picker.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFocusEvent>
#include <QSpinBox>
#include <QTemporaryDir>

#include "accounts/declaration_dates.h"
#include "core/tables/company_context.h"
#include "core/tables/company_tables.h"
#include "core/company/workspace.h"
#include "declaration/dates/declaration_dates_panel.h"
#include "support/scripted_prompts.h"

using namespace zel;
using zel::test::RecordedPrompt;
using zel::test::scriptedPrompts;

namespace {

// Runs a real DeclarationDatesPanel over a temporary company and compares the pickers with the
// workspace after loads and edits. DatesCompany makes its company the current one and gives the
// workspace its date table. A panel built on ws() is refreshed by LoadDeclarationDates, and its
// edits land in ws().DeclarationDates, from where SaveDeclarationDates stores them by year. The
// company must be declared before the panel, so that the panel goes first, while its workspace
// still stands.
class DatesCompany {
public:
    DatesCompany()
        : m_company(std::make_unique<TableCompany>(QStringLiteral("ACME"), QDir(m_dir.path()).filePath(QStringLiteral("ACME")))) {
        // PublicTable() is given no company, so the current one is set before the table is bound.
        SetCurrentCompany(m_company.get());
        m_ws.TableDeclarationDates.reset(TTableDeclarationDates::PublicTable());
        m_ws.ComboInfo = QStringLiteral("2023");
    }
    // Takes the constructor's steps back in reverse: the table goes while its company is still
    // alive, and the current-company pointer is cleared before m_company is destroyed, or it would
    // dangle.
    ~DatesCompany() {
        m_ws.TableDeclarationDates.reset();
        SetCurrentCompany(nullptr);
    }
    TZelWorkspace &ws() { return m_ws; }

private:
    // The member order matters: the company's path is built from m_dir, and on destruction the
    // directory is removed last, after the company.
    QTemporaryDir m_dir;
    std::unique_ptr<TableCompany> m_company;
    TZelWorkspace m_ws;
};

// The texts as displayed, so the day/month/year format is compared too. The order is fiscal year
// from and to, period start and end, postponed deadline, months late.
QStringList Shown(const DeclarationDatesPanel &p) {
    return {p.Fiscal_Year_from->text(), p.Fiscal_Year_To->text(), p.Tp_Start_Date->text(), p.Tp_End_Date->text(),
            p.MaxDeclarationDate->text(), p.MonthsLate->text()};
}

// Delivers the focus loss directly and synchronously, so the panel needs neither a shown window
// nor the real focus.
void Leave(QWidget *aPicker, Qt::FocusReason aReason = Qt::TabFocusReason) {
    QFocusEvent out(QEvent::FocusOut, aReason);
    QCoreApplication::sendEvent(aPicker, &out);
}

const QString kStartAfterEnd = QStringLiteral("من تاريخ أكبر من إلى تاريخ، الرجاء إعادة الإدخال");

TEST(DeclarationDatesPanel, ShowsWhatEachLoadGives) {
    DatesCompany company;
    DeclarationDatesPanel panel(company.ws());
    LoadDeclarationDates(company.ws(), 2023);  // no record: the calendar year
    EXPECT_EQ(Shown(panel),
              (QStringList{"01/01/2023", "31/12/2023", "01/01/2023", "31/12/2023", "31/12/2023", "0"}));
    EXPECT_EQ(panel.MaxDeclarationDate->minimumDate(), QDate(2023, 12, 31));

    // Edited and saved, then loaded again after another year.
    panel.Tp_Start_Date->setDate(QDate(2023, 2, 1));
    panel.MonthsLate->setValue(4);
    // The edits reached the workspace as they were made; this stores them under 2023, so the load
    // of 2022 in between cannot lose them.
    SaveDeclarationDates(company.ws(), 2023);
    company.ws().ComboInfo = QStringLiteral("2022");
    LoadDeclarationDates(company.ws(), 2022);
    EXPECT_EQ(Shown(panel)[0], "01/01/2022");
    LoadDeclarationDates(company.ws(), 2023);
    // The start of 1 February and the 4 months come back from the record; the fiscal year was not
    // edited and still spans 2023.
    EXPECT_EQ(Shown(panel),
              (QStringList{"01/01/2023", "31/12/2023", "01/02/2023", "31/12/2023", "31/12/2023", "4"}));
}

TEST(DeclarationDatesPanel, FiscalYearPickersKeepTheOrderAndSetTheWorkingYearQuietly) {
    DatesCompany company;
    DeclarationDatesPanel panel(company.ws());
    QComboBox years;
    years.addItems({"2023", "2024"});
    int yearChanges = 0;
    QObject::connect(&years, &QComboBox::currentIndexChanged, [&] { ++yearChanges; });
    panel.SetWorkingYearCombo(&years);
    LoadDeclarationDates(company.ws(), 2023);

    // The moves run in order, each from the dates the last one left. Starting at 01/01/2023 to
    // 31/12/2023, a "from" of 15/03/2024 passes the end and pulls it along; a "to" of 31/01/2024
    // then falls before the start and pulls that back. The last two moves keep the order, so the
    // other picker stays. The working year is that of the picker just moved.
    const struct {
        QDateEdit *DeclarationDatesPanel::*picker;
        QDate date;
        QDate from, to;
        const char *workingYear;
    } moves[] = {
        {&DeclarationDatesPanel::Fiscal_Year_from, QDate(2024, 3, 15), QDate(2024, 3, 15), QDate(2024, 3, 15), "2024"},
        {&DeclarationDatesPanel::Fiscal_Year_To, QDate(2024, 1, 31), QDate(2024, 1, 31), QDate(2024, 1, 31), "2024"},
        {&DeclarationDatesPanel::Fiscal_Year_from, QDate(2023, 6, 1), QDate(2023, 6, 1), QDate(2024, 1, 31), "2023"},
        {&DeclarationDatesPanel::Fiscal_Year_To, QDate(2024, 5, 31), QDate(2023, 6, 1), QDate(2024, 5, 31), "2024"},
    };
    for (const auto &m : moves) {
        (panel.*m.picker)->setDate(m.date);
        EXPECT_EQ(panel.Fiscal_Year_from->date(), m.from) << qPrintable(m.date.toString());
        EXPECT_EQ(panel.Fiscal_Year_To->date(), m.to) << qPrintable(m.date.toString());
        EXPECT_EQ(company.ws().DeclarationDates.Fiscal_Year_from, m.from);
        EXPECT_EQ(company.ws().DeclarationDates.Fiscal_Year_To, m.to);
        EXPECT_EQ(company.ws().ComboInfo, m.workingYear);
        EXPECT_EQ(years.currentText(), m.workingYear);
    }
    // The combo went from 2023 to 2024, back to 2023 and to 2024 again, yet its index signal was
    // not heard once.
    EXPECT_EQ(yearChanges, 0);
}

TEST(DeclarationDatesPanel, PostponedDeadlineNeverBeforeThePeriodsEnd) {
    DatesCompany company;
    DeclarationDatesPanel panel(company.ws());
    LoadDeclarationDates(company.ws(), 2023);
    // The new period end passes the deadline of 31/12/2023, so both the minimum and the deadline
    // itself move to 30/06/2024.
    panel.Tp_End_Date->setDate(QDate(2024, 6, 30));
    EXPECT_EQ(panel.MaxDeclarationDate->minimumDate(), QDate(2024, 6, 30));
    EXPECT_EQ(company.ws().DeclarationDates.MaxDeclarationDate, QDate(2024, 6, 30));  // pulled along
    // 1 June lies below the minimum, so the picker holds it at 30 June.
    panel.MaxDeclarationDate->setDate(QDate(2024, 6, 1));
    EXPECT_EQ(panel.MaxDeclarationDate->date(), QDate(2024, 6, 30));
    panel.MaxDeclarationDate->setDate(QDate(2024, 9, 30));
    EXPECT_EQ(company.ws().DeclarationDates.MaxDeclarationDate, QDate(2024, 9, 30));
    // Choosing a later deadline leaves the minimum at the period's end.
    EXPECT_EQ(company.ws().DeclarationDates.MaxDeclarationDateMinimum, QDate(2024, 6, 30));
}

TEST(DeclarationDatesPanel, LeavingAPeriodPickerWithTheStartAfterTheEndWarnsOncePerExit) {
    DatesCompany company;
    DeclarationDatesPanel panel(company.ws());
    LoadDeclarationDates(company.ws(), 2023);
    // Reads the recorded messages afresh at each call, so the counts below add up over the whole
    // test.
    const auto messages = [] { return scriptedPrompts().texts(RecordedPrompt::Message); };

    panel.Tp_Start_Date->setDate(QDate(2023, 6, 1));  // before the end: no message
    Leave(panel.Tp_Start_Date);
    Leave(panel.Tp_End_Date);
    EXPECT_TRUE(messages().isEmpty());

    panel.Tp_Start_Date->setDate(QDate(2024, 2, 1));  // after the end 31/12/2023
    Leave(panel.Tp_Start_Date);
    EXPECT_EQ(messages(), QStringList{kStartAfterEnd});
    // The check compares both dates whichever picker is left, so leaving the end picker warns a
    // second time.
    Leave(panel.Tp_End_Date);
    EXPECT_EQ(messages(), (QStringList{kStartAfterEnd, kStartAfterEnd}));
    Leave(panel.Tp_End_Date, Qt::PopupFocusReason);  // its calendar opening: no exit
    EXPECT_EQ(messages().size(), 2);
    // Nothing was changed.
    EXPECT_EQ(panel.Tp_Start_Date->date(), QDate(2024, 2, 1));
    EXPECT_EQ(panel.Tp_End_Date->date(), QDate(2023, 12, 31));
}

TEST(DeclarationDatesPanel, AGonePanelIsNoLongerRefreshed) {
    DatesCompany company;
    { DeclarationDatesPanel panel(company.ws()); }
    // Must test false once the panel is destroyed, so that the next load does not call into a dead
    // object.
    EXPECT_FALSE(company.ws().DeclarationDatesLoaded);
    LoadDeclarationDates(company.ws(), 2023);
    // Loading fills the workspace without any panel listening.
    EXPECT_EQ(company.ws().DeclarationDates.Fiscal_Year_from, QDate(2023, 1, 1));
}

}  // namespace

// A design account picked from the trial balance's list for an account the design does not know is
// weighed against the lines of the company type's statements before it is taken: where no line would
// read the account under it, the user is told that its amount falls on no line, and may keep it all the
// same. What the question says is what the statement's screen then names.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "accounts/trial_balance_entry.h"
#include "accounts/trial_balance_page.h"
#include "company_window.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/dataset_table_model.h"
#include "statements/cells/left_out_accounts.h"

namespace zel {
namespace {

using test::scriptedPrompts;

const QString kNeedTemplate = QStringLiteral("يجب إدخال رقم الحساب وفقاً للتصميم المحاسبي");

class Company : protected test::CompanyWindow {
public:
    explicit Company(QChar aType) : CompanyWindow(aType) {}
    ~Company() { close(); }
    using CompanyWindow::form;
    using CompanyWindow::open;
    using CompanyWindow::openStatement;

    TrialBalancePage &page() { return *form->MizanContents; }
    void press(int aKey) {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : page().BalanceGrid;
        QTest::keyClick(target, Qt::Key(aKey), Qt::NoModifier);
    }
    void type(const QString &aText) {
        for (const QChar c : aText) {
            QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : page().BalanceGrid;
            QTest::keyClicks(target, QString(c));
        }
    }
    // A row as the user types it: the account, Tab on to the debit, the debit, Tab, the credit, Tab.
    void row(const QString &aAccount, const QString &aDebit, const QString &aCredit) {
        type(aAccount);
        press(Qt::Key_Tab);
        if (page().BalanceGrid->currentColumn() == 0) press(Qt::Key_Tab);
        if (page().BalanceGrid->currentColumn() == 1) press(Qt::Key_Tab);
        if (!aDebit.isEmpty()) type(aDebit);
        press(Qt::Key_Tab);
        if (!aCredit.isEmpty()) type(aCredit);
        press(Qt::Key_Tab);
    }
    // A new year's balance begun in the trial-balance tab, the window active, with the accounts in the chart.
    void createYear(int aYear, const QStringList &aAccounts) {
        for (const QString &code : aAccounts) AddBalanceAccountToChart(form->Workspace(), code, QStringLiteral("حساب ") + code);
        form->MainPgCtrl->setCurrentWidget(form->MizanTabSheet);
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QTest::mouseClick(page().BalanceCreateBtn, Qt::LeftButton);
        type(QString::number(aYear));
        press(Qt::Key_Return);
    }
    // The design account picked from the design column's list, the question (if any) answered aYes.
    void pick(const QString &aTemplate, bool aYes) {
        press(Qt::Key_Space);
        auto *list = qobject_cast<QComboBox *>(page().BalanceGrid->cellEditor());
        ASSERT_TRUE(list);
        scriptedPrompts().clear();
        scriptedPrompts().answer({aYes});
        QTest::keyClicks(list->view(), aTemplate);
        QTest::keyClick(list->view(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    QString rowTemplate(int aRow) { return page().BufferModel->value(aRow, QStringLiteral("TEMPLATEACCOUNT")).toString(); }
};

struct PickCase {
    const char *name;
    char type;
    const char *account;
    const char *debit, *credit;  // the account's row; the bank (5121) then balances it
    const char *design;          // picked from the list
    bool onNoLine;               // the question is asked
};
void PrintTo(const PickCase &aCase, std::ostream *aOut) { *aOut << aCase.name; }

const PickCase kCases[] = {
    // A partnership's sheet shows no reserves: 111 leaves the amount of 1061 on no line.
    {"PartnershipReserveFor106", 'B', "1061", "", "10000", "111", true},
    // The partners' accounts are read by their own code on the sheet of a partnership, whatever the design.
    {"PartnershipPartnersAccount", 'B', "4511", "", "10000", "451CR", false},
    {"CapitalCompanyPartnersAccount", 'C', "4511", "", "10000", "451CR", false},
};

class PickedDesignAccount : public ::testing::TestWithParam<PickCase> {};

TEST_P(PickedDesignAccount, IsWeighedAgainstTheTypesStatementsBeforeItIsTaken) {
    const PickCase &k = GetParam();
    const QString account = QString::fromLatin1(k.account), design = QString::fromLatin1(k.design);
    const QString question = DesignAccountOnNoLineQuestion(account, design);
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "taken" : "kept back");
        Company run{QLatin1Char(k.type)};
        run.open();
        ASSERT_NO_FATAL_FAILURE(run.createYear(test::kYear, {account, QStringLiteral("5121")}));
        scriptedPrompts().clear();
        run.row(account, QString::fromLatin1(k.debit), QString::fromLatin1(k.credit));
        QCoreApplication::processEvents();
        ASSERT_EQ(scriptedPrompts().texts(), QStringList{kNeedTemplate});
        ASSERT_NO_FATAL_FAILURE(run.pick(design, yes));
        EXPECT_EQ(scriptedPrompts().texts(), k.onNoLine ? QStringList{question} : QStringList());
        const bool taken = !k.onNoLine || yes;
        EXPECT_EQ(run.rowTemplate(0), taken ? design : QString());
        if (!taken) continue;

        // The year saved, the balance sheet names the account on no line exactly where the question was asked.
        run.press(Qt::Key_Down);
        run.row(QStringLiteral("5121"), QString(), QString());  // the debit that balances the year is filled in
        scriptedPrompts().clear();
        QTest::mouseClick(run.page().BalanceApplyBtn, Qt::LeftButton);
        ASSERT_FALSE(run.page().FBalanceCreate) << scriptedPrompts().texts().join(u'|').toStdString();
        bool named = false;
        run.openStatement(11, [&](StatementScreen &aScreen) {
            for (const LeftOutColumn &column : AccountsOnNoLine(aScreen.Declaration(), aScreen.Context()))
                if (!column.PreviousYear)
                    for (const LeftOutAccount &left : column.All) named = named || left.Account == account;
        });
        EXPECT_EQ(named, k.onNoLine);
    }
}

INSTANTIATE_TEST_SUITE_P(Picks, PickedDesignAccount, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PickCase> &aInfo) { return std::string(aInfo.param.name); });

}  // namespace
}  // namespace zel

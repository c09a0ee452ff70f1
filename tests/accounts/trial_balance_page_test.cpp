// The trial-balance tab: a balance entered with the keys a user presses, saved and browsed; a
// modification with a deleted line cancelled; a failed save; the design-error page and the export gate.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "accounts/balance_rollups.h"
#include "accounts/declaration_dates.h"
#include "accounts/import_tab.h"
#include "accounts/trial_balance_entry.h"
#include "accounts/trial_balance_page.h"
#include "company_fixture.h"
#include "core/tables/company_tables.h"
#include "core/values/amounts.h"
#include "core/values/stored_amount.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/dataset_table_model.h"
#include "platform/ui/screen_fonts.h"
#include "platform/ui/type_ahead.h"
#include "support/scripted_prompts.h"

namespace zel {
namespace {

using test::scriptedPrompts;

struct FakeHost : TrialBalancePageHost {
    std::vector<bool> companyControls;
    bool mainButtons = true;
    bool warningTimer = false;
    QString caption;
    void SetCompanyControlsEnabled(bool aEnabled) override { companyControls.push_back(aEnabled); }
    void SetMainButtonsEnabled(bool aEnabled) override { mainButtons = aEnabled; }
    void SetMainCaption(const QString &aCaption) override { caption = aCaption; }
    void SetWarningTimerEnabled(bool aEnabled) override { warningTimer = aEnabled; }
    bool exportAllowed = true;
    void SetExportAllowed(bool aAllowed) override { exportAllowed = aAllowed; }
    QString statementsYear;  // selected in the statements' year list
    void SetYearLists(const QStringList &, const QString &aSelect) override { statementsYear = aSelect; }
};

class TrialBalancePageTest : public ::testing::Test {
protected:
    TrialBalancePageTest() : typeAhead([] { return 0.0; }), page(fx.ws(), host, typeAhead) {
        fx.ws().TblBufCheckExsistance.reset(TTblBufBalance::PublicTable());
        fx.ws().TblAccCmpnt.reset(TTblAccCmpnt::PublicTable());
        fx.ws().FCompanyType = QLatin1Char('C');
        for (const char *code : {"4", "40", "401", "5", "51", "512", "6", "60", "601", "7", "70", "701"})
            fx.AddChart(QString::fromLatin1(code), QStringLiteral("حساب ") + QString::fromLatin1(code));
        fx.Exec(QStringLiteral("DELETE FROM \"ChartTemplate\" WHERE CODE IN ('401','512','601','701')"));
        for (const char *code : {"401", "512", "601", "701"})
            fx.Exec(QStringLiteral("INSERT INTO \"ChartTemplate\" (CODE, NAME) VALUES ('%1', 'x')").arg(QLatin1String(code)));
        fx.ws().TblBufBalance->SetOrderPrimary();
        fx.ws().TblBufBalance->EmptyZelTable();
        page.BindBalance();
        page.SetBalanceBrowseMode(true);
        page.resize(1100, 600);
        page.show();
        page.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&page));
    }
    ~TrialBalancePageTest() override {
        page.DetachBalanceGrid();
        fx.ws().TblBufCheckExsistance.reset();
        fx.ws().TblAccCmpnt.reset();
    }

    // A key as the user presses it, to whatever holds the focus.
    void press(int aKey) {
        QWidget *target = QApplication::focusWidget();
        if (!target) target = page.BalanceGrid;
        QTest::keyClick(target, Qt::Key(aKey), Qt::NoModifier);
    }
    void type(const char *aText) {
        for (const char *c = aText; *c; ++c) {
            QWidget *target = QApplication::focusWidget();
            if (!target) target = page.BalanceGrid;
            QTest::keyClicks(target, QString(QLatin1Char(*c)));
        }
    }
    // One row: account digits, Tab on to the debit column (past the template account leaving the
    // account derives, or the cell a message sent the focus to), the debit, Tab, the credit (empty:
    // kept), Tab.
    void row(const char *aAccount, const char *aDebit, const char *aCredit) {
        type(aAccount);
        press(Qt::Key_Tab);
        if (page.BalanceGrid->currentColumn() == 0) press(Qt::Key_Tab);
        if (page.BalanceGrid->currentColumn() == 1) press(Qt::Key_Tab);
        if (*aDebit) type(aDebit);
        press(Qt::Key_Tab);
        if (*aCredit) type(aCredit);
        press(Qt::Key_Tab);
    }
    QString footer(int aBalanceColumn) { return page.BalanceModel->footerText(aBalanceColumn - 1); }
    // The footer of the entry's grid.
    QString entryFooter(int aBalanceColumn) { return page.BufferModel->footerText(aBalanceColumn - 1); }
    QString balance(int aYear) {
        return fx.Raw(QStringLiteral("SELECT COALESCE(GROUP_CONCAT(ACCCODE || ':' || TEMPLATEACCOUNT || '=' || printf('%g', DEBIT / 10000.0) "
                                     "|| '/' || printf('%g', CREDIT / 10000.0) || '/' || printf('%g', SOLDEDB / 10000.0) || '/' || printf('%g', "
                                     "SOLDECR / 10000.0), ' '), '') FROM (SELECT * FROM \"Balance\" WHERE YEAR = %1 ORDER BY ACCCODE)")
                          .arg(aYear));
    }
    // Fills the buffer as an entry would leave it and puts the tab into creating or modifying.
    void buffer(std::initializer_list<test::BalanceRow> aRows, bool aCreate, const QString &aYear) {
        TTblBufBalance &buf = *fx.ws().TblBufBalance;
        int line = 0;
        for (const test::BalanceRow &r : aRows) {
            buf.append();
            buf.FldWrInteger(TTblBufBalance::LINE, ++line);
            buf.FldWrInteger(TTblBufBalance::YEAR, r.year);
            buf.FldWrString(TTblBufBalance::ACCCODE, QString::fromLatin1(r.acc));
            buf.FldWrString(TTblBufBalance::ChartCODE, QString::fromLatin1(r.acc));
            buf.FldWrString(TTblBufBalance::TEMPLATEACCOUNT, QString::fromLatin1(r.templ));
            buf.FldWrString(TTblBufBalance::EQUIVACCOUNT, QString::fromLatin1(r.templ));
            buf.FldWrAmount(TTblBufBalance::DEBIT, TAmount::fromDouble(r.debit));
            buf.FldWrAmount(TTblBufBalance::CREDIT, TAmount::fromDouble(r.credit));
            buf.FldWrAmount(TTblBufBalance::SOLDEDB, TAmount::fromDouble(r.soldeDb));
            buf.FldWrAmount(TTblBufBalance::SOLDECR, TAmount::fromDouble(r.soldeCr));
            buf.post();
        }
        page.FBalanceCreate = aCreate;
        page.FBalanceModify = true;
        page.SetBalanceBrowseMode(false);
        page.BalanceYear->setText(aYear);
        page.RecalcFooters();
    }

    // A partnership's account 1061, for which the design has no account: its 2024 balance typed, the
    // design account 101 picked from the design column's list when the leaving asks for one.
    void PickDesignAccountIn2024() {
    fx.ws().FCompanyType = QLatin1Char('B');
    fx.AddChart(QStringLiteral("1061"), QStringLiteral("حساب 1061"));
    const QString needTemplate = QStringLiteral("يجب إدخال رقم الحساب وفقاً للتصميم المحاسبي");
    QTest::mouseClick(page.BalanceCreateBtn, Qt::LeftButton);
    type("2024");
    press(Qt::Key_Return);
    scriptedPrompts().clear();
    row("1061", "", "100");
    QCoreApplication::processEvents();
    ASSERT_EQ(scriptedPrompts().texts(), QStringList{needTemplate});
    press(Qt::Key_Space);
    QComboBox *list = qobject_cast<QComboBox *>(page.BalanceGrid->cellEditor());
    ASSERT_TRUE(list);
    QTest::keyClicks(list->view(), QStringLiteral("101"));
    QTest::keyClick(list->view(), Qt::Key_Return);
    QCoreApplication::processEvents();
    press(Qt::Key_Down);
    row("512", "", "");
    QTest::mouseClick(page.BalanceApplyBtn, Qt::LeftButton);
    ASSERT_FALSE(page.FBalanceCreate) << scriptedPrompts().texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(balance(2024), QStringLiteral("1061:101=0/100/0/100 512:512=100/0/100/0"));
    }

    test::CompanyWithTables fx;
    FakeHost host;
    TypeAheadSearch typeAhead;
    TrialBalancePage page;
};

TEST_F(TrialBalancePageTest, ANewBalanceEnteredWithTheKeysSavedAndBrowsed) {
    QTest::mouseClick(page.BalanceCreateBtn, Qt::LeftButton);
    EXPECT_TRUE(page.FBalanceCreate);
    EXPECT_FALSE(host.mainButtons);
    EXPECT_EQ(QApplication::focusWidget(), page.BalanceYear);
    type("2024");
    press(Qt::Key_Return);
    ASSERT_EQ(page.BufferModel->rowCount(), 1) << "a first row";

    row("601", "100", "");
    press(Qt::Key_Down);  // a new row, pre-filled with the credit that balances
    ASSERT_EQ(page.BufferModel->rowCount(), 2);
    EXPECT_EQ(page.BufferModel->value(1, QStringLiteral("CREDIT")).toDouble(), 100.0);
    row("701", "", "60");
    press(Qt::Key_Down);
    ASSERT_EQ(page.BufferModel->rowCount(), 3);
    EXPECT_EQ(page.BufferModel->value(2, QStringLiteral("CREDIT")).toDouble(), 40.0);
    type("512");
    press(Qt::Key_Tab);

    QTest::mouseClick(page.BalanceApplyBtn, Qt::LeftButton);
    EXPECT_FALSE(page.FBalanceCreate || page.FBalanceModify) << scriptedPrompts().texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(balance(2024), QStringLiteral("512:512=0/40/0/40 601:601=100/0/100/0 701:701=0/60/0/60"));
    EXPECT_EQ(page.BalanceGrid->gridModel(), page.BalanceModel);
    EXPECT_EQ(page.BalanceModel->rowCount(), 3);
    EXPECT_EQ(footer(3), footer(4));
    EXPECT_EQ(footer(5), footer(6));
    EXPECT_EQ(footer(3), QStringLiteral("100.00"));
    EXPECT_EQ(page.ComboBalance->currentText(), QStringLiteral("2024"));
    EXPECT_EQ(fx.ws().ComboInfo, QStringLiteral("2024"));
    EXPECT_TRUE(host.mainButtons);
    EXPECT_TRUE(page.XMLValidateEnabled);
}

// On a row pre-filled with the amount that balances, Tab out of an account the design knows goes on to
// its template account, derived, without telling the user to enter it; an account the design does not
// know is still asked for one.
TEST_F(TrialBalancePageTest, TabOutOfAKnownAccountOnAPrefilledRowDerivesItsTemplateSilently) {
    fx.AddChart(QStringLiteral("9991"), QStringLiteral("حساب خارج التصميم"));
    QTest::mouseClick(page.BalanceCreateBtn, Qt::LeftButton);
    type("2024");
    press(Qt::Key_Return);
    row("601", "100", "");
    press(Qt::Key_Down);
    ASSERT_EQ(page.BufferModel->rowCount(), 2);
    ASSERT_EQ(page.BufferModel->value(1, QStringLiteral("CREDIT")).toDouble(), 100.0) << "pre-filled";
    TTblBufBalance &buf = *fx.ws().TblBufBalance;
    for (const bool known : {true, false}) {
        SCOPED_TRACE(known ? "701" : "9991");
        scriptedPrompts().clear();
        type(known ? "701" : "9991");
        press(Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(page.BalanceGrid->currentColumn(), 1);
        if (known) {
            EXPECT_EQ(scriptedPrompts().texts(), QStringList());
            EXPECT_EQ(buf.FldRdString(TTblBufBalance::TEMPLATEACCOUNT), QStringLiteral("701"));
            press(Qt::Key_Tab);
            type("0");
            press(Qt::Key_Tab);
            type("60");
            press(Qt::Key_Tab);
            press(Qt::Key_Down);
            ASSERT_EQ(page.BufferModel->rowCount(), 3);
            ASSERT_EQ(page.BufferModel->value(2, QStringLiteral("CREDIT")).toDouble(), 40.0) << "pre-filled";
        } else {
            EXPECT_EQ(scriptedPrompts().texts(), QStringList{QStringLiteral("يجب إدخال رقم الحساب وفقاً للتصميم المحاسبي")});
            EXPECT_EQ(buf.FldRdString(TTblBufBalance::TEMPLATEACCOUNT), QString());
        }
    }
}

// No to creating the typed account leaves the row without one and the cursor on it; Tab then goes
// on to the template column, in the grid, and stays there.
TEST_F(TrialBalancePageTest, TabAfterRefusingANewAccountGoesOnToTheTemplateColumn) {
    QTest::mouseClick(page.BalanceCreateBtn, Qt::LeftButton);
    type("2024");
    press(Qt::Key_Return);
    scriptedPrompts().clear();
    scriptedPrompts().answer({false});
    type("9");
    EXPECT_EQ(scriptedPrompts().texts(test::RecordedPrompt::Confirm).size(), 0) << "asked on leaving the cell";
    press(Qt::Key_Tab);
    EXPECT_EQ(scriptedPrompts().texts(test::RecordedPrompt::Confirm).size(), 1);
    EXPECT_EQ(page.BalanceGrid->currentColumn(), 0);
    EXPECT_EQ(page.BufferModel->value(0, QStringLiteral("CHARTCODE")).toString(), QString());
    press(Qt::Key_Tab);
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(page.BalanceGrid->currentColumn(), 1);
    QWidget *focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == page.BalanceGrid || page.BalanceGrid->isAncestorOf(focus));
    // Leaving the template column with no account still goes back to the account.
    press(Qt::Key_Tab);
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(page.BalanceGrid->currentColumn(), 0);
    EXPECT_EQ(scriptedPrompts().texts(test::RecordedPrompt::Confirm).size(), 1);
}

// With a chart of three-digit codes, as companies keep it, an account is typed digit by digit
// with the keys: nothing is asked while typing, and the question comes once, on leaving the cell
// with a code that no chart account begins with.
class ThreeDigitChart : public TrialBalancePageTest {
protected:
    ThreeDigitChart() {
        fx.Exec(QStringLiteral("DELETE FROM %1 WHERE length(CODE) < 3").arg(fx.ws().TableChart->tableName()));
        page.LaunchAccCreation = [this](const QString &aCandidate) -> std::optional<QString> {
            created << aCandidate;
            return QStringLiteral("حساب جديد");
        };
    }
    // The account cell as the grid shows it.
    QString account(int aRow) { return page.BufferModel->index(aRow, 0).data().toString(); }
    QStringList asked() { return scriptedPrompts().texts(test::RecordedPrompt::Confirm); }
    static QString question(const char *aCode) {
        return QStringLiteral("حساب %1 غير موجود في لائحة الحسابات العامة هل تريد إنشاءه؟").arg(QLatin1String(aCode));
    }
    QStringList created;
};

TEST_F(ThreeDigitChart, ANewAccountTypedInANewBalanceIsAskedForOnceOnLeavingTheCell) {
    QTest::mouseClick(page.BalanceCreateBtn, Qt::LeftButton);
    type("2024");
    press(Qt::Key_Tab);
    ASSERT_EQ(page.BufferModel->rowCount(), 1);
    ASSERT_EQ(page.BalanceGrid->currentColumn(), 0) << "Tab from the year reaches the account cell";
    scriptedPrompts().clear();
    for (const char digit : {'7', '0', '1', '1'}) {
        type(std::string(1, digit).c_str());
        QTest::qWait(150);  // a slow typist: no type-ahead restarts the code
    }
    EXPECT_EQ(asked(), QStringList()) << "nothing asked while typing";
    EXPECT_EQ(account(0), QStringLiteral("7011")) << "the cell shows the code as typed";
    EXPECT_EQ(page.BalanceGrid->currentColumn(), 0);

    scriptedPrompts().answer({true});
    press(Qt::Key_Tab);
    EXPECT_EQ(asked(), QStringList{question("7011")});
    EXPECT_EQ(created, QStringList{QStringLiteral("7011")});
    EXPECT_EQ(ChartNameOf(fx.ws(), QStringLiteral("7011"), false), QStringLiteral("حساب جديد"));
    EXPECT_EQ(account(0), QStringLiteral("7011"));
    EXPECT_EQ(page.BufferModel->value(0, QStringLiteral("EQUIVACCOUNT")).toString(), QStringLiteral("701"))
        << "the template account from its first three digits";
    EXPECT_EQ(page.BalanceGrid->currentColumn(), 1);
    EXPECT_EQ(asked().size(), 1);
}

// Keys in the account cell of a row holding 701 (or none), and what leaving the cell with Tab makes
// of them.
TEST_F(ThreeDigitChart, LeavingTheAccountCellSettlesWhatWasTyped) {
    const struct {
        const char *holding;  // the row's account before the keys
        bool f2;              // the list opened first
        const char *keys;     // '<' for Backspace
        bool yes;
        const char *question;  // asked on leaving; "" for none
        const char *account;   // after leaving
        int column;            // where the cursor stands
    } cases[] = {
        {"701", true, "5", false, "7015", "701", 0},  // F2 then a digit: the code grows; No keeps 701
        {"701", false, "<<<601", false, "", "601", 1},
        {"", false, "601", false, "", "601", 1},
        {"", false, "60", true, "", "", 0},  // unfinished: nothing asked, the cell as it was
        {"701", false, "1", true, "7011", "7011", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.holding) + (c.f2 ? " F2 " : " ") + c.keys);
        fx.ws().TblBufBalance->EmptyZelTable();
        buffer({{2024, c.holding, *c.holding ? "701" : ""}}, false, QStringLiteral("2024"));
        page.BalanceGrid->setFocus();
        page.BalanceGrid->setCurrentColumn(0);
        scriptedPrompts().clear();
        created.clear();
        if (c.f2) press(Qt::Key_F2);
        for (const char *k = c.keys; *k; ++k) {
            if (*k == '<') press(Qt::Key_Backspace);
            else type(std::string(1, *k).c_str());
        }
        EXPECT_EQ(asked(), QStringList()) << "nothing asked while typing";
        scriptedPrompts().answer({c.yes});
        press(Qt::Key_Tab);
        EXPECT_EQ(asked(), *c.question ? QStringList{question(c.question)} : QStringList());
        EXPECT_EQ(account(0), QLatin1String(c.account));
        EXPECT_EQ(page.BalanceGrid->currentColumn(), c.column);
    }
}

// Down after the last row adds an empty row of the grid's own; applying saves the typed rows
// without asking the user to delete it.
TEST_F(TrialBalancePageTest, TheGridsOwnEmptyLastRowDoesNotBlockTheSave) {
    QTest::mouseClick(page.BalanceCreateBtn, Qt::LeftButton);
    type("2024");
    press(Qt::Key_Return);
    row("601", "100", "");
    press(Qt::Key_Down);
    row("701", "", "");  // keeps the credit that balances
    press(Qt::Key_Down);
    ASSERT_EQ(page.BufferModel->rowCount(), 3);
    EXPECT_EQ(page.BufferModel->value(2, QStringLiteral("CREDIT")).toDouble(), 0.0);
    scriptedPrompts().clear();  // the typing's own warnings

    QTest::mouseClick(page.BalanceApplyBtn, Qt::LeftButton);
    EXPECT_EQ(scriptedPrompts().texts(), QStringList());
    EXPECT_FALSE(page.FBalanceCreate || page.FBalanceModify);
    EXPECT_EQ(balance(2024), QStringLiteral("601:601=100/0/100/0 701:701=0/100/0/100"));
}

// An account typed a second time is warned of once on Tab, the cursor on the template account it took
// from the first row; the row then goes on and is saved as the user keeps it.
TEST_F(TrialBalancePageTest, ADuplicateAccountIsWarnedOfOnceAndTheRowGoesOn) {
    const QString duplicate = QStringLiteral("إنتبه! لقد تم إدخال هذا الحساب من قبل");
    QTest::mouseClick(page.BalanceCreateBtn, Qt::LeftButton);
    type("2024");
    press(Qt::Key_Return);
    row("601", "100", "");
    press(Qt::Key_Down);
    ASSERT_EQ(page.BufferModel->rowCount(), 2);
    scriptedPrompts().clear();

    type("601");
    press(Qt::Key_Tab);
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(scriptedPrompts().texts(), QStringList{duplicate});
    EXPECT_EQ(page.BalanceGrid->currentColumn(), colTemplate - 1);
    EXPECT_EQ(page.BufferModel->value(1, QStringLiteral("EQUIVACCOUNT")).toString(), QStringLiteral("601"));

    // On through the template account and the pre-filled credit: nothing is said again.
    for (int i = 0; i < 4; ++i) {
        press(Qt::Key_Tab);
        QTest::qWait(0);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(scriptedPrompts().texts(), QStringList{duplicate});
    QTest::mouseClick(page.BalanceApplyBtn, Qt::LeftButton);
    EXPECT_FALSE(page.FBalanceCreate) << scriptedPrompts().texts().join(QLatin1Char('|')).toStdString();
    const QString saved = balance(2024);
    EXPECT_TRUE(saved == QStringLiteral("601:601=0/100/0/100 601:601=100/0/100/0") ||
                saved == QStringLiteral("601:601=100/0/100/0 601:601=0/100/0/100"))
        << saved.toStdString();

    // Typed again in a later modification, it is warned of again, once.
    scriptedPrompts().clear();
    QTest::mouseClick(page.BalModifyBtn, Qt::LeftButton);
    ASSERT_TRUE(page.FBalanceModify);
    for (int i = 0; i < 3; ++i) press(Qt::Key_Backspace);
    type("601");
    press(Qt::Key_Tab);
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(scriptedPrompts().texts(), QStringList{duplicate});
}

// A row marked red for an account outside the design, its account corrected by the keys to one the
// design knows: saved, it is red no more, now or when the company is opened again; and a capital
// company's balance without design errors shows no call to correct them.
TEST_F(TrialBalancePageTest, ACorrectedAccountLosesItsRedMarkAndNoErrorsAskNothing) {
    fx.AddChart(QStringLiteral("1061"), QStringLiteral("حساب خارج التصميم"));
    fx.AddChart(QStringLiteral("1111"), QStringLiteral("احتياطي قانوني"));
    fx.AddBalance({{2024, "5121", "512", 100, 0, 100, 0}, {2024, "1061", "", 0, 100, 0, 100}});
    // As the import of a file of flagged accounts leaves it.
    fx.Exec(QStringLiteral("UPDATE \"Balance\" SET NOTINTEMPLATE = 1 WHERE ACCCODE = '1061'"));
    page.SetYearLists({QStringLiteral("2024")}, QStringLiteral("2024"));
    page.ComboBalanceSelect();
    page.SetBalanceBrowseMode(true);
    const auto red = [](DatasetTableModel *aModel, const char *aAccount) {
        for (int r = 0; r < aModel->rowCount(); ++r)
            if (aModel->value(r, QStringLiteral("ACCCODE")).toString() == QLatin1String(aAccount))
                return aModel->index(r, 0).data(Qt::ForegroundRole) == QVariant(QColor(Qt::red));
        ADD_FAILURE() << aAccount << " not shown";
        return false;
    };
    ASSERT_TRUE(red(page.BalanceModel, "1061"));

    QTest::mouseClick(page.BalModifyBtn, Qt::LeftButton);
    ASSERT_TRUE(page.FBalanceModify);
    ASSERT_EQ(page.BufferModel->value(page.BufferModel->currentRow(), QStringLiteral("ACCCODE")).toString(), QStringLiteral("1061"));
    for (int i = 0; i < 4; ++i) press(Qt::Key_Backspace);
    type("1111");
    press(Qt::Key_Tab);
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(red(page.BufferModel, "1111"));
    QTest::mouseClick(page.BalanceApplyBtn, Qt::LeftButton);
    ASSERT_FALSE(page.FBalanceModify) << scriptedPrompts().texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(balance(2024), QStringLiteral("1111:111=0/100/0/100 5121:512=100/0/100/0"));
    EXPECT_FALSE(red(page.BalanceModel, "1111"));
    EXPECT_EQ(fx.Raw(QStringLiteral("SELECT NOTINTEMPLATE FROM \"Balance\" WHERE ACCCODE = '1111'")), QStringLiteral("0"))
        << "the mark is not kept for the next opening";

    EXPECT_TRUE(page.XMLValidateEnabled);
    EXPECT_TRUE(page.TrialBalanceErrors->toPlainText().isEmpty());
    EXPECT_EQ(page.warningLabel->text(), QString());
}

// Whether row aRow of the grid's model is drawn red.
bool RedRow(DatasetTableModel &aModel, int aRow) {
    return aModel.index(aRow, 0).data(Qt::ForegroundRole) == QVariant(QColor(Qt::red));
}

// The rows of aYear as the template account reads them (statement 15, the declaration's balance pages):
// template account, debit and credit.
QString ByTemplateAccount(TZelWorkspace &aWs, int aYear) {
    FillBufBalanceByTemplate(aWs, aYear);
    TTblBufBalance &buf = *aWs.TblBufBalance;
    buf.SetOrderPrimary();
    QStringList rows;
    for (buf.first(); !buf.eof(); buf.next())
        rows << buf.FldRdString(TTblBufBalance::TEMPLATEACCOUNT) + QLatin1Char('=') +
                    FormatAmount(0, false, buf.FldRdAmount(TTblBufBalance::DEBIT)) + QLatin1Char('/') +
                    FormatAmount(0, false, buf.FldRdAmount(TTblBufBalance::CREDIT));
    rows.sort();
    return rows.join(QLatin1Char(' '));
}

// An account typed and saved, then corrected with the keys in a modification, takes the template account
// the corrected account gives, without a question (the old one was derived, not chosen): 109's design
// errors go with it and the export opens; opened again, the row shows it; and what reads the balance by
// template account reads the corrected one (the loan typed 119, then 168, is a loan).
TEST_F(TrialBalancePageTest, ACorrectedAccountTakesTheTemplateAccountItGives) {
    for (const char *code : {"109", "221", "119", "168"})
        fx.AddChart(QLatin1String(code), QStringLiteral("حساب ") + QLatin1String(code));
    const struct {
        int year;
        const char *typed, *corrected;
        bool debit;        // the row's amount is a debit
        int typedErrors;   // design errors naming the typed account
        const char *saved; // after the correction
        const char *byTemplate;
    } cases[] = {
        {2024, "109", "221", true, 2, "221:221=100/0/100/0 512:512=0/100/0/100", "221=100/0 512=0/100"},
        {2026, "119", "168", false, 0, "168:168=0/100/0/100 512:512=100/0/100/0", "168=0/100 512=100/0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        QTest::mouseClick(page.BalanceCreateBtn, Qt::LeftButton);
        type(QByteArray::number(c.year).constData());
        press(Qt::Key_Return);
        row(c.typed, c.debit ? "100" : "", c.debit ? "" : "100");
        press(Qt::Key_Down);
        row("512", "", "");  // the other side, pre-filled
        QTest::mouseClick(page.BalanceApplyBtn, Qt::LeftButton);
        ASSERT_FALSE(page.FBalanceCreate) << scriptedPrompts().texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(page.TrialBalanceErrors->toPlainText().count(QLatin1String(c.typed)), c.typedErrors);

        scriptedPrompts().clear();
        QTest::mouseClick(page.BalModifyBtn, Qt::LeftButton);
        ASSERT_TRUE(page.FBalanceModify);
        press(Qt::Key_Up);
        ASSERT_EQ(page.BufferModel->value(page.BufferModel->currentRow(), QStringLiteral("ACCCODE")).toString(),
                  QLatin1String(c.typed));
        ASSERT_EQ(page.BalanceGrid->currentColumn(), 0);
        for (int i = 0; i < 3; ++i) press(Qt::Key_Backspace);
        type(c.corrected);
        press(Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(page.BufferModel->value(page.BufferModel->currentRow(), QStringLiteral("EQUIVACCOUNT")).toString(),
                  QLatin1String(c.corrected));
        QTest::mouseClick(page.BalanceApplyBtn, Qt::LeftButton);
        ASSERT_FALSE(page.FBalanceModify) << scriptedPrompts().texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(scriptedPrompts().texts(), QStringList()) << "nothing asked";
        EXPECT_EQ(balance(c.year), QLatin1String(c.saved));
        EXPECT_TRUE(page.TrialBalanceErrors->toPlainText().isEmpty()) << page.TrialBalanceErrors->toPlainText().toStdString();
        EXPECT_TRUE(page.XMLValidateEnabled);
        EXPECT_TRUE(host.exportAllowed);

        QTest::mouseClick(page.BalModifyBtn, Qt::LeftButton);
        ASSERT_TRUE(page.FBalanceModify);
        QStringList shown;
        for (int r = 0; r < page.BufferModel->rowCount(); ++r)
            shown << page.BufferModel->index(r, 0).data().toString() + QLatin1Char(':') + page.BufferModel->index(r, 1).data().toString();
        EXPECT_TRUE(shown.contains(QLatin1String(c.corrected) + QLatin1Char(':') + QLatin1String(c.corrected))) << shown.join(' ').toStdString();
        scriptedPrompts().answer({true});
        QTest::mouseClick(page.BalCancelBtn, Qt::LeftButton);
        ASSERT_FALSE(page.FBalanceModify);
        EXPECT_EQ(ByTemplateAccount(fx.ws(), c.year), QLatin1String(c.byTemplate));
    }
}

// A row of an account outside the design is red, and the user is asked for its design account: picked
// from the template column's list with the keys, the row is red no more, on screen, saved and opened
// again. Its account corrected afterwards keeps the picked template account when the new account gives
// none, and gives it up for the one the new account gives only when the user says so.
TEST_F(TrialBalancePageTest, APickedTemplateAccountTakesTheRedMarkAwayAndGivesWayOnlyWhenTheUserSays) {
    for (const char *code : {"9991", "9992", "1681", "1191", "1192"})
        fx.AddChart(QLatin1String(code), QStringLiteral("حساب ") + QLatin1String(code));
    const QString needTemplate = QStringLiteral("يجب إدخال رقم الحساب وفقاً للتصميم المحاسبي");
    QTest::mouseClick(page.BalanceCreateBtn, Qt::LeftButton);
    type("2024");
    press(Qt::Key_Return);
    scriptedPrompts().clear();
    row("9991", "", "100");
    QCoreApplication::processEvents();
    EXPECT_EQ(scriptedPrompts().texts(), QStringList{needTemplate});
    ASSERT_EQ(page.BalanceGrid->currentColumn(), 1);
    EXPECT_TRUE(RedRow(*page.BufferModel, 0));

    // Space opens the list; the code typed in it, Enter takes it.
    press(Qt::Key_Space);
    QComboBox *list = qobject_cast<QComboBox *>(page.BalanceGrid->cellEditor());
    ASSERT_TRUE(list);
    ASSERT_TRUE(list->view()->isVisible());
    QTest::keyClicks(list->view(), QStringLiteral("168"));
    QTest::keyClick(list->view(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(page.BufferModel->value(0, QStringLiteral("TEMPLATEACCOUNT")).toString(), QStringLiteral("168"));
    EXPECT_FALSE(RedRow(*page.BufferModel, 0));
    press(Qt::Key_Down);
    row("512", "", "");
    scriptedPrompts().clear();
    QTest::mouseClick(page.BalanceApplyBtn, Qt::LeftButton);
    ASSERT_FALSE(page.FBalanceCreate) << scriptedPrompts().texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(balance(2024), QStringLiteral("512:512=100/0/100/0 9991:168=0/100/0/100"));
    EXPECT_EQ(fx.Raw(QStringLiteral("SELECT NOTINTEMPLATE FROM \"Balance\" WHERE ACCCODE = '9991'")), QStringLiteral("0"));
    for (int r = 0; r < page.BalanceModel->rowCount(); ++r) EXPECT_FALSE(RedRow(*page.BalanceModel, r)) << r;

    QTest::mouseClick(page.BalModifyBtn, Qt::LeftButton);
    ASSERT_TRUE(page.FBalanceModify);
    press(Qt::Key_Up);
    ASSERT_EQ(page.BufferModel->value(page.BufferModel->currentRow(), QStringLiteral("ACCCODE")).toString(), QStringLiteral("9991"));
    EXPECT_FALSE(RedRow(*page.BufferModel, page.BufferModel->currentRow())) << "opened again";
    const struct {
        const char *account;
        bool yes;
        const char *asked;  // the template account offered; "" for no question
        const char *templ;
    } corrections[] = {{"9992", true, "", "168"}, {"1191", false, "119", "168"}, {"1192", true, "119", "119"}};
    QString held = QStringLiteral("9991");
    for (const auto &c : corrections) {
        SCOPED_TRACE(c.account);
        ASSERT_EQ(page.BalanceGrid->currentColumn(), 0);
        for (int i = 0; i < held.size(); ++i) press(Qt::Key_Backspace);
        type(c.account);
        scriptedPrompts().clear();
        scriptedPrompts().answer({c.yes});
        press(Qt::Key_Tab);
        QCoreApplication::processEvents();
        const QStringList question =
            *c.asked ? QStringList{ReplacePickedTemplateQuestion(QStringLiteral("168"), QLatin1String(c.asked), QLatin1String(c.account))}
                     : QStringList();
        EXPECT_EQ(scriptedPrompts().texts(test::RecordedPrompt::Confirm), question);
        const int r = page.BufferModel->currentRow();
        EXPECT_EQ(page.BufferModel->value(r, QStringLiteral("TEMPLATEACCOUNT")).toString(), QLatin1String(c.templ));
        EXPECT_FALSE(RedRow(*page.BufferModel, r));
        held = QLatin1String(c.account);
        press(Qt::Key_Backtab);
    }
    scriptedPrompts().clear();
    QTest::mouseClick(page.BalanceApplyBtn, Qt::LeftButton);
    ASSERT_FALSE(page.FBalanceModify) << scriptedPrompts().texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(balance(2024), QStringLiteral("1192:119=0/100/0/100 512:512=100/0/100/0"));
}

// A partnership's account 1061, for which the design has no account: the design account the user
// picked for it in one year's balance is its design account in the next year's, taken as 512 takes
// its own, without a word and without the red mark.
TEST_F(TrialBalancePageTest, ADesignAccountPickedInOneYearIsCarriedIntoTheNext) {
    ASSERT_NO_FATAL_FAILURE(PickDesignAccountIn2024());
    // Back in the window, where the list had the focus.
    QApplication::setActiveWindow(&page);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    QTest::mouseClick(page.BalanceCreateBtn, Qt::LeftButton);
    type("2025");
    press(Qt::Key_Return);
    scriptedPrompts().clear();
    type("1061");
    press(Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(scriptedPrompts().texts(), QStringList());
    EXPECT_EQ(page.BufferModel->value(0, QStringLiteral("TEMPLATEACCOUNT")).toString(), QStringLiteral("101"));
    EXPECT_EQ(page.BufferModel->index(0, 1).data().toString(), QStringLiteral("101")) << "the template column shows it";
    EXPECT_FALSE(RedRow(*page.BufferModel, 0));
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    type("250");
    press(Qt::Key_Tab);
    press(Qt::Key_Down);
    row("512", "", "");
    QTest::mouseClick(page.BalanceApplyBtn, Qt::LeftButton);
    ASSERT_FALSE(page.FBalanceCreate) << scriptedPrompts().texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(balance(2025), QStringLiteral("1061:101=0/250/0/250 512:512=250/0/250/0"));
}

// The next year imported from a balance file carries the picked design account as typing does: 1061
// is neither red nor listed, and the year saves and prints as a typed one.
TEST_F(TrialBalancePageTest, ADesignAccountPickedInOneYearIsCarriedIntoTheNextYearsImport) {
    ASSERT_NO_FATAL_FAILURE(PickDesignAccountIn2024());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("2025.BAL"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("1061 0 250 0 250\n512 250 0 250 0\n!@#$%^&* 250 250 250 250\n");
    }
    ImportTab tab(fx.ws());
    ASSERT_TRUE(tab.ChkImportNonTemp->isChecked()) << "codes the design does not know are kept";
    tab.SetHost({nullptr, [] { return std::optional<int>(2025); }, [this] { page.DetachBalanceGrid(); },
                 [this] { page.BindBalance(); }, nullptr});
    scriptedPrompts().clear();
    tab.ImportFile(path);
    EXPECT_EQ(scriptedPrompts().texts(), QStringList());
    EXPECT_EQ(balance(2025), QStringLiteral("1061:101=0/250/0/250 512:512=250/0/250/0"));
    EXPECT_EQ(fx.Raw(QStringLiteral("SELECT GROUP_CONCAT(ACCCODE || '=' || NOTINTEMPLATE || ',' || EQUIVACCOUNT, ' ') FROM "
                                    "(SELECT * FROM \"Balance\" WHERE YEAR = 2025 ORDER BY ACCCODE)")),
              QStringLiteral("1061=0,101 512=0,512"));
    // The table of codes kept apart from the design holds its heading only.
    ASSERT_EQ(tab.ErrorGrid->rowCount(), 1);

    // Opened for modification, the row shows its design account, in black, and saves as it is.
    page.SetYearLists({QStringLiteral("2024"), QStringLiteral("2025")}, QStringLiteral("2025"));
    page.ComboBalanceSelect();
    page.SetBalanceBrowseMode(true);
    QTest::mouseClick(page.BalModifyBtn, Qt::LeftButton);
    ASSERT_TRUE(page.FBalanceModify);
    EXPECT_EQ(page.BufferModel->index(0, 1).data().toString(), QStringLiteral("101"));
    EXPECT_FALSE(RedRow(*page.BufferModel, 0));
    scriptedPrompts().clear();
    QTest::mouseClick(page.BalanceApplyBtn, Qt::LeftButton);
    EXPECT_FALSE(page.FBalanceModify) << scriptedPrompts().texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(balance(2025), QStringLiteral("1061:101=0/250/0/250 512:512=250/0/250/0"));
}

TEST_F(TrialBalancePageTest, ModifyDeleteALineAndCancelWithYes) {
    fx.AddBalance({{2023, "601", "601", 100, 0, 100, 0}, {2023, "701", "701", 0, 60, 0, 60}, {2023, "512", "512", 0, 40, 0, 40}});
    page.SetYearLists({QStringLiteral("2023")}, QStringLiteral("2023"));
    page.ComboBalanceSelect();
    page.SetBalanceBrowseMode(true);
    const QString before = balance(2023);
    QTest::mouseClick(page.BalModifyBtn, Qt::LeftButton);
    ASSERT_TRUE(page.FBalanceModify);
    EXPECT_FALSE(page.BalanceYear->isEnabled());
    EXPECT_EQ(page.BufferModel->rowCount(), 3);
    QTest::mouseClick(page.BtnDelBalLine, Qt::LeftButton);
    EXPECT_EQ(page.BufferModel->rowCount(), 2);

    scriptedPrompts().answer({true});
    QTest::mouseClick(page.BalCancelBtn, Qt::LeftButton);
    EXPECT_EQ(scriptedPrompts().texts(test::RecordedPrompt::Confirm),
              QStringList{QStringLiteral("إن المعلومات التي تم إدخالها الأن سيتم إلغائها, هل أنت متأكد")});
    EXPECT_FALSE(page.FBalanceModify);
    EXPECT_EQ(page.BalanceGrid->gridModel(), page.BalanceModel);
    EXPECT_EQ(page.BalanceModel->rowCount(), 3) << "the saved rows again";
    EXPECT_EQ(balance(2023), before);
}

TEST_F(TrialBalancePageTest, CancelWithNoKeepsTheEntry) {
    QTest::mouseClick(page.BalanceCreateBtn, Qt::LeftButton);
    scriptedPrompts().answer({false});
    QTest::mouseClick(page.BalCancelBtn, Qt::LeftButton);
    EXPECT_TRUE(page.FBalanceCreate);
    EXPECT_TRUE(page.FBalanceModify);
    EXPECT_EQ(page.BalanceGrid->gridModel(), page.BufferModel);
}

TEST_F(TrialBalancePageTest, AFailedRewriteKeepsTheTablesAndTheEntry) {
    fx.AddBalance({{2024, "601", "601", 5, 5}});
    fx.Exec(QStringLiteral("INSERT INTO \"AccComponents\" (CODE, YEAR, NEWACCOUNT) VALUES ('S1', 2023, '601')"));
    buffer({{2024, "601", "601", 100, 0, 100, 0}, {2024, "701", "701", 0, 100, 0, 100}}, false, QStringLiteral("2024"));
    const QString before = balance(2024);
    fx.Exec(QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON \"Balance\" BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    QTest::mouseClick(page.BalanceApplyBtn, Qt::LeftButton);
    EXPECT_EQ(balance(2024), before);
    EXPECT_EQ(fx.Count(QStringLiteral("AccComponents")), 1);
    EXPECT_TRUE(page.FBalanceModify);
    EXPECT_EQ(page.BalanceGrid->gridModel(), page.BufferModel);
    EXPECT_EQ(page.BufferModel->rowCount(), 2);
    // The data layer's own words reach the user.
    EXPECT_TRUE(scriptedPrompts().texts(test::RecordedPrompt::Message).join(QLatin1Char('|')).contains(QLatin1String("disk full")));
}

// A row typed into the entry that the company file does not take: the data layer's words are said
// once, however many times the grid's own writing meets the failure.
TEST_F(TrialBalancePageTest, ATypedRowTheFileRefusesIsToldOnce) {
    QTest::mouseClick(page.BalanceCreateBtn, Qt::LeftButton);
    type("2024");
    press(Qt::Key_Return);
    for (const char *when : {"INSERT", "UPDATE"})
        fx.Exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON \"BufBalance\" BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                    .arg(QLatin1String(when)));
    scriptedPrompts().clear();
    type("512");
    press(Qt::Key_Tab);
    QCoreApplication::processEvents();
    const QStringList said = scriptedPrompts().texts(test::RecordedPrompt::Message);
    ASSERT_EQ(said.size(), 1) << said.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(said.front().contains(QLatin1String("disk full"))) << said.front().toStdString();
}

TEST_F(TrialBalancePageTest, DesignErrorsGateTheExportAndARefusalChangesNothing) {
    // 401's balance differs from its movement: one design error.
    buffer({{2024, "401", "401", 100, 0, 50, 0}, {2024, "701", "701", 0, 100, 0, 50}}, true, QStringLiteral("2024"));
    QTest::mouseClick(page.BalanceApplyBtn, Qt::LeftButton);
    ASSERT_FALSE(page.FBalanceModify) << scriptedPrompts().texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(page.BalancePageControl->currentWidget(), page.IncorrectTrialBalance);
    EXPECT_FALSE(page.XMLValidateEnabled);
    EXPECT_FALSE(host.exportAllowed);
    EXPECT_TRUE(host.warningTimer);
    EXPECT_EQ(page.warningLabel->text(), QStringLiteral("الرجاء تصحيح الأخطاء التالية في ميزان 2024 للتمكن من التصريح"));
    EXPECT_EQ(page.TrialBalanceErrors->toPlainText().count(QLatin1Char('\n')), 0);
    EXPECT_FALSE(page.TrialBalanceErrors->toPlainText().isEmpty());

    // A refused save (the buffer emptied) leaves all of it as it was.
    page.BalancePageControl->setCurrentWidget(page.TrialBalSheet);
    page.FBalanceCreate = true;
    page.FBalanceModify = true;
    page.SetBalanceBrowseMode(false);
    fx.ws().TblBufBalance->EmptyZelTable();
    const QString errors = page.TrialBalanceErrors->toPlainText();
    QTest::mouseClick(page.BalanceApplyBtn, Qt::LeftButton);
    EXPECT_EQ(scriptedPrompts().texts(test::RecordedPrompt::Message).last(), QStringLiteral("لا يمكن ترك الميزان فارغاً"));
    EXPECT_EQ(page.TrialBalanceErrors->toPlainText(), errors);
    EXPECT_FALSE(page.XMLValidateEnabled);
    EXPECT_FALSE(host.exportAllowed);
    EXPECT_TRUE(host.warningTimer);
    EXPECT_TRUE(page.FBalanceModify);
}

TEST_F(TrialBalancePageTest, NoDesignErrorOrAnotherTypeEnablesTheExport) {
    for (const QChar kind : {QLatin1Char('C'), QLatin1Char('A')}) {
        page.XMLValidateEnabled = false;
        host.exportAllowed = false;
        host.warningTimer = true;
        page.BalancePageControl->setCurrentWidget(page.TrialBalSheet);
        fx.ws().FCompanyType = kind;
        fx.ws().TblBufBalance->EmptyZelTable();
        // For type A, 401 would be an error: no check runs.
        const bool capital = kind == QLatin1Char('C');
        buffer({{2025, "401", "401", 100, 0, capital ? 100.0 : 50.0, 0},
                {2025, "701", "701", 0, 100, 0, capital ? 100.0 : 50.0}},
               false, QStringLiteral("2025"));
        QTest::mouseClick(page.BalanceApplyBtn, Qt::LeftButton);
        ASSERT_FALSE(page.FBalanceModify) << kind.toLatin1();
        EXPECT_TRUE(page.XMLValidateEnabled) << kind.toLatin1();
        EXPECT_TRUE(host.exportAllowed) << kind.toLatin1();
        EXPECT_FALSE(host.warningTimer) << kind.toLatin1();
        EXPECT_EQ(page.BalancePageControl->currentWidget(), page.TrialBalSheet) << kind.toLatin1();
        EXPECT_TRUE(page.TrialBalanceErrors->toPlainText().isEmpty()) << kind.toLatin1();
    }
}

TEST_F(TrialBalancePageTest, SavingAnEarlierYearShowsItButLeavesTheWorkingYearAndItsDates) {
    fx.AddBalance({{2024, "601", "601", 5, 5}});
    page.SetYearLists({QStringLiteral("2024")}, QStringLiteral("2024"));
    fx.ws().ComboInfo = QStringLiteral("2024");
    LoadDeclarationDates(fx.ws(), 2024);
    buffer({{2022, "601", "601", 100, 100, 0, 0}}, true, QStringLiteral("2022"));
    QTest::mouseClick(page.BalanceApplyBtn, Qt::LeftButton);
    ASSERT_FALSE(page.FBalanceCreate);
    EXPECT_EQ(page.ComboBalance->count(), 2);
    EXPECT_EQ(page.ComboBalance->itemText(0), QStringLiteral("2022"));
    EXPECT_EQ(page.ComboBalance->currentText(), QStringLiteral("2022"));
    EXPECT_EQ(page.BalanceModel->rowCount(), 1);
    EXPECT_EQ(page.BalanceModel->value(0, QStringLiteral("YEAR")).toInt(), 2022);
    EXPECT_EQ(fx.ws().ComboInfo, QStringLiteral("2024"));
    EXPECT_EQ(host.statementsYear, QStringLiteral("2024"));
    EXPECT_EQ(fx.ws().DeclarationDates.Fiscal_Year_from, QDate(2024, 1, 1));

    // A new latest year becomes the working year, with its own dates.
    buffer({{2025, "601", "601", 7, 7, 0, 0}}, true, QStringLiteral("2025"));
    QTest::mouseClick(page.BalanceApplyBtn, Qt::LeftButton);
    ASSERT_FALSE(page.FBalanceCreate);
    EXPECT_EQ(page.ComboBalance->currentText(), QStringLiteral("2025"));
    EXPECT_EQ(fx.ws().ComboInfo, QStringLiteral("2025"));
    EXPECT_EQ(host.statementsYear, QStringLiteral("2025"));
    EXPECT_EQ(fx.ws().DeclarationDates.Fiscal_Year_from, QDate(2025, 1, 1));
}

TEST_F(TrialBalancePageTest, TypeAheadWhileBrowsingMovesWithinTheYear) {
    fx.AddBalance({{2023, "701", "701", 1, 1}, {2024, "601", "601", 5, 5}, {2024, "7 1", "701", 0, 0}, {2024, "702", "701", 0, 0}});
    page.SetYearLists({QStringLiteral("2023"), QStringLiteral("2024")}, QStringLiteral("2024"));
    page.ComboBalanceSelect();
    page.BalanceGrid->setFocus();
    QTest::keyClicks(page.BalanceGrid, QStringLiteral("7."));  // a full stop stands for a blank
    TTableBalance &balance = *fx.ws().TableBalance;
    EXPECT_EQ(balance.FldRdString(TTableBalance::ACCCODE), QStringLiteral("7 1"));
    EXPECT_EQ(balance.FldRdInteger(TTableBalance::YEAR), 2024);
    EXPECT_EQ(host.caption, QStringLiteral("<7 ...>"));
    QTest::keyClicks(page.BalanceGrid, QStringLiteral("9"));
    EXPECT_EQ(balance.FldRdInteger(TTableBalance::YEAR), 2024) << "never past the year";
}

// Another year chosen in the list shows its rows and footers, read once, and the columns keep the
// widths the user gave them; the year chosen again is read again with what was written since.
TEST_F(TrialBalancePageTest, ChoosingAYearReadsItOnceAndKeepsTheColumnWidths) {
    fx.AddBalance({{2023, "601", "601", 100, 0, 100, 0}, {2023, "701", "701", 0, 60, 0, 60}, {2024, "512", "512", 7, 0, 7, 0}});
    page.SetYearLists({QStringLiteral("2023"), QStringLiteral("2024")}, QStringLiteral("2024"));
    page.ComboBalanceSelect();
    page.SetBalanceBrowseMode(true);
    ASSERT_EQ(page.BalanceModel->rowCount(), 1);
    page.BalanceGrid->horizontalHeader()->resizeSection(0, 400);
    const int amountWidth = page.BalanceGrid->columnWidth(colDebit - 1);

    QSignalSpy reads(page.BalanceModel, &QAbstractItemModel::modelReset);
    page.ComboBalance->setFocus();
    QTest::keyClick(page.ComboBalance, Qt::Key_Up);
    ASSERT_EQ(page.ComboBalance->currentText(), QStringLiteral("2023"));
    EXPECT_EQ(reads.count(), 1);
    ASSERT_EQ(page.BalanceModel->rowCount(), 2);
    EXPECT_EQ(page.BalanceModel->value(0, QStringLiteral("YEAR")).toInt(), 2023);
    EXPECT_EQ(footer(colDebit), QStringLiteral("100.00"));
    EXPECT_EQ(footer(colSoldeCr), QStringLiteral("60.00"));
    EXPECT_EQ(page.BalanceGrid->columnWidth(0), 400);
    EXPECT_EQ(page.BalanceGrid->columnWidth(colDebit - 1), amountWidth);

    fx.Exec(QStringLiteral("UPDATE \"Balance\" SET DEBIT = 1500000 WHERE YEAR = 2023 AND ACCCODE = '601'"));
    reads.clear();
    emit page.ComboBalance->activated(page.ComboBalance->currentIndex());
    EXPECT_EQ(reads.count(), 1);
    EXPECT_EQ(footer(colDebit), QStringLiteral("150.00"));
}

TEST_F(TrialBalancePageTest, YearEditRefusesLettersAndAnExistingYear) {
    fx.AddBalance({{2024, "601", "601", 5, 5}});
    QTest::mouseClick(page.BalanceCreateBtn, Qt::LeftButton);
    type("20a");
    EXPECT_EQ(page.BalanceYear->text(), QString()) << "a letter empties the edit";
    type("2024");
    press(Qt::Key_Return);
    ASSERT_FALSE(scriptedPrompts().texts(test::RecordedPrompt::Balloon).isEmpty());
    EXPECT_EQ(scriptedPrompts().texts(test::RecordedPrompt::Balloon).last(), QStringLiteral("هذا الميزان موجود سابقاً"));
    EXPECT_EQ(page.BufferModel->rowCount(), 0);
}

// Totals past the largest amount: the footer shows a sign instead of a wrapped number, and the save
// is refused naming the column, with nothing stored.
TEST_F(TrialBalancePageTest, TotalsPastTheLargestAmountShowASignAndRefuseTheSave) {
    const QString pastLargest = QStringLiteral("\u2066> 922,337,203,685,477.00\u2069");
    // Typed: the row being edited counts before it is posted.
    QTest::mouseClick(page.BalanceCreateBtn, Qt::LeftButton);
    type("2024");
    press(Qt::Key_Return);
    row("601", "910000000000000", "");
    press(Qt::Key_Down);
    row("701", "500000000000000", "");
    EXPECT_EQ(entryFooter(colDebit), pastLargest);
    scriptedPrompts().clear();
    QTest::mouseClick(page.BalanceApplyBtn, Qt::LeftButton);
    EXPECT_EQ(scriptedPrompts().texts(),
              QStringList{QStringLiteral("مجموع العمود \u2066DB / مدين (1)\u2069 يتجاوز أكبر مبلغ يمكن حسابه (922,337,203,685,477)")});
    EXPECT_TRUE(page.FBalanceCreate);
    EXPECT_EQ(balance(2024), QString());
}

TEST_F(TrialBalancePageTest, ACreditTotalThatWouldWrapToTheDebitIsRefused) {
    // Posted rows: 1,844,674,643,370,955.1616 of credits would wrap to the 420,000,000 of debits.
    TTblBufBalance &buf = *fx.ws().TblBufBalance;
    const struct {
        const char *acc;
        const char *debit, *credit;
    } rows[] = {{"601", "420000000", "0"}, {"701", "0", "900000150000000"}, {"512", "0", "900000006000000"}, {"401", "0", "44674487370955.1616"}};
    int line = 0;
    for (const auto &r : rows) {
        buf.append();
        buf.FldWrInteger(TTblBufBalance::LINE, ++line);
        buf.FldWrInteger(TTblBufBalance::YEAR, 2024);
        for (int field : {TTblBufBalance::ACCCODE, TTblBufBalance::ChartCODE, TTblBufBalance::TEMPLATEACCOUNT, TTblBufBalance::EQUIVACCOUNT})
            buf.FldWrString(field, QString::fromLatin1(r.acc));
        buf.FldWrAmount(TTblBufBalance::DEBIT, StrToAmount(QString::fromLatin1(r.debit)));
        buf.FldWrAmount(TTblBufBalance::CREDIT, StrToAmount(QString::fromLatin1(r.credit)));
        buf.FldWrAmount(TTblBufBalance::SOLDEDB, StrToAmount(QString::fromLatin1(r.debit)));
        buf.FldWrAmount(TTblBufBalance::SOLDECR, StrToAmount(QString::fromLatin1(r.credit)));
        buf.post();
    }
    page.FBalanceCreate = true;
    page.FBalanceModify = true;
    page.SetBalanceBrowseMode(false);
    page.BalanceYear->setText(QStringLiteral("2024"));
    page.RecalcFooters();
    EXPECT_EQ(entryFooter(colDebit), QStringLiteral("420,000,000.00"));
    EXPECT_EQ(entryFooter(colCredit), QStringLiteral("\u2066> 922,337,203,685,477.00\u2069"));
    scriptedPrompts().clear();
    QTest::mouseClick(page.BalanceApplyBtn, Qt::LeftButton);
    EXPECT_EQ(scriptedPrompts().texts(),
              QStringList{QStringLiteral("مجموع العمود \u2066CR / دائن (2)\u2069 يتجاوز أكبر مبلغ يمكن حسابه (922,337,203,685,477)")});
    EXPECT_EQ(balance(2024), QString());
    EXPECT_EQ(fx.Raw(QStringLiteral("SELECT COUNT(*) FROM \"BufBalance\"")), QStringLiteral("4"));
}

// The width of what is drawn in a rectangle of a picture: the columns with a pixel other than the
// rectangle's background.
int InkWidth(const QImage &aPicture, const QRect &aRect) {
    const QRgb background = aPicture.pixel(aRect.topLeft());
    int left = -1, right = -1;
    for (int x = aRect.left(); x <= aRect.right(); ++x)
        for (int y = aRect.top(); y <= aRect.bottom(); ++y)
            if (aPicture.pixel(x, y) != background) {
                if (left < 0) left = x;
                right = x;
                break;
            }
    return left < 0 ? 0 : right - left + 1;
}

// The width of the text drawn alone, whole, in the font.
int InkWidth(const QString &aText, const QFont &aFont) {
    QImage picture(1200, 80, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter p(&picture);
        p.setFont(aFont);
        p.setPen(Qt::black);
        p.drawText(QRect(10, 0, 1180, 80), Qt::AlignVCenter | Qt::AlignRight, aText);
    }
    return InkWidth(picture, picture.rect());
}

// The amount columns hold the lowest amount in a cell and a sum under it in the footer, drawn
// whole: neither shortened with an ellipsis nor cut at the column's edge.
TEST_F(TrialBalancePageTest, AmountColumnsShowTheLargestAmountsWhole) {
    page.setFont(ScreenFont());  // the program's
    const TAmount lowest = -TAmount::largest();
    TTblBufBalance &buf = *fx.ws().TblBufBalance;
    int line = 0;
    for (const char *acc : {"601", "701", "512"}) {
        buf.append();
        buf.FldWrInteger(TTblBufBalance::LINE, ++line);
        buf.FldWrInteger(TTblBufBalance::YEAR, 2024);
        for (int field : {TTblBufBalance::ACCCODE, TTblBufBalance::ChartCODE, TTblBufBalance::TEMPLATEACCOUNT, TTblBufBalance::EQUIVACCOUNT})
            buf.FldWrString(field, QString::fromLatin1(acc));
        for (int field : {TTblBufBalance::DEBIT, TTblBufBalance::CREDIT, TTblBufBalance::SOLDEDB, TTblBufBalance::SOLDECR})
            buf.FldWrAmount(field, lowest);
        buf.post();
    }
    page.FBalanceCreate = true;
    page.FBalanceModify = true;
    page.SetBalanceBrowseMode(false);
    page.RecalcFooters();
    DataGrid &grid = *page.BalanceGrid;
    const QString cellText = QStringLiteral("(922,337,203,685,477.00)");
    const QString footerText = QStringLiteral("\u2066< (922,337,203,685,477.00)\u2069");
    QFont bold = grid.font();
    bold.setBold(true);
    const int cellInk = InkWidth(cellText, NumberFont(grid.font()));
    const int footerInk = InkWidth(footerText, NumberFont(bold));
    for (const int column : {colDebit, colCredit, colSoldeDb, colSoldeCr}) {
        SCOPED_TRACE(column);
        const QModelIndex cell = page.BufferModel->index(1, column - 1);
        ASSERT_EQ(cell.data().toString(), cellText);
        ASSERT_EQ(entryFooter(column), footerText);
        grid.scrollTo(cell);
        QApplication::processEvents();
        // Inside the grid lines and the footer's frame.
        const QImage cells = grid.viewport()->grab().toImage();
        EXPECT_GE(InkWidth(cells, grid.visualRect(cell).adjusted(2, 2, -2, -2)), cellInk - 1);
        const QImage footer = grid.footer()->grab().toImage();
        EXPECT_GE(InkWidth(footer, grid.footer()->cellRect(column - 1).adjusted(2, 2, -2, -2)), footerInk - 1);
    }
}

// A typed amount up to the largest is kept to the last digit, saved and read back; past it the
// grid says why instead of putting the old value back in silence.
struct TypedAmount {
    const char *text;
    qint64 scaled;  // -1: refused
};

class TypedAmountTest : public TrialBalancePageTest, public ::testing::WithParamInterface<TypedAmount> {};

TEST_P(TypedAmountTest, IsKeptExactlyOrRefusedWithTheLargestAmountNamed) {
    const TypedAmount &c = GetParam();
    QTest::mouseClick(page.BalanceCreateBtn, Qt::LeftButton);
    type("2024");
    press(Qt::Key_Return);
    scriptedPrompts().clear();
    row("601", c.text, "");
    const QStringList told = scriptedPrompts().texts();
    const QString overflow = QString::fromUtf8(AmountOverflow::kText);
    if (c.scaled < 0) {
        EXPECT_TRUE(told.contains(overflow)) << told.join(u'|').toStdString();
        EXPECT_TRUE(ReadStoredAmount(page.BufferModel->value(0, QStringLiteral("DEBIT"))).isZero());
        return;
    }
    EXPECT_FALSE(told.contains(overflow));
    EXPECT_EQ(ReadStoredAmount(page.BufferModel->value(0, QStringLiteral("DEBIT"))).scaled(), c.scaled);
    press(Qt::Key_Down);
    row("701", "", "");  // keeps the credit that balances
    press(Qt::Key_Down);
    scriptedPrompts().clear();
    QTest::mouseClick(page.BalanceApplyBtn, Qt::LeftButton);
    EXPECT_EQ(scriptedPrompts().texts(), QStringList());
    EXPECT_EQ(fx.Raw(QStringLiteral("SELECT GROUP_CONCAT(ACCCODE || '=' || DEBIT || '/' || CREDIT, ' ') "
                                    "FROM (SELECT * FROM \"Balance\" WHERE YEAR = 2024 ORDER BY ACCCODE)")),
              QStringLiteral("601=%1/0 701=0/%1").arg(c.scaled));
    EXPECT_EQ(footer(colDebit), footer(colCredit));
    EXPECT_EQ(footer(colDebit), FormatAmount(2, false, TAmount::fromScaled(c.scaled)));
}

INSTANTIATE_TEST_SUITE_P(Limits, TypedAmountTest,
                         ::testing::Values(TypedAmount{"99999999999999.9999", 999999999999999999},
                                           TypedAmount{"100000000000000", 1000000000000000000},
                                           TypedAmount{"900000000000000", 9000000000000000000},
                                           TypedAmount{"922337203685477", 9223372036854770000},
                                           TypedAmount{"922337203685477.0001", -1}, TypedAmount{"950000000000000", -1}));

}  // namespace
}  // namespace zel

// A balance file imported through the main window as a user does it: the file handed to the import
// tab, its year answered in the window's own year dialog; the trial balance of a company another
// program holds; the account list of the trial-balance grid.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <iostream>
#include <memory>
#include <sqlite3.h>

#include "accounts/bal_import.h"
#include "accounts/import_tab.h"
#include "accounts/trial_balance_entry.h"
#include "accounts/trial_balance_page.h"
#include "core/tables/company_tables.h"
#include "core/company/workspace.h"
#include "main_form_world.h"
#include "platform/settings/user_settings.h"
#include "platform/ui/data_grid.h"
#include "printing/print_options.h"
#include "statements/statement_tab.h"
#include "support/scripted_prompts.h"

namespace zel {
namespace {

using test::scriptedPrompts;

const QString kInUse = QStringLiteral("الشركة مستعملة حالياً من قبل برنامج آخر، لم يتم تغيير أي شيء. الرجاء المحاولة مرة أخرى.");
const QByteArray kTwoAccounts = "4011 100 0 100 0\n5121 0 100 0 100\n!@#$%^&* 100 100 100 100\n";

class ImportThroughTheWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        OpenUserSettings()->clear();
        folder = test::writeCompanyFolder(root, QStringLiteral("IMP"), QLatin1Char('C'));
        world.dataRoot = folder + u'/';
        form = test::startWindow(world);
        scriptedPrompts().clear();
    }
    void TearDown() override {
        unlock();
        form.reset();
        FreeZelvanaSystem();
    }

    void open() {
        form->ModifyBtn->click();
        ASSERT_TRUE(form->Workspace().HasCompany());
    }
    // The program closed and started again on the company's folder, the company not yet opened.
    void restart() {
        form.reset();
        FreeZelvanaSystem();
        form = test::startWindow(world);
    }
    // A company whose balance of 2023 was imported, opened again, its balance being modified.
    void modifying() {
        open();
        import(kTwoAccounts, QStringLiteral("2023"));
        restart();
        open();
        form->MainPgCtrl->setCurrentWidget(form->MizanTabSheet);
        form->MizanContents->BalModifyBtn->click();
        ASSERT_TRUE(form->MizanContents->FBalanceModify);
        // Keys go to the focused widget only once the window is active again after the import's
        // dialogs, which on a loaded machine can take longer than the click.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    QString file(const char *aName, const QByteArray &aBytes) {
        const QString path = root.filePath(QString::fromLatin1(aName));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(aBytes);
        return path;
    }

    // Answers the year dialog with aYear once it has been up for aAfterMs; notes whether it was still
    // the window the user works in at that moment.
    void answerYear(const QString &aYear, int aAfterMs = 0) {
        auto *timer = new QTimer(form.get());
        timer->setInterval(20);
        auto up = std::make_shared<QElapsedTimer>();
        QObject::connect(timer, &QTimer::timeout, form.get(), [this, timer, up, aYear, aAfterMs] {
            TFPrintOption *dialog = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<TFPrintOption *>(w); d && d->isVisible()) dialog = d;
            if (!dialog) return;
            if (!up->isValid()) up->start();
            if (up->elapsed() < aAfterMs) return;
            ++yearDialogs;
            yearDialogActive = QApplication::activeModalWidget() == dialog;
            dialog->WhichYearComboBox->setCurrentText(aYear);
            dialog->PrtOkBtn->click();
            timer->stop();
            timer->deleteLater();
        });
        timer->start();
    }
    // Imports aBytes for aYear, the year answered at once.
    void import(const QByteArray &aBytes, const QString &aYear) {
        answerYear(aYear);
        form->ImportContents->ImportFile(file("in.BAL", aBytes));
    }

    // One value of the company's database, read as another program would.
    QString sql(const QString &aQuery) const {
        sqlite3 *db = nullptr;
        QString out;
        if (sqlite3_open_v2((folder + QStringLiteral("/company.db")).toUtf8().constData(), &db, SQLITE_OPEN_READONLY,
                            nullptr) == SQLITE_OK) {
            sqlite3_stmt *st = nullptr;
            if (sqlite3_prepare_v2(db, aQuery.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
                out = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return out;
    }
    // The balance of every year, the chart and the cells, as text.
    QString tables() const {
        return sql(QStringLiteral(
            "SELECT (SELECT COALESCE(GROUP_CONCAT(YEAR || ':' || ACCCODE || '=' || DEBIT || '/' || CREDIT, ' '), '') FROM "
            "(SELECT * FROM Balance ORDER BY YEAR, ACCCODE)) || ' | ' || (SELECT COUNT(*) FROM Chart) || ' | ' || "
            "(SELECT COUNT(*) FROM AccComponents)"));
    }

    // Another program takes the company's write lock and keeps it.
    void lock() {
        ASSERT_EQ(sqlite3_open((folder + QStringLiteral("/company.db")).toUtf8().constData(), &locker), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(locker, "BEGIN IMMEDIATE; DELETE FROM Chart WHERE 0;", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void unlock() {
        if (!locker) return;
        sqlite3_exec(locker, "ROLLBACK;", nullptr, nullptr, nullptr);
        sqlite3_close(locker);
        locker = nullptr;
    }

    QTemporaryDir root;
    QString folder;
    test::FakeWorld world;
    std::unique_ptr<TMainForm> form;
    sqlite3 *locker = nullptr;
    int yearDialogs = 0;
    bool yearDialogActive = false;
};

TEST_F(ImportThroughTheWindow, TheYearQuestionWaitsForTheUserForAsLongAsItTakes) {
    open();
    // Longer than Qt lets a progress dialog wait before showing itself.
    answerYear(QStringLiteral("2023"), 4500);
    form->ImportContents->ImportFile(file("a.BAL", kTwoAccounts));
    EXPECT_EQ(yearDialogs, 1);
    EXPECT_TRUE(yearDialogActive);
    EXPECT_EQ(scriptedPrompts().texts(), QStringList{});
    EXPECT_EQ(sql(QStringLiteral("SELECT GROUP_CONCAT(ACCCODE, ' ') FROM (SELECT ACCCODE FROM Balance WHERE YEAR = 2023 "
                                 "ORDER BY ACCCODE)")),
              QStringLiteral("4011 5121"));
    for (QWidget *w : QApplication::topLevelWidgets()) EXPECT_FALSE(qobject_cast<QProgressDialog *>(w) && w->isVisible());
    // The company's first balance can be modified at once, without opening the company again.
    EXPECT_TRUE(form->MizanContents->BalModifyBtn->isEnabled());
    EXPECT_FALSE(form->MizanContents->ComboBalance->isHidden());
}

TEST_F(ImportThroughTheWindow, AnEarlierYearKeepsTheWorkingYearAndItsDatesALaterOneMovesThem) {
    open();
    TZelWorkspace &ws = form->Workspace();
    const auto working = [&] {
        return (ws.ComboInfo + u' ' + form->TaabiatContents->ComboInfo->currentText() + u' ' +
                ws.DeclarationDates.Fiscal_Year_from.toString(Qt::ISODate) + u' ' +
                ws.DeclarationDates.Fiscal_Year_To.toString(Qt::ISODate))
            .toStdString();
    };
    import(kTwoAccounts, QStringLiteral("2023"));
    ASSERT_EQ(working(), "2023 2023 2023-01-01 2023-12-31");
    for (const char *earlier : {"2022", "2020", "2017"}) {
        SCOPED_TRACE(earlier);
        import(kTwoAccounts, QString::fromLatin1(earlier));
        EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM Balance WHERE YEAR = %1").arg(QLatin1String(earlier))), "2");
        EXPECT_EQ(working(), "2023 2023 2023-01-01 2023-12-31");
        // The trial balance shows the year imported.
        EXPECT_EQ(form->MizanContents->ComboBalance->currentText(), QLatin1String(earlier));
    }
    import(kTwoAccounts, QStringLiteral("2024"));
    EXPECT_EQ(working(), "2024 2024 2024-01-01 2024-12-31");
    EXPECT_EQ(scriptedPrompts().texts(), QStringList{});
}

TEST_F(ImportThroughTheWindow, AFileThatPlacesNoLineIsRefusedBeforeAnyQuestion) {
    open();
    import(kTwoAccounts, QStringLiteral("2023"));
    const QString before = tables();
    // Plain: codes outside the template chart are listed, not imported.
    form->ImportContents->ChkImportNonTemp->setChecked(false);
    const QByteArray unplaced = "9001 100 0 100 0\n9002 0 100 0 100\n!@#$%^&* 100 100 100 100\n";
    for (const char *year : {"2023", "2024"}) {  // replacing a year, and a new year
        SCOPED_TRACE(year);
        scriptedPrompts().clear();
        yearDialogs = 0;
        answerYear(QString::fromLatin1(year));
        form->ImportContents->ImportFile(file("b.BAL", unplaced));
        EXPECT_EQ(yearDialogs, 0);
        const QString refusal = scriptedPrompts().texts().value(0);
        EXPECT_EQ(scriptedPrompts().texts(), QStringList{NoLinePlacedMessage({QStringLiteral("9001"), QStringLiteral("9002")})});
        // It says that no line could be placed, why, and which codes were left out.
        for (const char *part : {"لم يتم وضع أي سطر من الملف في الميزان", "غير واردة في التصميم المحاسبي",
                                 "تجاهل الحسابات الغير واردة في ميزان المراجعة الموجود في التصاريح الرسمية", "9001", "9002"})
            EXPECT_TRUE(refusal.contains(QString::fromUtf8(part))) << part;
        EXPECT_EQ(tables(), before);
        EXPECT_EQ(form->Workspace().ComboInfo, QStringLiteral("2023"));
        // The dialog that was never needed is let go.
        QTest::qWait(60);
    }
}

TEST_F(ImportThroughTheWindow, ACompanyAnotherProgramHoldsIsToldInWordsAndNothingIsLost) {
    modifying();
    TrialBalancePage &page = *form->MizanContents;
    const QString before = tables();
    const QString buffer = QStringLiteral("SELECT COUNT(*) FROM BufBalance");
    const QString rows = sql(buffer);
    lock();

    QElapsedTimer clock;
    const auto timed = [&](const char *aWhat, const std::function<void()> &aAct) {
        scriptedPrompts().clear();
        clock.start();
        aAct();
        // The figure for the record; the wait is the database's busy timeout.
        std::cout << "[ figure ] " << aWhat << ": " << clock.elapsed() << " ms" << std::endl;
        EXPECT_EQ(scriptedPrompts().texts(), QStringList{kInUse}) << aWhat;
    };
    timed("row delete", [&] { page.BtnDelBalLine->click(); });
    EXPECT_EQ(sql(buffer), rows);
    timed("save", [&] { page.BalanceApplyBtn->click(); });
    EXPECT_TRUE(page.FBalanceModify);  // still editing: the user can save again
    timed("import", [&] {
        answerYear(QStringLiteral("2024"));
        form->ImportContents->ImportFile(file("c.BAL", kTwoAccounts));
    });
    EXPECT_EQ(tables(), before);

    // The other program lets go: the same actions go through.
    unlock();
    scriptedPrompts().clear();
    page.BtnDelBalLine->click();
    EXPECT_EQ(sql(buffer).toInt(), rows.toInt() - 1);
    import(kTwoAccounts, QStringLiteral("2024"));
    EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM Balance WHERE YEAR = 2024")), "2");
    EXPECT_EQ(scriptedPrompts().texts(), QStringList{});
}

TEST_F(ImportThroughTheWindow, OpeningACompanyAnotherProgramHoldsCanBeTriedAgain) {
    // The company's tables exist: it was opened once, then closed with the program.
    open();
    import(kTwoAccounts, QStringLiteral("2023"));
    restart();
    const QString before = tables();
    lock();
    scriptedPrompts().clear();
    QElapsedTimer clock;
    clock.start();
    form->ModifyBtn->click();
    std::cout << "[ figure ] opening: " << clock.elapsed() << " ms" << std::endl;
    if (!form->Workspace().HasCompany()) {
        EXPECT_EQ(scriptedPrompts().texts(), QStringList{kInUse});
        unlock();
        scriptedPrompts().clear();
        form->ModifyBtn->click();
    } else {
        unlock();
    }
    EXPECT_TRUE(form->Workspace().HasCompany());
    EXPECT_EQ(scriptedPrompts().texts(), QStringList{});
    EXPECT_EQ(tables(), before);
}

TEST_F(ImportThroughTheWindow, TabAfterChoosingFromTheAccountListGoesOnInTheGrid) {
    modifying();
    TrialBalancePage &page = *form->MizanContents;
    DataGrid &grid = *page.BalanceGrid;
    const auto press = [](int aKey) {
        QWidget *target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, Qt::Key(aKey));
    };
    // A new row, and the account column's list opened with Space.
    press(Qt::Key_Down);
    ASSERT_EQ(grid.currentIndex().row(), 2);
    ASSERT_EQ(grid.currentColumn(), 0);
    press(Qt::Key_Space);
    auto *list = qobject_cast<QComboBox *>(grid.cellEditor());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->view()->isVisible());
    // An account no row holds, with no grouping or sub-account in the balance, chosen with the keys.
    const int item = list->findText(QStringLiteral("101"));
    ASSERT_GE(item, 0);
    list->view()->setCurrentIndex(list->model()->index(item, 0));
    QTest::keyClick(list->view(), Qt::Key_Return);
    press(Qt::Key_Tab);
    QWidget *focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == &grid || grid.isAncestorOf(focus)) << (focus ? focus->metaObject()->className() : "none");
    EXPECT_EQ(grid.currentIndex().row(), 2);
    EXPECT_EQ(grid.currentColumn(), 1);
    EXPECT_EQ(form->Workspace().TblBufBalance->FldRdString(TTblBufBalance::ACCCODE), QStringLiteral("101"));
}

}  // namespace
}  // namespace zel

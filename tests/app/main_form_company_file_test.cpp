// The company's database beside other programs, through the main window: the window's own folder
// views and file choosers leave SQLite's locks in place, a program that reads the file and ends leaves
// it writable, and one that holds the write lock is told in words until it lets go.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "accounts/chart_page.h"
#include "accounts/import_tab.h"
#include "accounts/trial_balance_page.h"
#include "core/company/workspace.h"
#include "core/tables/company_tables.h"
#include "main_form_world.h"
#include "platform/report/print_dialog.h"
#include "platform/settings/user_settings.h"
#include "platform/ui/folder_picker.h"
#include "printing/print_options.h"
#include "printing/print_selection_page.h"
#include "printing/print_service.h"
#include "statements/catalogue/statement_catalogue.h"
#include "support/modal_user.h"
#include "support/scripted_prompts.h"

namespace zel {
namespace {

using test::scriptedPrompts;

// Says that another program is using the company, that nothing was changed and that the user
// should try again. It is compared whole, so a change of wording in the program has to be made
// here too.
const QString kInUse = QStringLiteral("الشركة مستعملة حالياً من قبل برنامج آخر، لم يتم تغيير أي شيء. الرجاء المحاولة مرة أخرى.");

// Runs the main window on a fresh company folder, with a second process beside it. The helpers
// build on each other: modifying() calls imported(), which calls open(). The other program has to
// be a real process, because on Unix SQLite's file locks belong to the process: closing any
// descriptor of the file drops all the locks this process has on it, and a second connection in
// here would not show that.
class CompanyFileBesideOthers : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        OpenUserSettings()->clear();
        folder = test::writeCompanyFolder(root, QStringLiteral("SIDE"), QLatin1Char('C'));
        world.dataRoot = folder + u'/';
        form = test::startWindow(world);
        scriptedPrompts().clear();
    }
    void TearDown() override {
        // A failed ASSERT can leave the holder waiting with its lock. The newline lets it end
        // before the window and its database are closed.
        if (holder.state() != QProcess::NotRunning) {
            holder.write("\n");
            holder.waitForFinished();
        }
        form.reset();
        FreeZelvanaSystem();
    }

    QString database() const { return folder + QStringLiteral("/company.db"); }

    // The outside program run to its end; its output.
    QString outside(const char *aWhat) {
        // waitForFinished does not run this program's event loop, so the window stands still while
        // the other process works.
        QProcess p;
        p.start(QStringLiteral(ZEL_OUTSIDE_PROGRAM), {QString::fromLatin1(aWhat), database()});
        EXPECT_TRUE(p.waitForFinished());
        EXPECT_EQ(p.exitCode(), 0) << aWhat;
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

    void open() {
        form->ModifyBtn->click();
        ASSERT_TRUE(form->Workspace().HasCompany());
    }

    // The balance of 2023 imported.
    void imported() {
        open();
        // ImportFile blocks on the year dialog, so a repeating timer is started beforehand. It
        // looks every 10 ms until the dialog is visible, answers it once and then deletes itself.
        auto *timer = new QTimer(form.get());
        QObject::connect(timer, &QTimer::timeout, form.get(), [timer] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<TFPrintOption *>(w); d && d->isVisible()) {
                    d->WhichYearComboBox->setCurrentText(QStringLiteral("2023"));
                    d->PrtOkBtn->click();
                    timer->deleteLater();
                }
        });
        timer->start(10);
        const QString path = root.filePath(QStringLiteral("in.BAL"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The closing line carries the sum of each column: 4011 gives 100 to the first and third,
        // 5121 gives 100 to the second and fourth, hence four times 100.
        f.write("4011 100 0 100 0\n5121 0 100 0 100\n!@#$%^&* 100 100 100 100\n");
        // Closing flushes the bytes to disk before the import reads them.
        f.close();
        form->ImportContents->ImportFile(path);
        // Messages of the import are dropped, so a test sees only those of its own steps.
        scriptedPrompts().clear();
    }
    // The balance of 2023 imported, then opened for modifying in the trial-balance tab.
    void modifying() {
        imported();
        form->MainPgCtrl->setCurrentWidget(form->MizanTabSheet);
        form->MizanContents->BalModifyBtn->click();
        ASSERT_TRUE(form->MizanContents->FBalanceModify);
        scriptedPrompts().clear();
    }

    // Goes through the chart tab's own controls and checks nothing itself: callers look at the
    // prompts and search for the code.
    void addAccount(const QString &aCode) {
        ChartOfAccountsPage *page = form->HisabatContents;
        form->MainPgCtrl->setCurrentWidget(form->HisabatTabSheet);
        page->AccCreateBtn->click();
        page->DBAccNbr->setText(aCode);
        page->DBAccName->setText(QStringLiteral("حساب جديد"));
        page->AccApplyBtn->click();
    }

    QTemporaryDir root;
    QString folder;
    test::FakeWorld world;
    std::unique_ptr<TMainForm> form;
    // Kept in the fixture and not in the test, so that TearDown can end it when an assertion
    // leaves the test early.
    QProcess holder;
};

TEST_F(CompanyFileBesideOthers, TheLocksStayTheProgramsAfterTheCompanyTreeListedTheFolder) {
    auto *tree = form->findChild<FolderPicker *>(QStringLiteral("DirListBox"));
    ASSERT_NE(tree, nullptr);
    // The spy is set before the company opens, or a listing that comes early would be missed.
    QSignalSpy listed(tree->folderModel(), &QFileSystemModel::directoryLoaded);
    open();
    // The files SQLite made on opening (its log and shared memory) are listed in the tree's folder.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // Both paths are cleaned, so a trailing or doubled slash does not make the same folder
        // look different.
        for (const QList<QVariant> &signal : listed)
            if (QDir::cleanPath(signal.at(0).toString()) == QDir::cleanPath(folder)) return true;
        return false;
    }));
    QCoreApplication::processEvents();
    const QString pid = QString::number(QCoreApplication::applicationPid());
    // Both ids printed by the other program have to be this process's: with process id 1234 the
    // output is "1234 1234".
    EXPECT_EQ(outside("locks").toStdString(), (pid + u' ' + pid).toStdString());
}

// A printer run to a PDF file saved in the company's own folder: the print dialog's button opens the
// program's chooser, which lists that folder, database files and all, without opening them.
TEST_F(CompanyFileBesideOthers, APdfOfAPrintRunSavedInTheCompanysFolderLeavesTheLocksAndTheChartWritable) {
    imported();
    // The print service is one shared instance, so a destructor resets it however the test ends.
    struct ServiceScope {
        ~ServiceScope() { PrintService::instance().Reset(); }
    } service;
    PrintSelectionPage &tab = *form->TasarihContents;
    // One statement is ticked directly in the selection; the two calls after it pass the change on
    // before the print button is pressed.
    tab.Selection().SetChecked(PagesToPrintList::CHPagesToPrint, StatementCatalogue::IndexOf(39, StatementFamily::CH), true);
    tab.Selection().PagesToPrintCheckChanged();
    tab.ChecksChanged();

    const QString pdf = folder + QStringLiteral("/run.pdf");
    // The user goes to the company's folder, looks at its files, and saves there.
    test::BrowseTo browse(folder, [](QFileDialog &aChooser) { test::ChooseFileNamed(aChooser, QStringLiteral("run")); });
    // The callback may meet the print dialog again after the chooser has closed; the flag keeps
    // the PDF button to a single press.
    bool pdfClicked = false;
    {
        // Answers each dialog by its type, in the order of the run: the options, the print dialog,
        // then the file chooser.
        test::ModalUser user([&](QWidget *aModal) {
            if (auto *options = qobject_cast<TFPrintOption *>(aModal)) {
                options->PrtOkBtn->click();
            } else if (auto *printDialog = qobject_cast<QPrintDialog *>(aModal); printDialog && !pdfClicked) {
                pdfClicked = true;
                test::ClickSoon(*printDialog, QLatin1String(report::kPrintToPdfButton));
            } else if (auto *chooser = qobject_cast<QFileDialog *>(aModal)) {
                browse(*chooser);
            }
        });
        tab.PrinterBtn->click();
    }

    // Without this the lock check below would prove little, since the chooser might never have
    // listed the database's folder.
    EXPECT_TRUE(browse.listed());
    EXPECT_EQ(scriptedPrompts().texts(), QStringList{});
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    const QString pid = QString::number(QCoreApplication::applicationPid());
    EXPECT_EQ(outside("locks").toStdString(), (pid + u' ' + pid).toStdString());
    EXPECT_FALSE(outside("read").isEmpty());
    addAccount(QStringLiteral("4012"));
    EXPECT_EQ(scriptedPrompts().texts(), QStringList{});
    EXPECT_TRUE(form->Workspace().TableChart->findKey({"4012"}));
}

TEST_F(CompanyFileBesideOthers, AProgramThatReadsTheFileAndEndsLeavesTheChartAndTheBalanceWritable) {
    imported();
    // In SQLite's write-ahead mode the last connection to close removes the log. If this process
    // had lost its locks, the reader could take itself for the last one and remove the log under
    // the open company, and the next edit would suffer.
    EXPECT_FALSE(outside("read").isEmpty());
    addAccount(QStringLiteral("4012"));
    EXPECT_EQ(scriptedPrompts().texts(), QStringList{});
    EXPECT_TRUE(form->Workspace().TableChart->findKey({"4012"}));
    form->MainPgCtrl->setCurrentWidget(form->MizanTabSheet);
    form->MizanContents->BalModifyBtn->click();
    ASSERT_TRUE(form->MizanContents->FBalanceModify);
    // This second read falls between opening the balance for modifying and saving it.
    EXPECT_FALSE(outside("read").isEmpty());
    form->MizanContents->BalanceApplyBtn->click();
    EXPECT_FALSE(form->MizanContents->FBalanceModify);
    EXPECT_EQ(scriptedPrompts().texts(), QStringList{});
}

TEST_F(CompanyFileBesideOthers, AProgramHoldingTheWriteLockIsToldInWordsAndTheSaveGoesThroughOnceItLetsGo) {
    modifying();
    holder.start(QStringLiteral(ZEL_OUTSIDE_PROGRAM), {QStringLiteral("hold"), database()});
    // Waits for the holder to report "held"; otherwise the save could run before the lock is
    // taken.
    ASSERT_TRUE(holder.waitForReadyRead());
    ASSERT_EQ(holder.readLine().trimmed(), "held");
    TrialBalancePage &page = *form->MizanContents;
    page.BalanceApplyBtn->click();
    EXPECT_EQ(scriptedPrompts().texts(), QStringList{kInUse});
    // The refused save leaves the page in modify mode, so the same button can be pressed again.
    EXPECT_TRUE(page.FBalanceModify);

    holder.write("\n");
    // The holder's exit is awaited, so its lock is gone before the second save.
    ASSERT_TRUE(holder.waitForFinished());
    scriptedPrompts().clear();
    page.BalanceApplyBtn->click();
    EXPECT_FALSE(page.FBalanceModify);
    EXPECT_EQ(scriptedPrompts().texts(), QStringList{});
}

}  // namespace
}  // namespace zel

// The two print buttons of the declarations tab run a print run through the window's own services:
// the options dialog, the roll-up, the preview window, and the end of the run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "app/company/company_definition_file.h"
#include "company/filled_definition.h"
#include "core/tables/company_tables.h"
#include "core/company/company_types.h"
#include "core/company/workspace.h"
#include "core/company/zel_system.h"
#include "main_form_world.h"
#include "platform/settings/user_settings.h"
#include "printing/preview_form.h"
#include "printing/print_driver.h"
#include "printing/print_options.h"
#include "printing/print_selection_page.h"
#include "support/scripted_prompts.h"

namespace zel {
namespace {

class PrintButtonsOfTheWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        OpenUserSettings()->clear();
        CompanyDefinition def = test::Complete();
        def.DBCode = QStringLiteral("COC");
        def.CmbCompType = int(CompanyTypeLetters.indexOf(QLatin1Char('C')));
        const QString folder = root.filePath(def.DBCode);
        ASSERT_TRUE(QDir().mkpath(folder));
        QString error;
        ASSERT_TRUE(WriteCompanyDefinitionFile(folder, def, &error)) << error.toStdString();
        world.dataRoot = folder + u'/';
        ZelStartupOptions options;
        world.createSucceeds = CreateZelvanaSystem(options);
        form = std::make_unique<TMainForm>(world.services());
        form->show();
        form->ModifyBtn->click();
        ASSERT_TRUE(form->Workspace().HasCompany());
    }
    void TearDown() override {
        form.reset();
        FreeZelvanaSystem();
    }

    // Answers the modal windows of the run as they open: OK (or Cancel) on the options, then closes the
    // preview, noting how many reports it pages through.
    void answerModals(bool aConfirmOptions) {
        auto *timer = new QTimer(form.get());
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, form.get(), [this, timer, aConfirmOptions] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *options = qobject_cast<TFPrintOption *>(modal)) {
                ++optionsShown;
                (aConfirmOptions ? options->PrtOkBtn : options->BtnCancelPrint)->click();
            } else if (auto *preview = qobject_cast<TFPreviewForm *>(modal)) {
                previewReports = preview->Navigator().ReportCount();
                messageShownDuringRun = !form->TasarihContents->LabelMessage->isHidden();
                preview->CloseBtn->click();
                timer->stop();
            }
        });
        timer->start();
    }

    void tick(int aStatement) {
        PrintSelectionPage &tab = *form->TasarihContents;
        tab.Selection().SetChecked(PagesToPrintList::CHPagesToPrint,
                                   StatementCatalogue::IndexOf(aStatement, StatementFamily::CH), true);
        tab.Selection().PagesToPrintCheckChanged();
        tab.ChecksChanged();
    }

    QTemporaryDir root;
    test::FakeWorld world;
    std::unique_ptr<TMainForm> form;
    int optionsShown = 0;
    int previewReports = -1;
    bool messageShownDuringRun = false;
};

TEST_F(PrintButtonsOfTheWindow, CancelledOptionsKeepTheChecks) {
    tick(39);
    answerModals(false);
    form->TasarihContents->ScreenBtn->click();
    EXPECT_EQ(optionsShown, 1);
    EXPECT_TRUE(form->TasarihContents->Selection().AnyChecked(PagesToPrintList::CHPagesToPrint));
    EXPECT_TRUE(form->TasarihContents->ScreenBtn->isEnabled());
}

TEST_F(PrintButtonsOfTheWindow, AScreenRunPreviewsTheTickedStatementsAndResetsTheTab) {
    TTableBalance &balance = *form->Workspace().TableBalance;
    balance.AddRecord(QStringLiteral("4011"), 1000, 0, 0, 1000, 1, 2023, 0, 0, 0, 0, QStringLiteral("موردون"), false,
                      QStringLiteral("401"));
    balance.AddRecord(QStringLiteral("5121"), 0, 1000, 1000, 0, 2, 2023, 0, 0, 0, 0, QStringLiteral("مصرف"), false,
                      QStringLiteral("512"));
    for (int statement : {30, 31, 39}) tick(statement);
    answerModals(true);
    form->TasarihContents->ScreenBtn->click();

    EXPECT_TRUE(test::scriptedPrompts().all().empty()) << test::scriptedPrompts().texts().join(u'|').toStdString();
    EXPECT_EQ(optionsShown, 1);
    EXPECT_EQ(previewReports, 3);
    EXPECT_TRUE(messageShownDuringRun);
    EXPECT_EQ(form->Workspace().ComboInfo, QStringLiteral("2023"));
    EXPECT_EQ(form->StatementPrintRun()->LiveLayouts(), 0);
    EXPECT_FALSE(form->TasarihContents->Selection().AnyChecked(PagesToPrintList::CHPagesToPrint));
    EXPECT_FALSE(form->TasarihContents->ScreenBtn->isEnabled());
    EXPECT_TRUE(form->TasarihContents->LabelMessage->isHidden());
    EXPECT_TRUE(form->Timer1->isActive());  // the caption goes on following the company after the run
}

}  // namespace
}  // namespace zel

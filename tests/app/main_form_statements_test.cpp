// The statement-filling and declarations tabs of the main window follow the opened company's type and
// its amended-declaration box.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QFrame>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "accounts/copy_accounts_tab.h"
#include "app/company/company_definition_file.h"
#include "company/filled_definition.h"
#include "core/company/company_types.h"
#include "core/company/workspace.h"
#include "core/company/zel_system.h"
#include "main_form_world.h"
#include "partners/partners_form.h"
#include "platform/settings/user_settings.h"
#include "platform/ui/grad_progress.h"
#include "printing/print_selection_page.h"
#include "statements/statement_tab.h"
#include "support/scripted_prompts.h"

namespace zel {
namespace {

// Starts the main window on a company definition written to a temporary folder, clicks its
// controls and reads back captions, visibility and workspace flags. Each test begins with open(),
// which writes the definition, makes the system object and only then builds the window; until then
// form is null. From there the clicks go through the tabs' own controls, while the results are
// read both on those tabs and in the workspace the window holds. The folder is declared first, so
// it is removed last, after the window that was working in it.
class StatementTabsOfTheWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        // Settings stored by an earlier test would otherwise carry over into this window.
        OpenUserSettings()->clear();
    }
    void TearDown() override {
        // The window goes before the system it was started on; in the other order it would be
        // destroyed over a system already freed.
        form.reset();
        FreeZelvanaSystem();
    }

    // Opens a company of aType in a window started on its folder.
    void open(QChar aType) {
        CompanyDefinition def = test::Complete();
        def.DBCode = QStringLiteral("CO") + aType;
        // The definition stores the type as the letter's position in CompanyTypeLetters, so a
        // letter missing from that list would be written as -1.
        def.CmbCompType = int(CompanyTypeLetters.indexOf(aType));
        const QString folder = root.filePath(def.DBCode);
        ASSERT_TRUE(QDir().mkpath(folder));
        QString error;
        ASSERT_TRUE(WriteCompanyDefinitionFile(folder, def, &error)) << error.toStdString();
        world.dataRoot = folder + u'/';
        ZelStartupOptions options;
        // The system is made before the window, and its result is what the world reports to the
        // window's startup, so a refusal here is a refused start there.
        world.createSucceeds = CreateZelvanaSystem(options);
        form = std::make_unique<TMainForm>(world.services());
        form->show();
        form->ModifyBtn->click();
        ASSERT_TRUE(form->Workspace().HasCompany());
    }

    QString caption(int aStatement) const { return form->TaabiatContents->StatementButton(aStatement)->text(); }
    bool enabled(int aStatement) const { return form->TaabiatContents->StatementButton(aStatement)->isEnabled(); }
    // isHidden() reads the list's own state. isVisible() would also be false for a list that is
    // shown on a tab other than the current one.
    bool listShown(PagesToPrintList aList) const {
        return !form->TasarihContents->PagesToPrint(aList)->isHidden();
    }

    QTemporaryDir root;
    test::FakeWorld world;
    std::unique_ptr<TMainForm> form;
};

TEST_F(StatementTabsOfTheWindow, TheTabsHoldTheControlsTheCompanyRoutinesReach) {
    open(u'C');
    EXPECT_EQ(form->PartnersBtn.data(), form->TaabiatContents->PartnersBtn);
    EXPECT_EQ(form->LabelMessage.data(), form->TasarihContents->LabelMessage);
    EXPECT_EQ(form->GradProgress1.data(), form->TasarihContents->GradProgress1);
    EXPECT_TRUE(form->TaabiatSheet->isAncestorOf(form->TaabiatContents));
    EXPECT_TRUE(form->TasarihSheet->isAncestorOf(form->TasarihContents));
}

TEST_F(StatementTabsOfTheWindow, TheAmendedBoxSwitchesCaptionsAndPrintList) {
    open(u'C');
    QCheckBox &box = *form->TaabiatContents->ChkModification;
    EXPECT_FALSE(form->TaabiatContents->PnlTaadilTasarih->isHidden()) << "offered to a capital company";
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(caption(11), QStringLiteral("ش11"));
    EXPECT_FALSE(enabled(37));
    EXPECT_TRUE(listShown(PagesToPrintList::CHPagesToPrint));

    // Ticking the pages first gives the box something to clear: without it, the disabled button
    // and the count of 0 after the click would prove nothing.
    form->TasarihContents->BtnSelectDeselectAll->click();
    ASSERT_TRUE(form->TasarihContents->ScreenBtn->isEnabled());
    box.click();
    EXPECT_TRUE(form->Workspace().ChkModification);
    EXPECT_EQ(caption(11), QStringLiteral("ش11/ت"));
    EXPECT_TRUE(listShown(PagesToPrintList::CHMODPagesToPrint));
    EXPECT_FALSE(listShown(PagesToPrintList::CHPagesToPrint));
    EXPECT_FALSE(form->TasarihContents->ScreenBtn->isEnabled()) << "the ticks were cleared";
    EXPECT_EQ(form->TasarihContents->Selection().CountPagesToPrint(), 0);

    box.click();
    EXPECT_FALSE(form->Workspace().ChkModification);
    EXPECT_EQ(caption(53), QStringLiteral("ش53"));
    EXPECT_TRUE(listShown(PagesToPrintList::CHPagesToPrint));
}

TEST_F(StatementTabsOfTheWindow, TheCopyTabsChartBoxSharesTheAmendedBoxHandler) {
    open(u'C');
    CopyAccountsTab &copy = *form->CopyAccContents;
    EXPECT_TRUE(form->CopyAccTabSheet->isAncestorOf(&copy));
    EXPECT_TRUE(form->MainPgCtrl->isTabVisible(form->MainPgCtrl->indexOf(form->CopyAccTabSheet)));
    form->TaabiatContents->ChkModification->click();
    EXPECT_TRUE(form->Workspace().ChkModification);
    // The ticks are set again while the amended list is showing. The copy tab's box leaves the
    // flag, the captions and the list as they were, so the lost ticks are the only trace that the
    // routines ran a second time.
    form->TasarihContents->BtnSelectDeselectAll->click();
    ASSERT_TRUE(form->TasarihContents->ScreenBtn->isEnabled());

    copy.CopyChartChbx->click();
    EXPECT_FALSE(copy.CopyChartPanel->isHidden());
    EXPECT_TRUE(copy.CopyAccCompntPnl->isHidden());
    EXPECT_TRUE(form->Workspace().ChkModification) << "the amended box keeps its state";
    EXPECT_EQ(caption(11), QStringLiteral("ش11/ت"));
    EXPECT_TRUE(listShown(PagesToPrintList::CHMODPagesToPrint));
    EXPECT_FALSE(form->TasarihContents->ScreenBtn->isEnabled()) << "the routines ran again and cleared the ticks";

    form->TaabiatContents->ChkModification->click();
    EXPECT_FALSE(form->Workspace().ChkModification);
    EXPECT_EQ(caption(11), QStringLiteral("ش11"));
    EXPECT_TRUE(listShown(PagesToPrintList::CHPagesToPrint));
    EXPECT_FALSE(copy.CopyChartPanel->isHidden()) << "the panels follow their own boxes";
}

TEST_F(StatementTabsOfTheWindow, AHoldingGetsItsButtonsAndListWithoutTheAmendedBox) {
    open(u'H');
    EXPECT_TRUE(form->TaabiatContents->PnlTaadilTasarih->isHidden());
    EXPECT_EQ(caption(46), QStringLiteral("ھ 46"));
    EXPECT_TRUE(enabled(46));
    EXPECT_FALSE(enabled(18));
    EXPECT_TRUE(listShown(PagesToPrintList::HPagesToPrint));
}

TEST_F(StatementTabsOfTheWindow, LumpSumProfitHidesTheStatementButtons) {
    open(u'M');
    for (QPushButton *button : form->TaabiatContents->StatementButtons())
        EXPECT_TRUE(button->isHidden()) << button->objectName().toStdString();
    EXPECT_TRUE(form->TaabiatContents->PnlTaadilTasarih->isHidden());
}

TEST_F(StatementTabsOfTheWindow, ThePartnersButtonOpensTheRegisterModallyAndFreesIt) {
    open(u'B');
    QString title, f3Caption;
    bool partnerKey = false;
    // Queued before the click because the click does not return while the register is open: the
    // timer fires inside the register's modal loop, and reject() there ends the loop and lets the
    // test go on.
    QTimer::singleShot(0, [&] {
        TPartnersForm *partners = PartnersForm();
        if (!partners) return;
        // The texts are copied out while the register exists; once the click has returned,
        // PartnersForm() is null.
        title = partners->windowTitle();
        f3Caption = partners->BitBtnF3->text();
        partnerKey = partners->PartnerProvider() != nullptr;
        partners->reject();
    });
    form->PartnersBtn->click();
    EXPECT_EQ(title, QStringLiteral("التصاريح الشخصية"));
    EXPECT_EQ(f3Caption, QStringLiteral("تصريح أ49"));
    EXPECT_TRUE(partnerKey);
    EXPECT_EQ(PartnersForm(), nullptr);
}

}  // namespace
}  // namespace zel

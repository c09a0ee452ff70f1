// The chart tab inside the main window: bound when a company opens, its type-ahead writing the
// window caption through the window's search state, and its edits locking the company controls.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "accounts/chart_page.h"
#include "app/company/company_definition_file.h"
#include "company/filled_definition.h"
#include "core/tables/company_tables.h"
#include "core/company/company_types.h"
#include "core/company/workspace.h"
#include "core/company/zel_system.h"
#include "main_form_world.h"
#include "platform/settings/user_settings.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/dataset_table_model.h"
#include "support/scripted_prompts.h"

namespace zel {
namespace {

constexpr double kSecond = 1.0 / 86400;

class WindowChart : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        OpenUserSettings()->clear();
        CompanyDefinition def = test::Complete();
        def.DBCode = QStringLiteral("CHART");
        def.CmbCompType = int(CompanyTypeLetters.indexOf(QLatin1Char('C')));
        const QString folder = root.filePath(def.DBCode);
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(WriteCompanyDefinitionFile(folder, def, nullptr));
        world.dataRoot = folder + u'/';
        ZelStartupOptions options;
        world.createSucceeds = CreateZelvanaSystem(options);
        form = std::make_unique<TMainForm>(world.services());
        form->show();
    }
    void TearDown() override {
        form.reset();
        FreeZelvanaSystem();
    }

    QTemporaryDir root;
    test::FakeWorld world;
    std::unique_ptr<TMainForm> form;
};

TEST_F(WindowChart, OpeningACompanyFillsTheChartTabAndItsTypeAheadWritesTheCaption) {
    ChartOfAccountsPage *page = form->HisabatContents;
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->parentWidget(), form->HisabatTabSheet);
    EXPECT_EQ(page->ChartModel->rowCount(), 0);
    // Browsing from the start: the edits are closed.
    EXPECT_FALSE(page->DBAccNbr->isEnabled());
    EXPECT_TRUE(page->AccCreateBtn->isEnabled());

    form->ModifyBtn->click();
    TTableChart &chart = *form->Workspace().TableChart;
    ASSERT_GT(chart.recordCount(), 10);
    EXPECT_EQ(page->ChartModel->rowCount(), chart.recordCount());
    EXPECT_EQ(page->DBAccNbr->text(), chart.FldRdString(TTableChart::CODE));

    form->MainPgCtrl->setCurrentWidget(form->HisabatTabSheet);
    page->AccountGrid->setFocus();
    QTest::keyClick(page->AccountGrid, Qt::Key_4);
    world.now += 1 * kSecond;
    QTest::keyClick(page->AccountGrid, Qt::Key_1);
    EXPECT_EQ(form->windowTitle(), "<41...>");
    EXPECT_EQ(form->FFlySearchString, "41");  // the window's name for the search string
    EXPECT_TRUE(chart.FldRdString(TTableChart::CODE).startsWith("41"));
    form->Timer1Timer();  // just after a key the caption stays
    EXPECT_EQ(form->windowTitle(), "<41...>");
    world.now += 3 * kSecond;
    form->Timer1Timer();
    EXPECT_NE(form->windowTitle(), "<41...>");

    // An edit locks the company controls and the main buttons until it ends.
    page->AccCreateBtn->click();
    EXPECT_FALSE(form->MainPgCtrl->isTabEnabled(int(MainTab::Ta3rifTabSheet)));
    EXPECT_FALSE(form->ModifyBtn->isEnabled());
    EXPECT_FALSE(form->ApplyBtn->isEnabled());
    page->DBAccNbr->setText(QStringLiteral("4011"));
    page->DBAccName->setText(QStringLiteral("Test"));
    page->AccApplyBtn->click();
    EXPECT_TRUE(form->MainPgCtrl->isTabEnabled(int(MainTab::Ta3rifTabSheet)));
    EXPECT_TRUE(form->ModifyBtn->isEnabled());
    EXPECT_TRUE(form->ApplyBtn->isEnabled());
    EXPECT_TRUE(chart.findKey({"4011"}));
    form->SetAccountsBrowseMode(false);  // the window's routine is the tab's
    EXPECT_TRUE(page->DBAccNbr->isEnabled());
}

}  // namespace
}  // namespace zel

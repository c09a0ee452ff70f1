// The company register with the real widgets and a stand-in for the main window, on a temporary data
// root: creating and saving a company, refusals, opening it again and searching.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTreeView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <map>

#include "app/company/company_code.h"
#include "app/company/company_definition_file.h"
#include "company_widgets_fixture.h"
#include "core/workspace.h"
#include "core/zel_system.h"
#include "platform/settings/user_settings.h"
#include "support/scripted_prompts.h"

using namespace zel;
using zel::test::CompanyWidgets;
using zel::test::RecordedPrompt;
using zel::test::scriptedPrompts;

namespace {

// The main window as the register sees it: records what it is told.
class RecordingHost : public CompanyRegisterHost {
public:
    void ApplyCompanyTypeSelection() override { ++typeSelections; }
    void SetCompanyBrowseMode(bool aBrowse) override { browse = aBrowse; }
    void ShowTab(MainTab aTab, bool aVisible) override { tabs[aTab] = aVisible; }
    void ActivateTab(MainTab aTab) override { active = aTab; }
    void SetApplyCaption(const QString &aCaption) override { applyCaption = aCaption; }
    void ShowCompanyInfoPanel(bool aVisible) override { infoPanel = aVisible; }

    int typeSelections = 0;
    bool browse = true;
    bool infoPanel = false;
    std::map<MainTab, bool> tabs;
    MainTab active = MainTab::PresentSheet;
    QString applyCaption;
};

QString Setting(const QString &aKey) { return OpenUserSettings()->value(aKey).toString(); }

class CompanyRegisterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        OpenUserSettings()->clear();
        w.tabs.setCurrentIndex(0);
        w.select->setDirectory(root.path());
        reg.DirListBoxClick();
    }

    // The user creates a company of type M (only the identity is required) with aCode.
    void defineNew(const QString &aCode) {
        ASSERT_TRUE(ws.FCanCreate);
        reg.CreateBtnClick();
        w.select->DBCode->setText(aCode);
        w.select->CompName->setText("Company " + aCode);
        w.select->DBRegist->setText("123");
        w.select->CmbCompType->setCurrentIndex(4);
    }

    QTemporaryDir root;
    CompanyWidgets w{root.path()};
    TZelWorkspace ws;
    RecordingHost host;
    CompanyRegister reg{ws, *w.form, host};
};

}  // namespace

TEST_F(CompanyRegisterTest, CreatingAndSavingACompanyWritesItsFolderFileAndSettings) {
    EXPECT_FALSE(ws.FCanModify);
    EXPECT_EQ(w.select->CreateBtn->text(), "إنشاء شركة جديدة في الملف المختار " + QDir(root.path()).dirName() + " ");
    defineNew("X");
    EXPECT_TRUE(ws.FCreateNewComp);
    EXPECT_FALSE(w.select->DirListBox->isEnabled());
    EXPECT_TRUE(host.tabs.at(MainTab::Ta3rifTabSheet));
    EXPECT_FALSE(host.browse);
    ws.ChkModification = true;

    reg.ApplyBtnClick();
    EXPECT_TRUE(scriptedPrompts().all().empty()) << scriptedPrompts().texts().join('|').toStdString();
    const QString folder = root.filePath("X");
    ASSERT_TRUE(QFile::exists(folder + "/X.XML"));
    EXPECT_TRUE(IsCompanyFolder(folder));
    // The register now shows the new company's folder, read back from its file.
    EXPECT_EQ(w.select->directory(), folder);
    EXPECT_TRUE(ws.FCanModify);
    EXPECT_FALSE(ws.FCreateNewComp);
    EXPECT_FALSE(w.select->DBCode->isEnabled());
    EXPECT_EQ(w.select->CompName->text(), "Company X");
    EXPECT_TRUE(host.browse);
    EXPECT_EQ(Setting("DataPath"), folder);
    EXPECT_EQ(Setting("X/MODTYPE"), "MOD");
    EXPECT_EQ(Setting("MODTYPE"), "") << "not under the program's key";
}

TEST_F(CompanyRegisterTest, ACodeThatIsNoPlainFolderNameIsRefused) {
    for (const QString code : {QStringLiteral(".."), QStringLiteral("a/b"), QStringLiteral("a\\b"), QStringLiteral("a\tb")}) {
        SCOPED_TRACE(code.toStdString());
        scriptedPrompts().clear();
        if (!ws.FCreateNewComp) defineNew(code);
        w.select->DBCode->setText(code);
        reg.ApplyBtnClick();
        // ".." names a folder that exists: refused as a taken code before its form is looked at.
        const QStringList messages = scriptedPrompts().texts(RecordedPrompt::Message);
        ASSERT_EQ(messages.size(), 1);
        if (code != "..") EXPECT_EQ(messages.front(), CompanyCodeFaultMessage());
        EXPECT_TRUE(ws.FCreateNewComp);
    }
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    EXPECT_EQ(QDir(root.path() + "/..").exists("b"), false);
    EXPECT_EQ(Setting("DataPath"), "");
    EXPECT_TRUE(OpenUserSettings()->childGroups().isEmpty()) << "no MODTYPE written";
}

TEST_F(CompanyRegisterTest, AnExistingCodeIsRefusedAndNothingIsWritten) {
    ASSERT_TRUE(QDir(root.path()).mkdir("X"));
    defineNew(" X ");
    reg.ApplyBtnClick();
    EXPECT_TRUE(scriptedPrompts().texts(RecordedPrompt::Message).contains("لقد تمّ إدخال شركة بهذا الرمز مسبقاً، الرجاء إعادة الادخال"));
    EXPECT_FALSE(QFile::exists(root.filePath("X/X.XML")));
    EXPECT_FALSE(OpenUserSettings()->childGroups().contains("X"));
}

TEST_F(CompanyRegisterTest, AnIncompleteDefinitionShowsTheBalloonAndWritesNothing) {
    defineNew("X");
    w.select->DBRegist->clear();
    reg.ApplyBtnClick();
    ASSERT_EQ(scriptedPrompts().all().size(), 1u);
    EXPECT_EQ(scriptedPrompts().all().front().control, w.select->DBRegist);
    EXPECT_EQ(scriptedPrompts().all().front().text, "لا يمكن ترك رقم التسجيل فارغاً");
    EXPECT_FALSE(QDir(root.path()).exists("X"));
    EXPECT_TRUE(OpenUserSettings()->childGroups().isEmpty());
}

TEST_F(CompanyRegisterTest, APercentageOverTheLimitBlocksTheSaveWithABalloon) {
    defineNew("X");
    auto *first = w.form->control("ActPerc1");
    qobject_cast<QLineEdit *>(w.form->control("ActPer2"))->setText("50");
    qobject_cast<QLineEdit *>(first)->setText("60");
    emit qobject_cast<QLineEdit *>(first)->editingFinished();
    scriptedPrompts().clear();
    w.tabs.setCurrentIndex(0);

    reg.ApplyBtnClick();
    EXPECT_FALSE(ws.FCanPost);
    ASSERT_EQ(scriptedPrompts().all().size(), 1u);
    EXPECT_EQ(scriptedPrompts().all().front().kind, RecordedPrompt::Balloon);
    EXPECT_EQ(scriptedPrompts().all().front().control, first);
    EXPECT_EQ(scriptedPrompts().all().front().text, PercentageOverLimitMessage());
    EXPECT_FALSE(QDir(root.path()).exists("X"));
}

TEST_F(CompanyRegisterTest, OpeningASavedCompanyMakesItCurrentAndReadsItsSettings) {
    ASSERT_TRUE(CreateZelvanaSystem());
    defineNew("X");
    reg.ApplyBtnClick();
    ASSERT_TRUE(ws.FCanModify);

    const QString dataRoot = ZelvanaSystem()->DataPathRoot();
    reg.ModifyBtnClick();
    ASSERT_TRUE(ws.HasCompany());
    EXPECT_EQ(ZelvanaSystem()->DataPathRoot(), dataRoot) << "a company below the data root leaves it";
    EXPECT_EQ(ws.Company()->Code(), "X");
    EXPECT_EQ(ZelvanaSystem()->CurrentCompany(), ws.Company());
    EXPECT_EQ(ws.FCompanyType, QChar('M'));
    EXPECT_FALSE(ws.ChkModification) << "MODTYPE was MAIN";
    EXPECT_EQ(w.form->ToDefinition().ProgName, "Zelvana");
    // A type M company has no work tabs and no definition tabs once open.
    for (const MainTab tab : {MainTab::HisabatTabSheet, MainTab::MizanTabSheet, MainTab::ImportTabSheet,
                              MainTab::CopyAccTabSheet, MainTab::XMLTabSheet, MainTab::Ta3rifTabSheet})
        EXPECT_FALSE(host.tabs.at(tab)) << int(tab);
    EXPECT_TRUE(host.tabs.at(MainTab::TaabiatSheet));
    FreeZelvanaSystem();
}

TEST_F(CompanyRegisterTest, OpeningTheDataRootItselfMovesTheRootToItsParent) {
    ASSERT_TRUE(CreateZelvanaSystem());
    const QString dataRoot = QDir::cleanPath(ZelvanaSystem()->DataPathRoot());
    QFile file(dataRoot + u'/' + LastPathComponent(dataRoot) + QStringLiteral(".XML"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<ZELVANACOMPANYDEFINITION>\r\n");
    file.close();

    w.select->setDirectory(dataRoot);
    reg.DirListBoxClick();
    ASSERT_TRUE(ws.FCanModify);
    reg.ModifyBtnClick();
    EXPECT_EQ(ZelvanaSystem()->DataPathRoot(), QFileInfo(dataRoot).path() + u'/');
    EXPECT_EQ(ZelvanaSystem()->SystemInfo().DataPath, QFileInfo(dataRoot).path() + u'/');
    FreeZelvanaSystem();
}

TEST_F(CompanyRegisterTest, SearchFindsACompanyFolderInAnyCaseOnly) {
    defineNew("ABC");
    reg.ApplyBtnClick();
    ASSERT_TRUE(QDir(root.path()).mkdir("PLAIN"));
    w.select->setDirectory(root.path());
    reg.DirListBoxClick();

    reg.SearchCompany("plain");
    EXPECT_EQ(w.select->directory(), QDir::cleanPath(root.path()));
    reg.SearchCompany("abc");
    EXPECT_EQ(w.select->directory(), root.filePath("ABC"));
    EXPECT_TRUE(ws.FCanModify);
}

TEST_F(CompanyRegisterTest, CancelAsksAndReadsTheFolderAgain) {
    defineNew("X");
    reg.CancelBtnClick();  // unanswered: No
    EXPECT_TRUE(ws.FCreateNewComp);
    scriptedPrompts().answer({true});
    reg.CancelBtnClick();
    EXPECT_FALSE(ws.FCreateNewComp);
    EXPECT_FALSE(host.tabs.at(MainTab::Ta3rifTabSheet));
    EXPECT_TRUE(w.select->DirListBox->isEnabled());
    EXPECT_EQ(Setting("DataPath"), QDir::cleanPath(root.path()));
}

TEST(WorkspaceTabs, ByTypeAndBalance) {
    struct Case {
        bool canModify;
        int type;
        bool balance;
        bool accounts, statements, xml, definition;
    };
    const Case cases[] = {
        {true, 2, true, true, true, true, true},     // C with a balance
        {true, 2, false, true, false, false, true},  // C without
        {true, 0, true, true, true, false, true},    // A
        {true, 4, true, false, false, false, false}, // M
        {false, 4, false, true, true, false, true},  // a folder without company
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        const WorkspaceTabs tabs = WorkspaceTabsFor(c.canModify, c.type, c.balance);
        EXPECT_EQ(tabs.HisabatTabSheet, c.accounts);
        EXPECT_EQ(tabs.TasarihSheet, c.statements);
        EXPECT_EQ(tabs.XMLTabSheet, c.xml);
        EXPECT_EQ(tabs.Ta3rifTabSheet, c.definition);
    }
}

// The main window with its company tab, definition tabs and register joined: selecting, creating,
// saving and opening companies as the user does it, through the window's own controls.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTreeView>
#include <QTest>
#include <QScreen>
#include <QWheelEvent>

#include "app/company/company_definition_file.h"
#include "app/company/company_definition_form.h"
#include "accounts/bal_import.h"
#include "accounts/trial_balance_page.h"
#include "app/company/company_select_page.h"
#include "app/company/definition_widgets.h"
#include "platform/ui/folder_picker.h"
#include "company/filled_definition.h"
#include "core/tables/company_tables.h"
#include "core/company/company_definition_check.h"
#include "core/company/company_types.h"
#include "core/tables/seed_data.h"
#include "core/company/workspace.h"
#include "core/company/zel_system.h"
#include "main_form_world.h"
#include "platform/settings/user_settings.h"
#include "platform/ui/data_grid.h"
#include "statements/statement_tab.h"
#include "platform/ui/screen_fonts.h"
#include "support/scripted_prompts.h"
#include "support/screen_size.h"
#include "zel_build_config.h"

namespace zel {
namespace {

using test::FakeWorld;
using test::RecordedPrompt;
using test::scriptedPrompts;
using test::visibleTabs;

QString Setting(const QString &aKey) { return OpenUserSettings()->value(aKey).toString(); }

int TypeIndex(QChar aType) { return int(CompanyTypeLetters.indexOf(aType)); }

class JoinedWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        OpenUserSettings()->clear();
        world.dataRoot = root.path() + u'/';
    }
    void TearDown() override {
        form.reset();
        FreeZelvanaSystem();
    }

    // The real system object, with no splash.
    static bool startSystem() {
        ZelStartupOptions options;
        return CreateZelvanaSystem(options);
    }

    // The codes of the open company's chart, in primary order.
    QStringList chartCodes() const {
        TTableChart &chart = *form->Workspace().TableChart;
        QStringList codes;
        for (chart.first(); !chart.eof(); chart.next()) codes << chart.FldRdString(TTableChart::CODE);
        return codes;
    }

    void start() {
        form = std::make_unique<TMainForm>(world.services());
        form->show();
    }

    // A company folder under the data root whose definition file holds aDef.
    QString writeCompany(CompanyDefinition aDef) {
        const QString folder = root.filePath(aDef.DBCode);
        EXPECT_TRUE(QDir().mkpath(folder));
        QString error;
        EXPECT_TRUE(WriteCompanyDefinitionFile(folder, aDef, &error)) << error.toStdString();
        return folder;
    }

    // A click on aFolder in the folder tree.
    void clickFolder(const QString &aFolder) {
        QTreeView *tree = form->CompSelectContents->DirListBox;
        const auto *model = qobject_cast<const QFileSystemModel *>(tree->model());
        const QModelIndex index = model->index(aFolder);
        ASSERT_TRUE(index.isValid());
        emit tree->clicked(index);
    }

    void chooseType(QChar aType) {
        form->CmbCompType->setCurrentIndex(TypeIndex(aType));
        emit form->CmbCompType->activated(TypeIndex(aType));
    }

    CompanySelectPage &page() const { return *form->CompSelectContents; }
    bool shown(QWidget *aWidget) const { return aWidget->isVisibleTo(form.get()); }

    QTemporaryDir root;
    FakeWorld world;
    std::unique_ptr<TMainForm> form;
};

TEST_F(JoinedWindow, SelectingACompanyFolderShowsItsDefinitionAndTheTabsOfItsType) {
    struct Case {
        char type;
        const char *tabs;  // CompSelect Ta3rif Present Mizan Hisabat Taabiat Tasarih Import CopyAcc XML
    } cases[] = {{'A', "vvv-------"}, {'C', "vvv-------"}, {'M', "v---------"}};
    start();
    EXPECT_EQ(visibleTabs(*form), "v---------");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        CompanyDefinition def = test::Filled();
        def.DBCode = QStringLiteral("CO") + QChar(c.type);
        def.CompName = QStringLiteral("شركة ") + QChar(c.type);
        def.CmbCompType = TypeIndex(QChar(c.type));
        const QString folder = writeCompany(def);

        clickFolder(folder);
        EXPECT_EQ(form->SelectedFolder(), folder);
        EXPECT_TRUE(form->Workspace().FCanModify);
        EXPECT_EQ(form->Workspace().FCompanyType, QChar(c.type));
        EXPECT_EQ(form->DBCode->text(), def.DBCode);
        EXPECT_EQ(page().CompName->text(), def.CompName);
        EXPECT_EQ(form->CmbCompType->currentIndex(), def.CmbCompType);
        EXPECT_EQ(form->Definition()->ToDefinition().DBCaza, def.DBCaza) << "the address cascade was restored";
        EXPECT_EQ(visibleTabs(*form), c.tabs);
        EXPECT_TRUE(shown(form->ModifyBtn));
        EXPECT_FALSE(shown(form->CreateBtn));
        EXPECT_FALSE(shown(form->ApplyBtn));
        EXPECT_FALSE(form->DBCode->isEnabled());
        form->Timer1Timer();
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Zelvana لشركة ") + def.DBCode);
    }

    // Back to the data root, which holds no company: the definition stays, creating is offered.
    clickFolder(root.path());
    EXPECT_TRUE(form->Workspace().FCanCreate);
    EXPECT_TRUE(shown(form->CreateBtn));
    EXPECT_FALSE(shown(form->ModifyBtn));
    EXPECT_FALSE(shown(form->CompInfoPanel));
    form->Timer1Timer();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Zelvana"));
}

TEST_F(JoinedWindow, CreateFillSaveWritesTheFileAndSettingsAndReturnsToBrowsing) {
    start();
    ASSERT_TRUE(shown(form->CreateBtn));
    form->CreateBtn->click();
    EXPECT_TRUE(form->Workspace().FCreateNewComp);
    EXPECT_EQ(form->ApplyBtn->text(), QStringLiteral("تدقيق"));
    EXPECT_TRUE(shown(form->ApplyBtn));
    EXPECT_TRUE(shown(form->CancelBtn));
    EXPECT_TRUE(shown(form->CompInfoPanel));
    EXPECT_FALSE(shown(form->CreateBtn));
    EXPECT_FALSE(form->CompSelectContents->DirListBox->isEnabled());
    EXPECT_TRUE(form->MainPgCtrl->isTabEnabled(int(MainTab::Ta3rifTabSheet)));

    // Saving before the definition is complete: the balloon on the field, nothing written.
    form->DBCode->setText(QStringLiteral("X"));
    form->ApplyBtn->click();
    ASSERT_EQ(scriptedPrompts().all().size(), 1u);
    EXPECT_EQ(scriptedPrompts().all().front().kind, RecordedPrompt::Balloon);
    EXPECT_FALSE(QDir(root.path()).exists(QStringLiteral("X")));

    chooseType(u'M');
    EXPECT_EQ(form->Workspace().FCompanyType, QChar(u'M'));
    page().CompName->setText(QStringLiteral("شركة إكس"));
    page().DBRegist->setText(QStringLiteral("123"));
    EXPECT_EQ(form->ApplyBtn->text(), QStringLiteral("موافقة")) << "the caption follows the silent check";
    scriptedPrompts().clear();
    form->ApplyBtn->click();

    EXPECT_TRUE(scriptedPrompts().all().empty()) << scriptedPrompts().texts().join('|').toStdString();
    const QString folder = root.filePath(QStringLiteral("X"));
    EXPECT_TRUE(IsCompanyFolder(folder));
    EXPECT_EQ(form->SelectedFolder(), folder);
    EXPECT_EQ(Setting(QStringLiteral("DataPath")), folder);
    EXPECT_EQ(Setting(QStringLiteral("X/MODTYPE")), QStringLiteral("MAIN"));
    // Browse mode on the saved company, read back from its file.
    EXPECT_FALSE(form->Workspace().FCreateNewComp);
    EXPECT_TRUE(form->Workspace().FCanModify);
    EXPECT_FALSE(shown(form->ApplyBtn));
    EXPECT_FALSE(shown(form->CancelBtn));
    EXPECT_TRUE(shown(form->ModifyBtn));
    EXPECT_FALSE(form->DBCode->isEnabled());
    EXPECT_TRUE(form->CompSelectContents->DirListBox->isEnabled());
    EXPECT_EQ(page().CompName->text(), QStringLiteral("شركة إكس"));
    EXPECT_EQ(visibleTabs(*form), "v---------");
}

TEST_F(JoinedWindow, CancellingANewCompanyHidesItsTabsAndReadsTheFolderAgain) {
    start();
    form->CreateBtn->click();
    chooseType(u'B');
    ASSERT_EQ(visibleTabs(*form), "vvv-------");
    scriptedPrompts().answer({true});
    form->CancelBtn->click();
    EXPECT_EQ(scriptedPrompts().texts(RecordedPrompt::Confirm),
              QStringList{QStringLiteral("هل تريد فعلاً التخلي عن كل التعديلات؟")});
    EXPECT_FALSE(form->Workspace().FCreateNewComp);
    EXPECT_EQ(visibleTabs(*form), "v---------");
    EXPECT_TRUE(shown(form->CreateBtn));
    EXPECT_FALSE(shown(form->ApplyBtn));
    EXPECT_TRUE(form->CompSelectContents->DirListBox->isEnabled());
    EXPECT_EQ(Setting(QStringLiteral("DataPath")), QDir::cleanPath(root.path()));
}

TEST_F(JoinedWindow, SearchSelectsTheCompanyOfThatCode) {
    CompanyDefinition def = test::Filled();
    const QString folder = writeCompany(def);
    start();
    form->SearchBtn->click();
    EXPECT_TRUE(shown(form->CompSearchEdit));
    EXPECT_FALSE(shown(form->SearchBtn));
    qobject_cast<QLineEdit *>(form->CompSearchEdit.data())->setText(QStringLiteral("acme"));
    form->StartSearchBtn->click();
    EXPECT_EQ(form->SelectedFolder(), folder);
    EXPECT_EQ(page().CompName->text(), def.CompName);
    EXPECT_FALSE(shown(form->CompSearchEdit)) << "hidden again by the type selection";
}

TEST_F(JoinedWindow, OpeningACompanyBindsTheWorkspaceAndShowsTheWorkTabsOfItsType) {
    struct Case {
        char type;
        const char *tabs;  // CompSelect Ta3rif Present Mizan Hisabat Taabiat Tasarih Import CopyAcc XML
        bool pickerEnabled;
    } cases[] = {{'C', "vvvvv--vv-", false}, {'A', "vvvvv--vv-", false}, {'M', "v----v----", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        scriptedPrompts().clear();
        CompanyDefinition def = test::Complete();
        def.DBCode = QStringLiteral("OPEN") + QChar(c.type);
        def.CmbCompType = TypeIndex(QChar(c.type));
        const QString folder = writeCompany(def);
        world.dataRoot = folder + u'/';
        world.createSucceeds = startSystem();
        start();
        ASSERT_TRUE(form->Workspace().FCanModify);

        form->ModifyBtn->click();
        ASSERT_TRUE(form->Workspace().HasCompany());
        EXPECT_EQ(form->Workspace().Company()->Code(), def.DBCode);
        EXPECT_EQ(ZelvanaSystem()->CurrentCompany(), form->Workspace().Company());
        EXPECT_EQ(form->Workspace().FCompanyType, QChar(c.type));
        EXPECT_EQ(visibleTabs(*form), c.tabs);
        EXPECT_TRUE(shown(form->ApplyBtn)) << "the definition is being edited";
        EXPECT_EQ(form->CompSelectContents->DirListBox->isEnabled(), c.pickerEnabled);
        EXPECT_EQ(form->Definition()->ToDefinition().ProgName, QStringLiteral("Zelvana"));
        EXPECT_EQ(form->Workspace().FCompanyChakl, def.CmbChakl.itemIndex);
        // The chart of a new company holds the template accounts.
        EXPECT_EQ(form->Workspace().TableTemplateChart->recordCount(), ChartTemplateRows().size());
        EXPECT_EQ(chartCodes().size(), ChartTemplateRows().size());
        EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/company.db")));

        // The forced accounting-program identity is complete: the opened definition saves as it is.
        form->ApplyBtn->click();
        ASSERT_TRUE(scriptedPrompts().all().empty())
            << scriptedPrompts().all().front().control->objectName().toStdString() << ' '
            << scriptedPrompts().texts().join('|').toStdString();
        EXPECT_FALSE(shown(form->ApplyBtn));
        EXPECT_EQ(ReadCompanyDefinition(folder, {}).definition.ProgSup, QString::fromUtf8(build::kAccountingSupplier));
        form.reset();
        FreeZelvanaSystem();
    }
}

TEST_F(JoinedWindow, OpeningAgainReseedsAWrongTemplateAndFillsOnlyAnEmptyChart) {
    const QString folder = writeCompany(test::Filled());
    world.dataRoot = folder + u'/';
    world.createSucceeds = startSystem();
    start();
    form->ModifyBtn->click();
    ASSERT_TRUE(form->Workspace().HasCompany());
    TZelWorkspace &ws = form->Workspace();
    const QString firstTemplate = ChartTemplateRows().front().code;

    struct Case {
        const char *name;
        bool dropTemplateRow;
        QStringList chartBefore;  // empty: the chart is emptied
        qsizetype chartAfter;
    } cases[] = {
        {"a template row missing, the user's chart kept", true, {QStringLiteral("999")}, 1},
        {"an empty chart gets the template", false, {}, ChartTemplateRows().size()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.dropTemplateRow) {
            ws.TableTemplateChart->first();
            ws.TableTemplateChart->deleteRecord();
        }
        ws.TableChart->DeleteAllRecordsInScope();
        for (const QString &code : c.chartBefore) {
            ws.TableChart->append();
            ws.TableChart->FldWrString(TTableChart::CODE, code);
            ws.TableChart->post();
        }
        PrepareCompanyCharts(ws);
        EXPECT_EQ(ws.TableTemplateChart->recordCount(), ChartTemplateRows().size());
        ws.TableTemplateChart->first();
        EXPECT_EQ(ws.TableTemplateChart->FldRdString(TTableTemplateChart::CODE), firstTemplate);
        EXPECT_EQ(chartCodes().size(), c.chartAfter);
    }
    ws.TableChart->first();
    EXPECT_EQ(ws.TableChart->FldRdString(TTableChart::NAME), ChartTemplateRows().front().name);
}

TEST_F(JoinedWindow, ACompanyWithABalanceOffersItsYearsAndTheStatementTabs) {
    CompanyDefinition def = test::Filled();  // type C
    const QString folder = writeCompany(def);
    world.dataRoot = folder + u'/';
    world.createSucceeds = startSystem();
    start();
    form->ModifyBtn->click();
    ASSERT_TRUE(form->Workspace().HasCompany());
    EXPECT_EQ(CompanyBalanceYears(form->Workspace()), QStringList());
    EXPECT_EQ(visibleTabs(*form), "vvvvv--vv-");

    // Two years of balance lines, then the company is left and opened again.
    TTableBalance &balance = *form->Workspace().TableBalance;
    const int years[] = {2021, 2020, 2021};
    for (int i = 0; i < 3; ++i)
        balance.AddRecord(QStringLiteral("401%1").arg(i), 0, 100, 0, 0, i + 1, years[i], 0, 0, 0, 0,
                          QStringLiteral("حساب"), false, QString());
    scriptedPrompts().answer({true});
    form->CancelBtn->click();
    ASSERT_TRUE(shown(form->ModifyBtn));
    form->ModifyBtn->click();

    EXPECT_EQ(CompanyBalanceYears(form->Workspace()), (QStringList{QStringLiteral("2020"), QStringLiteral("2021")}));
    EXPECT_EQ(form->Workspace().ComboInfo, QStringLiteral("2021"));
    EXPECT_EQ(visibleTabs(*form), "vvvvvvvvvv");
    EXPECT_TRUE(form->TableBalanceHasRecords());
    // The working year's declaration dates (no record yet: the calendar year) and its balance lines
    // in the editing buffer.
    EXPECT_EQ(form->Workspace().DeclarationDates.Fiscal_Year_from, QDate(2021, 1, 1));
    EXPECT_EQ(form->Workspace().DeclarationDates.Tp_End_Date, QDate(2021, 12, 31));
    EXPECT_EQ(form->Workspace().TblBufBalance->recordCount(), 2);
}

}  // namespace
}  // namespace zel

namespace zel {
namespace {

QByteArray FileHash(const QString &aPath) {
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

TEST_F(JoinedWindow, ADamagedCompanyDatabaseIsReportedAndAnotherCompanyOpensAfterwards) {
    world.createSucceeds = startSystem();
    start();
    const auto company = [this](const QString &aCode) {
        CompanyDefinition def = test::Complete();
        def.DBCode = aCode;
        return writeCompany(def);
    };
    // A company database cut in half: a sound one of the program's, truncated.
    const QString cut = company(QStringLiteral("CUT"));
    clickFolder(cut);
    form->ModifyBtn->click();
    ASSERT_TRUE(form->Workspace().HasCompany());
    scriptedPrompts().answer({true});
    form->CancelBtn->click();
    form->Workspace().CloseCompanyTables();
    FreeZelvanaSystem();  // lets go of the file before it is cut
    world.createSucceeds = startSystem();
    {
        QFile db(cut + QStringLiteral("/company.db"));
        ASSERT_TRUE(db.resize(db.size() / 2));
    }
    const QString garbage = company(QStringLiteral("JUNK"));
    {
        QFile db(garbage + QStringLiteral("/company.db"));
        ASSERT_TRUE(db.open(QIODevice::WriteOnly));
        db.write(QByteArray(20000, '\x5a'));
    }
    for (const QString &folder : {garbage, cut}) {
        SCOPED_TRACE(folder.toStdString());
        scriptedPrompts().clear();
        const QByteArray hash = FileHash(folder + QStringLiteral("/company.db"));
        clickFolder(folder);
        ASSERT_TRUE(shown(form->ModifyBtn));
        form->ModifyBtn->click();
        const QStringList messages = scriptedPrompts().texts(RecordedPrompt::Message);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages.front().startsWith(QStringLiteral("خطأ في قاعدة بيانات الشركة ("))) << messages.front().toStdString();
        EXPECT_FALSE(form->Workspace().HasCompany());
        EXPECT_EQ(FileHash(folder + QStringLiteral("/company.db")), hash);
        EXPECT_EQ(visibleTabs(*form).substr(3), "-------") << "no work tab of a company that did not open";
        EXPECT_TRUE(form->CompSelectContents->DirListBox->isEnabled());
        EXPECT_TRUE(shown(form->ModifyBtn));
    }

    scriptedPrompts().clear();
    const QString good = company(QStringLiteral("GOOD"));
    clickFolder(good);
    form->ModifyBtn->click();
    EXPECT_TRUE(scriptedPrompts().all().empty()) << scriptedPrompts().texts().join('|').toStdString();
    ASSERT_TRUE(form->Workspace().HasCompany());
    EXPECT_EQ(form->Workspace().Company()->Code(), QStringLiteral("GOOD"));
    EXPECT_EQ(ZelvanaSystem()->CurrentCompany(), form->Workspace().Company());
}

TEST_F(JoinedWindow, APercentageRefusalHoldsTheSaveUntilTheWindowIsActivated) {
    start();
    form->CreateBtn->click();
    chooseType(u'M');
    form->DBCode->setText(QStringLiteral("P"));
    page().CompName->setText(QStringLiteral("شركة"));
    page().DBRegist->setText(QStringLiteral("1"));
    auto *first = qobject_cast<QLineEdit *>(form->Definition()->control(QStringLiteral("ActPerc1")));
    qobject_cast<QLineEdit *>(form->Definition()->control(QStringLiteral("ActPer2")))->setText(QStringLiteral("50"));
    first->setText(QStringLiteral("60"));
    emit first->editingFinished();
    EXPECT_FALSE(form->Workspace().FCanPost);

    scriptedPrompts().clear();
    form->ApplyBtn->click();
    EXPECT_EQ(scriptedPrompts().texts(RecordedPrompt::Balloon), QStringList{PercentageOverLimitMessage()});
    EXPECT_FALSE(QDir(root.path()).exists(QStringLiteral("P")));

    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(form.get(), &activate);
    scriptedPrompts().clear();
    form->ApplyBtn->click();
    EXPECT_TRUE(scriptedPrompts().all().empty()) << scriptedPrompts().texts().join('|').toStdString();
    EXPECT_TRUE(IsCompanyFolder(root.filePath(QStringLiteral("P"))));
}

// A company defined through the window in the data root: created, every field filled, saved.
class TwoCompaniesWindow : public JoinedWindow {
protected:
    void SetUp() override {
        JoinedWindow::SetUp();
        world.createSucceeds = startSystem();
    }
    // Creates the company and leaves it, opened by its creation, without a change.
    void define(const QString &aCode, QChar aType, const QString &aRegistration = QStringLiteral("123")) {
        create(aCode, aType, aRegistration);
        ASSERT_TRUE(form->Workspace().HasCompany());
        const qsizetype asked = scriptedPrompts().texts(RecordedPrompt::Confirm).size();
        form->CancelBtn->click();
        ASSERT_EQ(scriptedPrompts().texts(RecordedPrompt::Confirm).size(), asked) << "left without a question";
        ASSERT_TRUE(shown(form->ModifyBtn));
    }
    // Creates the company through the window: the new-company button, the definition filled, the
    // apply button.
    void create(const QString &aCode, QChar aType, const QString &aRegistration = QStringLiteral("123")) {
        clickFolder(root.path());
        ASSERT_TRUE(shown(form->CreateBtn));
        form->CreateBtn->click();
        CompanyDefinition def = test::Complete();
        // The program identity stays as the creation forced it.
        const CompanyDefinition forced = form->Definition()->ToDefinition();
        def.ProgName = forced.ProgName;
        def.ProgSup = forced.ProgSup;
        def.ProgRegist = forced.ProgRegist;
        def.DBCode = aCode;
        def.DBRegist = aRegistration;
        def.CmbCompType = TypeIndex(aType);
        form->Definition()->FromDefinition(def);
        chooseType(aType);
        form->ApplyBtn->click();
        ASSERT_TRUE(IsCompanyFolder(root.filePath(aCode))) << scriptedPrompts().texts().join('|').toStdString();
    }
    // Opens the company of aCode with one account of its own (named aName) in a balance of 2023, and
    // modifies that balance.
    void modifyBalance(const QString &aCode, const QString &aName) {
        clickFolder(root.filePath(aCode));
        form->ModifyBtn->click();
        ASSERT_TRUE(form->Workspace().HasCompany());
        AddBalanceAccountToChart(form->Workspace(), QStringLiteral("4011"), aName);
        TTableBalance &balance = *form->Workspace().TableBalance;
        balance.AddRecord(QStringLiteral("4011"), 0, 100, 100, 0, 1, 2023, 0, 0, 0, 0, aName, false, QStringLiteral("401"));
        balance.AddRecord(QStringLiteral("5121"), 100, 0, 0, 100, 2, 2023, 0, 0, 0, 0, QString(), false, QStringLiteral("512"));
        form->MizanContents->SetYearLists({QStringLiteral("2023")}, QStringLiteral("2023"));
        form->ActivateTab(MainTab::MizanTabSheet);
        form->MizanContents->ComboBalanceSelect();
        form->MizanContents->SetBalanceBrowseMode(true);
        form->MizanContents->BalModifyBtn->click();
        ASSERT_TRUE(form->MizanContents->FBalanceModify);
    }
    // The name field while the grid stands on row aRow of the balance being modified.
    QString nameOnRow(int aRow) {
        DataGrid &grid = *form->MizanContents->BalanceGrid;
        grid.setCurrentIndex(grid.model()->index(aRow, 0));
        return form->MizanContents->AccountNameText->text();
    }
    // Leaves the balance and the company without a change.
    void leave() {
        scriptedPrompts().answer({true});
        form->MizanContents->BalCancelBtn->click();
        scriptedPrompts().clear();
        form->CancelBtn->click();
        EXPECT_TRUE(scriptedPrompts().texts(RecordedPrompt::Confirm).isEmpty());
    }
};

// A company created through the apply button opens at once with the work tabs of its type, as the
// open button would open it; leaving it returns to the folder, the company found.
TEST_F(TwoCompaniesWindow, ACreatedCompanyOpensAtOnceWithItsWorkTabs) {
    start();
    create(QStringLiteral("PC1"), u'C');
    ASSERT_TRUE(form->Workspace().HasCompany());
    EXPECT_EQ(form->Workspace().Company()->Code(), QStringLiteral("PC1"));
    EXPECT_EQ(form->Workspace().FCompanyType, QChar(u'C'));
    EXPECT_EQ(visibleTabs(*form), "vvvvv--vv-");
    EXPECT_TRUE(shown(form->ApplyBtn)) << "the definition is being edited";
    EXPECT_FALSE(form->CompSelectContents->DirListBox->isEnabled());
    EXPECT_EQ(chartCodes().size(), ChartTemplateRows().size()) << "its chart holds the template accounts";

    scriptedPrompts().clear();
    form->CancelBtn->click();
    EXPECT_TRUE(scriptedPrompts().all().empty()) << scriptedPrompts().texts().join('|').toStdString();
    EXPECT_EQ(visibleTabs(*form), "vvv-------");
    EXPECT_TRUE(shown(form->ModifyBtn));
    EXPECT_EQ(form->SelectedFolder(), root.filePath(QStringLiteral("PC1")));
}

// The apply button of an open company says what its definition is: a complete company reads
// "موافقة", as when it was saved, after the program starts again too. Completed through a field that
// is not checked as it is typed (the reason of another kind of last declaration), it still reads
// "تدقيق": pressing it checks the definition again, saves nothing and keeps the company open with its
// work tabs; it then reads "موافقة", and that saves.
TEST_F(TwoCompaniesWindow, TheApplyButtonSaysWhatTheDefinitionIsAndCheckingKeepsTheCompanyOpen) {
    const QString check = QStringLiteral("تدقيق"), ok = QStringLiteral("موافقة");
    start();
    create(QStringLiteral("PC1"), u'C');
    ASSERT_TRUE(form->Workspace().HasCompany());
    EXPECT_EQ(form->ApplyBtn->text(), ok);
    const std::string workTabs = visibleTabs(*form);
    form->CancelBtn->click();

    // The program started again, the company opened.
    form.reset();
    start();
    clickFolder(root.filePath(QStringLiteral("PC1")));
    form->ModifyBtn->click();
    ASSERT_TRUE(form->Workspace().HasCompany());
    EXPECT_EQ(form->ApplyBtn->text(), ok);
    EXPECT_EQ(visibleTabs(*form), workTabs);

    auto *other = qobject_cast<QAbstractButton *>(form->Definition()->control(QStringLiteral("otherRD")));
    auto *reason = qobject_cast<QLineEdit *>(form->Definition()->control(QStringLiteral("DBWhy")));
    ASSERT_TRUE(other && reason);
    other->click();
    page().CompName->setText(QStringLiteral("شركة معدلة"));
    EXPECT_EQ(form->ApplyBtn->text(), check) << "the reason is missing";
    reason->setText(QStringLiteral("دمج جزئي"));
    ASSERT_EQ(form->ApplyBtn->text(), check);

    const QString file = root.filePath(QStringLiteral("PC1/PC1.XML"));
    const auto written = [&file] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = written();
    scriptedPrompts().clear();
    form->ApplyBtn->click();
    EXPECT_EQ(form->ApplyBtn->text(), ok);
    EXPECT_TRUE(form->Workspace().HasCompany());
    EXPECT_EQ(visibleTabs(*form), workTabs) << "the work tabs stay";
    EXPECT_TRUE(shown(form->ApplyBtn)) << "the definition is still being edited";
    EXPECT_FALSE(form->CompSelectContents->DirListBox->isEnabled());
    EXPECT_EQ(written(), before) << "nothing saved";
    EXPECT_TRUE(scriptedPrompts().all().empty()) << scriptedPrompts().texts().join('|').toStdString();

    form->ApplyBtn->click();
    EXPECT_NE(written(), before);
    EXPECT_EQ(ReadCompanyDefinition(root.filePath(QStringLiteral("PC1")), CompanyDefinition()).definition.DBWhy,
              QStringLiteral("دمج جزئي"));
}

// A phone or fax left empty: "تدقيق" brings its page forward and points at it with a balloon, and the
// digits the user then types go into it at once, from its first place, as after Tab.
TEST_F(TwoCompaniesWindow, APhoneOrFaxReachedByTheCheckTakesTypedDigitsAtOnce) {
    start();
    create(QStringLiteral("PC1"), u'C');
    ASSERT_TRUE(form->Workspace().HasCompany());
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The representative's phone and fax, the post's fax, an address phone.
    for (const char *name : {"DBMandoubTel", "DBMnFax", "BARIDFAX", "DBPhone1"}) {
        SCOPED_TRACE(name);
        auto *field = qobject_cast<QLineEdit *>(form->Definition()->control(QLatin1String(name)));
        ASSERT_TRUE(field);
        const QString before = field->text();
        field->setText(QString());
        scriptedPrompts().clear();
        form->ApplyBtn->click();
        ASSERT_EQ(scriptedPrompts().all().size(), 1u) << scriptedPrompts().texts().join('|').toStdString();
        EXPECT_EQ(scriptedPrompts().all().front().kind, RecordedPrompt::Balloon);
        EXPECT_EQ(scriptedPrompts().all().front().control, field);
        ASSERT_EQ(QApplication::focusWidget(), field);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("01234567"));
        EXPECT_EQ(field->text(), QStringLiteral("01-234567"));
        field->setText(before);
    }
}

// A new company defined right after a lump-sum (type M) company was viewed: its definition tabs are those
// of the type it shows, the first, enabled for the definition, not those of the company viewed.
TEST_F(TwoCompaniesWindow, ANewCompanyAfterViewingATypeMCompanyHasTheTabsOfTheTypeItShows) {
    start();
    CompanyDefinition lumpSum = test::Complete();
    lumpSum.DBCode = QStringLiteral("PM1");
    lumpSum.CmbCompType = TypeIndex(u'M');
    clickFolder(writeCompany(lumpSum));
    ASSERT_EQ(form->Workspace().FCompanyType, QChar(u'M'));

    clickFolder(root.path());
    form->CreateBtn->click();
    EXPECT_EQ(form->CmbCompType->currentIndex(), 0);
    EXPECT_EQ(form->CmbCompType->currentText(), QStringLiteral("مؤسسة أفراد"));
    EXPECT_EQ(form->Workspace().FCompanyType, QChar(u'A'));
    for (const MainTab tab : {MainTab::Ta3rifTabSheet, MainTab::PresentSheet}) {
        const int index = static_cast<int>(tab);
        EXPECT_TRUE(form->MainPgCtrl->isTabVisible(index)) << index;
        EXPECT_TRUE(form->MainPgCtrl->isTabEnabled(index)) << index;
    }
}

TEST_F(TwoCompaniesWindow, ASecondCompanyStartsFromItsOwnDataAndItsTitleNamesIt) {
    start();
    define(QStringLiteral("PC1"), u'C');
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Zelvana لشركة PC1"));

    clickFolder(root.path());
    form->CreateBtn->click();
    // Every field empty or at its default: the representative's phone of PC1 among them.
    CompanyDefinition fresh;
    fresh.CmbCompType = 0;
    fresh.DBMalieh = ComboChoice();
    fresh.CmbRamez = {0, QStringLiteral("1")};
    fresh.CmbChakl = {0, QStringLiteral("مهن")};
    fresh.ProgName = QString::fromUtf8(build::kAccountingProgram);
    fresh.ProgSup = QString::fromUtf8(build::kAccountingSupplier);
    fresh.ProgRegist = QString::fromUtf8(build::kAccountingSupplierRegistration);
    const CompanyDefinition shown = form->Definition()->ToDefinition();
    EXPECT_EQ(shown.DBRepTel, kEmptyPhoneText);
    EXPECT_EQ(shown.DBRepRef, QString());
    EXPECT_TRUE(shown == fresh);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Zelvana"));
    scriptedPrompts().answer({true});
    form->CancelBtn->click();

    define(QStringLiteral("PB1"), u'B');
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Zelvana لشركة PB1"));
    // Selecting the first company again reads its file alone.
    clickFolder(root.filePath(QStringLiteral("PC1")));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Zelvana لشركة PC1"));
    EXPECT_EQ(form->Definition()->ToDefinition().CmbCompType, TypeIndex(u'C'));
}

TEST_F(TwoCompaniesWindow, TheAccountNameIsTheCurrentRowsOfTheOpenCompany) {
    start();
    define(QStringLiteral("PC1"), u'C');
    define(QStringLiteral("PB1"), u'B');
    const QString first = QStringLiteral("موردو الشركة الأولى"), second = QStringLiteral("موردو الشركة الثانية");

    modifyBalance(QStringLiteral("PC1"), first);
    EXPECT_EQ(nameOnRow(0), first);
    EXPECT_NE(nameOnRow(1), first) << "the row's own account, not the row before";
    EXPECT_EQ(nameOnRow(0), first);
    leave();

    modifyBalance(QStringLiteral("PB1"), second);
    EXPECT_EQ(nameOnRow(0), second);
    EXPECT_NE(form->MizanContents->AccountNameText->text(), first);
    leave();
}

TEST_F(TwoCompaniesWindow, ARegistrationTheDeclarationFileCannotCarrySavesWithAWarning) {
    start();
    scriptedPrompts().clear();
    define(QStringLiteral("PC1"), u'C', QStringLiteral("123456789"));
    const QStringList messages = scriptedPrompts().texts(RecordedPrompt::Message);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.front().startsWith(RegistrationPastDeclarationFileMessage()));
    EXPECT_EQ(form->Definition()->ToDefinition().DBRegist, QStringLiteral("123456789"));

    // The largest number it carries saves without a word.
    scriptedPrompts().clear();
    define(QStringLiteral("PC2"), u'C', QString::number(kLargestDeclaredRegistration));
    EXPECT_TRUE(scriptedPrompts().texts(RecordedPrompt::Message).isEmpty());
}

TEST_F(TwoCompaniesWindow, LeavingAsksOnlyAfterAChange) {
    start();
    define(QStringLiteral("PC1"), u'C');
    clickFolder(root.filePath(QStringLiteral("PC1")));
    form->ModifyBtn->click();
    scriptedPrompts().clear();
    form->CancelBtn->click();
    EXPECT_TRUE(scriptedPrompts().texts(RecordedPrompt::Confirm).isEmpty());
    EXPECT_TRUE(shown(form->ModifyBtn));

    form->ModifyBtn->click();
    page().CompName->setText(QStringLiteral("اسم آخر"));
    scriptedPrompts().answer({false});
    form->CancelBtn->click();
    EXPECT_EQ(scriptedPrompts().texts(RecordedPrompt::Confirm),
              QStringList{QStringLiteral("هل تريد فعلاً التخلي عن كل التعديلات؟")});
    EXPECT_TRUE(shown(form->CancelBtn)) << "No keeps the edit";
}

TEST_F(TwoCompaniesWindow, TheWheelOverAnUnfocusedComboLeavesItsChoice) {
    start();
    form->CreateBtn->click();
    form->ActivateTab(MainTab::Ta3rifTabSheet);
    auto *governorate = qobject_cast<QComboBox *>(form->Definition()->control(QStringLiteral("DBMouhafaza1")));
    ASSERT_TRUE(governorate);
    governorate->setCurrentIndex(0);
    page().CompName->setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(governorate->hasFocus());
    const QPointF at(governorate->width() / 2.0, governorate->height() / 2.0);
    QWheelEvent wheel(at, governorate->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(governorate, &wheel);
    EXPECT_EQ(governorate->currentIndex(), 0);
    EXPECT_FALSE(governorate->hasFocus());
    // With the focus it turns.
    governorate->setFocus();
    QApplication::processEvents();
    QWheelEvent focused(at, governorate->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
    QApplication::sendEvent(governorate, &focused);
    EXPECT_EQ(governorate->currentIndex(), 1);
}

// The definition scrolled with the wheel while the notification address's governorate holds the focus
// the keys gave it: as it passes under the pointer it stays empty, and the page scrolls on. A wheel of
// the user's own on it, after a pause, turns it.
TEST_F(TwoCompaniesWindow, AWheelScrollingTheDefinitionChangesNoFieldItPassesOver) {
    start();
    form->resize(1000, 600);
    form->CreateBtn->click();
    form->ActivateTab(MainTab::Ta3rifTabSheet);
    QApplication::processEvents();
    auto *governorate = qobject_cast<QComboBox *>(form->Definition()->control(QStringLiteral("DBMouhafaza1")));
    ASSERT_TRUE(governorate);
    ASSERT_EQ(governorate->currentIndex(), -1);
    BringControlToFront(governorate);
    QApplication::processEvents();
    QScrollArea *scroll = nullptr;
    for (QWidget *w = governorate->parentWidget(); w && !scroll; w = w->parentWidget()) scroll = qobject_cast<QScrollArea *>(w);
    ASSERT_TRUE(scroll);
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0) << "a page taller than the window";
    governorate->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(governorate->hasFocus());

    unsigned long now = 50000;
    // A notch down, as the window system gives it: to the window, which hands it to the widget under
    // the pointer; the page's own scrolling takes it on the page.
    const auto wheel = [&now, this](QWidget *aOn, unsigned long aAfter) {
        now += aAfter;
        const QPointF at(aOn->width() / 2.0, aOn->height() / 2.0);
        const QPointF inWindow = aOn->mapTo(form.get(), at);
        const bool underPointer = form->childAt(inWindow.toPoint()) == aOn;
        QWheelEvent e(underPointer ? inWindow : at, aOn->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        e.setTimestamp(now);
        if (underPointer) QApplication::sendEvent(form->windowHandle(), &e);
        else QApplication::sendEvent(aOn, &e);
    };
    const int top = scroll->verticalScrollBar()->value();
    wheel(scroll->viewport(), 0);
    EXPECT_GT(scroll->verticalScrollBar()->value(), top);
    scroll->ensureWidgetVisible(governorate);  // the page brought it under the pointer
    QApplication::processEvents();
    ASSERT_EQ(form->childAt(governorate->mapTo(form.get(), governorate->rect().center())), governorate);
    for (int notch = 0; notch < 4; ++notch) wheel(governorate, 100);
    EXPECT_EQ(governorate->currentIndex(), -1) << governorate->currentText().toStdString();

    wheel(governorate, 2000);
    EXPECT_EQ(governorate->currentIndex(), 0) << "turned by a wheel meant for it";
}

// A new holding company (type H) opened and its first trial balance saved for 2024 through the
// trial-balance tab, the window at its smallest size.
class FirstBalanceWindow : public JoinedWindow {
protected:
    void SetUp() override {
        JoinedWindow::SetUp();
        CompanyDefinition def = test::Complete();
        def.DBCode = QStringLiteral("HOLD");
        def.CmbCompType = TypeIndex(u'H');
        world.dataRoot = writeCompany(def) + u'/';
        world.createSucceeds = startSystem();
        start();
        form->setWindowState(Qt::WindowNoState);
        form->resize(form->minimumSize());
        // Captions as wide as a larger system font makes them: the shown tabs no longer fit the bar.
        QFont font = form->MainPgCtrl->tabBar()->font();
        font.setPointSizeF(font.pointSizeF() * 1.5);
        form->MainPgCtrl->tabBar()->setFont(font);
        form->ModifyBtn->click();
        ASSERT_TRUE(form->Workspace().HasCompany());
        ASSERT_FALSE(form->TableBalanceHasRecords());
        ASSERT_EQ(visibleTabs(*form), "vvvvv--vv-");

        form->ActivateTab(MainTab::MizanTabSheet);
        TrialBalancePage &balance = *form->MizanContents;
        balance.BalanceCreateBtn->click();
        const QString templateAccount = ChartTemplateRows().front().code;
        TTblBufBalance &buf = *form->Workspace().TblBufBalance;
        const double amounts[][2] = {{100, 0}, {0, 100}};
        int line = 0;
        for (const auto &amount : amounts) {
            buf.append();
            buf.FldWrInteger(TTblBufBalance::LINE, ++line);
            buf.FldWrInteger(TTblBufBalance::YEAR, 2024);
            buf.FldWrString(TTblBufBalance::ACCCODE, templateAccount + QString::number(line));
            buf.FldWrString(TTblBufBalance::ChartCODE, templateAccount + QString::number(line));
            buf.FldWrString(TTblBufBalance::TEMPLATEACCOUNT, templateAccount);
            buf.FldWrString(TTblBufBalance::EQUIVACCOUNT, templateAccount);
            buf.FldWrAmount(TTblBufBalance::DEBIT, TAmount::fromDouble(amount[0]));
            buf.FldWrAmount(TTblBufBalance::CREDIT, TAmount::fromDouble(amount[1]));
            buf.FldWrAmount(TTblBufBalance::SOLDEDB, TAmount::fromDouble(amount[0]));
            buf.FldWrAmount(TTblBufBalance::SOLDECR, TAmount::fromDouble(amount[1]));
            buf.post();
        }
        balance.BalanceYear->setText(QStringLiteral("2024"));
        balance.RecalcFooters();
        balance.BalanceApplyBtn->click();
        ASSERT_FALSE(balance.FBalanceCreate) << scriptedPrompts().texts().join('|').toStdString();
        ASSERT_TRUE(form->TableBalanceHasRecords());
        QApplication::processEvents();
    }
};

TEST_F(FirstBalanceWindow, EveryShownTabCanBeReachedOnTheTabBar) {
    EXPECT_EQ(visibleTabs(*form), "vvvvvvvvv-") << "the statement tabs come with the first balance";
    QTabBar *bar = form->MainPgCtrl->tabBar();
    // A later layout pass (a resize) must not leave tabs outside the bar with no way to scroll to them.
    for (const int width : {form->width() + 1, form->width()}) {
        form->resize(width, form->height());
        QApplication::processEvents();
        for (int i = 0; i < bar->count(); ++i) {
            if (!bar->isTabVisible(i)) continue;
            SCOPED_TRACE(i);
            EXPECT_TRUE(bar->rect().contains(bar->tabRect(i)))
                << bar->tabRect(i).left() << ".." << bar->tabRect(i).right() << " in " << bar->width();
        }
    }
    form->MainPgCtrl->setCurrentWidget(form->TaabiatSheet);
    EXPECT_EQ(form->MainPgCtrl->currentWidget(), form->TaabiatSheet);
}

TEST_F(FirstBalanceWindow, TheStatementTabShowsTheSavedYearAsItsWorkingYear) {
    EXPECT_EQ(form->Workspace().ComboInfo, QStringLiteral("2024"));
    QComboBox *years = form->TaabiatContents->ComboInfo;
    ASSERT_EQ(years->count(), 1);
    EXPECT_EQ(years->currentText(), QStringLiteral("2024"));
}

}  // namespace
}  // namespace zel

namespace zel {
namespace {

// The company tree as the user aims at it: a home with a company folder of its own and the program's
// data folder, the window started on the company left last (the data path the program writes then).
// Whatever the disk does while the pointer is on its way (the company's database files as it closes,
// a PDF, a download), a click selects the folder under the pointer.
class CompanyTreeWindow : public JoinedWindow {
protected:
    void SetUp() override {
        JoinedWindow::SetUp();
        for (const char *folder : {"Desktop", "Documents", "Downloads"}) ASSERT_TRUE(QDir(root.path()).mkpath(folder));
        own = company(QStringLiteral("BB01"), root.path());
        data = root.filePath(QStringLiteral("Zelvana/DATA"));
        left = company(QStringLiteral("AA01"), data);
    }

    QString company(const QString &aCode, const QString &aIn) {
        CompanyDefinition def = test::Filled();
        def.DBCode = aCode;
        const QString folder = QDir(aIn).filePath(aCode);
        EXPECT_TRUE(QDir().mkpath(folder));
        QString error;
        EXPECT_TRUE(WriteCompanyDefinitionFile(folder, def, &error)) << error.toStdString();
        return folder;
    }

    FolderPicker &tree() const { return *form->CompSelectContents->DirListBox; }

    // Until the tree lists aFolder and the folders above it in the home as the disk has them.
    void waitListed(const QString &aFolder) {
        const QFileSystemModel &model = *tree().folderModel();
        ASSERT_TRUE(QTest::qWaitFor([&] {
            for (QString folder = aFolder; folder.startsWith(root.path()); folder = QFileInfo(folder).path())
                if (model.rowCount(model.index(folder)) != QDir(folder).entryList(QDir::AllDirs | QDir::NoDotAndDotDot).size())
                    return false;
            return true;
        })) << aFolder.toStdString();
        for (int i = 0; i < 10; ++i) QTest::qWait(10);  // the sorts queued after the listings
        // The tree's own first listing of the folder the program chose, which keeps that folder in view,
        // is over: from now on the view holds still, however slow the machine.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !tree().followingDirectory(); }, 30000)) << aFolder.toStdString();
    }

    // Where the row of aFolder shows, in the tree's viewport.
    QPoint aimAt(const QString &aFolder) const {
        const QRect row = tree().visualRect(tree().folderModel()->index(aFolder));
        EXPECT_TRUE(tree().viewport()->rect().contains(row)) << aFolder.toStdString() << " in sight";
        return row.center();
    }

    void write(const QString &aPath) {
        QFile file(aPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF");
    }

    // The pointer brought onto the row of aFolder, where it rests while the disk changes, then the
    // click. Other programs (and the tests beside this one) change the folders the tree shows at any
    // time: the pointer is moved again until it rests on the row aimed at.
    QPoint aim(const QString &aFolder) {
        const QModelIndex row = tree().folderModel()->index(aFolder);
        QPoint at;
        for (int attempt = 0; attempt < 20; ++attempt) {
            at = aimAt(aFolder);
            QTest::mouseMove(tree().viewport(), at);
            QCoreApplication::processEvents();
            if (tree().indexAt(at) == row) break;
        }
        EXPECT_EQ(tree().indexAt(at), row) << aFolder.toStdString() << " under the pointer";
        return at;
    }
    void click(QPoint aAt) {
        QTest::mousePress(tree().viewport(), Qt::LeftButton, {}, aAt);
        QTest::mouseRelease(tree().viewport(), Qt::LeftButton, {}, aAt);
    }

    QString own, data, left;
};

TEST_F(CompanyTreeWindow, AfterLeavingACompanyAClickSelectsTheFolderUnderThePointer) {
    world.dataRoot = left + u'/';
    world.createSucceeds = startSystem();
    start();
    waitListed(left);
    form->ModifyBtn->click();
    ASSERT_TRUE(form->Workspace().HasCompany());
    form->CancelBtn->click();  // «مغادرة»
    ASSERT_TRUE(shown(form->ModifyBtn));
    ASSERT_TRUE(tree().isEnabled());

    const QPoint at = aim(own);
    write(data + QStringLiteral("/forms.pdf"));
    write(root.filePath(QStringLiteral("Downloads/report.pdf")));
    ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("Camera")));  // between it and the company left
    waitListed(root.filePath(QStringLiteral("Camera")));
    click(at);
    EXPECT_EQ(form->SelectedFolder().toStdString(), own.toStdString());
    EXPECT_EQ(form->DBCode->text().toStdString(), "BB01");
    EXPECT_TRUE(shown(form->ModifyBtn));
}

// The folder highlighted is the folder chosen, whichever way the user reached it: the create button
// names it, a company created then goes into it, and no row left keeps a piece of the highlight.
TEST_F(CompanyTreeWindow, TheHighlightedFolderIsTheChosenFolderByMouseOrKeys) {
    if (!test::ScreenIs(test::kSmallScreen)) {
        QString output;
        EXPECT_TRUE(test::RunCurrentTestOnScreen(test::kSmallScreen, &output)) << output.toStdString();
        return;
    }
    QApplication::setFont(ScreenFont());  // in a process of its own
    for (const char *folder : {"bal", "pdf", "png", "shots", "vwx"}) ASSERT_TRUE(QDir(data).mkpath(QLatin1String(folder)));
    world.dataRoot = data + u'/';
    start();
    form->resize(test::kSmallScreen);
    waitListed(data + QStringLiteral("/vwx"));

    // What the window shows of the tree is what the tree paints afresh: nothing is left of a highlight.
    const auto paintedAsItIs = [this] {
        QCoreApplication::processEvents();
        QWidget &view = *tree().viewport();
        const QPoint at = view.mapTo(form.get(), QPoint(0, 0));
        const QImage shown = form->screen()->grabWindow(form->winId(), at.x(), at.y(), view.width(), view.height()).toImage();
        const QImage afresh = view.grab().toImage();
        return shown.convertToFormat(QImage::Format_RGB32) == afresh.convertToFormat(QImage::Format_RGB32);
    };

    const struct {
        const char *name;
        std::vector<int> keys;
        QString text;  // typed after the keys
        QString expected;
    } cases[] = {
        {"Down twice", {Qt::Key_Down, Qt::Key_Down}, {}, data + QStringLiteral("/shots")},
        {"Up", {Qt::Key_Up}, {}, data + QStringLiteral("/bal")},
        {"typing a name", {}, QStringLiteral("vw"), data + QStringLiteral("/vwx")},
        {"Home", {Qt::Key_Home}, {}, QString()},
        {"End", {Qt::Key_End}, {}, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        click(aim(data + QStringLiteral("/pdf")));
        ASSERT_EQ(form->SelectedFolder(), data + QStringLiteral("/pdf"));
        tree().setFocus();
        for (int key : c.keys) QTest::keyClick(&tree(), Qt::Key(key));
        if (!c.text.isEmpty()) QTest::keyClicks(&tree(), c.text);
        const QString highlighted = QDir::cleanPath(tree().folderModel()->filePath(tree().currentIndex()));
        if (!c.expected.isEmpty()) EXPECT_EQ(highlighted.toStdString(), c.expected.toStdString());
        EXPECT_NE(highlighted, data + QStringLiteral("/pdf")) << "the keys moved the highlight";
        EXPECT_EQ(form->SelectedFolder().toStdString(), highlighted.toStdString());
        EXPECT_TRUE(form->CreateBtn->text().contains(QFileInfo(highlighted).fileName())) << form->CreateBtn->text().toStdString();
        EXPECT_TRUE(paintedAsItIs());
        // Back where the folders of the data root show.
        tree().setDirectory(data);
        waitListed(data + QStringLiteral("/vwx"));
    }

    // A company created after the keys chose its folder goes into that folder.
    click(aim(data + QStringLiteral("/pdf")));
    QTest::keyClick(&tree(), Qt::Key_Down);
    QTest::keyClick(&tree(), Qt::Key_Down);
    form->CreateBtn->click();
    chooseType(u'M');
    form->DBCode->setText(QStringLiteral("M9"));
    page().CompName->setText(QStringLiteral("شركة إم"));
    page().DBRegist->setText(QStringLiteral("123"));
    form->ApplyBtn->click();
    EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("/shots/M9/M9.XML")));
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("/pdf/M9")));
}

TEST_F(CompanyTreeWindow, AfterCreatingACompanyAClickSelectsTheFolderUnderThePointer) {
    world.dataRoot = data + u'/';
    start();
    waitListed(data);
    form->CreateBtn->click();
    chooseType(u'M');
    form->DBCode->setText(QStringLiteral("X"));
    page().CompName->setText(QStringLiteral("شركة إكس"));
    page().DBRegist->setText(QStringLiteral("123"));
    form->ApplyBtn->click();
    const QString created = QDir(data).filePath(QStringLiteral("X"));
    ASSERT_EQ(form->SelectedFolder(), created);
    waitListed(created);

    const QPoint at = aim(data);
    write(created + QStringLiteral("/forms.pdf"));
    write(root.filePath(QStringLiteral("Downloads/report.pdf")));
    ASSERT_TRUE(QDir(data).mkdir(QStringLiteral("W01")));  // between it and the company created
    waitListed(data + QStringLiteral("/W01"));
    click(at);
    EXPECT_EQ(form->SelectedFolder().toStdString(), data.toStdString());
    EXPECT_TRUE(shown(form->CreateBtn));
    EXPECT_TRUE(form->CreateBtn->text().contains(QStringLiteral("DATA"))) << form->CreateBtn->text().toStdString();
}

}  // namespace
}  // namespace zel

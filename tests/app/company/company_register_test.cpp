// The company register with the real widgets and a stand-in for the main window, on a temporary data
// root: creating and saving a company, refusals, opening it again and searching.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <sqlite3.h>
#include <unistd.h>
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
#include "filled_definition.h"
#include "zel_build_config.h"
#include "core/company/workspace.h"
#include "core/company/zel_system.h"
#include "platform/dataset/db_error.h"
#include "platform/settings/user_settings.h"
#include "support/scripted_prompts.h"
#include "support/permissions_apply.h"
#include "support/small_disk.h"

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
    // Each text, with the messages shown by then.
    void ShowBusy(const QString &aText) override {
        // The number after the bar is how many messages had been shown at that moment, so "text|0"
        // proves that the wait was announced before any message. An empty text ends the wait and
        // is recorded as "|0".
        busy << aText + QStringLiteral("|%1").arg(scriptedPrompts().texts(RecordedPrompt::Message).size());
    }
    QStringList busy;

    int typeSelections = 0;
    bool browse = true;
    bool infoPanel = false;
    // Holds just the tabs the register has spoken of. The tests read it with at(), which throws
    // for a tab never mentioned, so a check cannot pass on a default value.
    std::map<MainTab, bool> tabs;
    MainTab active = MainTab::PresentSheet;
    QString applyCaption;
};

// A missing key gives an empty text, so comparing with "" means that nothing was written. A
// company's own values are under its code, as in "X/MODTYPE".
QString Setting(const QString &aKey) { return OpenUserSettings()->value(aKey).toString(); }

class CompanyRegisterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        // The settings outlast a single test, and the tests check that keys are absent, so each
        // one has to start from none.
        OpenUserSettings()->clear();
        w.tabs.setCurrentIndex(0);
        w.select->setDirectory(root.path());
        // setDirectory is followed by the click handler throughout these tests, since it is the
        // handler that makes the register look at the folder and set what may be done there.
        reg.DirListBoxClick();
    }

    // The user creates a company of type M (only the identity is required) with aCode.
    void defineNew(const QString &aCode) {
        // A failed ASSERT leaves this helper only, not the test that called it. Creating is
        // possible in a folder that is not itself a company, so a test that has just saved one
        // must go back to the root first.
        ASSERT_TRUE(ws.FCanCreate);
        // Create comes before the typing, because it starts the new company and fills in the
        // program fields.
        reg.CreateBtnClick();
        w.select->DBCode->setText(aCode);
        w.select->CompName->setText("Company " + aCode);
        w.select->DBRegist->setText("123");
        // The type is chosen by its index in the list: 0 is A, 2 is C and 4 is M.
        w.select->CmbCompType->setCurrentIndex(4);
    }

    // The order of the members matters. The widgets need the root's path, and the register keeps
    // to the workspace, the form and the host, so it is built last and destroyed first.
    QTemporaryDir root;
    CompanyWidgets w{root.path()};
    TZelWorkspace ws;
    RecordingHost host;
    CompanyRegister reg{ws, *w.form, host};
};

}  // namespace

TEST_F(CompanyRegisterTest, CreatingAndSavingACompanyWritesItsFolderFileAndSettings) {
    // The root holds no company of its own, so there is nothing to modify yet.
    EXPECT_FALSE(ws.FCanModify);
    // The folder's name held whole within the Arabic caption.
    EXPECT_EQ(w.select->CreateBtn->text(),
              QStringLiteral("إنشاء شركة جديدة في الملف المختار \u2066") + QDir(root.path()).dirName() + QStringLiteral("\u2069 "));
    defineNew("X");
    EXPECT_TRUE(ws.FCreateNewComp);
    // While a company is being created the folder list is locked.
    EXPECT_FALSE(w.select->DirListBox->isEnabled());
    EXPECT_TRUE(host.tabs.at(MainTab::Ta3rifTabSheet));
    EXPECT_FALSE(host.browse);
    // Ends up as "MOD" in the company's settings, which is checked below.
    ws.ChkModification = true;

    reg.ApplyBtnClick();
    EXPECT_TRUE(scriptedPrompts().all().empty()) << scriptedPrompts().texts().join('|').toStdString();
    const QString folder = root.filePath("X");
    ASSERT_TRUE(QFile::exists(folder + "/X.XML"));
    EXPECT_TRUE(IsCompanyFolder(folder));
    // The register now shows the new company's folder, read back from its file.
    EXPECT_EQ(w.select->directory(), folder);
    // Saving turns the new company into an existing one: it can be modified, is no longer being
    // created, and its code is fixed because the folder is named after it.
    EXPECT_TRUE(ws.FCanModify);
    EXPECT_FALSE(ws.FCreateNewComp);
    EXPECT_FALSE(w.select->DBCode->isEnabled());
    EXPECT_EQ(w.select->CompName->text(), "Company X");
    EXPECT_TRUE(host.browse);
    // The remembered path moves on from the root to the company's own folder.
    EXPECT_EQ(Setting("DataPath"), folder);
    EXPECT_EQ(Setting("X/MODTYPE"), "MOD");
    EXPECT_EQ(Setting("MODTYPE"), "") << "not under the program's key";
}

TEST_F(CompanyRegisterTest, ACodeThatIsNoPlainFolderNameIsRefused) {
    // 251 bytes and ".XML" make the longest file name; "ش" takes two bytes of UTF-8.
    const QString longest = QString(251, 'A');
    // The last two codes are one byte too long. 252 letters with ".XML" make 256, and 126 Arabic
    // letters of two bytes also make 252, so a limit counted in characters would let the second
    // one through.
    for (const QString &code : {QStringLiteral(".."), QStringLiteral("a/b"), QStringLiteral("a\\b"), QStringLiteral("a\tb"),
                               QString(300, 'A'), longest + 'A', QString(126, QChar(u'ش'))}) {
        SCOPED_TRACE(code.left(20).toStdString());
        scriptedPrompts().clear();
        // A refusal leaves the register creating, so the company is started on the first pass and
        // later passes only change the code.
        if (!ws.FCreateNewComp) defineNew(code);
        w.select->DBCode->setText(code);
        reg.ApplyBtnClick();
        EXPECT_EQ(scriptedPrompts().texts(RecordedPrompt::Message), QStringList{CompanyCodeFaultMessage()});
        EXPECT_TRUE(ws.FCreateNewComp);
    }
    // The refusal has to come before the first write: no folder, no remembered path and no
    // settings group may be left.
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    EXPECT_EQ(QDir(root.path() + "/..").exists("b"), false);
    EXPECT_EQ(Setting("DataPath"), "");
    EXPECT_TRUE(OpenUserSettings()->childGroups().isEmpty()) << "no MODTYPE written";

    // Still the same unsaved company. 251 bytes and ".XML" make 255, which just fits.
    w.select->DBCode->setText(longest);
    reg.ApplyBtnClick();
    EXPECT_TRUE(IsCompanyFolder(root.filePath(longest))) << "the longest code still makes a company";
}

TEST_F(CompanyRegisterTest, WhereANewCompanyGoesAndWhatItStartsWith) {
    defineNew("ACME1");
    reg.ApplyBtnClick();
    ASSERT_TRUE(IsCompanyFolder(root.filePath("ACME1")));
    // After the save the register stands in the new company's folder, where no other company can
    // be created.
    w.select->setDirectory(root.path());
    reg.DirListBoxClick();

    // A code that differs from a company's only in letter case would share its settings group.
    defineNew("acme1");
    reg.ApplyBtnClick();
    EXPECT_EQ(scriptedPrompts().texts(RecordedPrompt::Message),
              QStringList{"لقد تمّ إدخال شركة بهذا الرمز مسبقاً، الرجاء إعادة الادخال"});
    // The message is the one for a code already in use. The register stays in creation, so the
    // user can correct the code and try again.
    EXPECT_TRUE(ws.FCreateNewComp);

    // The folder list is usable after a balloon; a click on another company there neither loads it into
    // the form nor moves the new company inside it.
    scriptedPrompts().clear();
    w.select->DBCode->setText("NEW2");
    // Without the registration number the save stops at a balloon, which brings about the state
    // the next steps need.
    w.select->DBRegist->clear();
    reg.ApplyBtnClick();
    ASSERT_EQ(scriptedPrompts().all().size(), 1u);
    EXPECT_TRUE(w.select->DirListBox->isEnabled());
    // This only moves the list. The handler is called on the next line as a real click would do
    // it, with a new company still unsaved.
    w.select->setDirectory(root.filePath("ACME1"));
    reg.DirListBoxClick();
    EXPECT_EQ(w.select->DBCode->text(), "NEW2") << "the form stays on the new company";
    EXPECT_EQ(w.select->CompName->text(), "Company acme1");
    // The folder the new company goes into was settled when it was started, so it is still the
    // root and not ACME1.
    EXPECT_EQ(reg.EditFolder(), QDir::cleanPath(root.path()));

    // The accounting program is the build's without typing it; the save goes through.
    const CompanyDefinition shown = w.form->ToDefinition();
    EXPECT_EQ(shown.ProgName, QString::fromUtf8(build::kAccountingProgram));
    EXPECT_EQ(shown.ProgSup, QString::fromUtf8(build::kAccountingSupplier));
    EXPECT_EQ(shown.ProgRegist, QString::fromUtf8(build::kAccountingSupplierRegistration));
    EXPECT_TRUE(shown.IsAutomatic);
    w.select->DBRegist->setText("456");
    w.select->CmbCompType->setCurrentIndex(2);  // C: the accounting program is checked
    CompanyDefinition complete = test::Complete();
    // The definition replaces what the form holds, so the code has to be set in it again or the
    // company would be saved under another one.
    complete.DBCode = "NEW2";
    // Everything else of a complete type C definition is typed; the program fields keep what Create put there.
    complete.ProgName = shown.ProgName;
    complete.ProgSup = shown.ProgSup;
    complete.ProgRegist = shown.ProgRegist;
    // The two are partners of one choice, so one is set and the other cleared.
    complete.IsAutomatic = true;
    complete.IsManual = false;
    w.form->FromDefinition(complete);
    // Removes the balloon from the earlier attempt, so the check after the save speaks for this
    // save alone.
    scriptedPrompts().clear();
    reg.ApplyBtnClick();
    EXPECT_TRUE(scriptedPrompts().all().empty()) << scriptedPrompts().texts().join('|').toStdString();
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), (QStringList{"ACME1", "NEW2"}));
    // An empty list here shows that the click on ACME1 did not make NEW2 a folder inside it.
    EXPECT_EQ(QDir(root.filePath("ACME1")).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    EXPECT_EQ(ReadCompanyDefinition(root.filePath("NEW2"), {}).definition.ProgName,
              QString::fromUtf8(build::kAccountingProgram));
    EXPECT_EQ(ReadCompanyDefinition(root.filePath("ACME1"), {}).definition.CompName, "Company ACME1")
        << "the other company's file is untouched";
}

TEST_F(CompanyRegisterTest, AnExistingCodeIsRefusedAndNothingIsWritten) {
    // A bare folder without a definition file. The name is taken all the same, since saving there
    // would mix the company with files that are not its own.
    ASSERT_TRUE(QDir(root.path()).mkdir("X"));
    // The blanks around the code are removed before it is compared, so " X " meets the folder X.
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
    // The balloon points at the empty field itself, so the user sees where to type.
    EXPECT_EQ(scriptedPrompts().all().front().control, w.select->DBRegist);
    EXPECT_EQ(scriptedPrompts().all().front().text, "لا يمكن ترك رقم التسجيل فارغاً");
    EXPECT_FALSE(QDir(root.path()).exists("X"));
    EXPECT_TRUE(OpenUserSettings()->childGroups().isEmpty());
}

TEST_F(CompanyRegisterTest, APercentageOverTheLimitBlocksTheSaveWithABalloon) {
    defineNew("X");
    auto *first = w.form->control("ActPerc1");
    // 50 and 60 together make 110. Neither value would be too much alone, so the check has to look
    // at the fields together.
    qobject_cast<QLineEdit *>(w.form->control("ActPer2"))->setText("50");
    qobject_cast<QLineEdit *>(first)->setText("60");
    // setText does not emit editingFinished; Qt does so when the user presses Return or leaves the
    // field. The signal is sent by hand to run the check.
    emit qobject_cast<QLineEdit *>(first)->editingFinished();
    // Leaving the field may already have shown a balloon. What counts below is the one shown by
    // the save.
    scriptedPrompts().clear();
    // Goes back to the first tab, away from the percentage fields, before the save is tried.
    w.tabs.setCurrentIndex(0);

    reg.ApplyBtnClick();
    EXPECT_FALSE(ws.FCanPost);
    ASSERT_EQ(scriptedPrompts().all().size(), 1u);
    EXPECT_EQ(scriptedPrompts().all().front().kind, RecordedPrompt::Balloon);
    // The balloon belongs to the field edited last, the one that took the sum over the limit.
    EXPECT_EQ(scriptedPrompts().all().front().control, first);
    EXPECT_EQ(scriptedPrompts().all().front().text, PercentageOverLimitMessage());
    EXPECT_FALSE(QDir(root.path()).exists("X"));
}

TEST_F(CompanyRegisterTest, OpeningASavedCompanyMakesItCurrentAndReadsItsSettings) {
    // The system object is global and is freed again at the end of the test. Opening needs it,
    // because it holds the data root and the current company.
    ASSERT_TRUE(CreateZelvanaSystem());
    defineNew("X");
    reg.ApplyBtnClick();
    ASSERT_TRUE(ws.FCanModify);

    const QString dataRoot = ZelvanaSystem()->DataPathRoot();
    host.busy.clear();
    reg.ModifyBtnClick();
    ASSERT_TRUE(ws.HasCompany());
    // The opening is announced first and then ended with an empty text, and no message is shown in
    // between.
    EXPECT_EQ(host.busy, (QStringList{QStringLiteral("جارٍ فتح الشركة X...|0"), QStringLiteral("|0")}));
    EXPECT_EQ(ZelvanaSystem()->DataPathRoot(), dataRoot) << "a company below the data root leaves it";
    EXPECT_EQ(ws.Company()->Code(), "X");
    // Compares the pointers: the system and the workspace must share one company object, not hold
    // two for the same folder.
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
    // The data root is kept with a closing separator. It is removed here because a path that ends
    // in one has no last part to name the file.
    const QString dataRoot = QDir::cleanPath(ZelvanaSystem()->DataPathRoot());
    QFile file(dataRoot + u'/' + LastPathComponent(dataRoot) + QStringLiteral(".XML"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The marker line is all that is needed to make the folder a company.
    file.write("<ZELVANACOMPANYDEFINITION>\r\n");
    file.close();

    w.select->setDirectory(dataRoot);
    reg.DirListBoxClick();
    ASSERT_TRUE(ws.FCanModify);
    reg.ModifyBtnClick();
    // For a root such as /tmp/x/ the new root is /tmp/, so that the company lies below the root
    // like any other one.
    EXPECT_EQ(ZelvanaSystem()->DataPathRoot(), QFileInfo(dataRoot).path() + u'/');
    // The path is also held in the system's information, and both have to move together.
    EXPECT_EQ(ZelvanaSystem()->SystemInfo().DataPath, QFileInfo(dataRoot).path() + u'/');
    FreeZelvanaSystem();
}

TEST_F(CompanyRegisterTest, SearchFindsACompanyFolderInAnyCaseOnly) {
    defineNew("ABC");
    reg.ApplyBtnClick();
    // A folder without a definition file is no company. The search for it leaves the list where it
    // was.
    ASSERT_TRUE(QDir(root.path()).mkdir("PLAIN"));
    w.select->setDirectory(root.path());
    reg.DirListBoxClick();

    reg.SearchCompany("plain");
    EXPECT_EQ(w.select->directory(), QDir::cleanPath(root.path()));
    reg.SearchCompany("abc");
    EXPECT_EQ(w.select->directory(), root.filePath("ABC"));
    // A search that finds something has the effect of a click on the folder: the company can be
    // opened at once.
    EXPECT_TRUE(ws.FCanModify);
}

TEST_F(CompanyRegisterTest, ACompanyWhoseDefinitionFileIsTooLargeIsFoundAndSaysWhyItCannotBeOpened) {
    defineNew("BIG");
    reg.ApplyBtnClick();
    const QString folder = root.filePath("BIG");
    {
        // Appending keeps the proper definition at the start, so only the size is wrong. The block
        // closes the file, which puts the blanks on disk before the search looks at it.
        QFile file(folder + "/BIG.XML");
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(QByteArray(kMaxDefinitionFileSize, ' '));
    }
    const QString tooLarge = QStringLiteral("لا يمكن فتح الشركة: ملف تعريف الشركة أكبر من الحد المسموح به (1 ميغابايت)");
    w.select->setDirectory(root.path());
    reg.DirListBoxClick();
    scriptedPrompts().clear();
    reg.SearchCompany("big");
    // The search goes to the folder although the company cannot be opened; otherwise the user
    // would be told nothing about why it is missing.
    EXPECT_EQ(w.select->directory(), folder);
    EXPECT_FALSE(ws.FCanModify);
    EXPECT_FALSE(ws.FCanCreate) << "no new company over it";
    EXPECT_EQ(scriptedPrompts().texts(RecordedPrompt::Message), QStringList{tooLarge});
    // Reading its definition says the same.
    scriptedPrompts().clear();
    // Called directly, without a click, to show that the reading has the size check as well.
    reg.ReadCompanyDefinition();
    EXPECT_EQ(scriptedPrompts().texts(RecordedPrompt::Message), QStringList{tooLarge});
}

TEST_F(CompanyRegisterTest, CancelAsksAndReadsTheFolderAgain) {
    defineNew("X");
    // With no answer prepared the question counts as declined, and the new company stays.
    reg.CancelBtnClick();  // unanswered: No
    EXPECT_TRUE(ws.FCreateNewComp);
    // The answer is put in place beforehand and is used by the question that the next call asks.
    scriptedPrompts().answer({true});
    reg.CancelBtnClick();
    EXPECT_FALSE(ws.FCreateNewComp);
    EXPECT_FALSE(host.tabs.at(MainTab::Ta3rifTabSheet));
    EXPECT_TRUE(w.select->DirListBox->isEnabled());
    // Reading the folder again also remembers it, so the path is the root the user was in.
    EXPECT_EQ(Setting("DataPath"), QDir::cleanPath(root.path()));
}

TEST(WorkspaceTabs, ByTypeAndBalance) {
    struct Case {
        bool canModify;
        int type;
        bool balance;
        bool accounts, statements, xml, definition;
    };
    // Type M has none of these tabs even with a balance, and XML needs both type C and a balance.
    // In the last row the type is M too but is ignored, since there is no company for it to belong
    // to.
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

namespace {

// Gives an empty hash for what cannot be opened as a file, such as a folder or a missing database.
// Both hashes are then empty and equal, so in those cases the list of the folder's entries has to
// show that nothing changed.
QByteArray FileHash(const QString &aPath) {
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Runs SQL on a database file with SQLite itself, as another program would leave it.
void ForeignSql(const QString &aPath, const char *aSql) {
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(aPath.toUtf8().constData(), &db), SQLITE_OK);
    char *error = nullptr;
    // SQLite allocates the error text itself, so sqlite3_free must release it; a null pointer is
    // fine there.
    EXPECT_EQ(sqlite3_exec(db, aSql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    // Closing ends the connection, so no lock of this helper is left when the register opens the
    // file.
    sqlite3_close(db);
}

}  // namespace

TEST_F(CompanyRegisterTest, EngineErrorsAtOpeningAreShownAndLeaveTheCompanyClosedAndTheFileAsItWas) {
    ASSERT_TRUE(CreateZelvanaSystem());
    enum class Damage { Garbage, Truncated, Folder, ReadOnlyFolder, ReadOnlyFile, View, Trigger, Locked, FloatingAmounts };
    // Each row is a kind of damage with the message and code it must lead to. Most rows check the
    // engine's own words; the locked, read-only and amount rows have texts of their own, handled
    // in separate branches below.
    const struct {
        const char *name;
        Damage damage;
        const char *text;  // what SQLite says, at the start of the message (the whole of it when locked)
        int code;          // its primary result code
    } cases[] = {
        {"random bytes", Damage::Garbage, "file is not a database", SQLITE_NOTADB},
        {"truncated", Damage::Truncated, "database disk image is malformed", SQLITE_CORRUPT},
        {"a folder named company.db", Damage::Folder, "unable to open database file", SQLITE_CANTOPEN},
        {"read-only folder, no database yet", Damage::ReadOnlyFolder, "unable to open database file", SQLITE_CANTOPEN},
        {"read-only file without the tables", Damage::ReadOnlyFile, "attempt to write a readonly database", SQLITE_READONLY},
        {"a view named like a table", Damage::View, "database disk image is malformed", SQLITE_CORRUPT},
        {"a trigger on a table", Damage::Trigger, "database disk image is malformed", SQLITE_CORRUPT},
        {"locked by another program", Damage::Locked,
         "الشركة مستعملة حالياً من قبل برنامج آخر، لم يتم تغيير أي شيء. الرجاء المحاولة مرة أخرى.", SQLITE_BUSY},
        {"floating amounts that have no exact form", Damage::FloatingAmounts, "تعذّر تحويل مبالغ ملف الشركة", dataset::DbError::kNoExactAmount},
    };
    // Takes the message apart into the engine's number and its text.
    static const QRegularExpression form(QStringLiteral("^خطأ في قاعدة بيانات الشركة \\((\\d+)\\): (.+)$"));
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        scriptedPrompts().clear();
        CompanyDefinition def = test::Filled();
        // Each case has its own company, BAD1, BAD2 and so on, so what one leaves behind cannot
        // affect the next.
        def.DBCode = QStringLiteral("BAD%1").arg(++n);
        const QString folder = root.filePath(def.DBCode);
        ASSERT_TRUE(QDir().mkpath(folder));
        QString error;
        // The definition is a good one, so the folder is accepted as a company and only the
        // database stands in the way.
        ASSERT_TRUE(WriteCompanyDefinitionFile(folder, def, &error));
        const QString dbPath = folder + "/company.db";
        sqlite3 *locker = nullptr;
        switch (c.damage) {
        case Damage::Garbage: {
            QFile file(dbPath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // The fixed seed gives the same bytes on every run.
            QRandomGenerator random(7);
            for (int i = 0; i < 8192; ++i) file.putChar(char(random.bounded(256)));
            break;
        }
        case Damage::Truncated: {
            // 3000 rows with a text of 100 digits fill more than 300,000 bytes. Cutting the file
            // in half keeps its header but loses pages the header counts, so it is still known as
            // a database, only a damaged one.
            ForeignSql(dbPath, "CREATE TABLE Chart(CODE TEXT, NAME TEXT); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                               "SELECT i + 1 FROM n WHERE i < 3000) INSERT INTO Chart SELECT i, printf('%0100d', i) FROM n;");
            QFile file(dbPath);
            ASSERT_TRUE(file.resize(file.size() / 2));
            break;
        }
        case Damage::Folder: ASSERT_TRUE(QDir().mkpath(dbPath)); break;
        // The folder can still be entered and listed, but no file can be created in it, and the
        // company has no database yet.
        case Damage::ReadOnlyFolder: QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner); break;
        case Damage::ReadOnlyFile:
            // The database itself is sound. It lacks the company's tables, so opening has to write
            // to it, which the file's rights then forbid.
            ForeignSql(dbPath, "CREATE TABLE Other(A);");
            QFile::setPermissions(dbPath, QFile::ReadOwner);
            break;
        // The name Chart exists, but as a view and not as the table the company needs.
        case Damage::View: ForeignSql(dbPath, "CREATE TABLE Other(A); CREATE VIEW Chart AS SELECT A AS CODE FROM Other;"); break;
        case Damage::Trigger:
            // The table carries a trigger that would run on every insert into it, so it is not
            // taken as a table of the company.
            ForeignSql(dbPath, "CREATE TABLE Balance(ACCOUNT TEXT); CREATE TABLE Log(X); CREATE TRIGGER Spy AFTER "
                               "INSERT ON Balance BEGIN INSERT INTO Log VALUES (new.ACCOUNT); END;");
            break;
        case Damage::FloatingAmounts:
            // Written before amounts were stored exactly; 1e300 has no amount.
            ForeignSql(dbPath, "PRAGMA journal_mode=WAL; CREATE TABLE Balance(LINE INTEGER, DEBIT FLOAT); "
                               "INSERT INTO Balance VALUES (1, 12.5), (2, 1e300);");
            break;
        case Damage::Locked:
            // A second connection takes the exclusive lock and keeps it through the whole opening;
            // it is given back at the end of the case.
            ForeignSql(dbPath, "CREATE TABLE Other(A);");
            ASSERT_EQ(sqlite3_open(dbPath.toUtf8().constData(), &locker), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(locker, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
            break;
        }
        // Taken after the damage is done and before the opening, so a difference later on can only
        // come from the opening.
        const QByteArray hash = FileHash(dbPath);
        // The names count as well as the contents: a journal or another side file left in the
        // folder would show here.
        const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        w.select->setDirectory(folder);
        reg.DirListBoxClick();
        // Choosing the folder looks at the definition file only, so the damage first comes to
        // light when the company is opened.
        ASSERT_TRUE(ws.FCanModify);
        host.busy.clear();
        {
            // Held in a block of its own around the opening, so the preparation before it and the
            // restoring of the rights after it run outside it.
            test::PermissionsApply permissions;
            reg.ModifyBtnClick();
        }
        // The wait is shown while opening (the busy timeout, for a locked database), and ended
        // before the error is told.
        EXPECT_EQ(host.busy, (QStringList{QStringLiteral("جارٍ فتح الشركة %1...|0").arg(def.DBCode), QStringLiteral("|0")}));

        const QStringList messages = scriptedPrompts().texts(RecordedPrompt::Message);
        // One failure gives one message. It is an ASSERT because front() is used right after it.
        ASSERT_EQ(messages.size(), 1) << messages.join('|').toStdString();
        if (c.code == SQLITE_BUSY) {
            // The company is in use: said in words, without the engine's number.
            EXPECT_EQ(messages.front(), QString::fromUtf8(c.text));
        } else if (c.code == dataset::DbError::kNoExactAmount) {
            // Said in Arabic words, naming the value, without the engine's number.
            EXPECT_EQ(messages.front(), QStringLiteral("تعذّر تحويل مبالغ ملف الشركة \u2066%1\u2069 إلى الحفظ الدقيق، وبقي الملف كما كان: "
                                                       "المبلغ \u20661e+300\u2069 يتجاوز أكبر مبلغ يمكن حسابه (922,337,203,685,477)")
                                            .arg(QFileInfo(dbPath).absoluteFilePath()));
        } else if (c.damage == Damage::ReadOnlyFolder || c.damage == Damage::ReadOnlyFile) {
            // Said in Arabic words: the file, and that it cannot be written.
            EXPECT_TRUE(messages.front().contains(QDir::toNativeSeparators(QFileInfo(dbPath).absoluteFilePath())))
                << messages.front().toStdString();
            EXPECT_TRUE(messages.front().contains(QStringLiteral("للقراءة فقط"))) << messages.front().toStdString();
            // Which of the two is read-only: the file, or its folder.
            EXPECT_EQ(messages.front().contains(QStringLiteral("الملف للقراءة فقط")), c.damage == Damage::ReadOnlyFile)
                << messages.front().toStdString();
            EXPECT_EQ(messages.front().contains(QStringLiteral("المجلد للقراءة فقط")), c.damage == Damage::ReadOnlyFolder)
                << messages.front().toStdString();
        } else {
            const QRegularExpressionMatch match = form.match(messages.front());
            ASSERT_TRUE(match.hasMatch()) << messages.front().toStdString();
            // Only the start is compared, since details may follow the engine's words.
            EXPECT_TRUE(match.captured(2).startsWith(QString::fromUtf8(c.text))) << messages.front().toStdString();
            // The number may be one of SQLite's extended codes, which have the primary code in
            // their low byte. For example 526 & 0xff is 14, SQLITE_CANTOPEN.
            EXPECT_EQ(match.captured(1).toInt() & 0xff, c.code);
        }
        EXPECT_FALSE(ws.HasCompany());
        EXPECT_EQ(ZelvanaSystem()->CurrentCompany(), nullptr);
        // Matters most for the amounts: 12.5 in the first row can be converted and 1e300 in the
        // second cannot, so work already done on the first must leave no trace.
        EXPECT_EQ(FileHash(dbPath), hash);
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entries);
        // Still browsing the company's folder, ready for another choice.
        EXPECT_TRUE(host.browse);
        EXPECT_TRUE(w.select->DirListBox->isEnabled());
        // No new company is being set up, so there is no folder waiting for one.
        EXPECT_TRUE(reg.EditFolder().isEmpty());

        // The lock is given back before the next case, and the pointer is null in the cases that
        // took none.
        if (locker) {
            sqlite3_exec(locker, "ROLLBACK;", nullptr, nullptr, nullptr);
            sqlite3_close(locker);
        }
        // Done after every case, needed or not. Without write permission on the folder its files
        // could not be deleted with the temporary root.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(dbPath, QFile::ReadOwner | QFile::WriteOwner);
    }
    FreeZelvanaSystem();
}

// A company on a disk too full to open it: the user reads in Arabic which file could not be written
// and that the disk is full, and the company stays closed.
TEST_F(CompanyRegisterTest, ACompanyOnAFullDiskIsSaidInWordsAndStaysClosed) {
    const QString folder = root.filePath(QStringLiteral("FULL"));
    test::SmallDisk disk(2048, folder);
    // Where such a disk cannot be made the test is skipped with the reason. This comes before the
    // system is created, so nothing is left to free.
    if (!disk.WhyNot().isEmpty()) GTEST_SKIP() << disk.WhyNot().toStdString();
    ASSERT_TRUE(CreateZelvanaSystem());
    CompanyDefinition def = test::Filled();
    def.DBCode = QStringLiteral("FULL");
    QString error;
    ASSERT_TRUE(WriteCompanyDefinitionFile(folder, def, &error));
    const QString dbPath = folder + "/company.db";
    // A sound database without the company's tables, so opening it has to write.
    ForeignSql(dbPath, "CREATE TABLE Other(A);");
    // Comes after the definition file and the database have been written, because they need space
    // too. 40 * 1024 leaves 40960 bytes for the opening.
    disk.FillLeaving(40 * 1024);

    scriptedPrompts().clear();
    w.select->setDirectory(folder);
    reg.DirListBoxClick();
    // The definition can still be read on the full disk, so the company is offered and the failure
    // belongs to the opening.
    ASSERT_TRUE(ws.FCanModify);
    reg.ModifyBtnClick();
    const QStringList messages = scriptedPrompts().texts(RecordedPrompt::Message);
    ASSERT_EQ(messages.size(), 1) << messages.join('|').toStdString();
    EXPECT_EQ(messages.front(), QStringLiteral("تعذّرت الكتابة في الملف %1: القرص ممتلئ، ولم يتغيّر شيء في الشركة")
                                    .arg(QDir::toNativeSeparators(QFileInfo(dbPath).absoluteFilePath())))
        << messages.front().toStdString();
    EXPECT_FALSE(ws.HasCompany());
    EXPECT_EQ(ZelvanaSystem()->CurrentCompany(), nullptr);
    FreeZelvanaSystem();
}

TEST_F(CompanyRegisterTest, ADateSettingThatIsNoDayNumberCountsAsMissing) {
    ASSERT_TRUE(CreateZelvanaSystem());
    defineNew("X");
    reg.ApplyBtnClick();
    ASSERT_TRUE(ws.FCanModify);
    {
        // The block lets go of the settings object before the register reads the values. They go
        // into the group of company X, which the save above has made.
        auto settings = OpenUserSettings();
        // Each of the three is read by a number parser as a value, not as an error, yet none is a
        // day: too large, infinite and not a number. Turning them into a day count unchecked would
        // give no usable date.
        settings->setValue("X/Tp_Start_Date", "1e300");
        settings->setValue("X/Tp_End_Date", "-inf");
        settings->setValue("X/Fiscal_Year_from", "nan");
        // Days are counted from 30 December 1899, which makes 45292 the first day of 2024.
        settings->setValue("X/Fiscal_Year_To", 45292.0);  // 1 January 2024
    }
    reg.ModifyBtnClick();
    EXPECT_TRUE(ws.HasCompany());
    // A missing start date becomes today, and a value that is no day is treated in the same way.
    EXPECT_EQ(ws.DeclarationDates.Tp_Start_Date, QDate::currentDate());
    // The good value next to the bad ones is kept, so each date is judged by itself.
    EXPECT_EQ(ws.DeclarationDates.Fiscal_Year_To, QDate(2024, 1, 1));
    ws.CloseCompanyTables();
    FreeZelvanaSystem();
}

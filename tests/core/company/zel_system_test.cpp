// Start-up and shutdown of the system object, and the workspace's binding of a company's tables.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "company_folders.h"
#include "core/tables/company_tables.h"
#include "core/company/settings_key.h"
#include "core/company/workspace.h"
#include "core/company/zel_system.h"
#include "platform/dataset/schema.h"
#include "platform/system/buffer_folder.h"
#include "platform/system/codepage.h"
#include "platform/system/document_type.h"
#include "support/scripted_prompts.h"

using namespace zel;
using namespace zel::test;

namespace {

// Sets an environment variable for the life of the guard.
class EnvGuard {
public:
    // The old value is read in the initializer list, before the body overwrites it. Only the
    // pointer to the name is kept, so the name must outlive the guard, as a string literal does.
    EnvGuard(const char *aName, const QByteArray &aValue) : m_name(aName), m_old(qgetenv(aName)) { qputenv(aName, aValue); }
    ~EnvGuard() { qputenv(m_name, m_old); }

private:
    const char *m_name;
    QByteArray m_old;
};

class SystemStartup : public ::testing::Test {
protected:
    void SetUp() override { resetDataRoot(); }
    // The system is freed before its folders are removed. One test has already freed it and
    // another ends with none, so freeing has to work without a system too.
    void TearDown() override {
        FreeZelvanaSystem();
        resetDataRoot();
    }

    // Start-up with a splash that records being shown and let go.
    bool start() {
        ZelStartupOptions options;
        options.showSplash = [this] {
            splashShown = true;
            // The deleter runs when the last copy of the token is dropped, which is how the
            // release is seen; the int only gives it something to own. Both lambdas write to the
            // fixture, so the token must not outlive the test.
            return std::shared_ptr<void>(new int(0), [this](void *aToken) {
                splashReleased = true;
                delete static_cast<int *>(aToken);
            });
        };
        return CreateZelvanaSystem(options);
    }

    // Reads the running system, so it may be called only while ZelvanaSystem() is not null.
    QStringList codes() const {
        QStringList out;
        for (int i = 0; i < ZelvanaSystem()->GetCompaniesCount(); ++i) out << ZelvanaSystem()->GetCompany(i)->Code();
        return out;
    }

    const QString defaultRoot = QDir::homePath() + QStringLiteral("/Zelvana/DATA");
    bool splashShown = false;
    bool splashReleased = false;
};

}  // namespace

TEST_F(SystemStartup, WithoutDataPathTheDefaultRootsFoldersAreTheCompaniesAndTheLastIsCurrent) {
    // The folders exist before start-up, so the scan finds them; the hidden one must be left out.
    for (const char *name : {"beta", "Alpha", ".cache"}) QDir().mkpath(defaultRoot + '/' + name);

    ASSERT_TRUE(start());
    TZelSystem *system = ZelvanaSystem();
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(system->Ready());
    EXPECT_TRUE(scriptedPrompts().all().empty());

    // The splash was shown, then let go by the end of start-up.
    EXPECT_TRUE(splashShown);
    EXPECT_TRUE(splashReleased);

    EXPECT_EQ(system->DataPathRoot(), defaultRoot + '/');
    // True even though the root and two companies were already there: it follows from falling back
    // to the default root, not from the folder being new.
    EXPECT_TRUE(system->CreateNewData());
    EXPECT_EQ(dataPathSetting(), defaultRoot + '/');
    // The two paths name the same folder, but only the data path keeps the trailing slash.
    EXPECT_EQ(system->SystemInfo().SystemPath, defaultRoot);
    EXPECT_EQ(system->SystemInfo().DataPath, defaultRoot + '/');
    EXPECT_EQ(codes(), (QStringList{"Alpha", "beta"}));

    // One current company for the system, the tables and the per-company settings.
    TZelCompany *current = system->CurrentCompany();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->Code(), "beta");
    EXPECT_EQ(CurrentCompany(), current);
    std::unique_ptr<QSettings> key;
    ASSERT_TRUE(OpenSettingsKey(key, QString(), kSettingsKeyForCompany | kSettingsKeyCreate));
    // The settings key follows the current company without being told of it here: start-up has
    // connected the provider, and the code "beta" is upper-cased.
    EXPECT_EQ(key->group(), "BETA");

    EXPECT_TRUE(IsZelDocumentTypeRegistered());
    const QString buffer = system->BufferPathRoot();
    EXPECT_TRUE(buffer.startsWith(UserTemporaryFolder() + '/'));
    EXPECT_TRUE(QFileInfo(buffer).isDir());
    // Puts a file in the buffer folder so that shutdown has to remove a folder that is not empty.
    writeFile(buffer + "/work.tmp", "x");

    FreeZelvanaSystem();
    EXPECT_EQ(ZelvanaSystem(), nullptr);
    EXPECT_EQ(CurrentCompany(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(buffer)) << "the buffer folder goes with what is in it";
    EXPECT_TRUE(QFileInfo(UserTemporaryFolder()).isDir()) << "and only it";
}

TEST_F(SystemStartup, DataPathNamingACompanyFolderMakesItTheOnlyCompany) {
    QTemporaryDir elsewhere;
    const QString acme = makeCompany(elsewhere.path(), QStringLiteral("ACME"));
    setDataPathSetting(acme);

    ASSERT_TRUE(start());
    TZelSystem *system = ZelvanaSystem();
    // A remembered company folder is kept as written, with no slash added, unlike the default
    // root.
    EXPECT_EQ(system->DataPathRoot(), acme);
    EXPECT_FALSE(system->CreateNewData());
    EXPECT_EQ(system->SystemInfo().DataPath, acme);
    EXPECT_EQ(dataPathSetting(), acme) << "nothing is written";
    EXPECT_EQ(codes(), QStringList{"ACME"});
    EXPECT_EQ(CurrentCompany(), system->GetCompany(0));
}

TEST_F(SystemStartup, ACompanyOpenedTwiceIsListedTwiceAndFoundByItsFirstEntry) {
    // Has to come first: the two-argument TryCreateFromFolder adds to the running system's list.
    // The fresh default root holds no folders, so the list starts empty.
    ASSERT_TRUE(start());
    QTemporaryDir elsewhere;
    const QString folder = makeCompany(elsewhere.path(), QStringLiteral("Café"));
    TZelCompany *first = TZelCompany::TryCreateFromFolder(folder, QStringLiteral("Café"));
    TZelCompany *second = TZelCompany::TryCreateFromFolder(folder, QStringLiteral("Café"));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(codes(), (QStringList{"Café", "Café"}));
    EXPECT_EQ(ZelvanaSystem()->CurrentCompany(), second);
    EXPECT_EQ(CurrentCompany(), second);
    EXPECT_EQ(first->GetCodeUpper(), "CAFE");
    // The search ignores case and accents, so "cafe" finds "Café". It returns the first match in
    // the list, although the second entry is the current one.
    EXPECT_EQ(ZelvanaSystem()->FindCompany(QStringLiteral("cafe")), first);
    // The whole code has to match; a beginning of it is not enough.
    EXPECT_EQ(ZelvanaSystem()->FindCompany(QStringLiteral("caf")), nullptr);
}

TEST_F(SystemStartup, ANonArabicCodePageIsRefusedAfterTheStartUpSteps) {
    SetAnsiCodePageNameForTest("no-such-code-page");
    const bool started = start();
    // Cleared before the checks, so that a failed assertion cannot carry the code page over into
    // later tests.
    SetAnsiCodePageNameForTest({});

    EXPECT_FALSE(started);
    EXPECT_EQ(scriptedPrompts().texts(), QStringList{"Zelvana will not Start, please adjust the 'Language for non-unicode "
                                                     "programs' in\rControl Panel into (Arabic Lebanon)!"});
    // The refusal comes after the system was built and the data root stored, so the object stays
    // although start-up returned false. A caller has to go by the result, not by the pointer;
    // TearDown frees the object.
    ASSERT_NE(ZelvanaSystem(), nullptr);
    EXPECT_TRUE(QFileInfo(defaultRoot).isDir());
    EXPECT_EQ(dataPathSetting(), defaultRoot + '/');
}

TEST_F(SystemStartup, AFailingStepIsReportedAsARuntimeError) {
    QTemporaryDir dir;
    writeFile(dir.filePath("file"), "x");
    EnvGuard temp("TMPDIR", dir.filePath("file/tmp").toUtf8());  // no folder can be made below a file

    EXPECT_FALSE(start());
    // Unlike the code page refusal, a step that fails leaves no system object behind.
    EXPECT_EQ(ZelvanaSystem(), nullptr);
    ASSERT_EQ(scriptedPrompts().texts().size(), 1);
    // Only the beginning is compared; what follows the step's message is left open.
    EXPECT_TRUE(scriptedPrompts().texts().front().startsWith("Zelvana Runtime Error:\rcannot create the buffer folder"));
}

TEST_F(SystemStartup, AFailedDocumentTypeRegistrationIsShownAndStartUpGoesOn) {
    QTemporaryDir dir;
    writeFile(dir.filePath("file"), "x");
    EnvGuard home("XDG_DATA_HOME", dir.filePath("file/share").toUtf8());
    // The home data folder cannot be made below a plain file, and this one names a folder that
    // does not exist, so no registration is found in a shared place either.
    EnvGuard dirs("XDG_DATA_DIRS", dir.filePath("none").toUtf8());

    // A failed registration is only a warning: the message is shown and start-up still succeeds.
    EXPECT_TRUE(start());
    EXPECT_EQ(scriptedPrompts().texts(), QStringList{"Zelvana failed to associate with .ZEL in Windows Registry\ryou may "
                                                     "require Administrative rights on the Windows Registry"});
}

TEST_F(SystemStartup, OpeningACompanyBindsTheWorkspaceToTheTenTablesOfItsNewDatabase) {
    QDir().mkpath(defaultRoot + "/NEWCO");
    ASSERT_TRUE(start());
    TZelCompany *company = ZelvanaSystem()->FindCompany("NEWCO");
    ASSERT_NE(company, nullptr);
    // Listing a company creates no database; the file comes with the first opening of its tables
    // below.
    EXPECT_FALSE(QFileInfo::exists(company->DatabasePath()));

    auto workspace = std::make_unique<TZelWorkspace>();
    workspace->OpenCompanyTables(*company);
    EXPECT_EQ(workspace->Company(), company);
    EXPECT_EQ(CurrentCompany(), company);
    // Plain pointers for the loop; the workspace keeps ownership.
    const TZelCustomTable *tables[] = {
        workspace->TblAccCmpnt.get(),        workspace->TblPartnersAccCompnt.get(), workspace->TableBalance.get(),
        workspace->TableBalancePrevYear.get(), workspace->TblBufBalance.get(),       workspace->TblBufCheckExsistance.get(),
        workspace->TableBalanceToBePrinted.get(), workspace->TableChart.get(),      workspace->TableTemplateChart.get(),
        workspace->TableDeclarationDates.get()};
    for (const TZelCustomTable *t : tables) {
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->active()) << qPrintable(t->TableClass().ClassName());
        EXPECT_EQ(t->GetCompany(), company);
    }
    EXPECT_NE(workspace->TableBalance.get(), workspace->TableBalancePrevYear.get());
    // A new database comes with its template chart already filled, while the balance table checked
    // below is empty.
    EXPECT_EQ(workspace->TableTemplateChart->recordCount(), 163);

    // Every table of the list is in the company database, the income-tax table among them.
    for (const TZelTableClassEntry &entry : ZelTableClasses()) {
        TZelTableProps props;
        // Fills in the properties from the table class alone, so tables that the workspace does
        // not open are checked as well.
        entry.tableClass->DefineTableProps(props);
        EXPECT_TRUE(dataset::schema::TableExists(*company->Connection(), props.BaseName)) << qPrintable(props.BaseName);
    }

    // Releasing the tables at shutdown leaves the workspace's own instances to the workspace.
    EXPECT_FALSE(ReleaseTables());
    // Using a table after the release shows that the workspace's instance is still open.
    workspace->TableBalance->SetOrderPrimary();
    EXPECT_EQ(workspace->TableBalance->recordCount(), 0);
    // The system goes while the workspace still holds its tables, so destroying the workspace on
    // the next line must work without a running system.
    FreeZelvanaSystem();
    workspace.reset();
}

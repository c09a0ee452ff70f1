/*
 * Runs the data root search and the company scan against real folders and the stored "DataPath"
 * setting, then checks the list they fill. A remembered path is kept when it is itself a company
 * folder; otherwise the default root is created, stored and scanned for sub-folders. The DataRoot
 * tests share that setting and the home folder, so their fixture wipes both before and after each
 * one. The plain tests further down use temporary folders or a list built in memory.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "core/company/company.h"
#include "core/company/data_root.h"
#include "company_folders.h"

using namespace zel;
using namespace zel::test;

namespace {

// Keeps the order of the list, so comparing the result checks the sorting as well as the content.
QStringList codes(const TZelCompanyList &list) {
    QStringList out;
    for (int i = 0; i < list.GetCompaniesCount(); ++i) out << list.GetCompany(i)->Code();
    return out;
}

// Each test starts with no "DataPath" and no default root in the private home.
class DataRoot : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // Deletes the whole Zelvana folder below the home directory, not only DATA, so a run needs a
    // home of its own.
    static void reset() { resetDataRoot(); }
    // Has no trailing slash, while the chosen and stored default root ends in one; the
    // expectations add it.
    const QString defaultRoot = QDir::homePath() + QStringLiteral("/Zelvana/DATA");
};

}  // namespace

TEST_F(DataRoot, WithoutRememberedPathTheDefaultRootIsCreatedRememberedAndScanned) {
    EXPECT_EQ(DefaultDataRoot(), defaultRoot);
    const DataRootChoice choice = FindDataRoot();
    EXPECT_EQ(choice.root, defaultRoot + QLatin1Char('/'));
    EXPECT_TRUE(choice.createNewData);
    EXPECT_EQ(dataPathSetting(), defaultRoot + QLatin1Char('/'));
    ASSERT_TRUE(QFileInfo(defaultRoot).isDir());

    // Every sub-folder is a company, definition file or not; hidden folders and files are not.
    for (const char *name : {"beta", "Alpha", ".cache", "Gamma"}) QDir().mkpath(defaultRoot + '/' + name);
    makeCompany(defaultRoot, QStringLiteral("Delta"));
    writeFile(defaultRoot + QStringLiteral("/notes.txt"), "x");

    TZelCompanyList companies;
    // False although four companies are found: the result tells whether the root itself is the
    // company, as in the next test, not whether the scan found something.
    EXPECT_FALSE(FindCompanies(choice.root, companies));
    // Sorted without regard to case: by plain character codes "beta" would come last and then be
    // the current company instead of "Gamma".
    EXPECT_EQ(codes(companies), (QStringList{"Alpha", "beta", "Delta", "Gamma"}));
    ASSERT_NE(companies.CurrentCompany(), nullptr);
    EXPECT_EQ(companies.CurrentCompany()->Code(), QStringLiteral("Gamma"));
    EXPECT_EQ(companies.GetCompany(1)->Directory(), defaultRoot + QStringLiteral("/beta"));
    // The company number is the zero-based place in the list, here 1 for the second of four.
    EXPECT_EQ(companies.GetCompany(1)->CompanyNumber(), 1);
    // Index 4 is one past the end and gives null.
    EXPECT_EQ(companies.GetCompany(4), nullptr);
}

TEST_F(DataRoot, RememberedCompanyFolderIsTheOnlyCompanyAndNothingIsWritten) {
    QTemporaryDir elsewhere;
    const QString acme = makeCompany(elsewhere.path(), QStringLiteral("ACME"));
    makeCompany(acme, QStringLiteral("INNER"));  // a company below it is not looked for
    setDataPathSetting(acme);

    const DataRootChoice choice = FindDataRoot();
    EXPECT_EQ(choice.root, acme);
    EXPECT_FALSE(choice.createNewData);
    EXPECT_EQ(dataPathSetting(), acme);
    // The default root is made only when the search falls back to it, so a valid remembered path
    // must leave no trace of it.
    EXPECT_FALSE(QFileInfo::exists(defaultRoot));

    TZelCompanyList companies;
    EXPECT_TRUE(FindCompanies(choice.root, companies));
    EXPECT_EQ(codes(companies), QStringList{"ACME"});
    EXPECT_EQ(companies.CurrentCompany(), companies.GetCompany(0));
    EXPECT_EQ(companies.CurrentCompany()->Directory(), acme);
}

TEST_F(DataRoot, RememberedPathThatIsNoCompanyFolderIsReplacedByTheDefault) {
    QTemporaryDir elsewhere;
    const QString acme = makeCompany(elsewhere.path(), QStringLiteral("ACME"));
    const QString plain = elsewhere.filePath(QStringLiteral("plain"));
    QDir().mkpath(plain);
    const QString noMarker = elsewhere.filePath(QStringLiteral("NOMARK"));
    // The file name is right, but a space follows the marker, so the line is not exactly the
    // marker and the folder does not count.
    writeFile(noMarker + QStringLiteral("/NOMARK.XML"), "<ZELVANACOMPANYDEFINITION> \n<OTHER>\n");

    // The third case is a real company folder spelled with a trailing slash, which is enough to
    // have it refused.
    const QString cases[] = {plain, noMarker, acme + QLatin1Char('/'), elsewhere.filePath("missing")};
    for (const QString &remembered : cases) {
        // Each round leaves the default root and its setting behind; without this the next round's
        // checks could pass on what the previous one wrote.
        reset();
        setDataPathSetting(remembered);
        const DataRootChoice choice = FindDataRoot();
        EXPECT_EQ(choice.root, defaultRoot + QLatin1Char('/')) << remembered.toStdString();
        EXPECT_TRUE(choice.createNewData);
        EXPECT_EQ(dataPathSetting(), defaultRoot + QLatin1Char('/'));
        EXPECT_TRUE(QFileInfo(defaultRoot).isDir());
    }
    // The default root written before is itself no company folder, so it is taken again as default.
    EXPECT_TRUE(FindDataRoot().createNewData);
    EXPECT_TRUE(hasDataPathSetting());
}

TEST(CompanyFolder, MarkerLineAndFileName) {
    QTemporaryDir dir;
    // A null fileName stands for the code followed by ".XML"; anyCase holds the answer expected
    // from IsCompanyFolder.
    struct Case { const char *code; QByteArray file; const char *fileName; bool exact; bool anyCase; };
    // LF, CRLF, CR and the end of the file each end the marker line. Letter case is ignored in the
    // marker but not in the file name: LOWER passes, SMALLEXT with its ".xml" does not.
    const Case cases[] = {
        {"LF", "a\n<ZELVANACOMPANYDEFINITION>\nb\n", nullptr, true, true},
        {"CRLF", "a\r\n<ZELVANACOMPANYDEFINITION>\r\n", nullptr, true, true},
        {"CR", "a\r<ZELVANACOMPANYDEFINITION>\rb", nullptr, true, true},
        {"LAST", "a\n<ZELVANACOMPANYDEFINITION>", nullptr, true, true},
        {"LOWER", "<zelvanacompanydefinition>\n", nullptr, false, true},
        {"INDENT", " <ZELVANACOMPANYDEFINITION>\n", nullptr, false, false},
        {"CLOSING", "</ZELVANACOMPANYDEFINITION>\n", nullptr, false, false},
        {"EMPTY", "", nullptr, false, false},
        {"SMALLEXT", "<ZELVANACOMPANYDEFINITION>\n", "SMALLEXT.xml", false, false},
        {"OTHERNAME", "<ZELVANACOMPANYDEFINITION>\n", "ACME.XML", false, false},
    };
    for (const auto &c : cases) {
        const QString folder = dir.filePath(QString::fromLatin1(c.code));
        const QString fileName = c.fileName ? QString::fromLatin1(c.fileName) : QString::fromLatin1(c.code) + ".XML";
        writeFile(folder + QLatin1Char('/') + fileName, c.file);
        EXPECT_EQ(IsCompanyFolder(folder), c.anyCase) << c.code;
    }
    const QString lf = dir.filePath(QStringLiteral("LF"));
    // The same folder passed in the loop without the slash.
    EXPECT_FALSE(IsCompanyFolder(lf + QLatin1Char('/')));
    EXPECT_FALSE(IsCompanyFolder(QString()));
    EXPECT_FALSE(IsCompanyFolder(dir.filePath(QStringLiteral("NOPE"))));
}

TEST(CompanyList, OpeningTheSameCompanyTwiceListsItTwiceAndTheSecondIsCurrent) {
    TZelCompanyList companies;
    EXPECT_EQ(companies.CurrentCompany(), nullptr);
    // No such folder is made here: the entry is built from the path and code given, and appended
    // to the list.
    TZelCompany &first = TZelCompany::TryCreateFromFolder(companies, QStringLiteral("/d/ACME"), QStringLiteral("ACME"));
    TZelCompany &second = TZelCompany::TryCreateFromFolder(companies, QStringLiteral("/d/ACME"), QStringLiteral("ACME"));
    EXPECT_NE(&first, &second);
    EXPECT_EQ(codes(companies), (QStringList{"ACME", "ACME"}));
    EXPECT_EQ(companies.CurrentCompany(), &second);
    EXPECT_EQ(second.CompanyNumber(), 1);
    // Each entry has its own record, so a name set on the second does not show in the first,
    // though both name one folder.
    second.CompanyRecord().FullName = QStringLiteral("شركة");
    EXPECT_EQ(second.GetFullName(), QStringLiteral("شركة"));
    EXPECT_EQ(first.GetFullName(), QString());
}

TEST(CompanyList, EmptyRootGivesNoCompany) {
    QTemporaryDir root;
    TZelCompanyList companies;
    // The slash gives the root the form in which the default root is handed to the scan.
    EXPECT_FALSE(FindCompanies(WithTrailingSeparator(root.path()), companies));
    EXPECT_EQ(companies.GetCompaniesCount(), 0);
    EXPECT_EQ(companies.CurrentCompany(), nullptr);
}

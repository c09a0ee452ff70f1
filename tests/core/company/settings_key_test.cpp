/*
 * Checks how a company code, a sub-key and flags become the group of a QSettings object, and that
 * a failed opening leaves the caller's pointer null. The code comes from a provider callback
 * shared by the whole process, so the fixture resets it before and after each test and empties the
 * user settings first.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QDir>
#include <stdexcept>

#include "core/company/settings_key.h"
#include "platform/settings/user_settings.h"

using namespace zel;

namespace {

class SettingsKey : public ::testing::Test {
protected:
    void SetUp() override {
        OpenUserSettings()->clear();
        SetSettingsCompanyCodeProvider({});
    }
    void TearDown() override { SetSettingsCompanyCodeProvider({}); }

    static void useCompany(const QString &code) {
        // Captures the code by value because the provider is called after this function has
        // returned.
        SetSettingsCompanyCodeProvider([code] { return code; });
    }
};

}  // namespace

TEST_F(SettingsKey, PathOfTheKey) {
    // The company code is upper-cased and loses its accents, as in "école" to "ECOLE", and a
    // backslash in the sub-key starts a nested group.
    const struct { const char *company; const char *subKey; int flags; const char *group; } cases[] = {
        {"", "", kSettingsKeyForCompany, ""},                 // no current company: the program's key
        {"abc", "", 0, ""},                                   // company bit clear
        {"abc", "", kSettingsKeyForCompany, "ABC"},
        {"école", "Dates", kSettingsKeyForCompany, "ECOLE/Dates"},
        {"شركةa", "", kSettingsKeyForCompany, "شركةa"},       // right-to-left codes as stored
        {"", "One\\Two", 0, "One/Two"},
    };
    for (const auto &c : cases) {
        useCompany(QString::fromUtf8(c.company));
        std::unique_ptr<QSettings> key;
        // Create is added to each case because the store starts empty and the key would not open
        // without it.
        ASSERT_TRUE(OpenSettingsKey(key, QString::fromUtf8(c.subKey), c.flags | kSettingsKeyCreate)) << c.group;
        ASSERT_TRUE(key);
        EXPECT_EQ(key->group(), QString::fromUtf8(c.group));
    }
}

TEST_F(SettingsKey, WithoutCreateOnlyAnExistingKeyOpens) {
    useCompany(QStringLiteral("c1"));
    std::unique_ptr<QSettings> key = OpenUserSettings();  // a stale object is dropped on failure
    EXPECT_FALSE(OpenSettingsKey(key, QString(), kSettingsKeyForCompany));
    EXPECT_FALSE(key);

    ASSERT_TRUE(OpenSettingsKey(key, QString(), kSettingsKeyForCompany | kSettingsKeyCreate));
    // QSettings keeps no empty groups, so a value has to be stored before the key counts as
    // existing.
    key->setValue(QStringLiteral("MODTYPE"), QStringLiteral("MOD"));
    key.reset();

    ASSERT_TRUE(OpenSettingsKey(key, QString(), kSettingsKeyForCompany));
    EXPECT_EQ(key->value(QStringLiteral("MODTYPE")).toString(), QStringLiteral("MOD"));
    ASSERT_TRUE(OpenSettingsKey(key, QString(), 0));  // the program's key holds the company key now
    EXPECT_EQ(key->value(QStringLiteral("C1/MODTYPE")).toString(), QStringLiteral("MOD"));
}

TEST_F(SettingsKey, FailuresLeaveNothingOpen) {
    // The provider's exception must not reach the caller: it turns into a false result, and the
    // object passed in is dropped.
    SetSettingsCompanyCodeProvider([]() -> QString { throw std::runtime_error("no system"); });
    std::unique_ptr<QSettings> key = OpenUserSettings();
    EXPECT_FALSE(OpenSettingsKey(key, QString(), kSettingsKeyForCompany | kSettingsKeyCreate));
    EXPECT_FALSE(key);

    // A store that cannot be read or written: a folder where the settings file belongs.
    SetSettingsCompanyCodeProvider({});
    // The path is taken first, since the file is then replaced by a folder of the same name.
    const QString file = OpenUserSettings()->fileName();
    QFile::remove(file);
    ASSERT_TRUE(QDir().mkpath(file));
    for (int flags : {0, int(kSettingsKeyCreate)}) {
        EXPECT_FALSE(OpenSettingsKey(key, QString(), flags)) << flags;
        EXPECT_FALSE(key);
    }
    // Clears the way for later tests, which need to store settings at this path again.
    QDir(file).removeRecursively();
}

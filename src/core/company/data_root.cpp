/*
 * Settles which folder holds the companies and loads them from it. FindDataRoot reads the
 * remembered path, has ChooseDataRoot judge it, and stores and creates the default root when that
 * path is refused. The chosen root is then what FindCompanies takes to fill the list. A settings
 * key that cannot be opened raises no error: the path reads as empty, which leads to the default
 * root.
 */
#include "core/company/data_root.h"

#include <QDir>
#include <QSettings>

#include "core/company/company.h"
#include "core/company/settings_key.h"

namespace zel {

namespace {
const QString kDataPathKey = QStringLiteral("DataPath");
}  // namespace

QString DefaultDataRoot() { return QDir::homePath() + QStringLiteral("/Zelvana/DATA"); }

QString WithTrailingSeparator(const QString &aPath) {
    // The size test keeps a lone "/" from being chopped away: "/data//" ends as "/data/", "/"
    // stays "/", and an empty path also becomes "/".
    QString path = aPath;
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

QString ReadDataPathSetting() {
    std::unique_ptr<QSettings> key;
    if (!OpenSettingsKey(key, QString(), 0)) return {};
    return key->value(kDataPathKey).toString();
}

void WriteDataPathSetting(const QString &aPath) {
    std::unique_ptr<QSettings> key;
    if (!OpenSettingsKey(key, QString(), kSettingsKeyCreate)) return;
    key->setValue(kDataPathKey, aPath);
    key->sync();
}

DataRootChoice ChooseDataRoot(const QString &aRemembered, const QString &aDefaultRoot) {
    if (!aRemembered.isEmpty() && IsCompanyFolder(aRemembered)) return {aRemembered, false};
    return {WithTrailingSeparator(aDefaultRoot), true};
}

DataRootChoice FindDataRoot(const QString &aDefaultRoot) {
    const DataRootChoice choice = ChooseDataRoot(ReadDataPathSetting(), aDefaultRoot);
    if (choice.createNewData) {
        WriteDataPathSetting(choice.root);
        QDir().mkpath(choice.root);
    }
    return choice;
}

bool FindCompanies(const QString &aRoot, TZelCompanyList &aCompanies) {
    if (IsCompanyFolder(aRoot)) {
        TZelCompany::TryCreateFromFolder(aCompanies, aRoot, LastPathComponent(aRoot));
        return true;
    }
    const QDir root(aRoot);
    const QString prefix = WithTrailingSeparator(aRoot);
    const QStringList names =
        root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names) {
        // The listing asks for hidden folders too, so names such as ".cache" have to be dropped
        // here.
        if (name.startsWith(QLatin1Char('.'))) continue;
        TZelCompany::TryCreateFromFolder(aCompanies, prefix + name, name);
    }
    return false;
}

}  // namespace zel

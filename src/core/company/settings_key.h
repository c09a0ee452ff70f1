#pragma once
// The per-user settings key of the program, with a sub-key per company.

#include <QSettings>
#include <QString>
#include <functional>
#include <memory>

namespace zel {

// Flags of OpenSettingsKey.
enum SettingsKeyFlag : int {
    kSettingsKeyForCompany = 1,  // below the current company's key, when there is a current company
    kSettingsKeyCreate = 2,      // create the key when it does not exist
};

// Gives the current company's code, or "" when there is none. The system object installs it; an
// empty function means no current company.
void SetSettingsCompanyCodeProvider(std::function<QString()> aProvider);

// The name of a company's key below the program's key: the code as stored when it holds right-to-left
// letters, else UpperUnaccent of it.
QString CompanySettingsKeyName(const QString &aCode);

// Opens the program's key, then the company's key when kSettingsKeyForCompany is set and there is a
// current company (its code as stored when it holds right-to-left letters, else UpperUnaccent of it),
// then aSubKey when it is not empty ("\" and "/" both separate sub-keys). Without kSettingsKeyCreate
// a key that holds no value and no sub-key does not exist.
// On success aRegistry holds a settings object positioned on the key and the result is true; on
// failure aRegistry is empty and nothing stays open.
bool OpenSettingsKey(std::unique_ptr<QSettings> &aRegistry, const QString &aSubKey, int aFlags);

}  // namespace zel

/*
 * Opens the program's per-user settings at the wanted depth. OpenSettingsKey joins the current
 * company's key name and the caller's sub-key into one group path and hands over a settings object
 * positioned there, or none. The company code comes from an installed function; while that is
 * empty or returns no code, a request for a company key lands on the program's own key instead.
 */
#include "core/company/settings_key.h"

#include <QStringList>
#include <exception>

#include "core/values/strings.h"
#include "platform/settings/user_settings.h"

namespace zel {

namespace {

std::function<QString()> &companyCodeProvider() {
    static std::function<QString()> provider;
    return provider;
}

QString companyCode() {
    const auto &provider = companyCodeProvider();
    return provider ? provider() : QString();
}

}  // namespace

void SetSettingsCompanyCodeProvider(std::function<QString()> aProvider) { companyCodeProvider() = std::move(aProvider); }

QString CompanySettingsKeyName(const QString &aCode) {
    return HasRightToLeftChars(aCode) ? aCode : UpperUnaccent(aCode);
}

bool OpenSettingsKey(std::unique_ptr<QSettings> &aRegistry, const QString &aSubKey, int aFlags) {
    aRegistry.reset();
    try {
        QStringList path;
        if (aFlags & kSettingsKeyForCompany) {
            const QString code = companyCode();
            if (!code.isEmpty()) path << CompanySettingsKeyName(code);
        }
        if (!aSubKey.isEmpty()) path << QString(aSubKey).replace(QLatin1Char('\\'), QLatin1Char('/'));
        // Splitting and joining again drops empty parts, so "\Forms\\Main" becomes "Forms/Main".
        const QString group = path.join(QLatin1Char('/')).split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));

        std::unique_ptr<QSettings> settings = OpenUserSettings();
        if (settings->status() != QSettings::NoError) return false;
        if (aFlags & kSettingsKeyCreate) {
            if (!settings->isWritable()) return false;
        }
        settings->beginGroup(group);
        // QSettings enters a group whether or not it exists, so an empty one is taken as missing.
        if (!(aFlags & kSettingsKeyCreate) && settings->childKeys().isEmpty() && settings->childGroups().isEmpty())
            return false;
        aRegistry = std::move(settings);
        return true;
    } catch (const std::exception &) {
        aRegistry.reset();
        return false;
    }
}

}  // namespace zel

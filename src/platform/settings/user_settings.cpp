/*
 * Builds a fresh QSettings object in the platform's native format and user scope for each call.
 */
#include "platform/settings/user_settings.h"

namespace zel {

std::unique_ptr<QSettings> OpenUserSettings() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QString::fromLatin1(kSettingsOrganization),
                                       QString::fromLatin1(kSettingsApplication));
}

}  // namespace zel

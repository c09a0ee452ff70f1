#pragma once
// The per-user key/value store: QSettings of organisation "Hestrane Software", application "Zelvana"
// (~/.config/Hestrane Software/Zelvana.conf). Groups stand for the keys of the settings tree.

#include <QSettings>
#include <memory>

namespace zel {

inline constexpr char kSettingsOrganization[] = "Hestrane Software";
inline constexpr char kSettingsApplication[] = "Zelvana";

// A new store object at the root of the program's settings; the caller owns it.
std::unique_ptr<QSettings> OpenUserSettings();

}  // namespace zel

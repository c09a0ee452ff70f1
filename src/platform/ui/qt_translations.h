#pragma once
// Qt's own texts (standard buttons, file and print dialogs, edit menus) in Arabic: Qt's translation
// catalogue, with our words for the few texts it leaves in English.

#include <QString>

namespace zel {

// Installs Qt's Arabic catalogue from aFolder (Qt's translations folder when empty) and our
// additions on the application; an earlier install is replaced. False when the catalogue is
// missing: Qt's texts then stay English and nothing else changes.
bool InstallQtTranslations(const QString &aFolder = {});
// Takes both translators off the application again.
void RemoveQtTranslations();

}  // namespace zel

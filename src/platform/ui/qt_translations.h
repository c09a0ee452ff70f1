#pragma once
// Qt's own texts (standard buttons, file and print dialogs, edit menus) in Arabic: Qt's translation
// catalogue, with our words for the few texts it leaves in English.

#include <QProxyStyle>
#include <QString>

namespace zel {

// Installs Qt's Arabic catalogue from aFolder (Qt's translations folder when empty) and our
// additions on the application; an earlier install is replaced. False when the catalogue is
// missing: Qt's texts then stay English and nothing else changes.
bool InstallQtTranslations(const QString &aFolder = {});
// Takes both translators off the application again.
void RemoveQtTranslations();

// The application's style without the underline under shortcut letters, which splits an Arabic
// word's joined letters ("&لا" shows its lam and alef apart; the shortcuts still work), and without
// icons on dialog buttons, which right to left crowd the word against the button's edge.
class NoShortcutUnderlineStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint aHint, const QStyleOption *aOption = nullptr, const QWidget *aWidget = nullptr,
                  QStyleHintReturn *aReturn = nullptr) const override;
};

}  // namespace zel

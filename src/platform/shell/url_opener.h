#pragma once
// Hands a mail or web address, or a document, to the desktop's default handler. Replaceable, so tests
// see what would be opened without launching anything.

#include <QUrl>
#include <functional>

namespace zel {

using UrlOpener = std::function<bool(const QUrl &)>;

// Opens through the opener in force (QDesktopServices until another is set); true when it was handed over.
bool OpenUrl(const QUrl &aUrl);
// Installs an opener (an empty one restores QDesktopServices) and returns the one it replaces.
UrlOpener SetUrlOpener(UrlOpener aOpener);

}  // namespace zel

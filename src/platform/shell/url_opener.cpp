/*
 * Sends a URL to the installed opener, or to QDesktopServices while the stored function is empty.
 */
#include "platform/shell/url_opener.h"

#include <QDesktopServices>

namespace zel {

namespace {
UrlOpener &opener() {
    static UrlOpener current;
    return current;
}
}  // namespace

bool OpenUrl(const QUrl &aUrl) { return opener() ? opener()(aUrl) : QDesktopServices::openUrl(aUrl); }

UrlOpener SetUrlOpener(UrlOpener aOpener) { return std::exchange(opener(), std::move(aOpener)); }

}  // namespace zel

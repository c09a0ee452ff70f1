/*
 * Checks that the help file stands in the given folder and hands its absolute path, as a file URL,
 * to the desktop.
 */
#include "app/main/help_document.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "platform/shell/url_opener.h"
#include "core/values/messages.h"

namespace zel {

bool OpenHelpDocument(const QString &aProgramFolder) {
    const QFileInfo document(QDir(aProgramFolder).filePath(QString::fromLatin1(kHelpDocumentName)));
    // isFile also turns down a folder of that name.
    if (!document.isFile()) {
        ShowAppMessage(QStringLiteral("Please reinstall Zelvana, some files are missing"));
        return false;
    }
    return OpenUrl(QUrl::fromLocalFile(document.absoluteFilePath()));
}

}  // namespace zel

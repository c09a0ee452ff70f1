/*
 * Path and wildcard-deletion helpers over Qt's file classes; a deletion that fails is not reported
 * to the caller.
 */
#include "core/values/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zel {

QString AddTrailingBackslash(const QString &aPath) {
    const QChar sep = QDir::separator();
    return aPath.endsWith(sep) ? aPath : aPath + sep;
}

void DeleteFilesMatching(const QString &aMask) {
    const QFileInfo mask(aMask);
    QString pattern = mask.fileName();
    if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");  // also names without a dot
    QDir folder = mask.dir();
    // The names are collected in full before the first deletion, so removing entries does not
    // disturb the listing.
    const QStringList names = folder.entryList({pattern}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        if (name.startsWith(QLatin1Char('.'))) continue;
        const QString path = folder.filePath(name);
        // isDir follows links, so the second test lets a link to a folder be removed.
        if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink()) continue;
        QFile::remove(path);
    }
}

bool ExpandToUniversalName(QString &aPath) {
    Q_UNUSED(aPath);
    return false;
}

}  // namespace zel

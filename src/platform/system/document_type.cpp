/*
 * Registers the .zel type by writing a MIME package and a desktop entry, then running the cache
 * tool if needed. The same MIME type constant goes into both files and links the pattern to the
 * program. Files already holding the right content are not rewritten, so repeated registration is
 * cheap. The first step that fails ends the chain and supplies the error text.
 */
#include "platform/system/document_type.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace zel {

namespace {

QByteArray mimePackage() {
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"") + kZelMimeType + QByteArrayLiteral("\">\n"
        "    <comment>Zelvana document</comment>\n"
        "    <glob pattern=\"*.zel\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n");
}

// aExec is inserted as it stands, so it must already be quoted and escaped by DesktopExecLine.
QByteArray desktopEntry(const QString &aExec) {
    return QByteArrayLiteral("[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=Zelvana\n"
                             "Exec=") + aExec.toUtf8() + QByteArrayLiteral("\n"
                             "MimeType=") + kZelMimeType + QByteArrayLiteral(";\n"
                             "NoDisplay=true\n"
                             "Terminal=false\n");
}

// Writes aContent to aPath unless the file already holds it; sets aChanged when it wrote.
bool writeIfDifferent(const QString &aPath, const QByteArray &aContent, bool &aChanged, QString &aError) {
    QFile current(aPath);
    // A missing or unreadable file counts as different and goes on to be written.
    if (current.open(QIODevice::ReadOnly) && current.readAll() == aContent) return true;
    current.close();
    if (!QDir().mkpath(QFileInfo(aPath).path())) {
        aError = QStringLiteral("cannot create the folder of %1").arg(aPath);
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old content in place.
    QSaveFile file(aPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(aContent) != aContent.size() || !file.commit()) {
        aError = QStringLiteral("cannot write %1: %2").arg(aPath, file.errorString());
        return false;
    }
    // Only ever set to true, so the caller must start it at false.
    aChanged = true;
    return true;
}

bool refreshMimeCache(const QString &aMimeFolder, QString &aError) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (tool.isEmpty()) return true;  // the desktop rebuilds its cache from the package later
    QProcess process;
    // Merged so that what the tool prints on its error channel ends up in the message below.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(tool, {aMimeFolder});
    // Blocks the caller for up to 30 seconds. False also covers a tool that could not start; one
    // still running after the wait is killed below.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        aError = QStringLiteral("update-mime-database failed: %1")
                     .arg(QString::fromLocal8Bit(process.readAll()).trimmed());
        if (process.state() != QProcess::NotRunning) process.kill();
        return false;
    }
    return true;
}

// A changed package, or one whose cache an earlier failure left unbuilt.
bool needsMimeCache(const QDir &aDataHome, bool aPackageChanged) {
    return aPackageChanged || !QFileInfo::exists(aDataHome.filePath(QStringLiteral("mime/mime.cache")));
}

}  // namespace

// Builds the quoted path followed by %f, which the desktop replaces with the file to open. For
// example, /opt/a$b becomes "/opt/a\\$b" %f with two backslashes before the dollar sign, and 50%
// becomes 50%%, since a single percent sign would start a field code.
QString DesktopExecLine(const QString &aProgramPath) {
    QString quoted;
    for (const QChar ch : aProgramPath) {
        if (ch.category() == QChar::Other_Control) return {};
        // Quoting rule of the Exec key, then the escape rule of string values (a backslash doubles
        // again), so a literal backslash ends up as four.
        if (ch == QLatin1Char('\\')) quoted += QStringLiteral("\\\\\\\\");
        else if (ch == QLatin1Char('"') || ch == QLatin1Char('`') || ch == QLatin1Char('$'))
            quoted += QStringLiteral("\\\\") + ch;
        else if (ch == QLatin1Char('%')) quoted += QStringLiteral("%%");
        else quoted += ch;
    }
    return QLatin1Char('"') + quoted + QStringLiteral("\" %f");
}

bool IsZelDocumentTypeRegistered() {
    const auto where = QStandardPaths::GenericDataLocation;
    // The two files are looked up separately, so one may come from the user's folder and the other
    // from a system folder.
    return !QStandardPaths::locate(where, QString::fromLatin1(kZelMimePackage)).isEmpty() &&
           !QStandardPaths::locate(where, QString::fromLatin1(kZelDesktopEntry)).isEmpty();
}

bool RegisterZelDocumentType(const QString &aProgramPath, QString *aError, const QString &aDataHome) {
    QString error;
    const QString exec = DesktopExecLine(aProgramPath);
    const QString home =
        aDataHome.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) : aDataHome;
    bool ok = false;
    if (exec.isEmpty()) {
        error = QStringLiteral("the program path cannot be written into a desktop entry");
    } else if (home.isEmpty()) {
        error = QStringLiteral("no user data folder");
    } else {
        const QDir dir(home);
        bool mimeChanged = false;
        bool entryChanged = false;
        // The && chain fixes the order: package, entry, then cache, which is built from the
        // package and so must come after it.
        ok = writeIfDifferent(dir.filePath(QString::fromLatin1(kZelMimePackage)), mimePackage(), mimeChanged, error) &&
             writeIfDifferent(dir.filePath(QString::fromLatin1(kZelDesktopEntry)), desktopEntry(exec), entryChanged,
                              error) &&
             (!needsMimeCache(dir, mimeChanged) || refreshMimeCache(dir.filePath(QStringLiteral("mime")), error));
    }
    // aError is left untouched on success.
    if (!ok && aError) *aError = error;
    return ok;
}

}  // namespace zel

#include "platform/system/buffer_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <csignal>
#include <sys/types.h>

namespace zel {

QString UserTemporaryFolder() {
    // Not QDir::tempPath(): it answers empty for a folder that does not exist yet.
    QString temp = qEnvironmentVariable("TMPDIR");
    if (temp.isEmpty()) temp = QStringLiteral("/tmp");
    temp = QDir::cleanPath(QDir(temp).absolutePath());
    QDir().mkpath(temp);
    return temp;
}

namespace {
const QString kPrefix = QStringLiteral("Zelvana-buffer-");
const QString kOwnerFile = QStringLiteral("owner.pid");

// Only a process that surely no longer exists: a number taken since by another process keeps the
// folder, which errs on the safe side.
bool processGone(const QString &aOwnerFile) {
    QFile file(aOwnerFile);
    if (!file.open(QIODevice::ReadOnly)) return false;
    bool ok = false;
    const qint64 pid = file.read(32).trimmed().toLongLong(&ok);
    if (!ok || pid <= 0 || pid != pid_t(pid)) return false;
    return kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}
}  // namespace

QString BufferFolder::createTemplate() {
    RemoveLeftOver();
    return UserTemporaryFolder() + QLatin1Char('/') + kPrefix + QStringLiteral("XXXXXX");
}

BufferFolder::BufferFolder() : m_dir(createTemplate()) {
    if (!m_dir.isValid()) return;
    QFile owner(m_dir.filePath(kOwnerFile));
    if (owner.open(QIODevice::WriteOnly)) owner.write(QByteArray::number(QCoreApplication::applicationPid()));
}

int BufferFolder::RemoveLeftOver() {
    const QDir temp(UserTemporaryFolder());
    int removed = 0;
    for (const QString &name : temp.entryList({kPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString folder = temp.filePath(name);
        const QString owner = QDir(folder).filePath(kOwnerFile);
        // Without an owner it may be a folder being made this moment: it is left alone.
        if (processGone(owner) && QDir(folder).removeRecursively()) ++removed;
    }
    return removed;
}

}  // namespace zel

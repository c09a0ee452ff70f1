#include "platform/system/buffer_folder.h"

#include <QDir>

namespace zel {

QString UserTemporaryFolder() {
    // Not QDir::tempPath(): it answers empty for a folder that does not exist yet.
    QString temp = qEnvironmentVariable("TMPDIR");
    if (temp.isEmpty()) temp = QStringLiteral("/tmp");
    temp = QDir::cleanPath(QDir(temp).absolutePath());
    QDir().mkpath(temp);
    return temp;
}

QString BufferFolder::createTemplate() { return UserTemporaryFolder() + QStringLiteral("/Zelvana-buffer-XXXXXX"); }

BufferFolder::BufferFolder() : m_dir(createTemplate()) {}

}  // namespace zel

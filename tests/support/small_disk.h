#pragma once
// A small file system of its own (tmpfs) mounted on a temporary folder for the test, to fill to the
// brim; unmounted when it goes. Mounting needs the right to mount: where the machine refuses it,
// WhyNot says why and the test skips.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/statvfs.h>

namespace zel::test {

class SmallDisk {
public:
    // Mounted on aAt (made when missing), or on a temporary folder of its own.
    explicit SmallDisk(int aKiB, const QString &aAt = QString()) : m_path(aAt.isEmpty() ? m_dir.path() : aAt) {
        if (!QDir().mkpath(m_path)) {
            m_why = QStringLiteral("no folder to mount on");
            return;
        }
        const QByteArray options = "size=" + QByteArray::number(aKiB) + "k,mode=0755";
        if (::mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs", 0, options.constData()) != 0)
            m_why = QStringLiteral("cannot mount a small file system here: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        else
            m_mounted = true;
    }
    ~SmallDisk() {
        if (m_mounted) ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    // Empty when mounted.
    QString WhyNot() const { return m_why; }
    QString path() const { return m_path; }
    QString filePath(const QString &aName) const { return QDir(m_path).filePath(aName); }

    qint64 FreeBytes() const {
        struct statvfs s {};
        return ::statvfs(QFile::encodeName(m_path).constData(), &s) == 0 ? qint64(s.f_bavail) * qint64(s.f_frsize) : -1;
    }
    // Writes a filler file until at most aLeft bytes are free.
    void FillLeaving(qint64 aLeft) {
        QFile filler(filePath(QStringLiteral(".filler%1").arg(m_fillers++)));
        if (!filler.open(QIODevice::WriteOnly)) return;
        const QByteArray page(4096, 'f');
        while (FreeBytes() > aLeft && filler.write(page) == page.size() && filler.flush()) {
        }
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
    QString m_why;
    bool m_mounted = false;
    int m_fillers = 0;
};

}  // namespace zel::test

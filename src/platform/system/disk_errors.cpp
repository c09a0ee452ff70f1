/*
 * Turns system error numbers into messages for the user and writes or syncs files through raw
 * POSIX calls, which keep the exact errno. Each successful sync is passed to an optional observer.
 */
#include "platform/system/disk_errors.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace zel {

namespace {
std::function<void(const QString &)> &SyncObserver() {
    static std::function<void(const QString &)> observer;
    return observer;
}
void Synced(const QString &aPath) {
    if (SyncObserver()) SyncObserver()(aPath);
}
}  // namespace

void SetDiskSyncObserver(std::function<void(const QString &)> aObserver) { SyncObserver() = std::move(aObserver); }

QString DiskErrorReason(int aErrno) {
    switch (aErrno) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("القرص ممتلئ");
    case EROFS:
        return QStringLiteral("القرص أو المجلد للقراءة فقط");
    case EACCES:
    case EPERM:
        return QStringLiteral("المجلد للقراءة فقط، لا يُسمح بالكتابة فيه");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("المجلد غير موجود");
    case EIO:
        return QStringLiteral("تعذّرت القراءة أو الكتابة على القرص");
    default:
        return QStringLiteral("خطأ في النظام رقم %1").arg(aErrno);
    }
}

QString FileNotWrittenMessage(const QString &aPath, int aErrno) { return FileNotWrittenMessage(aPath, DiskErrorReason(aErrno)); }

QString FileNotWrittenMessage(const QString &aPath, const QString &aReason) {
    return QStringLiteral("تعذّرت الكتابة في الملف %1: %2").arg(QDir::toNativeSeparators(aPath), aReason);
}

bool WriteNewFileSynced(const QString &aPath, const QByteArray &aBytes, int *aErrno) {
    const QByteArray name = QFile::encodeName(aPath);
    // O_EXCL makes an existing file an error; since fd is then negative, the unlink below cannot
    // touch that file.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    int error = fd < 0 ? errno : 0;
    // A write may take only part: of 10 bytes it may accept 4, and the next round sends the
    // remaining 6 from offset 4.
    for (qsizetype done = 0; !error && done < aBytes.size();) {
        const ssize_t n = ::write(fd, aBytes.constData() + done, size_t(aBytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes sets no errno and would loop forever, so it is reported as a full
        // disk.
        if (n <= 0) error = n < 0 ? errno : ENOSPC;
        else done += n;
    }
    // A full disk may show only here, when the data meets the disk.
    if (!error && ::fdatasync(fd) != 0) error = errno;
    // Closes even after a failure, but keeps the earlier error, which is the real cause.
    if (fd >= 0 && ::close(fd) != 0 && !error) error = errno;
    if (!error) {
        Synced(aPath);
        return true;
    }
    if (fd >= 0) ::unlink(name.constData());
    // Set only on failure, whereas SyncToDisk also stores 0 on success.
    if (aErrno) *aErrno = error;
    return false;
}

bool SyncToDisk(const QString &aPath, int *aErrno) {
    // Read-only, because a folder cannot be opened for writing.
    const int fd = ::open(QFile::encodeName(aPath).constData(), O_RDONLY | O_CLOEXEC);
    int error = fd < 0 ? errno : 0;
    // A folder's entries are its data: fdatasync syncs them as fsync would.
    if (!error && ::fdatasync(fd) != 0) error = errno;
    if (fd >= 0) ::close(fd);
    if (!error) Synced(aPath);
    if (aErrno) *aErrno = error;
    return !error;
}

}  // namespace zel

#include "platform/report/pdf_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/system/disk_errors.h"

namespace zel::report {

// Writes what the PDF engine gives straight to the file, in chunks, keeping the first error the system
// told: the engine itself does not look at what its writes return.
struct PdfFile::Device : QIODevice {
    static constexpr qsizetype kChunk = 256 * 1024;
    int fd = -1;
    int error = 0;
    qint64 handed = 0;  // bytes the engine wrote
    QByteArray pending;

    ~Device() override {
        if (fd >= 0) ::close(fd);
    }
    bool flushPending() {
        for (qsizetype done = 0; !error && done < pending.size();) {
            const ssize_t n = ::write(fd, pending.constData() + done, size_t(pending.size() - done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) error = n < 0 ? errno : ENOSPC;
            else done += n;
        }
        pending.clear();
        return !error;
    }
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *aData, qint64 aLength) override {
        if (error) return -1;
        pending.append(aData, aLength);
        handed += aLength;
        if (pending.size() >= kChunk && !flushPending()) return -1;
        return aLength;
    }
};

namespace {

// Reads aLength bytes at aOffset of aFd; short when the file is.
QByteArray ReadAt(int aFd, qint64 aOffset, qint64 aLength) {
    QByteArray bytes(aLength, Qt::Uninitialized);
    qint64 done = 0;
    while (done < aLength) {
        const ssize_t n = ::pread(aFd, bytes.data() + done, size_t(aLength - done), off_t(aOffset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += n;
    }
    bytes.truncate(done);
    return bytes;
}

// Whether the file of aSize bytes read through aFd is a whole PDF: it begins as one, and its end says
// where its cross-reference table starts ("startxref", the offset, "%%EOF"), and the table is there.
bool PdfIsWhole(int aFd, qint64 aSize) {
    if (aSize < 32 || !ReadAt(aFd, 0, 5).startsWith("%PDF-")) return false;
    const qint64 tailLength = std::min<qint64>(aSize, 1024);
    const QByteArray tail = ReadAt(aFd, aSize - tailLength, tailLength).trimmed();
    if (!tail.endsWith("%%EOF")) return false;
    const qsizetype start = tail.lastIndexOf("startxref");
    if (start < 0) return false;
    bool number = false;
    const qint64 xref = tail.mid(start + 9, tail.size() - 5 - start - 9).trimmed().toLongLong(&number);
    return number && xref > 0 && xref < aSize && ReadAt(aFd, xref, 4) == "xref";
}

}  // namespace

PdfFile::PdfFile(const QString &aPath, int aDpi) : m_path(aPath), m_device(std::make_unique<Device>()) {
    const QFileInfo chosen(aPath);
    // Beside the chosen name, on its file system: one rename moves it in. A name of its own, made
    // exclusively: nothing else stands under it, and nothing else is removed with it.
    for (int attempt = 0; attempt < 16 && m_device->fd < 0; ++attempt) {
        m_temporary = chosen.dir().filePath(QStringLiteral(".%1.%2.part")
                                                .arg(chosen.fileName())
                                                .arg(QRandomGenerator::global()->generate() & 0xffffff, 6, 16, QLatin1Char('0')));
        m_device->fd = ::open(QFile::encodeName(m_temporary).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        m_error = m_device->fd < 0 ? errno : 0;
        if (m_error != EEXIST) break;
    }
    if (m_device->fd < 0) {
        m_temporary.clear();
        return;
    }
    m_device->open(QIODevice::WriteOnly);
    m_writer = std::make_unique<QPdfWriter>(m_device.get());
    m_writer->setResolution(aDpi);
}

PdfFile::~PdfFile() {
    m_writer.reset();
    if (!m_committed && !m_temporary.isEmpty()) ::unlink(QFile::encodeName(m_temporary).constData());
}

QPdfWriter *PdfFile::writer() { return m_writer.get(); }

bool PdfFile::failed() const { return m_error != 0 || m_device->error != 0 || m_notWhole; }

bool PdfFile::commit() {
    if (m_committed) return true;
    if (m_writer && !m_error) {
        m_device->flushPending();
        m_error = m_device->error;
        // A full disk may show only here, when the data meets the disk.
        if (!m_error && ::fdatasync(m_device->fd) != 0) m_error = errno;
        if (!m_error) {
            struct stat written {};
            m_notWhole = ::fstat(m_device->fd, &written) != 0 || written.st_size != m_device->handed ||
                         !PdfIsWhole(m_device->fd, m_device->handed);
        }
        if (!m_error && !m_notWhole &&
            std::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_path).constData()) != 0)
            m_error = errno;
    }
    if (failed()) {
        if (!m_temporary.isEmpty()) ::unlink(QFile::encodeName(m_temporary).constData());
        m_temporary.clear();
        return false;
    }
    m_committed = true;
    return true;
}

QString PdfFile::reason() const {
    if (const int error = m_error ? m_error : m_device->error) return DiskErrorReason(error);
    return m_notWhole ? QStringLiteral("لم يُكتب الملف كاملاً") : QString();
}

}  // namespace zel::report

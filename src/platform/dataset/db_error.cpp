#include "platform/dataset/db_error.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <sqlite3.h>

#include "platform/system/disk_errors.h"

namespace zel::dataset {

DbError::DbError(int aCode, const QString &aText)
    : std::runtime_error(aText.toStdString()), m_code(aCode), m_text(aText) {}

namespace {
// The engine's words ("database is locked") tell the user neither the cause nor what became of the
// work: every write that meets another program's lock is undone whole, and can be made again.
const QString kInUse = QStringLiteral("الشركة مستعملة حالياً من قبل برنامج آخر، لم يتم تغيير أي شيء. الرجاء المحاولة مرة أخرى.");


// A company file the disk would not take, or would not open, named with the reason; empty for any
// other failure.
QString DiskWords(sqlite3 *aDb, int aPrimary, const QString &aFile) {
    if (aPrimary != SQLITE_FULL && aPrimary != SQLITE_READONLY && aPrimary != SQLITE_CANTOPEN && aPrimary != SQLITE_IOERR)
        return {};
    int system = aDb ? sqlite3_system_errno(aDb) : 0;
    if (aPrimary == SQLITE_FULL) system = ENOSPC;
    if (aPrimary == SQLITE_READONLY && system != EROFS) system = EACCES;
    // A file that could not be made: its folder may refuse writing.
    if (aPrimary == SQLITE_CANTOPEN && !aFile.isEmpty() &&
        ::faccessat(AT_FDCWD, QFile::encodeName(QFileInfo(aFile).absolutePath()).constData(), W_OK, AT_EACCESS) != 0)
        system = errno;
    const bool known = system == ENOSPC || system == EDQUOT || system == EROFS || system == EACCES || system == EPERM;
    if (!known) return {};
    const char *name = aDb ? sqlite3_db_filename(aDb, "main") : nullptr;
    const QString path = name && *name ? QString::fromUtf8(name) : QFileInfo(aFile).absoluteFilePath();
    const QString file = QDir::toNativeSeparators(path);
    // A file the system will not let be written in a folder that may be: the file is read-only, not
    // its folder. Asked of the system without opening the file.
    const bool fileReadOnly = (system == EACCES || system == EPERM) && !path.isEmpty() &&
                              ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) != 0 &&
                              ::faccessat(AT_FDCWD, QFile::encodeName(QFileInfo(path).absolutePath()).constData(), W_OK, AT_EACCESS) == 0;
    const QString reason = fileReadOnly ? QStringLiteral("الملف للقراءة فقط، لا يُسمح بالكتابة فيه") : DiskErrorReason(system);
    if (aPrimary == SQLITE_CANTOPEN) return QStringLiteral("تعذّر فتح ملف الشركة %1: %2").arg(file, reason);
    return QStringLiteral("%1، ولم يتغيّر شيء في الشركة").arg(FileNotWrittenMessage(path, reason));
}
}  // namespace

DbError DbError::fromDb(sqlite3 *aDb, int aResult, const QString &aFile) {
    const int code = aDb ? sqlite3_extended_errcode(aDb) : aResult;
    const char *msg = aDb ? sqlite3_errmsg(aDb) : sqlite3_errstr(aResult);
    DbError error(code != 0 ? code : aResult, QString::fromUtf8(msg));
    if (error.isBusy()) return DbError(error.code(), kInUse);
    const QString words = DiskWords(aDb, error.primaryCode(), aFile);
    if (words.isEmpty()) return error;
    DbError told(error.code(), words);
    told.m_toldInWords = true;
    return told;
}

QString DbError::shownText() const {
    return isToldInWords() ? m_text : QStringLiteral("خطأ في قاعدة بيانات الشركة (%1): %2").arg(m_code).arg(m_text);
}

// A snapshot another program wrote past is no lock: the write is tried again without it (Statement::step).
bool DbError::isBusy() const {
    return (primaryCode() == SQLITE_BUSY && m_code != SQLITE_BUSY_SNAPSHOT) || primaryCode() == SQLITE_LOCKED;
}

bool DbError::isIndexDamage() const { return primaryCode() == SQLITE_CORRUPT; }

bool DbError::isConstraint() const { return primaryCode() == SQLITE_CONSTRAINT; }

}  // namespace zel::dataset

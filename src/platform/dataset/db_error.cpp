#include "platform/dataset/db_error.h"

#include <sqlite3.h>

namespace zel::dataset {

DbError::DbError(int aCode, const QString &aText)
    : std::runtime_error(aText.toStdString()), m_code(aCode), m_text(aText) {}

namespace {
// The engine's words ("database is locked") tell the user neither the cause nor what became of the
// work: every write that meets another program's lock is undone whole, and can be made again.
const QString kInUse = QStringLiteral("الشركة مستعملة حالياً من قبل برنامج آخر، لم يتم تغيير أي شيء. الرجاء المحاولة مرة أخرى.");
}  // namespace

DbError DbError::fromDb(sqlite3 *aDb, int aResult) {
    const int code = aDb ? sqlite3_extended_errcode(aDb) : aResult;
    const char *msg = aDb ? sqlite3_errmsg(aDb) : sqlite3_errstr(aResult);
    DbError error(code != 0 ? code : aResult, QString::fromUtf8(msg));
    return error.isBusy() ? DbError(error.code(), kInUse) : error;
}

// A snapshot another program wrote past is no lock: the write is tried again without it (Statement::step).
bool DbError::isBusy() const {
    return (primaryCode() == SQLITE_BUSY && m_code != SQLITE_BUSY_SNAPSHOT) || primaryCode() == SQLITE_LOCKED;
}

bool DbError::isIndexDamage() const { return primaryCode() == SQLITE_CORRUPT; }

bool DbError::isConstraint() const { return primaryCode() == SQLITE_CONSTRAINT; }

}  // namespace zel::dataset

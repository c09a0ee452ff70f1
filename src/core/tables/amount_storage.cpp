#include "core/tables/amount_storage.h"

#include <QFile>
#include <QList>
#include <sqlite3.h>

#include "platform/dataset/connection.h"
#include "platform/dataset/db_error.h"
#include "platform/dataset/schema.h"
#include "platform/ui/bidi_text.h"

namespace zel {

namespace {

using dataset::DbError;
using dataset::FieldType;

constexpr const char *kNotConverted = "تعذّر تحويل مبالغ ملف الشركة %1 إلى الحفظ الدقيق، وبقي الملف كما كان: %2";

struct FloatingTable {
    QString name;
    QList<dataset::FieldDef> target;
};

QList<FloatingTable> floatingTables(dataset::Connection &aDb) {
    QStringList names;
    {
        auto st = aDb.prepare(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name"));
        while (st->step()) names << st->columnText(0);
    }
    QList<FloatingTable> out;
    for (const QString &name : names) {
        QList<dataset::FieldDef> fields = dataset::schema::Fields(aDb, name);
        bool floating = false;
        for (dataset::FieldDef &f : fields) {
            if (f.type != FieldType::Float && f.type != FieldType::Currency) continue;
            f.type = FieldType::Amount;
            floating = true;
        }
        if (floating) out.append({name, fields});
    }
    return out;
}

// The backup is written under this name and takes its own once the conversion is committed: an
// opening stopped on the way leaves at most this partial copy, which the next opening writes anew,
// never an empty backup or a second one of the same file.
QString pendingBackupPath(const QString &aDatabasePath) { return aDatabasePath + QStringLiteral(".bak.part"); }

// The whole database, with what its journal holds, copied into a new file.
void backUp(dataset::Connection &aDb, const QString &aPath) {
    QFile::remove(aPath);
    sqlite3 *target = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(aPath).constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // No journal beside the copy: a copy stopped half way is written again whole.
    if (rc == SQLITE_OK) rc = sqlite3_exec(target, "PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup *backup = sqlite3_backup_init(target, "main", aDb.handle(), "main");
        if (!backup) {
            rc = sqlite3_errcode(target);
        } else {
            sqlite3_backup_step(backup, -1);
            rc = sqlite3_backup_finish(backup);
        }
    }
    const DbError error = rc == SQLITE_OK ? DbError(0, QString()) : DbError::fromDb(target, rc);
    sqlite3_close(target);
    if (rc != SQLITE_OK) {
        QFile::remove(aPath);
        throw error;
    }
}

// A complete copy takes the backup's name; should the rename fail, the next opening tries again.
void keepBackup(const QString &aDatabasePath) { QFile::rename(pendingBackupPath(aDatabasePath), AmountBackupPath(aDatabasePath)); }

}  // namespace

QString AmountBackupPath(const QString &aDatabasePath) {
    QString path = aDatabasePath + QStringLiteral(".bak");
    for (int n = 1; QFile::exists(path); ++n) path = QStringLiteral("%1.%2.bak").arg(aDatabasePath).arg(n);
    return path;
}

void ConvertFloatingAmounts(dataset::Connection &aDb) {
    const QList<FloatingTable> tables = floatingTables(aDb);
    const QString pending = pendingBackupPath(aDb.path());
    if (tables.isEmpty()) {
        // Converted by an opening stopped before it could rename the copy it had made whole.
        if (QFile::exists(pending)) keepBackup(aDb.path());
        return;
    }
    try {
        backUp(aDb, pending);
        dataset::Transaction tx(aDb);
        for (const FloatingTable &t : tables) {
            const QList<dataset::IndexDef> indexes = dataset::schema::Indexes(aDb, t.name);
            dataset::schema::Restructure(aDb, t.name, t.target);
            for (const dataset::IndexDef &index : indexes) dataset::schema::CreateIndex(aDb, t.name, index);
        }
        tx.commit();
    } catch (const DbError &e) {
        QFile::remove(pending);
        throw DbError(e.code(), QString::fromUtf8(kNotConverted).arg(QChar(kLeftToRightIsolate) + aDb.path() + QChar(kPopDirectionalIsolate), e.text()));
    }
    keepBackup(aDb.path());
}

}  // namespace zel

#pragma once
// Schema inspection and change for the tables of one database. Index names in the file carry
// the table name as prefix ("Balance.ByYearCode"), since SQLite's index names are per database;
// the functions here take and give the short names.

#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "platform/dataset/connection.h"
#include "platform/dataset/field_types.h"

namespace zel::dataset {

// What TableExists, Fields and Indexes read of one connection's tables, kept while SQLite's
// schema_version stays the one they were read at: a cursor opened again reads no schema.
struct SchemaMemo {
    struct Table {
        std::optional<bool> exists;
        std::optional<QList<FieldDef>> fields;
        std::optional<QList<IndexDef>> indexes;
    };
    qint64 version = -1;
    std::unique_ptr<Statement> versionQuery;
    QHash<QString, Table> tables;  // by upper-cased name: SQLite's table names ignore case

    void Forget() {
        version = -1;
        tables.clear();
    }
};

}  // namespace zel::dataset

namespace zel::dataset::schema {

QString IndexPhysicalName(const QString &aTable, const QString &aIndex);

bool TableExists(Connection &aDb, const QString &aTable);
// Columns in table order with their declared types.
QList<FieldDef> Fields(Connection &aDb, const QString &aTable);
// The table's indexes with their key fields in order.
QList<IndexDef> Indexes(Connection &aDb, const QString &aTable);

void CreateTable(Connection &aDb, const QString &aTable, const QList<FieldDef> &aFields);
void CreateIndex(Connection &aDb, const QString &aTable, const IndexDef &aIndex);
void DropIndexes(Connection &aDb, const QString &aTable);
void DropIndex(Connection &aDb, const QString &aTable, const QString &aIndex);
void DropTable(Connection &aDb, const QString &aTable);
// Deletes every row.
void EmptyTable(Connection &aDb, const QString &aTable);

// Rebuilds the table with the target columns, in one transaction (joining the caller's, if
// any): columns kept by name keep their values (strings cut to a smaller size), added numeric
// columns hold 0, other added columns NULL, columns not in the target are dropped. A floating column
// made an Amount one holds its values as ScaledFromReal reads them; a value that has none (text
// that is no number, past the largest amount) fails the rebuild and changes nothing, with a
// DbError kNoExactAmount that names the value in words. Row ids are kept. The table's indexes are gone afterwards; the caller builds the ones it wants.
void Restructure(Connection &aDb, const QString &aTable, const QList<FieldDef> &aTarget);

}  // namespace zel::dataset::schema

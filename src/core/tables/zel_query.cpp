/*
 * Runs SQL text on the current company's database, with Open and ExecSQL both going through
 * Prepare, which switches to that company's connection where needed, refuses to go on without one
 * and hands over the joined lines.
 */
#include "core/tables/zel_query.h"

#include <QDir>

#include "core/tables/company_context.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/db_error.h"

namespace zel {

TZelQuery::TZelQuery(QObject *aOwner) : QObject(aOwner) {}

void TZelQuery::Prepare() {
    // A query follows the current company, as the company tables do.
    if (TableCompany *company = CurrentCompany()) {
        if (connection() != company->Connection().get()) setConnection(company->Connection());
    }
    if (!connection()) throw dataset::DbError(dataset::DbError::kNotOpen, QStringLiteral("no company is open"));
    setSql(m_lines.join(QLatin1Char('\n')));
}

void TZelQuery::Open() {
    Prepare();
    open();
}

int TZelQuery::ExecSQL() {
    Prepare();
    return exec();
}

void TZelQuery::AttachCompanyDatabase(const QString &aCompanyFolder, const QString &aAlias) {
    // A connection already set is kept here, even when the current company has changed since;
    // Prepare would switch to the new one.
    if (!connection()) Prepare();
    connection()->attach(QDir(aCompanyFolder).filePath(QString::fromLatin1(TableCompany::kDatabaseFile)), aAlias);
}

void TZelQuery::DetachCompanyDatabase(const QString &aAlias) {
    if (connection()) connection()->detach(aAlias);
}

}  // namespace zel

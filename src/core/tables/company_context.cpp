/*
 * Ties the table code to one company: it holds the company's folder, opens the connection to its
 * database on demand, converts old amounts before handing that connection out, and keeps the
 * process-wide pointer to the company in use.
 */
#include "core/tables/company_context.h"

#include <QDir>

#include "core/tables/amount_storage.h"
#include "core/tables/company_tables.h"
#include "core/tables/zel_register.h"
#include "platform/dataset/connection.h"

namespace zel {

namespace {
TableCompany *g_current = nullptr;

// The tables a company database holds: none of them may be a view or carry a trigger.
QStringList DeclaredTableNames() {
    QStringList names;
    for (const TZelTableClassEntry &entry : ZelTableClasses()) {
        TZelTableProps props;
        entry.tableClass->DefineTableProps(props);
        names << props.BaseName;
    }
    return names;
}
}  // namespace

TableCompany::TableCompany(const QString &aCode, const QString &aDirectory) : m_code(aCode), m_directory(aDirectory) {}

TableCompany::~TableCompany() {
    // The global pointer does not own its company, so it is cleared here rather than left
    // dangling.
    if (g_current == this) g_current = nullptr;
    ZelRegisters().ReleaseCompany(this);
}

QString TableCompany::DatabasePath() const { return QDir(m_directory).filePath(QString::fromLatin1(kDatabaseFile)); }

std::shared_ptr<dataset::Connection> TableCompany::Connection() {
    if (!m_connection) {
        QDir().mkpath(m_directory);
        std::shared_ptr<dataset::Connection> connection = dataset::Connection::open(DatabasePath(), DeclaredTableNames());
        ConvertFloatingAmounts(*connection);
        // Set last: if the opening or the conversion throws, the member stays empty and the next
        // call starts over.
        m_connection = std::move(connection);
    }
    return m_connection;
}

TableCompany *CurrentCompany() { return g_current; }
void SetCurrentCompany(TableCompany *aCompany) { g_current = aCompany; }

}  // namespace zel

#pragma once
// The company the table framework works in: its code, its folder and the connection to its
// company.db. Company tables open in the current company. The system object will derive its
// company type from TableCompany and make companies current through SetCurrentCompany.

#include <QString>
#include <memory>

namespace zel {

namespace dataset {
class Connection;
}

class TableCompany {
public:
    static constexpr const char *kDatabaseFile = "company.db";

    TableCompany(const QString &aCode, const QString &aDirectory);
    // Drops the company's table registers and stops being current.
    virtual ~TableCompany();
    TableCompany(const TableCompany &) = delete;
    TableCompany &operator=(const TableCompany &) = delete;

    QString Code() const { return m_code; }
    QString Directory() const { return m_directory; }
    QString DatabasePath() const;
    // The connection to the company database, opened (and the file created) on first use.
    std::shared_ptr<dataset::Connection> Connection();

private:
    QString m_code;
    QString m_directory;
    std::shared_ptr<dataset::Connection> m_connection;
};

TableCompany *CurrentCompany();
void SetCurrentCompany(TableCompany *aCompany);

}  // namespace zel

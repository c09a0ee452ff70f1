#pragma once
// The system object: the process-wide owner of the companies, the table registers, the buffer folder
// and the data root. The main window creates it first and frees it last.

#include <QString>
#include <memory>

#include "core/company.h"

namespace zel {

class TZelSystem {
public:
    TZelSystem();
    ~TZelSystem();
    TZelSystem(const TZelSystem &) = delete;
    TZelSystem &operator=(const TZelSystem &) = delete;

    // Start-up has completed.
    bool Ready() const { return m_ready; }
    // The data root, with a trailing separator.
    QString DataPathRoot() const { return m_dataPathRoot; }
    // The data root is the default folder because no remembered company folder was valid.
    bool CreateNewData() const { return m_createNewData; }

    TZelCompanyList &Companies() { return m_companies; }
    int GetCompaniesCount() const { return m_companies.GetCompaniesCount(); }
    TZelCompany *GetCompany(int aCompNbr) const { return m_companies.GetCompany(aCompNbr); }
    TZelCompany *CurrentCompany() const { return m_companies.CurrentCompany(); }

private:
    friend bool CreateZelvanaSystem();
    bool m_ready = false;
    bool m_createNewData = false;
    QString m_dataPathRoot;
    TZelCompanyList m_companies;
};

// The system object, or nullptr before CreateZelvanaSystem and after FreeZelvanaSystem.
TZelSystem *ZelvanaSystem();
// Creates the system object; true when it is ready and the 8-bit code page is Arabic.
bool CreateZelvanaSystem();
// Releases the tables and frees the system object.
void FreeZelvanaSystem();
// Releases the public instance of every table register; true when none is left.
bool ReleaseTables();

}  // namespace zel

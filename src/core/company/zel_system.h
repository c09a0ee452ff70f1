#pragma once
// The system object: the process-wide owner of the companies, the table registers, the buffer folder
// and the data root. The main window creates it first and frees it last.

#include <QString>
#include <functional>
#include <memory>

#include "core/company/company.h"
#include "core/tables/zel_register.h"

namespace zel {

class BufferFolder;

struct TSystemInfo {
    QString SystemPath;  // the default data root, without a trailing separator
    QString DataPath;    // the default data root with one, or the data root when it is one company
};

// What start-up may be told instead of its defaults (tests tell it).
struct ZelStartupOptions {
    // Shows what stands on the screen while start-up prepares and returns it; start-up lets it go
    // before it looks for the data root. Nothing is shown when empty.
    std::function<std::shared_ptr<void>()> showSplash;
    // The default data root; DefaultDataRoot() when empty.
    QString defaultDataRoot;
    // The program the ".ZEL" documents open with; this program when empty.
    QString programPath;
};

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
    const TSystemInfo &SystemInfo() const { return m_systemInfo; }
    // Opening a company that is the data root itself moves the data root to its parent folder.
    void SetDataPathRoot(const QString &aRoot) {
        m_dataPathRoot = aRoot;
        m_systemInfo.DataPath = aRoot;
    }
    // The buffer folder, without a trailing separator.
    QString BufferPathRoot() const;

    TZelCompanyList &Companies() { return m_companies; }
    int GetCompaniesCount() const { return m_companies.GetCompaniesCount(); }
    TZelCompany *GetCompany(int aCompNbr) const { return m_companies.GetCompany(aCompNbr); }
    TZelCompany *CurrentCompany() const { return m_companies.CurrentCompany(); }
    TZelCompany *FindCompany(const QString &aCodeToFind) const { return m_companies.FindCompany(aCodeToFind); }

    TZelRegisters &Registers() { return m_registers; }
    // Registers the ".ZEL" document type; a failure is shown and start-up goes on.
    void RegisterWithWindows(const QString &aProgramPath);

private:
    friend bool CreateZelvanaSystem(const ZelStartupOptions &);
    void Start(const ZelStartupOptions &aOptions);

    bool m_ready = false;
    bool m_createNewData = false;
    bool m_lastApplicationExitwasNormal = false;
    bool m_crashExitRequest = false;
    QString m_dataPathRoot;
    TSystemInfo m_systemInfo;
    std::unique_ptr<BufferFolder> m_buffer;
    // Declared before the companies, which release their registers when they go.
    TZelRegisters m_registers;
    TZelCompanyList m_companies;
};

// The system object, or nullptr before CreateZelvanaSystem and after FreeZelvanaSystem.
TZelSystem *ZelvanaSystem();
// Creates the system object; true when it is ready and the 8-bit code page is Arabic.
bool CreateZelvanaSystem();
bool CreateZelvanaSystem(const ZelStartupOptions &aOptions);
// Releases the tables and frees the system object, which removes the buffer folder.
void FreeZelvanaSystem();
// Releases the public instance of every table register; true when none is left.
bool ReleaseTables();

}  // namespace zel

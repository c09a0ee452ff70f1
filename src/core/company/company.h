#pragma once
// A company: a folder under the data root named by its code, and the list of companies the program
// knows in this run, one of them current.

#include <QString>
#include <memory>
#include <vector>

#include "core/tables/company_context.h"

namespace zel {

// The line that marks a company-definition file.
inline constexpr char kCompanyDefinitionMarker[] = "<ZELVANACOMPANYDEFINITION>";

// A real definition file is a few KiB: a larger one is no company's and is never read into memory.
inline constexpr qint64 kMaxDefinitionFileSize = 1024 * 1024;

// True when aFolderPath holds "<last component>.XML", at most kMaxDefinitionFileSize long, with a line
// that is the marker in any letter case, in any encoding the definition reader takes (a byte-order
// mark selects UTF-8 or UTF-16, else the 8-bit code page). A path ending in a separator has an empty
// last component and is never a company folder.
bool IsCompanyFolder(const QString &aFolderPath);
// The definition file IsCompanyFolder looks for exists but is larger than kMaxDefinitionFileSize:
// the folder is a company that cannot be opened, and DefinitionTooLargeMessage says why.
bool CompanyDefinitionTooLarge(const QString &aFolderPath);
QString DefinitionTooLargeMessage();
// The definition file IsCompanyFolder looks for: "<aFolderPath>/<last component>.XML".
QString CompanyDefinitionFileOf(const QString &aFolderPath);

// The last component of a path; empty when the path ends with a separator.
QString LastPathComponent(const QString &aPath);

struct TZelCompanyRecord {
    QString FullName;
    QString Address;
    QString Phone;
};

class TZelCompanyList;

// A company of this run. Making it current also makes it the current company of the tables.
class TZelCompany : public TableCompany {
public:
    TZelCompany(const QString &aCode, const QString &aDirectory, int aCompanyNumber)
        : TableCompany(aCode, aDirectory), m_companyNumber(aCompanyNumber) {}

    // Position in the company list.
    int CompanyNumber() const { return m_companyNumber; }
    TZelCompanyRecord &CompanyRecord() { return m_record; }
    const TZelCompanyRecord &CompanyRecord() const { return m_record; }
    QString GetFullName() const { return m_record.FullName; }
    // The code as companies are compared: upper case without accents.
    QString GetCodeUpper() const;

    // Appends a new company with that code and folder to aCompanies and makes it current; a company
    // with the same code already listed stays listed.
    static TZelCompany &TryCreateFromFolder(TZelCompanyList &aCompanies, const QString &aFolderPath,
                                            const QString &aCompanyCode);
    // The same on the system's company list; nullptr when there is no system object.
    static TZelCompany *TryCreateFromFolder(const QString &aFolderPath, const QString &aCompanyCode);

private:
    int m_companyNumber;
    TZelCompanyRecord m_record;
};

// Owns the companies found or opened in this run, in the order they came.
class TZelCompanyList {
public:
    int GetCompaniesCount() const { return int(m_companies.size()); }
    // nullptr when aCompNbr is out of range.
    TZelCompany *GetCompany(int aCompNbr) const;
    TZelCompany *CurrentCompany() const { return m_current; }
    // Also the current company of the tables.
    void SetCurrentCompany(TZelCompany *aCompany);
    // The first company whose code equals aCodeToFind, both upper case without accents; nullptr when none.
    TZelCompany *FindCompany(const QString &aCodeToFind) const;

    TZelCompany &Append(const QString &aCode, const QString &aDirectory);

    // Frees every company; none is current then.
    void Clear();

private:
    std::vector<std::unique_ptr<TZelCompany>> m_companies;
    TZelCompany *m_current = nullptr;
};

}  // namespace zel

#pragma once
// A company: a folder under the data root named by its code, and the list of companies the program
// knows in this run, one of them current.

#include <QString>
#include <memory>
#include <vector>

namespace zel {

// The line that marks a company-definition file.
inline constexpr char kCompanyDefinitionMarker[] = "<ZELVANACOMPANYDEFINITION>";

// True when aFolderPath holds "<last component>.XML" with a line that is exactly the marker
// (aMarkerCase relaxes the comparison). A path ending in a separator has an empty last component
// and is never a company folder.
bool IsCompanyFolder(const QString &aFolderPath);

// The last component of a path; empty when the path ends with a separator.
QString LastPathComponent(const QString &aPath);

struct TZelCompanyRecord {
    QString FullName;
    QString Address;
    QString Phone;
};

class TZelCompanyList;

class TZelCompany {
public:
    TZelCompany(QString aCode, QString aDirectory, int aCompanyNumber)
        : m_code(std::move(aCode)), m_directory(std::move(aDirectory)), m_companyNumber(aCompanyNumber) {}

    const QString &Code() const { return m_code; }
    const QString &Directory() const { return m_directory; }
    // Position in the company list.
    int CompanyNumber() const { return m_companyNumber; }
    TZelCompanyRecord &CompanyRecord() { return m_record; }
    const TZelCompanyRecord &CompanyRecord() const { return m_record; }
    QString GetFullName() const { return m_record.FullName; }

    // Appends a new company with that code and folder to aCompanies and makes it current; a company
    // with the same code already listed stays listed.
    static TZelCompany &TryCreateFromFolder(TZelCompanyList &aCompanies, const QString &aFolderPath,
                                            const QString &aCompanyCode);

private:
    QString m_code;
    QString m_directory;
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
    void SetCurrentCompany(TZelCompany *aCompany) { m_current = aCompany; }

    TZelCompany &Append(const QString &aCode, const QString &aDirectory);

private:
    std::vector<std::unique_ptr<TZelCompany>> m_companies;
    TZelCompany *m_current = nullptr;
};

}  // namespace zel

/*
 * Recognises a company folder by the marker line in its definition file and keeps the run's
 * companies, whose list owns each object and hands out plain pointers and references. Opening a
 * folder appends a company and then makes it current, which also sets the current company the
 * tables use. Those pointers and references last no longer than the next Clear.
 */
#include "core/company/company.h"

#include <QFile>
#include <QFileInfo>

#include "core/company/definition_lines.h"
#include "core/values/strings.h"
#include "core/company/zel_system.h"

namespace zel {

QString LastPathComponent(const QString &aPath) {
    // Without a slash lastIndexOf gives -1, so the +1 starts at 0 and the whole text is returned;
    // "data/ABC" gives "ABC".
    return aPath.mid(aPath.lastIndexOf(QLatin1Char('/')) + 1);
}

QString CompanyDefinitionFileOf(const QString &aFolderPath) {
    return aFolderPath + QLatin1Char('/') + LastPathComponent(aFolderPath) + QStringLiteral(".XML");
}

bool IsCompanyFolder(const QString &aFolderPath) {
    if (LastPathComponent(aFolderPath).isEmpty()) return false;
    QFile file(CompanyDefinitionFileOf(aFolderPath));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxDefinitionFileSize) return false;
    // Asks for one byte over the limit, so a file that grew after the size check is still noticed.
    const QByteArray bytes = file.read(kMaxDefinitionFileSize + 1);
    if (bytes.size() > kMaxDefinitionFileSize) return false;
    // Read in every encoding the definition reader accepts.
    const QLatin1String marker(kCompanyDefinitionMarker);
    for (const QString &line : DecodeDefinitionLines(bytes))
        if (line.compare(marker, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool CompanyDefinitionTooLarge(const QString &aFolderPath) {
    if (LastPathComponent(aFolderPath).isEmpty()) return false;
    const QFileInfo file(CompanyDefinitionFileOf(aFolderPath));
    return file.isFile() && file.size() > kMaxDefinitionFileSize;
}

QString DefinitionTooLargeMessage() {
    return QStringLiteral("لا يمكن فتح الشركة: ملف تعريف الشركة أكبر من الحد المسموح به (%1 ميغابايت)")
        .arg(kMaxDefinitionFileSize / (1024 * 1024));
}

TZelCompany *TZelCompanyList::GetCompany(int aCompNbr) const {
    if (aCompNbr < 0 || aCompNbr >= GetCompaniesCount()) return nullptr;
    return m_companies[std::size_t(aCompNbr)].get();
}

void TZelCompanyList::SetCurrentCompany(TZelCompany *aCompany) {
    m_current = aCompany;
    // The qualifier is needed: the bare name would find this member, not the function that serves
    // the tables.
    zel::SetCurrentCompany(aCompany);
}

TZelCompany *TZelCompanyList::FindCompany(const QString &aCodeToFind) const {
    const QString wanted = UpperUnaccent(aCodeToFind);
    for (const auto &company : m_companies)
        if (company->GetCodeUpper() == wanted) return company.get();
    return nullptr;
}

void TZelCompanyList::Clear() {
    // Runs before the companies are freed, so the tables keep no dangling pointer; a current
    // company set from elsewhere is left alone.
    if (m_current && zel::CurrentCompany() == m_current) zel::SetCurrentCompany(nullptr);
    m_current = nullptr;
    m_companies.clear();
}

QString TZelCompany::GetCodeUpper() const { return UpperUnaccent(Code()); }

TZelCompany &TZelCompanyList::Append(const QString &aCode, const QString &aDirectory) {
    // The count is taken before the push, so the first company gets 0 and each number equals its
    // index.
    m_companies.push_back(std::make_unique<TZelCompany>(aCode, aDirectory, GetCompaniesCount()));
    return *m_companies.back();
}

TZelCompany &TZelCompany::TryCreateFromFolder(TZelCompanyList &aCompanies, const QString &aFolderPath,
                                              const QString &aCompanyCode) {
    TZelCompany &company = aCompanies.Append(aCompanyCode, aFolderPath);
    aCompanies.SetCurrentCompany(&company);
    return company;
}

TZelCompany *TZelCompany::TryCreateFromFolder(const QString &aFolderPath, const QString &aCompanyCode) {
    TZelSystem *system = ZelvanaSystem();
    return system ? &TryCreateFromFolder(system->Companies(), aFolderPath, aCompanyCode) : nullptr;
}

}  // namespace zel

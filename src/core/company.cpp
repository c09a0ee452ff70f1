#include "core/company.h"

#include <QFile>

namespace zel {

QString LastPathComponent(const QString &aPath) {
    return aPath.mid(aPath.lastIndexOf(QLatin1Char('/')) + 1);
}

bool IsCompanyFolder(const QString &aFolderPath) {
    const QString name = LastPathComponent(aFolderPath);
    if (name.isEmpty()) return false;
    QFile file(aFolderPath + QLatin1Char('/') + name + QStringLiteral(".XML"));
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QLatin1String marker(kCompanyDefinitionMarker);
    while (!file.atEnd()) {
        // Lines may end in CR LF, LF or a lone CR.
        const QByteArray chunk = file.readLine();
        for (QByteArray line : chunk.split('\r')) {
            if (line.endsWith('\n')) line.chop(1);
            if (QString::fromLatin1(line).compare(marker, Qt::CaseInsensitive) == 0) return true;
        }
    }
    return false;
}

TZelCompany *TZelCompanyList::GetCompany(int aCompNbr) const {
    if (aCompNbr < 0 || aCompNbr >= GetCompaniesCount()) return nullptr;
    return m_companies[std::size_t(aCompNbr)].get();
}

TZelCompany &TZelCompanyList::Append(const QString &aCode, const QString &aDirectory) {
    m_companies.push_back(std::make_unique<TZelCompany>(aCode, aDirectory, GetCompaniesCount()));
    return *m_companies.back();
}

TZelCompany &TZelCompany::TryCreateFromFolder(TZelCompanyList &aCompanies, const QString &aFolderPath,
                                              const QString &aCompanyCode) {
    TZelCompany &company = aCompanies.Append(aCompanyCode, aFolderPath);
    aCompanies.SetCurrentCompany(&company);
    return company;
}

}  // namespace zel

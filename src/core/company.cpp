/*
 * Recognises company folders by their definition file and keeps the list of opened companies. The
 * list owns the company objects; the current one is a plain pointer, held both in the list and
 * program-wide, and the two are set together. Opening a folder appends a company and makes it
 * current at once.
 */
#include "core/company.h"

#include <QFile>
#include <QStringDecoder>

#include "core/strings.h"
#include "core/zel_system.h"

namespace zel {

QString LastPathComponent(const QString &aPath) {
    // Without a slash, lastIndexOf gives -1 and the whole text is returned; a path ending in a
    // slash gives an empty name.
    return aPath.mid(aPath.lastIndexOf(QLatin1Char('/')) + 1);
}

bool IsCompanyFolder(const QString &aFolderPath) {
    const QString name = LastPathComponent(aFolderPath);
    if (name.isEmpty()) return false;
    QFile file(aFolderPath + QLatin1Char('/') + name + QStringLiteral(".XML"));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxDefinitionFileSize) return false;
    // The read is bounded as well, since the file may grow after its size was checked.
    const QByteArray bytes = file.read(kMaxDefinitionFileSize + 1);
    if (bytes.size() > kMaxDefinitionFileSize) return false;
    // The marker is plain ASCII: in the code page it reads the same as in Latin-1.
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        text = QString::fromUtf8(bytes.mid(3));
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(bytes.at(0) == '\xFF' ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        text = decoder(bytes.mid(2));
    } else {
        text = QString::fromLatin1(bytes);
    }
    const QLatin1String marker(kCompanyDefinitionMarker);
    // Lines may end in CR LF, LF or a lone CR.
    for (QStringView line : QStringView(text).split(QLatin1Char('\n')))
        for (QStringView part : line.split(QLatin1Char('\r')))
            if (part.compare(marker, Qt::CaseInsensitive) == 0) return true;
    return false;
}

TZelCompany *TZelCompanyList::GetCompany(int aCompNbr) const {
    if (aCompNbr < 0 || aCompNbr >= GetCompaniesCount()) return nullptr;
    return m_companies[std::size_t(aCompNbr)].get();
}

void TZelCompanyList::SetCurrentCompany(TZelCompany *aCompany) {
    m_current = aCompany;
    // The qualified name calls the program-wide function; unqualified, this method would call
    // itself.
    zel::SetCurrentCompany(aCompany);
}

TZelCompany *TZelCompanyList::FindCompany(const QString &aCodeToFind) const {
    // Both sides go through UpperUnaccent, so case and accents do not matter; among equal codes
    // the first one added is found.
    const QString wanted = UpperUnaccent(aCodeToFind);
    for (const auto &company : m_companies)
        if (company->GetCodeUpper() == wanted) return company.get();
    return nullptr;
}

void TZelCompanyList::Clear() {
    // The program-wide pointer is dropped before the companies are destroyed, and only when it
    // points to this list's company.
    if (m_current && zel::CurrentCompany() == m_current) zel::SetCurrentCompany(nullptr);
    m_current = nullptr;
    m_companies.clear();
}

QString TZelCompany::GetCodeUpper() const { return UpperUnaccent(Code()); }

TZelCompany &TZelCompanyList::Append(const QString &aCode, const QString &aDirectory) {
    // The count is taken before the insertion, so it equals the new company's index.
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
    // Gives null when there is no system object, and so no list to append to.
    return system ? &TryCreateFromFolder(system->Companies(), aFolderPath, aCompanyCode) : nullptr;
}

}  // namespace zel

/*
 * Judges a typed company code before it becomes a folder name and looks for an entry that already
 * uses it. The fault check stops at the first fault it finds and hands out the folder path only
 * when there is none. Both checks trim the code first, so they judge the same name.
 */
#include "app/company/company_code.h"

#include <QDir>
#include <QFileInfo>

namespace zel {

CompanyCodeFault CheckNewCompanyCode(const QString &aChosenFolder, const QString &aCode, QString *aFolder) {
    const QString code = aCode.trimmed();
    if (code.isEmpty()) return CompanyCodeFault::Empty;
    // Tested before the leading-dot rule below, which would otherwise report both names as
    // HiddenName.
    if (code == QLatin1String(".") || code == QLatin1String("..")) return CompanyCodeFault::DotName;
    for (const QChar ch : code) {
        if (ch == QLatin1Char('/') || ch == QLatin1Char('\\')) return CompanyCodeFault::PathSeparator;
        if (ch.category() == QChar::Other_Control) return CompanyCodeFault::ControlCharacter;
        if ((ch.unicode() >= 0x202A && ch.unicode() <= 0x202E) || (ch.unicode() >= 0x2066 && ch.unicode() <= 0x2069))
            return CompanyCodeFault::DirectionalMark;
    }
    if (code.startsWith(QLatin1Char('.'))) return CompanyCodeFault::HiddenName;
    // The 4 bytes are ".XML", so a code may take 251: 125 Arabic letters at two bytes each pass
    // (250 + 4), while 126 do not (252 + 4 = 256).
    if (code.toUtf8().size() + 4 > kMaxFileNameBytes) return CompanyCodeFault::TooLong;
    const QString parent = QDir::cleanPath(QDir(aChosenFolder).absolutePath());
    const QString folder = QDir::cleanPath(parent + QLatin1Char('/') + code);
    if (QFileInfo(folder).path() != parent || QFileInfo(folder).fileName() != code)
        return CompanyCodeFault::OutsideFolder;
    if (aFolder) *aFolder = folder;
    return CompanyCodeFault::None;
}

bool CompanyCodeTaken(const QString &aChosenFolder, const QString &aCode) {
    const QString code = aCode.trimmed();
    if (code.isEmpty()) return false;
    if (QFileInfo::exists(aChosenFolder + QLatin1Char('/') + code)) return true;
    const QDir chosen(aChosenFolder);
    for (const QString &name : chosen.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        if (name.compare(code, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString CompanyCodeFaultMessage() {
    return QStringLiteral("لا يمكن استعمال هذا الرمز كاسم ملف، الرجاء إعادة الادخال");
}

}  // namespace zel

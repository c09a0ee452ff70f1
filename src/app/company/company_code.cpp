#include "app/company/company_code.h"

#include <QDir>
#include <QFileInfo>

namespace zel {

CompanyCodeFault CheckNewCompanyCode(const QString &aChosenFolder, const QString &aCode, QString *aFolder) {
    const QString code = aCode.trimmed();
    if (code.isEmpty()) return CompanyCodeFault::Empty;
    if (code == QLatin1String(".") || code == QLatin1String("..")) return CompanyCodeFault::DotName;
    for (const QChar ch : code) {
        if (ch == QLatin1Char('/') || ch == QLatin1Char('\\')) return CompanyCodeFault::PathSeparator;
        if (ch.category() == QChar::Other_Control) return CompanyCodeFault::ControlCharacter;
    }
    const QString parent = QDir::cleanPath(QDir(aChosenFolder).absolutePath());
    const QString folder = QDir::cleanPath(parent + QLatin1Char('/') + code);
    if (QFileInfo(folder).path() != parent || QFileInfo(folder).fileName() != code)
        return CompanyCodeFault::OutsideFolder;
    if (aFolder) *aFolder = folder;
    return CompanyCodeFault::None;
}

QString CompanyCodeFaultMessage() {
    return QStringLiteral("لا يمكن استعمال هذا الرمز كاسم ملف، الرجاء إعادة الادخال");
}

}  // namespace zel

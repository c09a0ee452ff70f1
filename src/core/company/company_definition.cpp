/*
 * Maps company-type letters to combo positions and back, and shapes phone text to the width of its
 * mask.
 */
#include "core/company/company_definition.h"

namespace zel {

QChar CompanyTypeLetter(int aIndex) {
    if (aIndex < 0 || aIndex >= kCompanyTypeCount) return {};
    return QLatin1Char(kCompanyTypeLetters[aIndex]);
}

int CompanyTypeIndex(QChar aLetter) {
    for (int i = 0; i < kCompanyTypeCount; ++i)
        if (aLetter == QLatin1Char(kCompanyTypeLetters[i])) return i;
    return -1;
}

QString MaskedPhoneText(const QString &aText) {
    const qsizetype dash = aText.indexOf(QLatin1Char('-'));
    const QString left = dash < 0 ? aText : aText.left(dash);
    const QString right = dash < 0 ? QString() : aText.mid(dash + 1);
    // The true argument cuts longer parts: "031-1234567" becomes "03-123456", while "03" alone
    // becomes "03-" and six blanks.
    return left.leftJustified(2, QLatin1Char(' '), true) + QLatin1Char('-') +
           right.leftJustified(6, QLatin1Char(' '), true);
}

}  // namespace zel

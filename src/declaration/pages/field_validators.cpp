/*
 * Judges contact and date texts by length, position and character order, without converting
 * anything to a number or a date. The phone and date functions first have to tell an untouched
 * mask from typed text, since a mask is not an empty string. The functions keep no state and can
 * be called in any order.
 */
#include "declaration/pages/field_validators.h"

#include <QStringList>

#include "core/company/company_definition.h"
#include "core/values/strings.h"

namespace zel {

namespace {

const QStringList &AreaPrefixes() {
    static const QStringList prefixes = {
        QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06"),
        QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("09"), QStringLiteral("70"), QStringLiteral("71"),
        QStringLiteral("76"), QStringLiteral("78"), QStringLiteral("79"), QStringLiteral("81"), QStringLiteral("86")};
    return prefixes;
}

// Characters aCount from the 0-based aFrom, fewer at the end of the text.
QString Part(const QString &aText, qsizetype aFrom, qsizetype aCount) {
    return aFrom >= aText.size() ? QString() : aText.mid(aFrom, aCount);
}

}  // namespace

bool IsValidPhoneNumber(const QString &aText) {
    if (aText.isEmpty() || aText == kEmptyPhoneText) return true;
    // The length is measured on the trimmed text but the prefix below is taken from the untrimmed
    // one, so a leading blank fails the prefix test. "03-12345" has 8 characters and the prefix
    // "03", and passes.
    if (TrimBlanks(aText).size() < 8) return false;
    return AreaPrefixes().contains(aText.left(2));
}

QString PhoneTextOrEmpty(const QString &aText) { return aText == kEmptyPhoneText ? QString() : aText; }

QString PhoneDigitsOrEmpty(const QString &aText) {
    if (aText == kEmptyPhoneText) return QString();
    QString digits = aText;
    return digits.remove(QLatin1Char('-'));
}

bool IsInvalidDate(const QString &aText) {
    // In "dd/mm/yyyy" the day starts at 0, the month at 3 and the year at 6. A shorter text gives
    // an empty year, which sorts below "1900" and fails the bounds.
    const QString year = Part(aText, 6, 4);
    // Needed because "/" sorts below the digits: a year part "20/0" lies between "1900" and "2080"
    // as text and would otherwise pass.
    if (year.contains(QLatin1Char('/'))) return true;
    // QString's ordering is by UTF-16 code unit, as the bounds mean.
    if (year >= QLatin1String("1900") && year <= QLatin1String("2080") && Part(aText, 3, 2) <= QLatin1String("13") &&
        Part(aText, 0, 2) <= QLatin1String("32"))
        return false;
    // The blank mask arrives here because its blank year fails the bounds. A text of length 0
    // matches neither form and is judged invalid.
    return !(aText == kEmptyDateText || TrimBlanks(aText) == QLatin1String("/  /"));
}

bool IsInvalidEmail(const QString &aText) {
    const qsizetype at = aText.indexOf(QLatin1Char('@'));
    // indexOf gives -1 when there is no "@", so this one test covers both a missing and a leading
    // one.
    if (at <= 0 || at == aText.size() - 1) return true;
    const QString domain = aText.mid(at + 1);
    if (domain.contains(QLatin1Char('@'))) return true;
    if (domain.size() == 1) return true;
    const qsizetype dot = domain.indexOf(QLatin1Char('.'));
    if (dot <= 0) return true;
    return dot == domain.size() - 1;
}

}  // namespace zel

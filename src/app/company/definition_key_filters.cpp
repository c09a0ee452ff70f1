#include "app/company/definition_key_filters.h"

#include <QHash>
#include <QStringList>

namespace zel {

namespace {

constexpr char16_t kEnter = u'\r';
constexpr char16_t kBackspace = u'\b';
constexpr char16_t kCtrlV = 0x16;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Whether a printable character is one the filter lets through.
bool Listed(DefinitionKeyFilter aFilter, char16_t c) {
    switch (aFilter) {
    case DefinitionKeyFilter::CompanyCode:
        return !QStringView(u"\"*./:<>?\\|").contains(QChar(c));
    case DefinitionKeyFilter::AnyText: return true;
    case DefinitionKeyFilter::NoTyping: return false;
    case DefinitionKeyFilter::Digits: return c <= 0xFF && IsDigit(c);
    case DefinitionKeyFilter::DigitsSlash: return c <= 0xFF && (IsDigit(c) || c == u'/');
    case DefinitionKeyFilter::DigitsDash: return c <= 0xFF && (IsDigit(c) || c == u'-');
    }
    return false;
}

bool Numeric(DefinitionKeyFilter aFilter) {
    return aFilter == DefinitionKeyFilter::Digits || aFilter == DefinitionKeyFilter::DigitsSlash ||
           aFilter == DefinitionKeyFilter::DigitsDash;
}

}  // namespace

KeyAction DefinitionKeyAction(DefinitionKeyFilter aFilter, QChar aKey) {
    const char16_t c = aKey.unicode();
    if (c == kEnter) return KeyAction::NextField;
    if (Numeric(aFilter) && (c == kBackspace || c == kCtrlV)) return KeyAction::Accept;
    return Listed(aFilter, c) ? KeyAction::Accept : KeyAction::Refuse;
}

QString DefinitionTextKept(DefinitionKeyFilter aFilter, const QString &aText) {
    QString kept;
    kept.reserve(aText.size());
    for (const QChar ch : aText)
        if (Listed(aFilter, ch.unicode())) kept += ch;
    return kept;
}

bool DefinitionFilterRefusesText(DefinitionKeyFilter aFilter) { return aFilter != DefinitionKeyFilter::AnyText; }

std::optional<DefinitionKeyFilter> DefinitionKeyFilterOf(const QString &aControl) {
    static const QHash<QString, DefinitionKeyFilter> filters = [] {
        QHash<QString, DefinitionKeyFilter> map;
        const auto add = [&map](const QStringList &names, DefinitionKeyFilter filter) {
            for (const QString &name : names) map.insert(name, filter);
        };
        add({QStringLiteral("DBCode")}, DefinitionKeyFilter::CompanyCode);
        add({QStringLiteral("CmbRamez"), QStringLiteral("CmbChakl"), QStringLiteral("DBMalieh")},
            DefinitionKeyFilter::NoTyping);
        add({QStringLiteral("DBRegist"), QStringLiteral("DBTasjilShkhsiy"), QStringLiteral("ProgRegist"),
             QStringLiteral("WholePerc"), QStringLiteral("DetPerc"), QStringLiteral("ActPerc1"),
             QStringLiteral("ActPer2"), QStringLiteral("ActPer3"), QStringLiteral("CounterValue"),
             QStringLiteral("IKARNUMBER"), QStringLiteral("IKARNUMBER2"), QStringLiteral("IKARKISSIM"),
             QStringLiteral("IkarKissimNbr2")},
            DefinitionKeyFilter::Digits);
        add({QStringLiteral("DBMKRef"), QStringLiteral("DBMour1Ref"), QStringLiteral("MOURAKIBTASJIL1")},
            DefinitionKeyFilter::DigitsSlash);
        add({QStringLiteral("DBScndPBox"), QStringLiteral("MAINPBOX")}, DefinitionKeyFilter::DigitsDash);
        return map;
    }();
    static const QStringList unfiltered = {QStringLiteral("DBRue"), QStringLiteral("DBRuette"),
                                           QStringLiteral("DBRue1"), QStringLiteral("DBRuette1"),
                                           QStringLiteral("DBPbox"), QStringLiteral("DBPReg1")};
    if (unfiltered.contains(aControl)) return std::nullopt;
    return filters.value(aControl, DefinitionKeyFilter::AnyText);
}

}  // namespace zel

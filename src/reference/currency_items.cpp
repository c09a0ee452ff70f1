#include "reference/currency_items.h"

#include <unicode/ucurr.h>
#include <unicode/uloc.h>

namespace zel {

QStringList CurrencyCodes() {
    static const QStringList codes = QString::fromLatin1(
        "AED AFN ALL AMD ANG AOA ARS AUD AWG AZN BAM BBD BDT BGN BHD BIF BMD BND BOB BOV BRL BSD BTN BWP "
        "BYN BZD CAD CDF CHE CHF CHW CLF CLP CNY COP COU CRC CUC CVE CZK DJF DKK DOP DZD EGP ERN ETB EUR "
        "FJD FKP GBP GEL GHS GIP GMD GNF GTQ GYD HKD HNL HRK HTG HUF IDR ILS INR IQD IRR ISK JMD JOD JPY "
        "KES KGS KHR KMF KPW KRW KWD KYD KZT LAK LBP LKR LRD LSL LTL LYD MAD MDL MGA MKD MMK MNT MOP MRU "
        "MUR MVR MWK MXN MYR MZN NAD NGN NIO NOK NPR NZD OMR PAB PEN PGK PHP PKR PLN PYG QAR RON RSD RUB "
        "RWF SAR SBD SCR SDG SEK SGD SHP SLL SOS SRD 2 STD SYP SZL THB TJS TMT TND TOP TRY TTD TWD TZS UAH "
        "UGX USD SIL UYU UZS VEF VND VUV WST XAF XCD XOF XPF YER ZAR ZMW ZWL")
        .split(QLatin1Char(' ')) << QString();
    return codes;
}

namespace {

// ICU's Arabic name of an ISO code; the code itself when ICU has none for Arabic.
QString IcuArabicCurrencyName(const QString &aCode) {
    UChar code[4] = {0, 0, 0, 0};
    for (int i = 0; i < 3 && i < aCode.size(); ++i) code[i] = aCode.at(i).unicode();
    UErrorCode status = U_ZERO_ERROR;
    UBool isChoiceFormat = false;
    int32_t length = 0;
    const UChar *name = ucurr_getName(code, "ar", UCURR_LONG_NAME, &isChoiceFormat, &length, &status);
    // U_USING_DEFAULT_WARNING: no name in any Arabic locale data, ICU fell back to the code.
    if (U_FAILURE(status) || status == U_USING_DEFAULT_WARNING || !name || length <= 0) return aCode;
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(name), length);
}

}  // namespace

QStringList CurrencyItems() {
    static const QStringList items = [] {
        QStringList list;
        for (const QString &code : CurrencyCodes()) {
            QString name;
            if (code == QLatin1String("LBP")) name = QStringLiteral("ليرة");
            else if (code == QLatin1String("SIL")) name = QStringLiteral("دولار سيلاند");
            else if (code.size() == 3) name = IcuArabicCurrencyName(code);
            list << code + QLatin1Char('\t') + QStringLiteral("| ") + name;
        }
        return list;
    }();
    return items;
}


}  // namespace zel

namespace zel {

QString CurrencyItemText(int aIndex) {
    const QStringList items = CurrencyItems();
    return aIndex >= 0 && aIndex < items.size() ? items[aIndex] : QString();
}

}  // namespace zel

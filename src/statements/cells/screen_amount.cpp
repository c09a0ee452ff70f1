#include "statements/cells/screen_amount.h"

#include "core/values/amounts.h"
#include "core/values/format.h"
#include "platform/ui/bidi_text.h"

namespace zel {

namespace {

QString PastText(bool aNegative) {
    QString text{QChar(kLeftToRightIsolate)};
    text += QChar(aNegative ? u'<' : u'>');
    text += QLatin1Char(' ');
    return text + FormatAmount(0, false, TAmount::largest()) + QChar(kPopDirectionalIsolate);
}

}  // namespace

ScreenAmount RoundUpTotal(ScreenAmount aAmount, TAmount aUnit) {
    return aAmount.IsPastLargest() ? aAmount : ScreenAmount(RoundUpToMultiple(aAmount.Amount(), aUnit));
}

QString ScreenAmountText(ScreenAmount aAmount) {
    if (aAmount.IsPastLargest()) return PastText(aAmount < 0);
    return FormatAmount(0, false, aAmount.Amount());
}

QString ScreenWholeText(ScreenAmount aAmount) {
    if (aAmount.IsPastLargest()) return PastText(aAmount < 0);
    const TAmount whole = RoundAmount(0, aAmount.Amount());
    return GroupThousands(QString::number(whole.scaled() / TAmount::kScale));
}

bool IsPastLargestText(const QString &aText, bool *aNegative) {
    for (const bool negative : {false, true})
        if (aText == PastText(negative)) {
            if (aNegative) *aNegative = negative;
            return true;
        }
    return false;
}

}  // namespace zel

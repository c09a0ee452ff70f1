/*
 * Turns the exact amounts and totals of a screen into display text, and recognises the text that
 * stands for a total too large to be an amount. The two texts for such totals, one a sign, are
 * built once and shared, so a total written here and read back later is recognised by plain
 * equality.
 */
#include "statements/cells/screen_amount.h"

#include "core/values/amounts.h"
#include "core/values/format.h"
#include "platform/ui/bidi_text.h"

namespace zel {

namespace {

QString MakePastText(bool aNegative) {
    QString text{QChar(kLeftToRightIsolate)};
    text += QChar(aNegative ? u'<' : u'>');
    text += QLatin1Char(' ');
    return text + FormatAmount(0, false, TAmount::largest()) + QChar(kPopDirectionalIsolate);
}

// Asked of every total a screen shows: made once.
const QString &PastText(bool aNegative) {
    static const QString texts[2] = {MakePastText(false), MakePastText(true)};
    return texts[aNegative ? 1 : 0];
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
    // Rounding comes first so that the division is exact: 2.5 is 25000 scaled, rounds to 30000 and
    // gives 3.
    const TAmount whole = RoundAmount(0, aAmount.Amount());
    return GroupThousands(QString::number(whole.scaled() / TAmount::kScale));
}

bool IsPastLargestText(const QString &aText, bool *aNegative) {
    // Ordinary text is turned away on its first character, before the full comparisons.
    if (aText.isEmpty() || aText.front() != QChar(kLeftToRightIsolate)) return false;
    for (const bool negative : {false, true})
        if (aText == PastText(negative)) {
            if (aNegative) *aNegative = negative;
            return true;
        }
    return false;
}

}  // namespace zel

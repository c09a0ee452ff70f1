/*
 * Connects amount columns to TAmount: one function turns a stored cell into text, one turns typed
 * text into a stored cell, and one reads a footer sum as an amount. Scaled values pass through
 * without a floating step.
 */
#include "core/values/grid_amounts.h"

#include "core/values/amounts.h"
#include "core/values/stored_amount.h"
#include "platform/ui/dataset_table_model.h"

namespace zel {

// Both settings are captured by copy, so the returned function may outlive this call. A NULL cell
// reads as 0 and is shown as a zero is.
std::function<QString(const QVariant &)> AmountCellFormat(int aDecimals, bool aBlankWhenZero) {
    return [aDecimals, aBlankWhenZero](const QVariant &aValue) {
        const TAmount amount = ReadStoredAmount(aValue);
        return FormatAmount(aDecimals, aBlankWhenZero, amount);
    };
}

std::function<QVariant(const QString &)> AmountCellParse() {
    return [](const QString &aText) -> QVariant {
        try {
            QString text = aText.trimmed();
            // The sign comes off first, so the loop below refuses a second minus: "-1,250.5" is
            // read as "1,250.5" and negated, "--5" gives an invalid value.
            const bool negative = text.startsWith(u'-');
            if (negative) text.remove(0, 1);
            // StrToAmount reads a letter as -1; here it is no amount.
            for (const QChar c : text)
                if (!c.isDigit() && c != u'.' && c != u',') return {};
            const TAmount amount = StrToAmount(text);
            return StoredAmount(negative ? -amount : amount);
        } catch (const AmountOverflow &) {
            // Overflow goes on to the caller, while other failures become an invalid value below.
            throw;
        } catch (const std::exception &) {
            return {};
        }
    };
}

TAmount FooterAmount(const DatasetTableModel &aModel, int aColumn) {
    // The footer's scaled number is taken over unconverted, so both scales and limits must match.
    static_assert(kFooterScale == TAmount::kScale && kFooterLargestScaled == TAmount::kLargestScaled);
    if (aModel.footerPastLargest(aColumn)) throw AmountOverflow();
    return TAmount::fromScaled(aModel.footerScaled(aColumn));
}

}  // namespace zel

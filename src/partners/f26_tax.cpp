#include "partners/f26_tax.h"

#include "core/values/amounts.h"
#include "core/values/format.h"
#include "statements/cells/value_engine.h"

namespace zel {

namespace {

// The page's rates as amounts, so no binary fraction decides a half.
constexpr TAmount kHalf = TAmount::fromScaled(5000);
constexpr TAmount kFifteenPercent = TAmount::fromScaled(1500);

// A shown or printed amount read back as a number: "(1,250)" is -1250, a blank 0.
TAmount ReadBack(const QString &aText) { return ShownAmount(aText).Amount(); }
TAmount ReadBackAmount(const QString &aText) { return ReadBack(aText); }

QString Whole(TAmount aValue) { return ScreenWholeText(aValue); }
QString Printed(TAmount aValue) { return FormatAmount(0, false, aValue); }

}  // namespace

F26Lines F26ScreenLines(TAmount aPaid1, TAmount aPaid2) {
    F26Lines lines;
    lines.Taxable2 = Whole(Fraction(aPaid2, 15, 100));
    const TAmount a = Fraction(ReadBack(lines.Taxable2), 15, 100);
    lines.Tax2 = Whole(a);
    lines.Taxable1 = Whole(Fraction(aPaid1, 50, 100));
    const TAmount b = Fraction(ReadBack(lines.Taxable1), 15, 100);
    lines.Tax1 = Whole(b);
    lines.Total = Whole(a + b);
    return lines;
}

F26Lines F26PrintedLines(TAmount aPaid1, TAmount aPaid2) {
    F26Lines lines;
    lines.Taxable1 = Printed(aPaid1 * kHalf);
    lines.Taxable2 = Printed(aPaid2 * kFifteenPercent);
    const TAmount tax1 = ReadBackAmount(lines.Taxable1) * kFifteenPercent;
    const TAmount tax2 = ReadBackAmount(lines.Taxable2) * kFifteenPercent;
    lines.Tax1 = Printed(tax1);
    lines.Tax2 = Printed(tax2);
    // The exact taxes, as the screen adds them, not the whole units printed.
    lines.Total = Printed(tax1 + tax2);
    return lines;
}

}  // namespace zel

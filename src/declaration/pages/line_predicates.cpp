/*
 * Reduces each value of a line to one flag, given or empty, and then asks whether both flags
 * occur. The LineValue factories hold the meaning of empty for each kind, and IsLineIncomplete
 * alone makes the decision. The named predicates only assign a kind to each argument, so a change
 * to a factory reaches every predicate that uses that kind.
 */
#include "declaration/pages/line_predicates.h"

#include "core/values/strings.h"

namespace zel {

namespace {

// Trimming removes the outer blanks but keeps the two between the slashes, so the blank mask
// becomes "/  /" whatever the blanks around it.
bool TrimsToBlankMask(const QString &aDateText) { return TrimBlanks(aDateText) == QLatin1String("/  /"); }

using V = LineValue;

}  // namespace

LineValue LineValue::Date(const QString &aDateText) {
    return LineValue(!aDateText.isEmpty() && !TrimsToBlankMask(aDateText));
}

// Without the length test of Date, a text of length 0 does not trim to "/  /" and so counts as
// given.
LineValue LineValue::ColumnDate(const QString &aDateText) { return LineValue(!TrimsToBlankMask(aDateText)); }

LineValue LineValue::YesNoPair(const QString &aFirst, const QString &aSecond) {
    // The comparison is exact, so "false" or a text of length 0 also counts as given.
    return LineValue(aFirst != QLatin1String("FALSE") || aSecond != QLatin1String("FALSE"));
}

bool IsLineIncomplete(std::initializer_list<LineValue> aValues) {
    bool anyGiven = false;
    bool anyEmpty = false;
    // The conditional picks which flag to set, so each value marks just one of them and their
    // order does not matter. An empty list sets neither and is not incomplete.
    for (const LineValue &v : aValues) (v.Given() ? anyGiven : anyEmpty) = true;
    return anyGiven && anyEmpty;
}

bool IsLineIncomplete3Texts(const QString &AText1, const QString &AText2, const QString &AText3) {
    return IsLineIncomplete({V::Text(AText1), V::Text(AText2), V::Text(AText3)});
}

bool IsLineIncomplete2Texts1Amount(const QString &AText1, const QString &AText2, TAmount AAmount) {
    return IsLineIncomplete({V::Text(AText1), V::Text(AText2), V::Amount(AAmount)});
}

bool IsLineIncomplete2Texts2Amounts(const QString &AText1, const QString &AText2, TAmount AAmount1, TAmount AAmount2) {
    return IsLineIncomplete({V::Text(AText1), V::Text(AText2), V::Amount(AAmount1), V::Amount(AAmount2)});
}

bool IsLineIncomplete2Texts3Amounts(const QString &AText1, const QString &AText2, TAmount AAmount1, TAmount AAmount2,
                                    TAmount AAmount3) {
    return IsLineIncomplete(
        {V::Text(AText1), V::Text(AText2), V::Amount(AAmount1), V::Amount(AAmount2), V::Amount(AAmount3)});
}

bool IsLineIncomplete3Texts1Amount(const QString &AText1, const QString &AText2, const QString &AText3,
                                   TAmount AAmount) {
    return IsLineIncomplete({V::Text(AText1), V::Text(AText2), V::Text(AText3), V::Amount(AAmount)});
}

bool IsLineIncomplete4Texts1Amount(const QString &AText1, const QString &AText2, const QString &AText3,
                                   const QString &AText4, TAmount AAmount) {
    return IsLineIncomplete({V::Text(AText1), V::Text(AText2), V::Text(AText3), V::Text(AText4), V::Amount(AAmount)});
}

// A name with amount 0 is incomplete, as is an amount with no name; with neither or with both the
// result is false.
bool IsLineIncompleteTextAmount(const QString &AText, TAmount AAmount) {
    return IsLineIncomplete({V::Text(AText), V::Amount(AAmount)});
}

bool IsLineIncomplete2TextsDateAmount(const QString &AText1, const QString &AText2, const QString &ADateText,
                                      TAmount AAmount) {
    return IsLineIncomplete({V::Text(AText1), V::Text(AText2), V::Date(ADateText), V::Amount(AAmount)});
}

// A date mask left blank counts as empty here, so a line with its text and four amounts filled but
// no date is incomplete.
bool IsLineIncompleteTextDate4Amounts(const QString &AText, const QString &ADateText, TAmount AAmount1,
                                      TAmount AAmount2, TAmount AAmount3, TAmount AAmount4) {
    return IsLineIncomplete({V::Text(AText), V::Date(ADateText), V::Amount(AAmount1), V::Amount(AAmount2),
                             V::Amount(AAmount3), V::Amount(AAmount4)});
}

// Fourteen values are judged, the two check-box texts counting as one. For an unused column to
// pass as empty, both check boxes must read "FALSE" and the date must hold the blank mask, not a
// text of length 0.
bool IsColumnIncomplete(const QString &AYesNo1, const QString &AYesNo2, const QString &AText1, const QString &AText2,
                        const QString &ADateText, const QString &AText3, const QString &AText4, const QString &AText5,
                        const QString &AText6, const QString &AText7, const QString &AText8, const QString &AText9,
                        const QString &AText10, TAmount AAmount1, TAmount AAmount2) {
    return IsLineIncomplete({V::YesNoPair(AYesNo1, AYesNo2), V::Text(AText1), V::Text(AText2),
                             V::ColumnDate(ADateText), V::Text(AText3), V::Text(AText4), V::Text(AText5),
                             V::Text(AText6), V::Text(AText7), V::Text(AText8), V::Text(AText9), V::Text(AText10),
                             V::Amount(AAmount1), V::Amount(AAmount2)});
}

}  // namespace zel

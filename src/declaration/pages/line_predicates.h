#pragma once
// Whether a line of a table statement (a column on statements 43 and 44) is partly filled: some of
// its values given and some empty. An empty line and a complete line are both fine. The result
// depends only on which values are empty, each by the meaning of its kind.

#include <QString>
#include <initializer_list>

#include "core/values/amount.h"

namespace zel {

// One value of a line with its kind's meaning of empty.
class LineValue {
public:
    // Empty when its length is 0; blanks count as given.
    static LineValue Text(const QString &aText) { return LineValue(!aText.isEmpty()); }
    // Empty when exactly 0; a negative amount is given.
    static LineValue Amount(TAmount aAmount) { return LineValue(!aAmount.isZero()); }
    // Empty when '' or when it trims to "/  /" (the blank mask "  /  /    "); not checked as a date.
    static LineValue Date(const QString &aDateText);
    // A column's date: empty only when it trims to "/  /"; '' counts as given.
    static LineValue ColumnDate(const QString &aDateText);
    // Two check-box texts as one value: empty only when both are exactly "FALSE".
    static LineValue YesNoPair(const QString &aFirst, const QString &aSecond);

    bool Given() const { return m_given; }

private:
    explicit LineValue(bool aGiven) : m_given(aGiven) {}
    bool m_given;
};

// True when at least one value is given and at least one is empty.
bool IsLineIncomplete(std::initializer_list<LineValue> aValues);

bool IsLineIncomplete3Texts(const QString &AText1, const QString &AText2, const QString &AText3);
bool IsLineIncomplete2Texts1Amount(const QString &AText1, const QString &AText2, TAmount AAmount);
bool IsLineIncomplete2Texts2Amounts(const QString &AText1, const QString &AText2, TAmount AAmount1, TAmount AAmount2);
bool IsLineIncomplete2Texts3Amounts(const QString &AText1, const QString &AText2, TAmount AAmount1, TAmount AAmount2,
                                    TAmount AAmount3);
bool IsLineIncomplete3Texts1Amount(const QString &AText1, const QString &AText2, const QString &AText3,
                                   TAmount AAmount);
bool IsLineIncomplete4Texts1Amount(const QString &AText1, const QString &AText2, const QString &AText3,
                                   const QString &AText4, TAmount AAmount);
bool IsLineIncompleteTextAmount(const QString &AText, TAmount AAmount);
bool IsLineIncomplete2TextsDateAmount(const QString &AText1, const QString &AText2, const QString &ADateText,
                                      TAmount AAmount);
bool IsLineIncompleteTextDate4Amounts(const QString &AText, const QString &ADateText, TAmount AAmount1,
                                      TAmount AAmount2, TAmount AAmount3, TAmount AAmount4);
bool IsColumnIncomplete(const QString &AYesNo1, const QString &AYesNo2, const QString &AText1, const QString &AText2,
                        const QString &ADateText, const QString &AText3, const QString &AText4, const QString &AText5,
                        const QString &AText6, const QString &AText7, const QString &AText8, const QString &AText9,
                        const QString &AText10, TAmount AAmount1, TAmount AAmount2);

}  // namespace zel

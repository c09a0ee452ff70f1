// The line-completeness predicates: empty and complete lines pass, partly filled ones do not; each
// kind of value has its own meaning of empty.
#include <gtest/gtest.h>

#include <functional>

#include "declaration/pages/line_predicates.h"

using namespace zel;

namespace {

// Default construction has to give zero. The cases use it for an amount that was not entered:
// beside the text "a" it makes the line partly filled, beside empty texts it leaves the line
// empty.
const TAmount kZero;
const TAmount kSome = TAmount::fromInt(10);
// The complete line of two texts and one amount uses this value, so a predicate that rounded to
// two decimals first would see 0.00 and call that line incomplete.
const TAmount kTiny = TAmount::fromScaled(1);       // 0.0001 is given
// Tested next to two empty texts, where the line must come out as partly filled. A predicate
// asking for an amount above zero would take the same line for an empty one.
const TAmount kNegative = TAmount::fromInt(-5);  // so is a negative amount
// Ten characters, the two slashes with blanks for the digits. The line of two texts, date and
// amount takes both this and "" as no date, while the column predicate takes only this one as
// empty.
const QString kMask = QStringLiteral("  /  /    ");

TEST(LinePredicates, EachPredicateTellsPartlyFilledLinesFromEmptyAndCompleteOnes) {
    const struct {
        const char *what;
        // The predicates differ in the number and types of their arguments, so each row wraps its
        // call in a lambda without parameters and all of them fit one table. The constants above
        // are at namespace scope, which lets the lambdas use them without a capture. Nothing is
        // called until the loop at the end runs.
        std::function<bool()> predicate;
        // True only for a line with some values given and others not; an empty line and a complete
        // one both expect false.
        bool incomplete;
    } cases[] = {
        {"3 texts: empty", [] { return IsLineIncomplete3Texts("", "", ""); }, false},
        {"3 texts: complete", [] { return IsLineIncomplete3Texts("a", "b", "c"); }, false},
        {"3 texts: one blank only", [] { return IsLineIncomplete3Texts(" ", "", ""); }, true},

        {"2 texts 1 amount: amount alone", [] { return IsLineIncomplete2Texts1Amount("", "", kSome); }, true},
        {"2 texts 1 amount: complete", [] { return IsLineIncomplete2Texts1Amount("a", "b", kTiny); }, false},
        {"2 texts 1 amount: negative alone", [] { return IsLineIncomplete2Texts1Amount("", "", kNegative); }, true},

        {"2 texts 2 amounts: second amount missing",
         [] { return IsLineIncomplete2Texts2Amounts("a", "b", kSome, kZero); }, true},
        {"2 texts 2 amounts: complete", [] { return IsLineIncomplete2Texts2Amounts("a", "b", kSome, kSome); }, false},

        {"2 texts 3 amounts: empty",
         [] { return IsLineIncomplete2Texts3Amounts("", "", kZero, kZero, kZero); }, false},
        {"2 texts 3 amounts: third alone",
         [] { return IsLineIncomplete2Texts3Amounts("", "", kZero, kZero, kSome); }, true},

        {"3 texts 1 amount: complete", [] { return IsLineIncomplete3Texts1Amount("a", "b", "c", kSome); }, false},
        {"3 texts 1 amount: third text missing",
         [] { return IsLineIncomplete3Texts1Amount("a", "b", "", kSome); }, true},

        {"4 texts 1 amount: empty", [] { return IsLineIncomplete4Texts1Amount("", "", "", "", kZero); }, false},
        {"4 texts 1 amount: fourth text alone",
         [] { return IsLineIncomplete4Texts1Amount("", "", "", "d", kZero); }, true},

        {"text amount: text, zero amount", [] { return IsLineIncompleteTextAmount("a", kZero); }, true},
        {"text amount: amount alone", [] { return IsLineIncompleteTextAmount("", kSome); }, true},
        {"text amount: both", [] { return IsLineIncompleteTextAmount("a", kSome); }, false},
        {"text amount: neither", [] { return IsLineIncompleteTextAmount("", kZero); }, false},

        {"2 texts date amount: blank mask date",
         [] { return IsLineIncomplete2TextsDateAmount("a", "b", kMask, kSome); }, true},
        {"2 texts date amount: a date of no real day is only tested for emptiness",
         [] { return IsLineIncomplete2TextsDateAmount("a", "b", "31/02/2023", kSome); }, false},
        {"2 texts date amount: empty with the blank mask",
         [] { return IsLineIncomplete2TextsDateAmount("", "", kMask, kZero); }, false},
        {"2 texts date amount: empty with ''", [] { return IsLineIncomplete2TextsDateAmount("", "", "", kZero); }, false},
        {"2 texts date amount: date alone",
         [] { return IsLineIncomplete2TextsDateAmount("", "", "01/01/2023", kZero); }, true},

        {"text date 4 amounts: one amount missing",
         [] {
             // Three different amounts are given and only the last is zero. A predicate that left
             // out the fourth amount would find this line complete and return false.
             return IsLineIncompleteTextDate4Amounts("a", "01/01/2023", TAmount::fromInt(10), TAmount::fromInt(20),
                                                     TAmount::fromInt(30), kZero);
         },
         true},
        {"text date 4 amounts: empty",
         [] { return IsLineIncompleteTextDate4Amounts("", "", kZero, kZero, kZero, kZero); }, false},
        {"text date 4 amounts: complete",
         [] { return IsLineIncompleteTextDate4Amounts("a", "01/01/2023", kSome, kSome, kSome, kSome); }, false},

        {"column: empty with the blank mask",
         [] {
             // An untouched column is not made of empty strings throughout: its two check boxes
             // hold "FALSE" and its date holds the blank mask. The next row changes only the date,
             // to "", and the result turns to true.
             return IsColumnIncomplete("FALSE", "FALSE", "", "", kMask, "", "", "", "", "", "", "", "", kZero, kZero);
         },
         false},
        {"column: a date of '' counts as given",
         [] { return IsColumnIncomplete("FALSE", "FALSE", "", "", "", "", "", "", "", "", "", "", "", kZero, kZero); },
         true},
        {"column: one tick, all else given",
         [] {
             // The second box stays "FALSE", so one tick of the two is enough for a complete
             // column.
             return IsColumnIncomplete("TRUE", "FALSE", "a", "b", "01/01/2023", "c", "d", "e", "f", "g", "h", "i", "j",
                                       kSome, kSome);
         },
         false},
        {"column: no tick, all else given",
         [] {
             // The same values as in the row before except for the first box. With both boxes
             // "FALSE" the tick itself is the part that is missing, however much else is filled.
             return IsColumnIncomplete("FALSE", "FALSE", "a", "b", "01/01/2023", "c", "d", "e", "f", "g", "h", "i",
                                       "j", kSome, kSome);
         },
         true},
        {"column: an empty check-box text is not FALSE",
         [] {
             // "" in the first box gives the same result as "TRUE" did above, so a box counts as
             // unticked by its exact text "FALSE". Testing for "TRUE" instead would turn this
             // row's result to true.
             return IsColumnIncomplete("", "FALSE", "a", "b", "01/01/2023", "c", "d", "e", "f", "g", "h", "i", "j",
                                       kSome, kSome);
         },
         false},
    };
    // EXPECT_EQ goes on after a failure, so one run shows each failing row, named by its text.
    for (const auto &c : cases) EXPECT_EQ(c.predicate(), c.incomplete) << c.what;
}

}  // namespace

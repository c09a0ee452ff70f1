/*
 * Checks the text helpers: cutting, padding, joining, splitting, replacing, unaccented capitals
 * and integer parsing. The tests are independent of each other and share only a helper that
 * decodes UTF-8 literals. Many cases sit at the edges, such as empty text, negative lengths and
 * the limits of a 32-bit integer.
 */
#include <gtest/gtest.h>

#include "core/values/convert.h"
#include "core/values/strings.h"

using namespace zel;

namespace {
QString S(const char *utf8) { return QString::fromUtf8(utf8); }
}  // namespace

TEST(Strings, CuttingAndPadding) {
    // Padding also cuts. PadLeftStr keeps the right end of a long text, so 12345 gives 345, and
    // PadRightStr keeps the left end, giving 123.
    EXPECT_EQ(PadLeftStr(S("12345"), 3, QLatin1Char('0')), S("345"));
    EXPECT_EQ(PadLeftStr(S("7"), 3, QLatin1Char('0')), S("007"));
    EXPECT_EQ(PadLeftStr(S("7"), 0, QLatin1Char('0')), S(""));
    EXPECT_EQ(PadRightStr(S("12345"), 3, QLatin1Char('0')), S("123"));
    EXPECT_EQ(PadRightStr(S("ab"), 4, QLatin1Char('*')), S("ab**"));
    EXPECT_EQ(LeftChars(S("abc"), 2), S("ab"));
    // A negative count is taken as zero, and one beyond the length gives the whole text.
    EXPECT_EQ(LeftChars(S("abc"), -1), S(""));
    EXPECT_EQ(RightChars(S("abc"), 5), S("abc"));
    EXPECT_EQ(RightChars(S("abc"), 2), S("bc"));
    EXPECT_EQ(CharString(QLatin1Char('x'), 3), S("xxx"));
    EXPECT_EQ(CharString(QLatin1Char('x'), -2), S(""));
    // Empty text has no first or last character, so a blank is returned.
    EXPECT_EQ(FirstCharOf(S("")), QLatin1Char(' '));
    EXPECT_EQ(LastCharOf(S("")), QLatin1Char(' '));
    EXPECT_EQ(FirstCharOf(S("ab")), QLatin1Char('a'));
    EXPECT_EQ(LastCharOf(S("ab")), QLatin1Char('b'));
}

TEST(Strings, Joining) {
    QString text;
    AppendWithSeparator(text, S("a"), S(", "));
    EXPECT_EQ(text, S("a"));
    AppendWithSeparator(text, S("b"), S(", "));
    EXPECT_EQ(text, S("a, b"));
    // Only the text collected so far decides on the separator, so an empty piece leaves one
    // trailing. JoinNonEmpty looks at both sides.
    AppendWithSeparator(text, S(""), S(", "));
    EXPECT_EQ(text, S("a, b, "));

    EXPECT_EQ(JoinNonEmpty(S("a"), S("b"), S("-")), S("a-b"));
    EXPECT_EQ(JoinNonEmpty(S(""), S("b"), S("-")), S("b"));
    EXPECT_EQ(JoinNonEmpty(S("a"), S(""), S("-")), S("a"));
    EXPECT_EQ(JoinNonEmpty(S(""), S(""), S("-")), S(""));
}

TEST(Strings, UpperUnaccentGoesThroughTheCodePageMap) {
    const struct { const char *text; const char *upper; } cases[] = {
        {"école", "ECOLE"},
        {"àâçèéêëîïôùûü", "AACEEEEIIOUUU"},
        {"شركة abc", "شركة ABC"},           // Arabic letters stay
        {"ÉÄñЖ", "ÉÄñЖ"},                 // outside the code page or outside the map: unchanged
        {"Zz09_~", "ZZ09_~"},
    };
    for (const auto &c : cases) EXPECT_EQ(UpperUnaccent(S(c.text)), S(c.upper)) << c.text;
    // The zero character is added as a QChar because a C string would end at it. It maps to a
    // blank.
    EXPECT_EQ(UpperUnaccent(QString(QChar(0)) + S("a")), S(" A"));
    EXPECT_EQ(UpperUnaccentChar(QChar(0x00E7)), QLatin1Char('C'));
}

TEST(Strings, SplitByChars) {
    // Each character of the second text separates by itself. Empty pieces are dropped, and with no
    // separators the text stays whole.
    const struct { const char *text; const char *separators; QStringList pieces; } cases[] = {
        {",,a,,b,", ",", {"a", "b"}},
        {"a b;;c", " ;", {"a", "b", "c"}},
        {"", ",", {}},
        {",,,", ",", {}},
        {"abc", "", {"abc"}},
    };
    for (const auto &c : cases) EXPECT_EQ(SplitByChars(S(c.text), S(c.separators)), c.pieces) << c.text;
}

TEST(Strings, RemoveAndContain) {
    // The second argument is a set of characters, here the comma and the blank, not a text to look
    // for.
    EXPECT_EQ(RemoveCharsInSet(S("1,234.50 "), S(", ")), S("1234.50"));
    EXPECT_TRUE(ContainsAllParts(S("école Nationale"), {S("ECOLE"), S("NAT")}));
    // Only the searched text is turned into unaccented capitals, so callers must pass parts
    // already in that form. A lower-case part is never found in it.
    EXPECT_FALSE(ContainsAllParts(S("école Nationale"), {S("ecole")}));  // parts are not mapped
    EXPECT_FALSE(ContainsAllParts(S("école"), {S("ECOLE"), S("X")}));
    EXPECT_TRUE(ContainsAllParts(S("abc"), {}));
    EXPECT_TRUE(ContainsAllParts(S("شركة التجارة"), {S("التجارة")}));
}

TEST(Strings, ReplaceAllStrStopsInsideAnInsertedCopy) {
    // When the new text contains the old one, replacing stops early. "a-a" with "a" to "ab"
    // becomes "ab-a"; the next "a" met is the one just inserted, so the last one stays. "aaa" to
    // "A" meets no such copy and is replaced throughout. An empty old text changes nothing.
    const struct { const char *text, *oldText, *newText, *result; } cases[] = {
        {"a-a", "a", "ab", "ab-a"},
        {"a-b-a", "a", "", "-b-"},
        {"x.y.z", ".", "--", "x--y--z"},
        {"aaa", "a", "A", "AAA"},
        {"b-b", "b", "ab", "ab-b"},    // the first occurrence is replaced even when it lies early
        {"xxb-b", "b", "ab", "xxab-b"},
        {"abc", "", "x", "abc"},
        {"abc", "z", "x", "abc"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReplaceAllStr(S(c.text), S(c.oldText), S(c.newText)), S(c.result)) << c.text << " " << c.oldText << "->" << c.newText;
}

TEST(Strings, HasRightToLeftChars) {
    // One right-to-left letter anywhere is enough. Arabic-Indic digits alone do not count.
    const struct { const char *text; bool rtl; } cases[] = {
        {"ABC 123", false}, {"", false}, {"!\"#$&',-./:;\\{", false}, {"١٢٣", false},
        {"شركة", true}, {"ABC ش", true}, {"עברית", true},
    };
    for (const auto &c : cases) EXPECT_EQ(HasRightToLeftChars(S(c.text)), c.rtl) << c.text;
}

TEST(Strings, IntegerTexts) {
    // A leading blank is accepted, a trailing one is not. Hexadecimal fills all 32 bits, so
    // $FFFFFFFF reads as -1, while $100000000 needs a 33rd bit and is refused.
    const struct { const char *text; bool ok; int value; } cases[] = {
        {"123", true, 123}, {"-2147483648", true, INT32_MIN}, {"2147483647", true, INT32_MAX},
        {"2147483648", false, 0}, {"-2147483649", false, 0}, {"", false, 0}, {"12a", false, 0},
        {" 42", true, 42}, {"42 ", false, 0}, {"+7", true, 7}, {"-", false, 0}, {"1.0", false, 0},
        {"$FF", true, 255}, {"0x1a", true, 26}, {"$FFFFFFFF", true, -1}, {"$100000000", false, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(IsIntegerStr(S(c.text)), c.ok) << c.text;
        // Both functions must agree: what IsIntegerStr refuses, StrToInt raises on.
        if (c.ok) {
            EXPECT_EQ(StrToInt(S(c.text)), c.value) << c.text;
        }
        else EXPECT_THROW(StrToInt(S(c.text)), ConvertError) << c.text;
    }
}

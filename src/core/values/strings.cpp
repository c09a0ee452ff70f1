/*
 * Cuts, pads, joins, splits, compares and replaces texts, returning new strings except where a
 * separator is appended in place. Upper-casing without accents works from a table of 256 codes,
 * turned once into a character map that later calls look up. Searching for parts relies on that
 * same mapping, so its callers must supply parts already in that form.
 */
#include "core/values/strings.h"

#include <QHash>
#include <array>

#include "core/values/convert.h"
#include "platform/system/codepage.h"

namespace zel {

namespace {

// The upper-case and accent map on code-page 1256 codes.
std::array<unsigned char, 256> upperUnaccentCodeMap() {
    std::array<unsigned char, 256> map{};
    // Each code starts as itself; the lines below change only the exceptions, and a code left
    // equal to its index counts as unchanged later.
    for (int c = 0; c < 256; ++c) map[c] = static_cast<unsigned char>(c);
    map[0] = ' ';
    // The distance from 'a' is kept: 'b' is 98, and 98 - 97 + 65 gives 66, 'B'.
    for (int c = 'a'; c <= 'z'; ++c) map[c] = static_cast<unsigned char>(c - 'a' + 'A');
    // Accented letters are listed singly because Arabic letters lie between them in this code
    // page: 0xE1 is one and must stay.
    for (int c : {0xE0, 0xE2}) map[c] = 'A';
    map[0xE7] = 'C';
    for (int c : {0xE8, 0xE9, 0xEA, 0xEB}) map[c] = 'E';
    for (int c : {0xEE, 0xEF}) map[c] = 'I';
    map[0xF4] = 'O';
    for (int c : {0xF9, 0xFB, 0xFC}) map[c] = 'U';
    return map;
}

// The same map carried over to the characters of those codes; characters it leaves alone are absent.
const QHash<char16_t, QChar> &upperUnaccentCharMap() {
    // Built on the first call and only read afterwards.
    static const QHash<char16_t, QChar> map = [] {
        QHash<char16_t, QChar> m;
        const auto codes = upperUnaccentCodeMap();
        for (int c = 0; c < 256; ++c) {
            if (codes[c] == c) continue;
            const QChar from = Cp1256Char(static_cast<unsigned char>(c));
            // A code without a character comes back as U+FFFD and is left out, so that a real
            // U+FFFD in a text is not mapped.
            if (from.unicode() != 0xFFFD) m.insert(from.unicode(), Cp1256Char(codes[c]));
        }
        return m;
    }();
    return map;
}

bool isNeutralForDirection(QChar c) {
    static const QString neutral = QStringLiteral(" !\"#$&',-./:;\\{");
    return neutral.contains(c);
}

}  // namespace

// The guard matters for a negative count, for which QString::left would return the whole text.
QString LeftChars(const QString &aText, int aCount) { return aCount <= 0 ? QString() : aText.left(aCount); }

QString RightChars(const QString &aText, int aCount) { return aCount <= 0 ? QString() : aText.right(aCount); }

QString CharString(QChar aChar, int aCount) { return aCount <= 0 ? QString() : QString(aCount, aChar); }

QString PadRightStr(const QString &aText, int aLength, QChar aFillChar) {
    if (aLength <= 0) return QString();
    return aText.size() >= aLength ? aText.left(aLength) : aText + QString(aLength - aText.size(), aFillChar);
}

// With '0' as fill and length 3, "7" gives "007" and "12345" gives "345".
QString PadLeftStr(const QString &aText, int aLength, QChar aFillChar) {
    if (aLength <= 0) return QString();
    return aText.size() >= aLength ? aText.right(aLength) : QString(aLength - aText.size(), aFillChar) + aText;
}

// The empty test comes first because front() needs at least one character.
QChar FirstCharOf(const QString &aText) { return aText.isEmpty() ? QLatin1Char(' ') : aText.front(); }

QChar LastCharOf(const QString &aText) { return aText.isEmpty() ? QLatin1Char(' ') : aText.back(); }

void AppendWithSeparator(QString &aText, const QString &aItem, const QString &aSeparator) {
    // Only aText decides on the separator: an empty aItem after a non-empty text still leaves one
    // at the end.
    if (!aText.isEmpty()) aText += aSeparator;
    aText += aItem;
}

QString JoinNonEmpty(const QString &aFirst, const QString &aSecond, const QString &aSeparator) {
    if (aFirst.isEmpty()) return aSecond;
    if (aSecond.isEmpty()) return aFirst;
    return aFirst + aSeparator + aSecond;
}

QChar UpperUnaccentChar(QChar aChar) {
    const auto &map = upperUnaccentCharMap();
    const auto it = map.constFind(aChar.unicode());
    return it == map.constEnd() ? aChar : it.value();
}

// One character replaces one, so the length and all positions stay those of aText.
QString UpperUnaccent(const QString &aText) {
    QString out = aText;
    for (QChar &c : out) c = UpperUnaccentChar(c);
    return out;
}

QString RemoveCharsInSet(const QString &aText, const QString &aChars) {
    QString out;
    out.reserve(aText.size());
    for (const QChar c : aText)
        if (!aChars.contains(c)) out += c;
    return out;
}

// With ",;" as separators, "a,,b;" gives "a" and "b": the second comma finds piece empty and adds
// nothing.
TStringArray SplitByChars(const QString &aText, const QString &aSeparators) {
    TStringArray pieces;
    QString piece;
    for (const QChar c : aText) {
        if (aSeparators.contains(c)) {
            if (!piece.isEmpty()) pieces.append(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    // The last piece has no separator after it to close it.
    if (!piece.isEmpty()) pieces.append(piece);
    return pieces;
}

// "Café" becomes "CAFE", so the part "CAFE" is found and "Cafe" is not. An empty list of parts
// gives true.
bool ContainsAllParts(const QString &aText, const QStringList &aParts) {
    const QString text = UpperUnaccent(aText);
    for (const QString &part : aParts)
        if (!text.contains(part)) return false;
    return true;
}

QString ReplaceAllStr(const QString &aText, const QString &aOld, const QString &aNew) {
    // An empty aOld would be found at the start each time, and the loop would not end.
    if (aOld.isEmpty()) return aText;
    QString r = aText;
    // Positions from 1: last is where the last copy went in, offset where aOld sits inside aNew.
    qsizetype last = 0;
    qsizetype offset = 0;
    const qsizetype inNew = aNew.indexOf(aOld);
    // For "x" to "yx" offset is 1. In "x-x" the first round gives "yx-x" with last 1; the next
    // match is at 2, and 1 + 2 - 1 reaches it, so the loop stops.
    if (inNew > 0) offset = inNew;
    for (;;) {
        // The search starts from the front again, so with an empty aNew a match formed by a
        // deletion goes too: removing "ab" from "aabb" leaves "ab", then nothing.
        const qsizetype c = r.indexOf(aOld) + 1;
        if (c == 0) break;
        // Only a copy already inserted can hold the occurrence; before the first replacement none is.
        if (!aNew.isEmpty() && last > 0 && offset + last >= c) break;
        r.remove(c - 1, aOld.size());
        if (!aNew.isEmpty()) r.insert(c - 1, aNew);
        last = c;
    }
    return r;
}

bool HasRightToLeftChars(const QString &aText) {
    for (const QChar c : aText) {
        if (isNeutralForDirection(c)) continue;
        const QChar::Direction d = c.direction();
        // Hebrew letters have DirR and Arabic letters DirAL. Arabic-Indic digits have a direction
        // of their own and do not count.
        if (d == QChar::DirR || d == QChar::DirAL) return true;
    }
    return false;
}

bool IsIntegerStr(const QString &aText) {
    int value = 0;
    // Only the success of the conversion matters; the value is dropped.
    return TryStrToInt(aText, value);
}

QString TrimBlanks(const QString &aText) {
    qsizetype first = 0;
    qsizetype last = aText.size();
    while (first < last && aText.at(first).unicode() <= 0x20) ++first;
    while (last > first && aText.at(last - 1).unicode() <= 0x20) --last;
    if (first == 0 && last == aText.size()) return aText;
    // For " a b " first is 1 and last is 4, giving "a b". In a text of blanks first meets last and
    // the result is empty.
    return aText.mid(first, last - first);
}

}  // namespace zel

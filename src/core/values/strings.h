#pragma once
// String helpers. Texts are QString in memory; where a rule is defined on code-page 1256 codes
// (UpperUnaccent) it is applied through that code page. Positions count from 1.

#include <QChar>
#include <QString>
#include <QStringList>

namespace zel {

using TStringArray = QStringList;

QString LeftChars(const QString &aText, int aCount);
// The whole text when it is shorter than aCount.
QString RightChars(const QString &aText, int aCount);
// Empty for a count of 0 or less.
QString CharString(QChar aChar, int aCount);
// Filled on the right up to aLength; a longer text keeps its first aLength characters.
QString PadRightStr(const QString &aText, int aLength, QChar aFillChar);
// Filled on the left up to aLength; a longer text keeps its last aLength characters.
QString PadLeftStr(const QString &aText, int aLength, QChar aFillChar);
// A blank for an empty text.
QChar FirstCharOf(const QString &aText);
QChar LastCharOf(const QString &aText);
// Appends aSeparator (only when aText is not empty), then aItem.
void AppendWithSeparator(QString &aText, const QString &aItem, const QString &aSeparator);
// Both joined by aSeparator when both are non-empty, else whichever is.
QString JoinNonEmpty(const QString &aFirst, const QString &aSecond, const QString &aSeparator);

// Upper case without accents, by the code-page 1256 map: a-z to A-Z, the accented Latin letters of the
// code page to plain capitals, NUL to a blank, every other character (Arabic included) unchanged.
// Characters outside the code page are left as they are.
QChar UpperUnaccentChar(QChar aChar);
QString UpperUnaccent(const QString &aText);

QString RemoveCharsInSet(const QString &aText, const QString &aChars);
// The pieces between runs of separators; no empty pieces.
TStringArray SplitByChars(const QString &aText, const QString &aSeparators);
// True when every part occurs in UpperUnaccent(aText); the parts are taken as given.
bool ContainsAllParts(const QString &aText, const QStringList &aParts);
// Replaces aOld by aNew from the start again after each replacement, and stops when the next
// occurrence lies inside the copy just inserted (so "a" -> "ab" in "a-a" gives "ab-a"). An empty aNew
// deletes every occurrence; an empty aOld changes nothing.
QString ReplaceAllStr(const QString &aText, const QString &aOld, const QString &aNew);
// True when a character other than the listed neutral punctuation is right-to-left (Arabic, Hebrew...).
bool HasRightToLeftChars(const QString &aText);
// Without the leading and trailing code units at or below U+0020 (blanks and every control
// character); inner blanks and Unicode spaces such as U+00A0 stay.
QString TrimBlanks(const QString &aText);
// True when the text converts to a 32-bit integer (see TryStrToInt).
bool IsIntegerStr(const QString &aText);

}  // namespace zel

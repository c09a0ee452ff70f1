#pragma once
// Code page 1256 (Windows Arabic): the 8-bit text of the company tables, imported files and the
// declaration rows. The conversion goes through Qt's ICU-backed converter.
//
// Decided once for every conversion here:
// - a byte with no character decodes to U+FFFD (the replacement character);
// - a character outside the code page encodes to '?' (the code page's default character), one '?' per
//   code point, so a surrogate pair gives a single '?'.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace zel {

// The Windows character-set number of Arabic.
inline constexpr int kArabicCharset = 178;
// The character-set number answered when the Arabic code page cannot be used.
inline constexpr int kWesternCharset = 0;
inline constexpr char kCp1256DefaultChar = '?';

QString Cp1256ToUnicode(QByteArrayView aBytes);
QByteArray UnicodeToCp1256(QStringView aText);

// The character of one code-page byte (U+FFFD when the byte has none).
QChar Cp1256Char(unsigned char aByte);
// The byte of one character, or -1 when the code page has no such character.
int Cp1256Code(QChar aChar);

// The character set of the program's 8-bit ("ANSI") code page: 178 when the code-page 1256 converter
// works, kWesternCharset when it does not.
int AnsiCodePageCharset();

// Tests only: makes AnsiCodePageCharset() probe the converter of another name; an empty name restores
// "windows-1256".
void SetAnsiCodePageNameForTest(const QByteArray &aName);

}  // namespace zel

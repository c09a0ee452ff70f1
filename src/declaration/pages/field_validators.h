#pragma once
// Judging and cleaning what the masked phone, fax and date edits and the e-mail edits hold, as the
// control holds it (masks included). Nothing is shown here: a page turns a failed judgement into an
// error row. Comparisons are on character codes, never on numbers.

#include <QString>

namespace zel {

// What a masked date edit ("dd/mm/yyyy") shows for nothing typed.
inline const QString kEmptyDateText = QStringLiteral("  /  /    ");

// True for the empty mask, the empty text, or a text of at least 8 characters once trimmed whose
// first two characters are one of the area prefixes.
bool IsValidPhoneNumber(const QString &aText);
// The text to export: empty for the empty mask, else the text unchanged (hyphen kept).
QString PhoneTextOrEmpty(const QString &aText);
// The text to export: empty for the empty mask, else the text without its hyphens (blanks stay).
QString PhoneDigitsOrEmpty(const QString &aText);
// True when the date text is not acceptable. The bounds are texts: year "1900" to "2080", month up
// to "13", day up to "32" (so "13" and "32" pass); the empty mask passes.
bool IsInvalidDate(const QString &aText);
// True unless the text has exactly one "@", neither first nor last, and a domain part longer than
// one character whose first "." is neither its first nor its last character.
bool IsInvalidEmail(const QString &aText);

}  // namespace zel

#pragma once
// Left-to-right text (paths, file names, codes, Latin words) inside an Arabic message, held together
// by directional isolates so that it reads whole and in its own order within the sentence.

#include <QString>
#include <optional>

class QLineEdit;

namespace zel {

inline constexpr char16_t kLeftToRightIsolate = u'\u2066';
inline constexpr char16_t kFirstStrongIsolate = u'\u2068';
inline constexpr char16_t kPopDirectionalIsolate = u'\u2069';
inline constexpr char16_t kRightToLeftMark = u'\u200F';
inline constexpr char16_t kWordJoiner = u'\u2060';

// Wraps every left-to-right run of an Arabic message in U+2066 ... U+2069. A run is one or more
// words with Latin letters (or a path, whatever letters its folders have) and the blanks, digits
// and signs between them; punctuation that ends the sentence or brackets the run stays outside.
// A path, in a run found here or in an isolate the message came with, is joined (no-break spaces,
// U+2060 wherever else a line could break) so that it stays on one line; a line that would begin with left-to-right text
// starts with U+200F, so that it too reads from the right edge.
// Unchanged: a message without Arabic, a message of Arabic alone, and a message already passed
// through (a second pass changes nothing).
QString IsolateLeftToRightRuns(const QString &aText);

// A user's text (a name, an address) as it is shown and printed: when it holds an Arabic letter, each
// run of Latin words with the digits, blanks and signs inside it and the signs it ends with is held in
// U+2066 ... U+2069, one left-to-right piece in the right-to-left text ("Cedar Trading S.A.L. - فرع
// بيروت" keeps the full stop at the end of S.A.L.); brackets stay outside unless the run opened them.
// Unchanged: a text without Arabic or without Latin letters; a second pass changes nothing.
QString IsolateLatinRuns(const QString &aText);

// The direction a user's text (a name, an address) reads in, on screen and on paper: right to left
// when it holds an Arabic letter, whatever its first letter ("ABC للتجارة ش.م.ل." ends with its full
// stop at the left); left to right only when its letters are all Latin ("Cedar Trading S.A.L.");
// nullopt for a text without letters (an amount, a date, a sign), which keeps its box's direction.
std::optional<Qt::LayoutDirection> UserTextDirection(const QString &aText);

// Keeps aEdit's text, as it is set or typed, reading in UserTextDirection (a text without letters, as
// Qt reads it, left to right); Qt's own line edit reads a text in the direction of its first letter.
void ShowUserTextInItsDirection(QLineEdit *aEdit);

}  // namespace zel

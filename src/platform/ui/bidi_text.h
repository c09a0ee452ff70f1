#pragma once
// Left-to-right text (paths, file names, codes, Latin words) inside an Arabic message, held together
// by directional isolates so that it reads whole and in its own order within the sentence.

#include <QString>

namespace zel {

inline constexpr char16_t kLeftToRightIsolate = u'\u2066';
inline constexpr char16_t kPopDirectionalIsolate = u'\u2069';

// Wraps every left-to-right run of an Arabic message in U+2066 ... U+2069. A run is one or more
// words with Latin letters (or a path, whatever letters its folders have) and the blanks, digits
// and signs between them; punctuation that ends the sentence or brackets the run stays outside.
// Unchanged: a message without Arabic, a message without left-to-right text, and text already
// inside isolates (so a second pass changes nothing).
QString IsolateLeftToRightRuns(const QString &aText);

}  // namespace zel

#pragma once
// Control characters have no place in a field's text: a name or address that holds one cannot be
// written into the declaration file. The fields drop them on the way in, whatever way the text came.

#include <QString>

class QLineEdit;

namespace zel {

// U+0000 to U+001F, and the two non-characters U+FFFE and U+FFFF.
bool IsControlCharacter(QChar aChar);
// aText without those characters, a tab written as a blank.
QString WithoutControlCharacters(const QString &aText);
// A paste, a drop or an undo into aEdit that brings control characters keeps the rest of the text.
void DropControlCharactersOnInput(QLineEdit *aEdit);

}  // namespace zel

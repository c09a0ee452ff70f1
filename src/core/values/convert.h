#pragma once
// Text-to-number conversion as the program reads numbers typed or stored as text, and the one error
// a failed conversion raises.

#include <QString>
#include <stdexcept>

namespace zel {

// A text that is no number where one was required.
class ConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A 32-bit integer: leading blanks, an optional sign, then decimal digits, or hexadecimal digits after
// "$" or "0x"; nothing may follow. Hexadecimal texts take the 32 bits as they stand ("$FFFFFFFF" is -1).
bool TryStrToInt(const QString &aText, int &aValue);
// As TryStrToInt; raises ConvertError when the text is no integer.
int StrToInt(const QString &aText);

}  // namespace zel

#pragma once
// The company code names the company's folder and its settings group, and a paste gets past the key
// filter: before a new company is saved its code is checked as a folder name.

#include <QString>

namespace zel {

enum class CompanyCodeFault {
    None,
    Empty,             // nothing but blanks
    DotName,           // "." or ".."
    PathSeparator,     // "/" or "\"
    ControlCharacter,  // tabs, line breaks and the other control characters
    HiddenName,        // starts with ".": the folder list and the company search do not show it
    DirectionalMark,   // U+202A-U+202E, U+2066-U+2069: the code would read reversed
    OutsideFolder,     // the folder would not lie directly under the chosen one
    TooLong,           // "<code>.XML" would be longer than a file name may be (255 bytes in UTF-8)
};

// The longest file name the file systems take, in bytes of UTF-8.
inline constexpr int kMaxFileNameBytes = 255;

// The fault of aCode (surrounding blanks removed, as the save does) as a folder name under
// aChosenFolder; when there is none, aFolder (if given) receives the new company's folder.
CompanyCodeFault CheckNewCompanyCode(const QString &aChosenFolder, const QString &aCode, QString *aFolder = nullptr);

// Whether an entry of aChosenFolder already bears the name aCode (surrounding blanks removed) in any
// letter case: two companies whose codes differ only in case would share one settings group.
bool CompanyCodeTaken(const QString &aChosenFolder, const QString &aCode);

// What the save says when it refuses a code for a fault other than Empty (which the completeness
// check reports on the code field).
QString CompanyCodeFaultMessage();

}  // namespace zel

#pragma once
// The trimming rule of the address lookups and list fillers.

#include <QString>

namespace zel {

// Removes every leading and trailing code unit at or below U+0020 (blanks, tabs, line breaks and the
// other control characters); inner blanks stay. Unlike QString::trimmed it leaves U+00A0 and other
// Unicode spaces alone and removes every control character.
QString TrimName(const QString &aText);

}  // namespace zel

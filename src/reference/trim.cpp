#include "reference/trim.h"

#include "core/values/strings.h"

namespace zel {

QString TrimName(const QString &aText) { return TrimBlanks(aText); }

}  // namespace zel

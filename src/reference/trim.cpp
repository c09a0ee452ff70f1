#include "reference/trim.h"

namespace zel {

QString TrimName(const QString &aText) {
    qsizetype first = 0;
    qsizetype last = aText.size();
    while (first < last && aText.at(first).unicode() <= 0x20) ++first;
    while (last > first && aText.at(last - 1).unicode() <= 0x20) --last;
    if (first == 0 && last == aText.size()) return aText;
    return aText.mid(first, last - first);
}

}  // namespace zel

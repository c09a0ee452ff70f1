/*
 * Gathers typed characters into one search string, timed from its beginning, so later keys do not
 * prolong it.
 */
#include "platform/ui/type_ahead.h"

namespace zel {

QString TypeAheadSearch::AddKey(const QString &aText) {
    const double now = m_clock();
    if (now - FFlySearchTimer > kInterval) {
        FFlySearchTimer = now;
        FFlySearchString.clear();
    }
    FFlySearchString += aText;
    return FFlySearchString;
}

QString TypeAheadSearch::Caption() const { return QStringLiteral("<%1...>").arg(FFlySearchString); }

}  // namespace zel

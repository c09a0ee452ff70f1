/*
 * Builds one settings object on the first call and shares it.
 */
#include "core/values/formats.h"

namespace zel {

const ZelFormatSettings &ProcessFormats() {
    static const ZelFormatSettings settings;
    return settings;
}

}  // namespace zel

// Every statement layout, registered by its class name: one line a layout. The placeholders come
// first; each layout registered after them replaces its own.
#include "printing/layouts/placeholder_layout.h"
#include "printing/layouts/rep_ch31.h"
#include "printing/layouts/rep_ch39.h"

namespace zel {

void RegisterStatementLayouts(LayoutRegistry &aRegistry) {
    RegisterPlaceholderLayouts(aRegistry);
    aRegistry.add<TRepCH31>();
    aRegistry.add<TRepCH39>();
}

}  // namespace zel

// Every statement layout, registered by its class name: one line a layout. The placeholders come
// first; each layout registered after them replaces its own.
#include "printing/layouts/placeholder_layout.h"
#include "printing/layouts/rep_ch25.h"
#include "printing/layouts/rep_ch26.h"
#include "printing/layouts/rep_ch29.h"
#include "printing/layouts/rep_ch30.h"
#include "printing/layouts/rep_ch31.h"
#include "printing/layouts/rep_ch32.h"
#include "printing/layouts/rep_ch33.h"
#include "printing/layouts/rep_ch34.h"
#include "printing/layouts/rep_ch39.h"
#include "printing/layouts/rept_ch35.h"

namespace zel {

void RegisterStatementLayouts(LayoutRegistry &aRegistry) {
    RegisterPlaceholderLayouts(aRegistry);
    aRegistry.add<TRepCH25>();
    aRegistry.add<TRepCH26>();
    aRegistry.add<TRepCH29>();
    aRegistry.add<TRepCH30>();
    aRegistry.add<TRepCH31>();
    aRegistry.add<TRepCH32>();
    aRegistry.add<TRepCH33>();
    aRegistry.add<TRepCH34>();
    aRegistry.add<TReptCH35>();
    aRegistry.add<TRepCH39>();
}

}  // namespace zel

// Every statement layout, registered by its class name: one line a layout.
#include "printing/layouts/rep_ch31.h"
#include "printing/layouts/rep_ch32.h"
#include "printing/layouts/rep_ch33.h"
#include "printing/layouts/rep_ch34.h"
#include "printing/layouts/rep_ch39.h"
#include "printing/layouts/rept_ch35.h"

namespace zel {

void RegisterStatementLayouts(LayoutRegistry &aRegistry) {
    aRegistry.add<TRepCH31>();
    aRegistry.add<TRepCH32>();
    aRegistry.add<TRepCH33>();
    aRegistry.add<TRepCH34>();
    aRegistry.add<TReptCH35>();
    aRegistry.add<TRepCH39>();
}

}  // namespace zel

/*
 * Holds the process's single print-run settings object, built on first use.
 */
#include "core/company/print_run_settings.h"

namespace zel {

PrintRunSettings &PrintRun() {
    static PrintRunSettings settings;
    return settings;
}

}  // namespace zel

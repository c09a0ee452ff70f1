#pragma once
// The measured work of a benchmark case, marked for bench/instructions.sh: under callgrind only
// what runs inside Measure is counted, not the setting up of the data.

#include <functional>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
// Found by the script in the program: it then counts with instrumentation off outside the region.
inline const char *const kCallgrindRegions __attribute__((used)) = "zel-callgrind-regions";
#define ZEL_REGION_BEGIN()                                                                                             \
    do {                                                                                                               \
        CALLGRIND_START_INSTRUMENTATION;                                                                               \
        CALLGRIND_TOGGLE_COLLECT;                                                                                      \
    } while (0)
#define ZEL_REGION_END()                                                                                               \
    do {                                                                                                               \
        CALLGRIND_TOGGLE_COLLECT;                                                                                      \
        CALLGRIND_STOP_INSTRUMENTATION;                                                                                \
    } while (0)
#else
#define ZEL_REGION_BEGIN() ((void)0)
#define ZEL_REGION_END() ((void)0)
#endif

// Without the client requests, callgrind's --toggle-collect names this function.
[[gnu::noinline]] inline void Measure(const std::function<void()> &aWork) {
    ZEL_REGION_BEGIN();
    aWork();
    ZEL_REGION_END();
}

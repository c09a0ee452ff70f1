#pragma once
// Benchmarks run without a display: the offscreen platform unless the caller chose one.

#include <cstdlib>

inline void UseOffscreenUnlessSet() {
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    if (!platform || !*platform) setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

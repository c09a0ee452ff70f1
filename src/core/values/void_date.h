#pragma once
// The void date: the fixed tiny date-time value that stands for "no date" in date fields. Date
// fields store it as NULL, so "no date" is "no value" on disk.

#include <bit>
#include <cstdint>

#include "core/values/datetime.h"

namespace zel {

// Bit pattern 3F55479ABFF2456B: one minute and about 52 seconds after midnight of the zero date.
inline constexpr TDateTime kVoidDate = std::bit_cast<double>(std::uint64_t{0x3F55479ABFF2456BULL});

inline bool IsVoidDate(TDateTime aValue) { return std::bit_cast<std::uint64_t>(aValue) == std::bit_cast<std::uint64_t>(kVoidDate); }

}  // namespace zel

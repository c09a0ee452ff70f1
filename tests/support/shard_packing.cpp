/*
 * Packs greedily in one pass: only the last shard is open, so earlier gaps stay unfilled.
 */
#include "support/shard_packing.h"

#include <algorithm>

namespace zel::test {

std::vector<Shard> PackShards(const std::vector<CostedTest> &aTests, double aTarget) {
    std::optional<double> dearest;
    for (const CostedTest &t : aTests)
        if (t.seconds) dearest = std::max(dearest.value_or(0.0), *t.seconds);
    const double unknown = dearest.value_or(aTarget);
    std::vector<Shard> shards(1);
    for (const CostedTest &t : aTests) {
        const double cost = t.seconds.value_or(unknown);
        // Reaching the target exactly still fits: at 20, costs 12, 8, 5 give shards of 20 and 5.
        if (!shards.back().tests.isEmpty() && shards.back().seconds + cost > aTarget) shards.emplace_back();
        shards.back().tests << t.name;
        shards.back().seconds += cost;
    }
    return shards;
}

}  // namespace zel::test

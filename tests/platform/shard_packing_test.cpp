// How CTest's shards are packed from the cost table: a test not yet measured counts as its file's
// dearest measured test, or as a whole shard when none of its file's tests is measured.
#include <gtest/gtest.h>

#include "support/shard_packing.h"

using namespace zel::test;

namespace {

// The tests a shard holds, by their names' numbers: "1 2 3".
std::vector<std::string> Packed(const std::vector<std::optional<double>> &aCosts, double aTarget = kShardSeconds) {
    std::vector<CostedTest> tests;
    for (size_t i = 0; i < aCosts.size(); ++i) tests.push_back({QString::number(i + 1), aCosts[i]});
    std::vector<std::string> shards;
    for (const Shard &s : PackShards(tests, aTarget)) shards.push_back(s.tests.join(u' ').toStdString());
    return shards;
}

}  // namespace

TEST(ShardPacking, ATestNotYetMeasuredCountsAsItsFilesDearest) {
    const std::optional<double> unknown;
    struct Case {
        const char *what;
        std::vector<std::optional<double>> costs;
        std::vector<std::string> shards;
    };
    const Case cases[] = {
        {"measured tests packed in order up to the target", {8.0, 8.0, 8.0, 1.0}, {"1 2", "3 4"}},
        {"new tests beside measured ones count as the dearest (6 s)",
         {1.0, 6.0, unknown, unknown, unknown, unknown}, {"1 2 3 4", "5 6"}},
        {"a new file: each test a shard of its own", {unknown, unknown, unknown}, {"1", "2", "3"}},
        {"cheap measured tests keep a cheap new one beside them", {0.1, 0.2, unknown, 0.1}, {"1 2 3 4"}},
        {"a test dearer than the target stands alone", {25.0, unknown, 1.0}, {"1", "2", "3"}},
    };
    for (const Case &c : cases) EXPECT_EQ(Packed(c.costs), c.shards) << c.what;

    // Forty new tests of a new file no longer share one process (at 0.5 s each they made 20 s).
    EXPECT_EQ(Packed(std::vector<std::optional<double>>(40, unknown)).size(), 40u);
    // The shard's recorded time counts the new tests at the dearest.
    const std::vector<Shard> shards = PackShards({{"a", 2.0}, {"b", std::nullopt}, {"c", 0.5}});
    ASSERT_EQ(shards.size(), 1u);
    EXPECT_DOUBLE_EQ(shards[0].seconds, 4.5);
}

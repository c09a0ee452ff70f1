#pragma once
// How one source file's tests are packed into shards, one process each: in their order, until the
// shard's processor time as the cost table records it would pass the target.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zel::test {

// Processor time one process gathers before a file's tests go on in the next one.
inline constexpr double kShardSeconds = 20.0;

struct CostedTest {
    QString name;
    std::optional<double> seconds;  // as the cost table records it; none for a test not yet in it
};

struct Shard {
    QStringList tests;
    double seconds = 0;
};

// A test not yet in the table counts as its file's dearest known test (a new slow file would otherwise
// pack dozens of tests into a process that runs past its timeout), or as aTarget when none of the
// file's tests is known: one such test a shard until the table is refreshed.
std::vector<Shard> PackShards(const std::vector<CostedTest> &aTests, double aTarget = kShardSeconds);

}  // namespace zel::test

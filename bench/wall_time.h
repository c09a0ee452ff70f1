#pragma once
// The wall time of a path against its raw side, as the user's clock sees it, disk included: the two
// sides run in turn, each run timed on its own, and the medians of each side compared. Taking turns
// gives both sides the same history (the log's length and its checkpoints, the caches), which one
// side's runs after the other's would not. For figures that other work on the machine moves little,
// pin the program to one core: taskset -c 3 bench_print_run --benchmark_filter=Wall.
//
// A wall case runs once (Iterations(1)); it reports the two medians, their ratio and the ratio of the
// processor times as counters, which RatioReporter keeps and PrintWall prints.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "ratio_reporter.h"

namespace zel::bench {

// Runs a side, ZEL_WALL_RUNS or this many.
inline constexpr int kWallRuns = 15;

inline double MedianOf(std::vector<double> aValues) {
    if (aValues.empty()) return 0.0;
    std::sort(aValues.begin(), aValues.end());
    const size_t n = aValues.size();
    return n % 2 ? aValues[n / 2] : (aValues[n / 2 - 1] + aValues[n / 2]) / 2;
}

// aProgram and aRaw each once untimed (what a first run loads, a user's later runs find loaded),
// then in turn, each run timed; aBetween runs after every run, untimed.
inline void MeasureWall(benchmark::State &state, const std::function<void()> &aProgram, const std::function<void()> &aRaw,
                        const std::function<void()> &aBetween = {}) {
    const char *env = std::getenv("ZEL_WALL_RUNS");
    const int runs = env && std::atoi(env) > 0 ? std::atoi(env) : kWallRuns;
    // Wall and processor time (every thread's) of each run of a side.
    struct Side {
        std::vector<double> wall, cpu;
    } program, raw;
    const auto cpuMs = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    };
    const auto timed = [&](const std::function<void()> &aSide, Side *aTimes) {
        QElapsedTimer clock;
        const double cpu = cpuMs();
        clock.start();
        aSide();
        if (aTimes) {
            aTimes->wall.push_back(double(clock.nsecsElapsed()) / 1e6);
            aTimes->cpu.push_back(cpuMs() - cpu);
        }
        if (aBetween) aBetween();
    };
    for (auto _ : state) {
        timed(aProgram, nullptr);
        timed(aRaw, nullptr);
        for (int i = 0; i < runs; ++i) {
            timed(aProgram, &program);
            timed(aRaw, &raw);
        }
    }
    const double p = MedianOf(program.wall), r = MedianOf(raw.wall);
    const double pCpu = MedianOf(program.cpu), rCpu = MedianOf(raw.cpu);
    state.counters["program_ms"] = p;
    state.counters["raw_ms"] = r;
    state.counters["wall_ratio"] = r > 0 ? p / r : 0.0;
    // What is not waiting on the disk: the processor's ratio.
    state.counters["cpu_ratio"] = rCpu > 0 ? pCpu / rCpu : 0.0;
    state.counters["runs"] = runs;
}

// One line of the summary: the wall ratio of aCase ("PrintRun_Wall/5000") against aGoal, when it ran.
inline void PrintWall(const RatioReporter &aReporter, const char *aTitle, const std::string &aCase, double aGoal) {
    const double ratio = aReporter.Counter(aCase, "wall_ratio");
    if (ratio <= 0) return;
    std::printf("\n%s: wall program/raw %.3f (goal %.2f: %s); medians of %d alternating runs: %.1f ms / %.1f ms; "
                "processor time %.3f\n",
                aTitle, ratio, aGoal, ratio <= aGoal ? "ok" : "OVER", int(aReporter.Counter(aCase, "runs")),
                aReporter.Counter(aCase, "program_ms"), aReporter.Counter(aCase, "raw_ms"),
                aReporter.Counter(aCase, "cpu_ratio"));
}

}  // namespace zel::bench

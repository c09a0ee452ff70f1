#pragma once
// A console reporter that remembers each run's time per iteration, so that a benchmark program can
// print its ratios against the raw baseline at the end. Runs are keyed by the case (function and
// arguments, "Fill_Raw/5000"), each repetition kept apart; a case's time is their median.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            std::string name = r.run_name.function_name;
            if (!r.run_name.args.empty()) name += "/" + r.run_name.args;
            m_times[name].push_back(r.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The median time of a case's repetitions; 0 when it did not run.
    double Time(const std::string &aName) const {
        const auto it = m_times.find(aName);
        if (it == m_times.end() || it->second.empty()) return 0.0;
        std::vector<double> times = it->second;
        std::sort(times.begin(), times.end());
        const size_t n = times.size();
        return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    }
    // One line: aProgram's time over aRaw's at the two sizes (the cases' argument), and how
    // aProgram grows from the one to the other.
    void PrintRatios(const char *aTitle, const std::string &aProgram, const std::string &aRaw, int aSmall,
                     int aLarge) const {
        const auto time = [this](const std::string &aCase, int aSize) { return Time(aCase + "/" + std::to_string(aSize)); };
        const double p = time(aProgram, aSmall), pBig = time(aProgram, aLarge), r = time(aRaw, aSmall),
                     rBig = time(aRaw, aLarge);
        if (p <= 0 || r <= 0) return;
        std::printf("\n%s: %.2f (%d)  %.2f (%d); %d/%d: %.2f\n", aTitle, p / r, aSmall, rBig > 0 ? pBig / rBig : 0.0,
                    aLarge, aLarge, aSmall, pBig / p);
    }
    size_t Repetitions(const std::string &aName) const {
        const auto it = m_times.find(aName);
        return it == m_times.end() ? 0 : it->second.size();
    }

private:
    std::map<std::string, std::vector<double>> m_times;
};

// Runs the cases the command line names, reported on the console, then prints aSummary of their
// times.
inline void RunCases(int argc, char **argv, const std::function<void(const RatioReporter &)> &aSummary) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (aSummary) aSummary(reporter);
    std::fflush(stdout);
}

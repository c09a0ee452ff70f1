#pragma once
// A console reporter that remembers each run's time per iteration, so that a benchmark program can
// print its ratios against the raw baseline at the end.

#include <benchmark/benchmark.h>

#include <map>
#include <string>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &r : runs) {
            const std::string name = r.benchmark_name();
            m_times[name.substr(0, name.find("/iterations:"))] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The time of a run by its name with its arguments ("Fill_Raw/5000"); 0 when it did not run.
    double Time(const std::string &aName) const {
        const auto it = m_times.find(aName);
        return it == m_times.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> m_times;
};

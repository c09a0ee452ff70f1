#pragma once
// A console reporter that remembers each run's time per iteration, so that a benchmark program can
// print its ratios against the raw baseline at the end. Runs are keyed by the case (function and
// arguments, "Fill_Raw/5000"), each repetition kept apart; a case's time is their median.

#include <benchmark/benchmark.h>

#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/scripted_prompts.h"

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            std::string name = r.run_name.function_name;
            if (!r.run_name.args.empty()) name += "/" + r.run_name.args;
            m_times[name].push_back(r.GetAdjustedRealTime());
            for (const auto &[counter, value] : r.counters) m_counters[name][counter] = value;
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
    // A counter of a case's last run; 0 when it did not run.
    double Counter(const std::string &aName, const std::string &aCounter) const {
        const auto it = m_counters.find(aName);
        if (it == m_counters.end()) return 0.0;
        const auto c = it->second.find(aCounter);
        return c == it->second.end() ? 0.0 : double(c->second);
    }
    size_t Repetitions(const std::string &aName) const {
        const auto it = m_times.find(aName);
        return it == m_times.end() ? 0 : it->second.size();
    }

private:
    std::map<std::string, std::vector<double>> m_times;
    std::map<std::string, std::map<std::string, double>> m_counters;
};

// Runs the cases the command line names, reported on the console, then prints aSummary of their
// times. Every prompt goes to the scripted double, as in the tests: a message is recorded and a
// confirmation nobody scripted is answered No, so that no case ever waits on a dialog.
// The user's settings are not the benchmark's: a window size or a data folder kept there would change
// what the cases measure, so every program reads and writes settings in a folder of its own.
inline void UsePrivateSettings() {
    static QTemporaryDir home;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
}

inline void RunCases(int argc, char **argv, const std::function<void(const RatioReporter &)> &aSummary) {
    UsePrivateSettings();
    zel::PromptService *const before = zel::setPromptService(&zel::test::scriptedPrompts());
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (aSummary) aSummary(reporter);
    std::fflush(stdout);
    zel::setPromptService(before);
}

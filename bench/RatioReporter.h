// Every benchmark here is judged against a reference measured in the same
// run. This reporter prints Google Benchmark's usual table and keeps each
// benchmark's time per iteration, so that main can print the ratios after
// the run. Where repetitions are asked for, the median stands for the
// benchmark.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace bench {

enum class Clock {
    Cpu, // CPU time of this thread: a busy shared machine disturbs it least
    Real // wall time, where waiting is part of what is measured
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(Clock Which = Clock::Cpu) : FClock(Which) {}

    void ReportRuns(const std::vector<Run>& Runs) override {
        ConsoleReporter::ReportRuns(Runs);
        for (const Run& r : Runs) {
            const double t =
                FClock == Clock::Cpu ? r.GetAdjustedCPUTime() : r.GetAdjustedRealTime();
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            const bool single = r.run_type == Run::RT_Iteration && r.iterations > 0;
            if (!median && !single) continue;
            for (const std::string& name : {r.run_name.str(), r.run_name.function_name}) {
                if (single && FMedian.count(name)) continue;
                FTimes[name] = t;
                if (median) FMedian.insert(name);
            }
        }
    }

    // The time per iteration, in the benchmark's own unit, of the benchmark
    // named Name (with its arguments, or its function name alone); 0 when it
    // did not run.
    double Time(const std::string& Name) const {
        const auto it = FTimes.find(Name);
        return it == FTimes.end() ? 0 : it->second;
    }
    bool Ran(const std::string& Name) const { return FTimes.count(Name) != 0; }

private:
    Clock FClock;
    std::map<std::string, double> FTimes;
    std::set<std::string> FMedian;
};

} // namespace bench

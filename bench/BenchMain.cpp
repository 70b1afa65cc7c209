// Runs every benchmark, then prints one line per comparison:
//   ratio <name> = <x>      numerator time / denominator time, measured in this run
//   ratio <name> = <x>      (growth) the cost per extra item at one count / at another
//   time <benchmark> = <t>  the absolute time of both sides, for the ratios that ask for it
//   share <name> = <pct>    a benchmark's time as a percentage of a budget
//   share <name> = <x>      (counter) a benchmark's counter as a fraction of a budget
// Pairs whose benchmarks did not run in this process are left out (scripts/bench runs the
// window benchmarks in a process of their own).
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

struct Ratio {
    const char* name;
    const char* numerator;
    const char* denominator;
    bool showTimes = false;
};

// Each pair is measured side by side in the same run.
const std::vector<Ratio> kRatios = {
    {"bus_dispatch", "BM_BusDispatch", "BM_PlainFunctionCalls10"},
    {"every_frame_actions@1000", "BM_EveryFrameActions/1000", "BM_PlainFunctions/1000"},
    {"every_frame_actions", "BM_EveryFrameActions/10000", "BM_PlainFunctions/10000"},
    {"tweens@1000", "BM_TweensFrame/1000", "BM_PlainLerpsFrame/1000"},
    {"tweens", "BM_TweensFrame/10000", "BM_PlainLerpsFrame/10000"},
    {"prefs_set", "BM_PrefsSetInt", "BM_RawSqliteUpsert"},
    {"prefs_open", "BM_PrefsOpenFullCheck", "BM_PrefsOpenNoCheck", true},
    {"raycasts", "BM_EngineRaycasts", "BM_BulletRaycasts"},
    {"trigger_step", "BM_TriggerStep/1000", "BM_TriggerStep/0"},
    {"frame_1000_objects", "BM_Frame1000Objects", "BM_EmptyFrame"},
    {"gameplay_window_frame", "BM_GameplayWindowFrame/0", "BM_BareWindowFrame"},
    {"gameplay_window_frame@full_scale", "BM_GameplayWindowFrame/1", "BM_BareWindowFrame"},
    // Our frame over the same draw work replayed through the thinnest GL program.
    {"gameplay_window_floor", "BM_GameplayWindowFrame/1", "BM_GameplayWindowFloor"},
    {"frame_1000_objects_floor", "BM_Frame1000Objects", "BM_Frame1000ObjectsFloor"},
};

// The cost per extra item at `many` extras over the cost per extra item at `few`: 1 for
// a cost that grows linearly.
struct Growth {
    const char* name;
    const char* none;
    const char* few;
    const char* many;
    double fewCount;
    double manyCount;
};

const std::vector<Growth> kGrowths = {
    {"orb_scaling", "BM_OrbScaling/0", "BM_OrbScaling/500", "BM_OrbScaling/8000", 500.0, 8000.0},
    {"orb_setup_scaling", "BM_OrbSetUp/0/iterations:5", "BM_OrbSetUp/500/iterations:5",
     "BM_OrbSetUp/8000/iterations:5", 500.0, 8000.0},
};

struct Share {
    const char* name;
    const char* benchmark;
    const char* baseline;  // subtracted: the frame's own cost excludes an empty frame
    double budgetNs;
};

const std::vector<Share> kShares = {
    {"gameplay_frame_budget", "BM_GameplayFrame", "BM_EmptySceneFrame", 16.7e6},
    {"pets_frame_budget", "BM_PetsGameplayFrame", "BM_GameplayFrame", 16.7e6},
    // One second of sound mixed, as a share of one core's second.
    {"audio_mix_16_busy_voices_core", "BM_MixSecond16Voices", "", 1e9},
    {"audio_mix_16_bank_voices_core", "BM_MixSecond16BankVoices", "", 1e9},
};

// A counter of a benchmark (milliseconds) as a fraction of a budget.
struct CounterShare {
    const char* name;
    const char* benchmark;
    const char* counter;
    double budgetMs;
};

const std::vector<CounterShare> kCounterShares = {
    {"two_core_frame_budget", "BM_TwoCoreMinute/iterations:1", "median_ms", 16.7},
    {"two_core_frame_budget_p99", "BM_TwoCoreMinute/iterations:1", "p99_ms", 16.7},
};

// Keeps each benchmark's time per iteration in nanoseconds: with --benchmark_repetitions, the
// median of the repetitions (a loaded machine's outliers left out).
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                skipped[run.benchmark_name()] = run.error_message;
            } else if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") {
                    nanos[run.run_name.str()] = Nanos(run);
                }
            } else if (run.iterations > 0) {
                nanos[run.benchmark_name()] = Nanos(run);
                for (const auto& [name, counter] : run.counters) {
                    counters[run.benchmark_name() + ":" + name] = counter.value;
                }
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> nanos;
    std::map<std::string, double> counters;
    std::map<std::string, std::string> skipped;

private:
    static double Nanos(const Run& run) {
        return run.GetAdjustedRealTime() *
               benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
               benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto find = [&](const char* name) -> const double* {
        const auto it = reporter.nanos.find(name);
        return it == reporter.nanos.end() ? nullptr : &it->second;
    };
    for (const Ratio& r : kRatios) {
        const double* num = find(r.numerator);
        const double* den = find(r.denominator);
        if (num != nullptr && den != nullptr && *den > 0.0) {
            std::printf("ratio %s = %.2f\n", r.name, *num / *den);
            if (r.showTimes) {
                std::printf("time %s = %.1f us\ntime %s = %.1f us\n", r.numerator, *num / 1e3,
                            r.denominator, *den / 1e3);
            }
        }
    }
    for (const Growth& g : kGrowths) {
        const double* none = find(g.none);
        const double* few = find(g.few);
        const double* many = find(g.many);
        if (none != nullptr && few != nullptr && many != nullptr && *few > *none) {
            const double perFew = (*few - *none) / g.fewCount;
            const double perMany = (*many - *none) / g.manyCount;
            std::printf("ratio %s = %.2f  (%.3f us per extra at %.0f, %.3f us at %.0f)\n", g.name,
                        perMany / perFew, perMany / 1000.0, g.manyCount, perFew / 1000.0,
                        g.fewCount);
        }
    }
    for (const Share& s : kShares) {
        const double* value = find(s.benchmark);
        const double* base = find(s.baseline);
        if (value != nullptr) {
            const double own = *value - (base != nullptr ? *base : 0.0);
            std::printf("share %s = %.3f\n", s.name, 100.0 * own / s.budgetNs);
        }
    }
    for (const CounterShare& s : kCounterShares) {
        const auto it = reporter.counters.find(std::string(s.benchmark) + ":" + s.counter);
        if (it != reporter.counters.end()) {
            std::printf("share %s = %.3f  (%.2f ms of %.1f)\n", s.name, it->second / s.budgetMs,
                        it->second, s.budgetMs);
        }
    }
    for (const auto& [name, why] : reporter.skipped) {
        std::printf("skipped %s: %s\n", name.c_str(), why.c_str());
    }
    return 0;
}

#include <cstddef>
#include <functional>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/base/Service.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

// One frame of the tween manager against the same number of hand-written
// animations (advance a clock, lerp, write through a std::function). The
// manager's frame should cost at most three times the hand-written one.

namespace {

constexpr float kTweenFrameTime = 1.0f / 60.0f;
// Long enough that no tween ends while the benchmark runs.
constexpr float kLongDuration = 1e6f;

void BM_TweensFrame(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    engine::TweenManager manager;
    const engine::Service<engine::TweenManager>::Scope installed(manager);
    std::vector<float> values(count, 0.0f);
    for (std::size_t i = 0; i < count; ++i) {
        float* value = &values[i];
        engine::Tweens::To<float>([value] { return *value; }, [value](float v) { *value = v; },
                                  1.0f, kLongDuration);
    }
    manager.Update(kTweenFrameTime);  // every tween reads its start value here
    for (auto _ : state) {
        manager.Update(kTweenFrameTime);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}
BENCHMARK(BM_TweensFrame)->Arg(1000)->Arg(10000);

struct PlainLerp {
    float from = 0.0f;
    float to = 1.0f;
    float duration = kLongDuration;
    double time = 0.0;
    std::function<void(float)> set;
};

void BM_PlainLerpsFrame(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<float> values(count, 0.0f);
    std::vector<PlainLerp> lerps(count);
    for (std::size_t i = 0; i < count; ++i) {
        float* value = &values[i];
        lerps[i].set = [value](float v) { *value = v; };
    }
    for (auto _ : state) {
        for (PlainLerp& lerp : lerps) {
            lerp.time += kTweenFrameTime;
            const auto t = static_cast<float>(lerp.time / lerp.duration);
            lerp.set(lerp.from + (lerp.to - lerp.from) * t);
        }
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}
BENCHMARK(BM_PlainLerpsFrame)->Arg(1000)->Arg(10000);

}  // namespace

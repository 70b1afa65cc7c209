// Costs of the game frame's two hot paths, each next to the plain loop it replaces:
// a bus dispatch against calling its handlers directly, and one frame of every-frame
// actions on the scheduler against calling the same number of plain functions.

#include <functional>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/events/ForceReloadLevelEvent.h"
#include "core/events/GameEventSystem.h"
#include "core/timing/UpdateService.h"
#include "engine/app/App.h"
#include "engine/base/Callback.h"
#include "engine/routines/Scheduler.h"
#include "engine/time/Time.h"

namespace {

constexpr int kHandlers = 10;

// What a handler does: just enough work that it cannot be dropped.
struct Sink {
    long count = 0;
    void Run() { ++count; }
};

void BM_BusDispatch(benchmark::State& state) {
    std::vector<Sink> sinks(kHandlers);
    EventSystem::GameEventSystem bus;
    for (Sink& sink : sinks) {
        bus.AddEventListener<ForceReloadLevelEvent>(engine::Bind(&sink, &Sink::Run));
    }
    const ForceReloadLevelEvent event;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bus.Dispatch(event));
    }
    benchmark::DoNotOptimize(sinks.front().count);
}
BENCHMARK(BM_BusDispatch);

void BM_PlainFunctionCalls10(benchmark::State& state) {
    std::vector<Sink> sinks(kHandlers);
    std::vector<std::function<void()>> calls;
    for (Sink& sink : sinks) {
        calls.emplace_back([&sink] { sink.Run(); });
    }
    for (auto _ : state) {
        for (const auto& call : calls) {
            call();
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sinks.front().count);
}
BENCHMARK(BM_PlainFunctionCalls10);

// One frame's update tick with N every-frame actions scheduled through the service.
void BM_EveryFrameActions(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    engine::App app;
    auto& service = app.GetWorld().CreateObject("Services").AddBehaviour<UpdateService>();
    std::vector<Sink> sinks(n);
    for (Sink& sink : sinks) {
        service.AddActionToUpdate(engine::Bind(&sink, &Sink::Run));
    }
    engine::Scheduler& scheduler = app.GetScheduler();
    for (auto _ : state) {
        engine::Time::BeginFrame(1.0f / 60.0f);
        scheduler.Tick(engine::Segment::Update);
    }
    benchmark::DoNotOptimize(sinks.front().count);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EveryFrameActions)->Arg(1000)->Arg(10000);

void BM_PlainFunctions(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<Sink> sinks(n);
    std::vector<std::function<void()>> calls;
    calls.reserve(n);
    for (Sink& sink : sinks) {
        calls.emplace_back([&sink] { sink.Run(); });
    }
    for (auto _ : state) {
        for (const auto& call : calls) {
            call();
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sinks.front().count);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainFunctions)->Arg(1000)->Arg(10000);

}  // namespace

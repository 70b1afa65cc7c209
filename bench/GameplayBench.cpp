// One headless frame of the real gameplay scene (the player running, every orb,
// portal and prop live) against one headless frame of an empty scene.
#include <benchmark/benchmark.h>

#include "content/Content.h"
#include "engine/app/App.h"
#include "engine/input/Input.h"

namespace {

constexpr int kFramesToReachTheLobby = 240;

void BM_GameplayFrame(benchmark::State& state) {
    engine::App app;  // its store is in memory: the benchmark leaves no progress behind
    content::RegisterContent(app.GetWorld());
    app.GetWorld().LoadSceneNow(content::BootScene());
    app.Step(kFramesToReachTheLobby);
    // Hold a drag upward from the middle of the screen: the runner keeps running.
    engine::Input::FeedPointerDown(engine::Input::kMousePointerId, {360.0f, 400.0f});
    app.Step(2);
    engine::Input::FeedPointerMove(engine::Input::kMousePointerId, {360.0f, 560.0f});
    app.Step(2);
    for (auto _ : state) {
        app.Step(1);
    }
    state.SetLabel(app.GetWorld().CurrentSceneName() + ", " +
                   std::to_string(app.GetWorld().ObjectCount()) + " objects");
}
BENCHMARK(BM_GameplayFrame);

void BM_EmptySceneFrame(benchmark::State& state) {
    engine::App app;
    app.GetWorld().RegisterScene("Empty", [](engine::World&) {});
    app.GetWorld().LoadSceneNow("Empty");
    for (auto _ : state) {
        app.Step(1);
    }
}
BENCHMARK(BM_EmptySceneFrame);

}  // namespace

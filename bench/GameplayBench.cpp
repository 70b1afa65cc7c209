// One headless frame of the real gameplay scene (the player running, every orb,
// portal and prop live) against one headless frame of an empty scene; and the same gameplay
// frame with a full set of pets (three following the runner, twelve stored in the room).
#include <functional>
#include <string>

#include <benchmark/benchmark.h>

#include "content/Content.h"
#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "pets/PetsManager.h"

namespace {

constexpr int kFramesToReachTheLobby = 240;
constexpr int kFollowingPets = 3;
constexpr int kStoredPets = 12;

// Frames of the lobby with the runner running; `setup` runs once the lobby is there.
void RunGameplayFrames(benchmark::State& state, const std::function<void()>& setup) {
    engine::App app;  // its store is in memory: the benchmark leaves no progress behind
    content::RegisterContent(app.GetWorld());
    app.GetWorld().LoadSceneNow(content::BootScene());
    app.Step(kFramesToReachTheLobby);
    if (setup) {
        setup();
    }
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

void BM_GameplayFrame(benchmark::State& state) {
    RunGameplayFrames(state, nullptr);
}
BENCHMARK(BM_GameplayFrame);

// The first pets fill the active slots, the rest go to the grid.
void BM_PetsGameplayFrame(benchmark::State& state) {
    RunGameplayFrames(state, [&state] {
        Zipwell::Scripts::PetsManager* manager = Zipwell::Scripts::PetsManager::instance.Get();
        if (manager == nullptr || manager->Pets.empty()) {
            state.SkipWithError("the gameplay scene has no pets");
            return;
        }
        const std::string kind = manager->Pets.front()->name;
        for (int i = 0; i < kFollowingPets + kStoredPets; ++i) {
            if (!manager->CreatePet(kind)) {
                state.SkipWithError("the scene has room for fewer than 15 pets");
                return;
            }
        }
    });
}
BENCHMARK(BM_PetsGameplayFrame);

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

// The real gameplay scene (the player running, every orb, portal and prop live): one
// headless frame against one of an empty scene; the same frame with a full set of pets
// (three following the runner, twelve stored in the room); the same frame with thousands of
// extra orbs on the ground (each extra orb should cost the same however many there are); and
// one windowed frame against a bare clear and swap.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include "bench/FloorReplay.h"
#include "content/Content.h"
#include "content/kits/OrbKit.h"
#include "engine/app/App.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "gameplay/SpeedOrb.h"
#include "pets/PetsManager.h"

namespace {

constexpr int kFramesToReachTheLobby = 240;
constexpr int kFollowingPets = 3;
constexpr int kStoredPets = 12;
// Extra orbs stand this far apart on a square grid centred on the lobby's spawn, one unit
// above its ground: the runner's circle takes it through some of them.
constexpr float kExtraOrbSpacing = 1.6f;
constexpr float kExtraOrbHeight = 1.0f;

// Boots the game into the lobby, runs `setup` once the lobby is there, and holds a drag
// upward from the middle of the screen: the runner keeps running.
void StartRunning(engine::App& app, const std::function<void()>& setup = nullptr) {
    content::RegisterContent(app.GetWorld());
    app.GetWorld().LoadSceneNow(content::BootScene());
    app.Step(kFramesToReachTheLobby);
    if (setup) {
        setup();
    }
    engine::Input::FeedPointerDown(engine::Input::kMousePointerId, {360.0f, 400.0f});
    app.Step(2);
    engine::Input::FeedPointerMove(engine::Input::kMousePointerId, {360.0f, 560.0f});
    app.Step(2);
}

// Frames of the lobby with the runner running.
void RunGameplayFrames(benchmark::State& state, const std::function<void()>& setup) {
    engine::App app;  // its store is in memory: the benchmark leaves no progress behind
    StartRunning(app, setup);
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

// The gameplay frame with state.range(0) extra orbs; BenchMain divides the growth over
// the run without extras by the number of extras.
void BM_OrbScaling(benchmark::State& state) {
    engine::App app;
    StartRunning(app);
    const int extra = static_cast<int>(state.range(0));
    engine::World& world = app.GetWorld();
    engine::SceneObject& parent = world.CreateObject("ExtraOrbs");
    content::OrbKit kit;
    int side = 1;
    while (side * side < extra) {
        ++side;
    }
    const float half = static_cast<float>(side - 1) * kExtraOrbSpacing * 0.5f;
    for (int i = 0; i < extra; ++i) {
        const glm::vec3 at(static_cast<float>(i % side) * kExtraOrbSpacing - half, 0.0f,
                           static_cast<float>(i / side) * kExtraOrbSpacing - half);
        kit.Orb(parent, at).Object().SetPosition(at + glm::vec3(0.0f, kExtraOrbHeight, 0.0f));
    }
    app.Step(2);  // the new orbs' first frames
    for (auto _ : state) {
        app.Step(1);
    }
    state.counters["orbs"] =
        static_cast<double>(world.FindAll<Zipwell::Scripts::SpeedOrb>().size());
}
BENCHMARK(BM_OrbScaling)->Arg(0)->Arg(500)->Arg(8000)->Unit(benchmark::kMicrosecond);

// Setting up state.range(0) orbs in the running lobby (each a kinematic body, a trigger and
// two renderers), each time in a fresh game: each orb should cost the same however many came
// before it.
void BM_OrbSetUp(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        {
            engine::App app;
            StartRunning(app);
            content::OrbKit kit;
            engine::SceneObject& parent = app.GetWorld().CreateObject("ExtraOrbs");
            state.ResumeTiming();
            for (int i = 0; i < count; ++i) {
                const auto x = static_cast<float>(i % 100) * kExtraOrbSpacing;
                const auto z = static_cast<float>(i / 100) * kExtraOrbSpacing;
                kit.Orb(parent, glm::vec3(x, 0.0f, z));
            }
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OrbSetUp)->Arg(0)->Arg(500)->Arg(8000)->Iterations(5)->Unit(benchmark::kMillisecond);

// Windowed frames at a phone's size, unpaced, each waited for until the GPU is done. As
// the game runs them (not a fixed-step run): the scene scale follows the frame cost.
engine::AppOptions Windowed(float sceneScale = engine::AppOptions::kAutoSceneScale) {
    engine::AppOptions options;
    options.headless = false;
    options.width = 720;
    options.height = 1280;
    options.sceneScale = sceneScale;
    return options;
}

void WindowFrames(benchmark::State& state, engine::App& app) {
    engine::Platform::SetTargetFrameRate(0);
    app.Step(1);
    for (auto _ : state) {
        app.Step(1);
        app.GetRenderer().Finish();
    }
    const engine::RenderStats& stats = app.GetRenderer().Stats();
    state.counters["draws"] = stats.drawCalls;
    state.counters["instances"] = stats.meshInstances;
    state.counters["glyphs"] = stats.glyphs;
    state.counters["scene_scale"] = stats.sceneScale;
}

// scripts/bench runs the two window benchmarks in a process of their own with the software
// rasteriser on the calling thread (LP_NUM_THREADS=0): a phone-class machine's cores.
void BM_GameplayWindowFrame(benchmark::State& state) {
    engine::App app(Windowed(state.range(0) == 0 ? engine::AppOptions::kAutoSceneScale : 1.0f));
    if (!app.GetRenderer().HasGl()) {
        state.SkipWithError("no window (no display and no offscreen video driver)");
        return;
    }
    StartRunning(app);
    WindowFrames(state, app);
    engine::Platform::SetTargetFrameRate(60);
}
// 0: the scene scale the game picks (automatic); 1: the full-size scene throughout.
BENCHMARK(BM_GameplayWindowFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The floor of the full-size gameplay frame: the same frame's draw work through the thinnest
// GL program (bench/FloorReplay.h), on one rasteriser thread like the pair above.
void BM_GameplayWindowFloor(benchmark::State& state) {
    engine::App app(Windowed(1.0f));
    if (!app.GetRenderer().HasGl()) {
        state.SkipWithError("no window (no display and no offscreen video driver)");
        return;
    }
    StartRunning(app);
    engine::Platform::SetTargetFrameRate(0);
    app.Step(1);
    RunFloor(state, "gameplay", app.GetPlatform(), app.GetRenderer(), app.GetWorld(), 720, 1280);
    engine::Platform::SetTargetFrameRate(60);
}
BENCHMARK(BM_GameplayWindowFloor)->Unit(benchmark::kMillisecond);

void BM_BareWindowFrame(benchmark::State& state) {
    engine::App app(Windowed());
    if (!app.GetRenderer().HasGl()) {
        state.SkipWithError("no window (no display and no offscreen video driver)");
        return;
    }
    app.GetWorld().RegisterScene("Bare", [](engine::World& world) {
        world.CreateObject("Camera").AddBehaviour<engine::Camera>().SetClearMode(
            engine::CameraClear::SolidColor);
    });
    app.GetWorld().LoadSceneNow("Bare");
    WindowFrames(state, app);
    engine::Platform::SetTargetFrameRate(60);
}
BENCHMARK(BM_BareWindowFrame)->Unit(benchmark::kMillisecond);

// A scripted minute of play at a phone's size, every frame 1/60 s of game time (the same scene
// in every run), unpaced, each frame waited for until the GPU is done. scripts/bench runs it
// pinned to two cores with Mesa's own choice of rasteriser threads: a two-core phone. The
// median and the 99th percentile of the frame times go to BenchMain as counters.
constexpr int kMinuteFrames = 3600;
// The drag turns to a new heading this often: the runner crosses the lobby, meets orbs, pets
// and portals' surroundings rather than standing in one view.
constexpr int kFramesPerHeading = 90;
constexpr float kDragReach = 160.0f;

void BM_TwoCoreMinute(benchmark::State& state) {
    engine::AppOptions options = Windowed(1.0f);
    options.fixedStep = true;
    engine::App app(options);
    if (!app.GetRenderer().HasGl()) {
        state.SkipWithError("no window (no display and no offscreen video driver)");
        return;
    }
    StartRunning(app);
    engine::Platform::SetTargetFrameRate(0);
    const glm::vec2 centre(360.0f, 400.0f);
    std::vector<double> millis;
    millis.reserve(kMinuteFrames);
    for (auto _ : state) {
        millis.clear();
        for (int frame = 0; frame < kMinuteFrames; ++frame) {
            if (frame % kFramesPerHeading == 0) {
                // Headings 137.5 degrees apart (the golden angle): every direction in turn.
                const float heading =
                    glm::radians(137.5f * static_cast<float>(frame / kFramesPerHeading));
                engine::Input::FeedPointerMove(
                    engine::Input::kMousePointerId,
                    centre + kDragReach * glm::vec2(std::sin(heading), std::cos(heading)));
            }
            const auto start = std::chrono::steady_clock::now();
            app.Step(1);
            app.GetRenderer().Finish();
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            millis.push_back(took.count());
        }
    }
    engine::Platform::SetTargetFrameRate(60);
    std::sort(millis.begin(), millis.end());
    const auto at = [&](double share) {
        return millis[std::min(millis.size() - 1, static_cast<std::size_t>(
                                                      share * static_cast<double>(millis.size())))];
    };
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = millis.back();
    state.counters["scene_scale"] = app.GetRenderer().Stats().sceneScale;
}
BENCHMARK(BM_TwoCoreMinute)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

#pragma once

#include <memory>
#include <string>

#include "engine/routines/Scheduler.h"
#include "engine/scene/World.h"

namespace engine {

struct AppOptions {
    // No window and no GL; frames advance by fixedFrameTime.
    bool headless = true;
    int width = 720;
    int height = 1280;
    float fixedFrameTime = 1.0f / 60.0f;
};

// Ties the engine together and runs the frame loop on one thread. Each frame:
// input and UI events, physics steps (physics-step hooks, physics routines,
// simulation and trigger notifications), first-frame hooks, frame hooks, update
// routines, tweens, after-frame hooks and late routines, rendering, end-of-frame
// routines, then deferred destruction and scene-load completion.
class App {
public:
    explicit App(AppOptions options = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static App& Current();

    World& GetWorld() { return *world_; }
    Scheduler& GetScheduler() { return *scheduler_; }
    const AppOptions& Options() const { return options_; }

    // Runs n frames of fixedFrameTime each (headless stepping for tests and scripts).
    void Step(int frames = 1);
    // Runs one frame of the given length.
    void RunFrame(float deltaTime);

    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // Frames run since start.
    std::int64_t FrameCount() const;

private:
    AppOptions options_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<World> world_;
    bool quitRequested_ = false;
};

}  // namespace engine

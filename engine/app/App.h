// engine/app: the frame loop that ties the engine modules together, and the game
// executable's runner (options, preference store, seed, input scripts, dumps).
// Depends on: every other engine module.
// Start here (the order of one frame), then Runner.h, CommandLine.h and InputScript.h.

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/app/Screenshots.h"
#include "engine/audio/Audio.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Renderer.h"
#include "engine/routines/Scheduler.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

namespace engine {

struct AppOptions {
    // No window and no GL; frames advance by fixedFrameTime.
    bool headless = true;
    int width = 720;
    int height = 1280;
    float fixedFrameTime = 1.0f / 60.0f;
    // With a window too, every frame lasts fixedFrameTime (paced to the target rate
    // still): scripted and counted runs then give the same result windowed as headless.
    bool fixedStep = false;
    // The 3D scene's share of the screen's width and height (Renderer::SetSceneScale), or
    // kAutoSceneScale: full size; once frames keep taking longer than the frame budget (a slow
    // device), a trial of frames at kSlowSceneScale, kept for the rest of the run only when
    // they measured clearly cheaper than the full-size ones (a software rasteriser's upscale
    // can cost as much as the smaller scene saves), else full size for good. Fixed-step runs
    // (scripts, counted frames) stay at full size, so their pictures do not depend on the
    // machine.
    static constexpr float kAutoSceneScale = 0.0f;
    static constexpr float kSlowSceneScale = 0.5f;
    float sceneScale = kAutoSceneScale;
    // The store the game reads and writes; it must outlive the app. None: the app makes a
    // fresh one in memory, so every app starts with empty preferences.
    PreferenceStore* store = nullptr;
    // No sound at all: the sound device is not opened (headless never opens it).
    bool mute = false;
};

// Ties the engine together and runs the frame loop on one thread. Each frame:
// input and UI events, physics steps (physics-step hooks, physics routines,
// simulation and trigger notifications), first-frame hooks, frame hooks, update
// routines, tweens, after-frame hooks and late routines, rendering, end-of-frame
// routines, then deferred destruction and scene-load completion.
//
// The app provides the engine's services (engine/base/Service.h): it installs itself, its
// platform, renderer, scheduler, tween manager, world, physics world, audio and preference store
// when it is made, and uninstalls them when it is destroyed, after the world's objects and
// the scheduler's routines are gone.
class App {
public:
    explicit App(AppOptions options = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    static constexpr const char* kServiceName = "app";

    static App& Current();
    static bool HasCurrent();

    World& GetWorld() { return *world_; }
    Scheduler& GetScheduler() { return *scheduler_; }
    PhysicsWorld& GetPhysics() { return *physics_; }
    // A window (SdlPlatform) unless headless; the renderer draws only with a window.
    Platform& GetPlatform() { return *platform_; }
    Renderer& GetRenderer() { return *renderer_; }
    // Pictures of the world (--screenshot); a requested one comes from the next frame.
    Screenshots& GetScreenshots() { return screenshots_; }
    PreferenceStore& GetStore() { return *store_; }
    // Live when a sound device opened; silent headless, muted or without a device.
    Audio& GetAudio() { return *audio_; }
    const AppOptions& Options() const { return options_; }

    // Runs n frames of fixedFrameTime each (headless stepping for tests and scripts).
    void Step(int frames = 1);
    // Runs one frame of the given length.
    void RunFrame(float deltaTime);
    // Runs one frame: of fixedFrameTime headless or with fixedStep, else of the real time since the
    // last frame with a window (paced to the target frame rate by the platform).
    void RunOneFrame();
    // Called at the start of every frame, right after the input state is cleared:
    // the place where the platform's events or an input script are fed in.
    void SetInputFeeder(std::function<void()> feeder) { inputFeeder_ = std::move(feeder); }

    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // Frames run since start.
    std::int64_t FrameCount() const;

private:
    // Opens the platform's sound device and makes the audio service live on it.
    void OpenAudio();
    // With ZW_AUDIO_TRACE=FILE: every effect and the frame of the device's stream it started
    // on, for tests that read what the device wrote (SDL's disk driver).
    void WriteAudioTrace() const;
    // The automatic scene scale: counts frames in a row that overran the budget, then tries
    // the smaller scene and keeps it only when its frames cost less.
    void WatchFrameCost(double seconds);

    AppOptions options_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Audio> audio_;
    Screenshots screenshots_;
    std::unique_ptr<PreferenceStore> ownStore_;
    PreferenceStore* store_ = nullptr;
    std::function<void()> inputFeeder_;
    bool quitRequested_ = false;
    double lastFrameStart_ = -1.0;
    bool autoSceneScale_ = false;
    int lateFrames_ = 0;
    // What the late full-size frames cost in all; the trial's frames so far and their cost.
    double lateCost_ = 0.0;
    int trialFrames_ = -1;
    double trialCost_ = 0.0;
};

}  // namespace engine

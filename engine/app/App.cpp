#include "engine/app/App.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Service.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/time/Time.h"
#include "engine/ui/UiEventSystem.h"

namespace engine {

namespace {

std::string FormatMs(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", ms);
    return text;
}

}  // namespace

App::App(AppOptions options) : options_(options) {
    Time::Reset();
    Input::Reset();
    Screen::SetSize(options_.width, options_.height);
    if (!options_.headless) {
        WindowOptions window;
        window.width = options_.width;
        window.height = options_.height;
        platform_ = SdlPlatform::Create(window);
        if (!platform_) {
            Log::Error("App: no window could be opened; running headless");
        }
    }
    if (!platform_) {
        platform_ = std::make_unique<HeadlessPlatform>(options_.width, options_.height);
    }
    renderer_ = platform_->HasGl() ? std::make_unique<Renderer>(platform_->Flavor())
                                   : std::make_unique<Renderer>();
    if (options_.sceneScale == AppOptions::kAutoSceneScale) {
        autoSceneScale_ = renderer_->HasGl() && !options_.fixedStep;
    } else {
        renderer_->SetSceneScale(options_.sceneScale);
    }
    UiEventSystem::Reset();
    scheduler_ = std::make_unique<Scheduler>();
    tweens_ = std::make_unique<TweenManager>();
    physics_ = std::make_unique<PhysicsWorld>();
    world_ = std::make_unique<World>();
    if (options_.store == nullptr) {
        ownStore_ = std::make_unique<PreferenceStore>();
    }
    store_ = options_.store != nullptr ? options_.store : ownStore_.get();

    audio_ = std::make_unique<Audio>();
    if (!options_.headless && !options_.mute) {
        OpenAudio();
    }

    Service<App>::Install(*this);
    Service<Audio>::Install(*audio_);
    Service<PreferenceStore>::Install(*store_);
    Service<Platform>::Install(*platform_);
    Service<Renderer>::Install(*renderer_);
    Service<Scheduler>::Install(*scheduler_);
    Service<TweenManager>::Install(*tweens_);
    Service<World>::Install(*world_);
    // After the world: the physics world takes in what is enabled in the current world.
    Service<PhysicsWorld>::Install(*physics_);
}

App::~App() {
    // Behaviours and routines may still use the services while they are torn down.
    world_->DestroyAll();
    scheduler_->StopAll();
    Service<PhysicsWorld>::Uninstall(*physics_);
    Service<World>::Uninstall(*world_);
    Service<TweenManager>::Uninstall(*tweens_);
    Service<Scheduler>::Uninstall(*scheduler_);
    Service<Renderer>::Uninstall(*renderer_);
    Service<Platform>::Uninstall(*platform_);
    Service<PreferenceStore>::Uninstall(*store_);
    Service<Audio>::Uninstall(*audio_);
    Service<App>::Uninstall(*this);
    world_.reset();
    // The device's thread stops before the mixer it pulls from goes.
    platform_->CloseAudio();
    if (audio_->Live()) {
        const AudioLatency latency = audio_->Latency();
        Log::Info("Audio: " + std::to_string(latency.sounds) +
                  " sounds; from the call to the device's buffer " + FormatMs(latency.meanMs) +
                  " ms on average, " + FormatMs(latency.maxMs) +
                  " ms at most; then one buffer of " +
                  std::to_string(audio_->Format().bufferFrames) + " frames (" +
                  FormatMs(latency.bufferMs) + " ms) to be heard");
        WriteAudioTrace();
    }
    audio_.reset();
    physics_.reset();
    tweens_.reset();
    scheduler_.reset();
    // GL objects go before the context that holds them.
    renderer_.reset();
    platform_.reset();
}

void App::WriteAudioTrace() const {
    const char* path = std::getenv("ZW_AUDIO_TRACE");
    if (path == nullptr || *path == '\0') {
        return;
    }
    std::ofstream file(path);
    file << "rate " << audio_->Format().sampleRate << "\n";
    for (const PlayedSound& sound : audio_->Played()) {
        file << sound.frame << ' ' << sound.name << "\n";
    }
    if (!file) {
        Log::Warning(std::string("Audio: cannot write the trace to ") + path);
    }
}

void App::OpenAudio() {
    AudioDeviceFormat format;
    std::string why;
    if (!platform_->OpenAudio(&Audio::RenderInto, audio_.get(), format, why)) {
        Log::Info("App: no sound device (" + why + "); playing silently");
        return;
    }
    // The mixer is made for the format the device gave before the device starts pulling.
    audio_->Start({format.sampleRate, format.bufferFrames});
    platform_->ResumeAudio();
}

App& App::Current() {
    return Service<App>::Current();
}

bool App::HasCurrent() {
    return Service<App>::Find() != nullptr;
}

std::int64_t App::FrameCount() const {
    return Time::FrameCount();
}

void App::Step(int frames) {
    for (int i = 0; i < frames && !quitRequested_; ++i) {
        RunFrame(options_.fixedFrameTime);
    }
}

void App::RunOneFrame() {
    if (platform_->IsHeadless() || options_.fixedStep) {
        RunFrame(options_.fixedFrameTime);
        return;
    }
    // A stall (a debugger, a dragged window) must not turn into one huge step.
    constexpr double kMaxFrameTime = 0.1;
    const double now = platform_->NowSeconds();
    const double elapsed = lastFrameStart_ < 0.0 ? options_.fixedFrameTime : now - lastFrameStart_;
    lastFrameStart_ = now;
    RunFrame(static_cast<float>(
        elapsed < 0.0 ? 0.0 : (elapsed > kMaxFrameTime ? kMaxFrameTime : elapsed)));
}

void App::WatchFrameCost(double seconds) {
    // Late by this share of the budget, this many frames in a row (a second and a half):
    // one slow frame (a scene load) does not count. Swaps do not wait for the display (the
    // platform paces frames after this), so the time is the frame's own work.
    constexpr double kLateShare = 0.9;
    constexpr int kLateFramesToScale = 90;
    // The trial: this many frames at the smaller size after the first (which makes the
    // off-screen target), kept when they cost at most this share of the late ones.
    constexpr int kTrialFrames = 60;
    constexpr double kCheaperShare = 0.85;
    const int percent = static_cast<int>(AppOptions::kSlowSceneScale * 100.0f);
    if (trialFrames_ >= 0) {
        if (trialFrames_++ > 0) {
            trialCost_ += seconds;
        }
        if (trialFrames_ <= kTrialFrames) {
            return;
        }
        autoSceneScale_ = false;
        const double trial = trialCost_ / kTrialFrames;
        const double full = lateCost_ / kLateFramesToScale;
        const std::string costs = " (" + std::to_string(static_cast<int>(trial * 1e3)) +
                                  " ms a frame against " +
                                  std::to_string(static_cast<int>(full * 1e3)) + " ms)";
        if (trial <= full * kCheaperShare) {
            Log::Info("App: frames take longer than the frame budget; the 3D scene is drawn at " +
                      std::to_string(percent) + "% size from now on" + costs +
                      " (--scene-scale 1 keeps it full)");
        } else {
            renderer_->SetSceneScale(1.0f);
            Log::Info("App: a 3D scene at " + std::to_string(percent) +
                      "% size is no cheaper on this device" + costs + "; it stays at full size");
        }
        return;
    }
    const int fps = Platform::TargetFrameRate();
    const double budget = 1.0 / static_cast<double>(fps > 0 ? fps : 60);
    if (seconds > budget * kLateShare) {
        ++lateFrames_;
        lateCost_ += seconds;
    } else {
        lateFrames_ = 0;
        lateCost_ = 0.0;
    }
    if (lateFrames_ < kLateFramesToScale) {
        return;
    }
    trialFrames_ = 0;
    trialCost_ = 0.0;
    renderer_->SetSceneScale(AppOptions::kSlowSceneScale);
}

void App::RunFrame(float deltaTime) {
    const double frameStart = autoSceneScale_ ? platform_->NowSeconds() : 0.0;
    Time::BeginFrame(deltaTime);

    // 1. Platform events, input state and UI events.
    Input::BeginFrame();
    const PlatformEvents events = platform_->PumpEvents();
    if (events.quitRequested) {
        quitRequested_ = true;
    }
    if (events.pauseChanged) {
        world_->RunApplicationPause(events.paused);
    }
    if (inputFeeder_) {
        inputFeeder_();
    }
    UiEventSystem::ProcessFrame();

    // 2. Physics steps.
    world_->RunFirstFrames();
    const int steps = Time::PhysicsStepsDue();
    for (int i = 0; i < steps; ++i) {
        Time::BeginPhysicsStep();
        world_->RunPhysicsStep();
        scheduler_->Tick(Segment::PhysicsStep);
        // Simulation and trigger notifications.
        physics_->Step();
        Time::EndPhysicsStep();
    }

    // 3-5. First-frame hooks, frame hooks, update routines.
    world_->RunFirstFrames();
    world_->RunFrame();
    scheduler_->Tick(Segment::Update);

    // 6. Tweens.
    tweens_->Update(Time::DeltaTime());

    // 7. After-frame hooks and late routines.
    world_->RunAfterFrame();
    scheduler_->Tick(Segment::AfterFrame);

    // 8. Rendering (nothing is drawn headless; frames are paced only with a window).
    renderer_->RenderFrame(*world_);
    screenshots_.BeforePresent(*renderer_, *world_);
    platform_->Present();
    screenshots_.AfterPresent(*renderer_);
    if (autoSceneScale_) {
        WatchFrameCost(platform_->NowSeconds() - frameStart);
    }
    platform_->WaitForNextFrame();

    // 9-10. End-of-frame routines, deferred destruction, scene-load completion.
    scheduler_->TickEndOfFrame();
    world_->EndOfFrame();
}

}  // namespace engine

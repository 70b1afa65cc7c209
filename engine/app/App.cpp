#include "engine/app/App.h"

#include "engine/time/Time.h"

namespace engine {

namespace {

App* gCurrent = nullptr;

}  // namespace

App::App(AppOptions options) : options_(options) {
    Time::Reset();
    scheduler_ = std::make_unique<Scheduler>();
    world_ = std::make_unique<World>();
    gCurrent = this;
}

App::~App() {
    // Behaviours may stop routines or touch services while they are torn down.
    world_->DestroyAll();
    world_.reset();
    scheduler_.reset();
    if (gCurrent == this) {
        gCurrent = nullptr;
    }
}

App& App::Current() { return *gCurrent; }

std::int64_t App::FrameCount() const { return Time::FrameCount(); }

void App::Step(int frames) {
    for (int i = 0; i < frames && !quitRequested_; ++i) {
        RunFrame(options_.fixedFrameTime);
    }
}

void App::RunFrame(float deltaTime) {
    Time::BeginFrame(deltaTime);

    // 1. Platform events, input state and UI events.

    // 2. Physics steps.
    world_->RunFirstFrames();
    const int steps = Time::PhysicsStepsDue();
    for (int i = 0; i < steps; ++i) {
        Time::BeginPhysicsStep();
        world_->RunPhysicsStep();
        scheduler_->Tick(Segment::PhysicsStep);
        // Simulation and trigger notifications.
        Time::EndPhysicsStep();
    }

    // 3-5. First-frame hooks, frame hooks, update routines.
    world_->RunFirstFrames();
    world_->RunFrame();
    scheduler_->Tick(Segment::Update);

    // 6. Tweens.

    // 7. After-frame hooks and late routines.
    world_->RunAfterFrame();
    scheduler_->Tick(Segment::AfterFrame);

    // 8. Rendering.

    // 9-10. End-of-frame routines, deferred destruction, scene-load completion.
    scheduler_->TickEndOfFrame();
    world_->EndOfFrame();
}

}  // namespace engine

#include "engine/time/Time.h"

namespace engine {

namespace {

// Guards against a death spiral after a long stall: at most this many steps a frame.
constexpr int kMaxStepsPerFrame = 8;
// Frame times are sums of floats; a step that is due within this margin is taken.
constexpr double kStepEpsilon = 1e-6;

struct Clock {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    std::int64_t frameCount = 0;
    bool inPhysicsStep = false;
};

Clock& TheClock() {
    static Clock clock;
    return clock;
}

}  // namespace

float Time::DeltaTime() {
    const Clock& c = TheClock();
    return c.inPhysicsStep ? kFixedDeltaTime : c.deltaTime;
}

float Time::UnscaledDeltaTime() {
    return TheClock().unscaledDeltaTime;
}

double Time::Now() {
    const Clock& c = TheClock();
    return c.inPhysicsStep ? c.fixedTime : c.time;
}

double Time::UnscaledNow() {
    return TheClock().unscaledTime;
}
float Time::TimeScale() {
    return TheClock().timeScale;
}
void Time::SetTimeScale(float scale) {
    TheClock().timeScale = scale < 0.0f ? 0.0f : scale;
}
std::int64_t Time::FrameCount() {
    return TheClock().frameCount;
}
bool Time::InPhysicsStep() {
    return TheClock().inPhysicsStep;
}

void Time::Reset() {
    TheClock() = Clock{};
}

void Time::BeginFrame(float unscaledDelta) {
    Clock& c = TheClock();
    c.frameCount++;
    c.unscaledDeltaTime = unscaledDelta;
    c.deltaTime = unscaledDelta * c.timeScale;
    c.unscaledTime += unscaledDelta;
    c.time += c.deltaTime;
}

int Time::PhysicsStepsDue() {
    const Clock& c = TheClock();
    int steps = 0;
    double next = c.fixedTime + kFixedDeltaTime;
    while (next <= c.time + kStepEpsilon && steps < kMaxStepsPerFrame) {
        steps++;
        next += kFixedDeltaTime;
    }
    return steps;
}

void Time::BeginPhysicsStep() {
    Clock& c = TheClock();
    c.fixedTime += kFixedDeltaTime;
    c.inPhysicsStep = true;
}

void Time::EndPhysicsStep() {
    Clock& c = TheClock();
    c.inPhysicsStep = false;
    // After a stall the step clock may lag far behind; let it catch up silently.
    if (c.time - c.fixedTime > kMaxStepsPerFrame * kFixedDeltaTime) {
        c.fixedTime = c.time;
    }
}

}  // namespace engine

/*
 * Simulates particles on the CPU and turns them into quads. Each update ages and moves the living
 * ones, removes the expired, then spawns new ones by time, by distance travelled and by bursts on
 * a repeating cycle. All of these, and Emit, go through Spawn, which enforces the particle cap and
 * applies shape, space and random ranges. Fractions of a particle carry over between updates.
 * Enabling starts from a clean state, and stopping lets living particles finish unless a clear is
 * asked for.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

constexpr float kGravity = 9.81f;
// Screen-space systems fall in pixels; one world unit reads as about 100 px.
constexpr float kScreenGravity = 981.0f;
// Caps on per-step work, so a bad setting (huge rate, tiny interval) cannot stall a frame.
constexpr int kMaxBurstCycles = 1000;
constexpr int kMaxCycleWraps = 64;

float Pick(const FloatRange& range, Random& random) {
    // Equal ends return without drawing a random number, so fixed settings do not advance the
    // sequence.
    return range.min == range.max ? range.min : random.Range(range.min, range.max);
}

Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

std::uint64_t NextEmitterSeed() {
    static std::uint64_t counter = 0;
    // Multiplying the counter by an odd constant gives a different 64-bit value for each count, so
    // emitters do not share a seed.
    return Random::kDefaultSeed ^ (0x9E3779B97F4A7C15ull * ++counter);
}

}  // namespace

ParticleEmitter::ParticleEmitter() : random_(NextEmitterSeed()) {}

void ParticleEmitter::Play() {
    // Playing while already emitting does not restart the cycle. Living particles are kept either
    // way.
    if (emitting_) {
        return;
    }
    emitting_ = true;
    cycleTime_ = 0.0f;
    timeCarry_ = 0.0f;
    distanceCarry_ = 0.0f;
    // Distance counts from where the emitter is at its next update, not from where it
    // stopped.
    hasLastPosition_ = false;
}

void ParticleEmitter::Stop(bool clear) {
    emitting_ = false;
    if (clear) {
        Clear();
    }
}

void ParticleEmitter::Clear() {
    particles_.clear();
    // A clear marks a break in the path (a teleport): distance counts afresh from here.
    distanceCarry_ = 0.0f;
    hasLastPosition_ = false;
}

// Works whether or not the emitter is playing; anything above the cap is dropped in Spawn.
void ParticleEmitter::Emit(int count) {
    const glm::vec3 at = EmitterPosition();
    for (int i = 0; i < count; ++i) {
        Spawn(at);
    }
}

void ParticleEmitter::SetDuration(float seconds) {
    // The lower limit keeps the cycle loop in Simulate advancing; NaN or infinity becomes 5
    // seconds.
    duration_ = std::isfinite(seconds) ? std::max(seconds, 0.05f) : 5.0f;
}

void ParticleEmitter::SetMaxParticles(int count) {
    // Lowering the cap only blocks new spawns; particles already alive stay until they expire.
    maxParticles_ = std::max(count, 0);
}

void ParticleEmitter::SetStartColor(const Color& a, const Color& b) {
    startColorA_ = a;
    startColorB_ = b;
}

void ParticleEmitter::SetSizeOverLifetime(float start, float end) {
    sizeStart_ = start;
    sizeEnd_ = end;
}

void ParticleEmitter::SetSphere(float radius) {
    shape_ = EmitterShape::Sphere;
    shapeRadius_ = std::max(radius, 0.0f);
}

void ParticleEmitter::SetCone(float angleDegrees, float radius) {
    shape_ = EmitterShape::Cone;
    coneAngle_ = std::clamp(angleDegrees, 0.0f, 90.0f);
    shapeRadius_ = std::max(radius, 0.0f);
}

void ParticleEmitter::OnEnable() {
    // OnDisable leaves the particles in place, so old ones are removed here before the emitter is
    // shown again.
    Clear();
    cycleTime_ = 0.0f;
    timeCarry_ = 0.0f;
    distanceCarry_ = 0.0f;
    hasLastPosition_ = false;
    enabledFrame_ = Time::FrameCount();
    emitting_ = playOnActivate_;
    GetWorld().Live<ParticleEmitter>().Add(*this);
}

void ParticleEmitter::OnDisable() {
    emitting_ = false;
    GetWorld().Live<ParticleEmitter>().Remove(*this);
}

void ParticleEmitter::AfterFrame() {
    // Whoever activated the emitter may still move it this frame (pooled effects are
    // placed right after they are handed out); start from the next frame.
    if (Time::FrameCount() == enabledFrame_) {
        return;
    }
    Simulate(unscaledTime_ ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void ParticleEmitter::Simulate(float dt) {
    // A zero step still lets distance-driven particles appear, while nothing ages and no burst
    // fires.
    if (!std::isfinite(dt) || dt < 0.0f) {
        dt = 0.0f;
    }
    const glm::vec3 position = EmitterPosition();
    if (!hasLastPosition_) {
        lastPosition_ = position;
        hasLastPosition_ = true;
    }

    const glm::vec3 gravity = Gravity();
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so gravity already counts in the same step: from rest
        // with a modifier of 1, a world-space step of 0.1 gives a velocity of -0.981 and a drop of
        // 0.0981.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());

    // Spawning comes after ageing, so new particles start at age 0 and first move in the next
    // update.
    if (emitting_) {
        // At 10 per second and steps of 0.016 the carry grows by 0.16; the seventh step reaches
        // 1.12, spawns one and keeps 0.12.
        timeCarry_ += std::max(rateOverTime_, 0.0f) * dt;
        // The limit keeps the conversion to int in range when the carry gets huge.
        const int byTime = static_cast<int>(std::min(timeCarry_, 1e6f));
        timeCarry_ -= static_cast<float>(byTime);
        for (int i = 0; i < byTime; ++i) {
            Spawn(position);
        }

        // Spread distance-driven particles along the path moved since the last update.
        distanceCarry_ +=
            std::max(rateOverDistance_, 0.0f) * glm::distance(position, lastPosition_);
        const int byDistance = static_cast<int>(std::min(distanceCarry_, 1e6f));
        distanceCarry_ -= static_cast<float>(byDistance);
        for (int i = 0; i < byDistance; ++i) {
            // Counting from i + 1 puts the last particle at the current position: four over a move
            // from x = 0 to x = 2 land at 0.5, 1, 1.5 and 2.
            const float t = static_cast<float>(i + 1) / static_cast<float>(byDistance);
            Spawn(lastPosition_ + (position - lastPosition_) * t);
        }

        float remaining = dt;
        // One step may cross the end of the cycle. With a duration of 2, a cycle time of 1.9 and a
        // step of 0.3, the first pass covers 1.9 to 2 and the second 0 to 0.2. Time left after the
        // last permitted wrap is dropped.
        for (int wrap = 0; wrap < kMaxCycleWraps; ++wrap) {
            const float end = cycleTime_ + remaining;
            if (end < duration_) {
                EmitBursts(cycleTime_, end, position);
                cycleTime_ = end;
                break;
            }
            EmitBursts(cycleTime_, duration_, position);
            remaining = end - duration_;
            cycleTime_ = 0.0f;
            if (!looping_) {
                emitting_ = false;
                break;
            }
            // The step ended exactly on the cycle's end, so a burst at time 0 fires at the next
            // update.
            if (remaining <= 0.0f) {
                break;
            }
        }
    }
    lastPosition_ = position;
}

void ParticleEmitter::EmitBursts(float from, float to, const glm::vec3& at) {
    for (const ParticleBurst& burst : bursts_) {
        const int cycles = std::clamp(burst.cycles, 1, kMaxBurstCycles);
        for (int c = 0; c < cycles; ++c) {
            const float t = burst.time + static_cast<float>(c) * std::max(burst.interval, 0.0f);
            // The range includes its start but not its end, so a burst on the border of two steps
            // fires once. A burst timed at or past the duration does not fire.
            if (t >= from && t < to) {
                for (int i = 0; i < burst.count; ++i) {
                    Spawn(at);
                }
            }
        }
    }
}

void ParticleEmitter::Spawn(const glm::vec3& at) {
    // Spawns over the cap are lost, not queued, because callers have already taken them off their
    // carry.
    if (static_cast<int>(particles_.size()) >= maxParticles_) {
        return;
    }
    glm::vec3 offset(0.0f);
    glm::vec3 direction(0.0f, 0.0f, 1.0f);
    if (shape_ == EmitterShape::Sphere) {
        // A uniform direction from a uniform height and angle on the unit sphere.
        const float z = random_.Range(-1.0f, 1.0f);
        const float phi = random_.Range(0.0f, glm::two_pi<float>());
        const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = {ring * std::cos(phi), ring * std::sin(phi), z};
        offset = direction * (shapeRadius_ * random_.Value());
    } else {
        const float phi = random_.Range(0.0f, glm::two_pi<float>());
        // The square root shifts directions outward to make up for the wider area there: with 30
        // degrees, a draw of 0.25 gives 15 instead of 7.5.
        const float spread = glm::radians(coneAngle_) * std::sqrt(random_.Value());
        direction = {std::sin(spread) * std::cos(phi), std::sin(spread) * std::sin(phi),
                     std::cos(spread)};
        const float r = shapeRadius_ * std::sqrt(random_.Value());
        // The start point uses the same angle phi as the direction, so particles leaving
        // off-centre lean away from the axis.
        offset = {r * std::cos(phi), r * std::sin(phi), 0.0f};
    }
    const glm::quat rotation = Object().Rotation();
    if (space_ == ParticleSpace::Screen) {
        // On screen the cone points along the object's up (+y), and depth means nothing.
        direction = rotation * glm::vec3(direction.x, direction.z, direction.y);
        offset = rotation * glm::vec3(offset.x, offset.z, offset.y);
        // The direction is not normalised again, so one that pointed partly into depth moves more
        // slowly on screen.
        direction.z = 0.0f;
        offset.z = 0.0f;
    } else {
        direction = rotation * direction;
        offset = rotation * offset;
    }

    Particle p;
    // Local particles store their place relative to the emitter, and CollectQuads adds its current
    // position back. Rotation is applied once, at spawn, so turning the emitter later does not
    // turn them.
    p.position = (space_ == ParticleSpace::Local ? at - EmitterPosition() : at) + offset;
    p.velocity = direction * Pick(startSpeed_, random_);
    // The minimum lifetime keeps the age / lifetime division in CollectQuads away from zero.
    p.lifetime = std::max(Pick(startLifetime_, random_), 0.001f);
    p.size = Pick(startSize_, random_);
    p.color = startColorA_ == startColorB_
                  ? startColorA_
                  : LerpUnclamped(startColorA_, startColorB_, random_.Value());
    particles_.push_back(p);
}

glm::vec3 ParticleEmitter::EmitterPosition() const {
    return Object().Position();
}

glm::vec3 ParticleEmitter::Gravity() const {
    const float g = space_ == ParticleSpace::Screen ? kScreenGravity : kGravity;
    return {0.0f, -g * gravityModifier_, 0.0f};
}

// Appends without clearing, so several emitters can fill one list.
void ParticleEmitter::CollectQuads(std::vector<ParticleQuad>& out) const {
    const glm::vec3 origin = space_ == ParticleSpace::Local ? EmitterPosition() : glm::vec3(0.0f);
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        ParticleQuad quad;
        quad.center = origin + p.position;
        // The lifetime factor multiplies the spawned size: a size of 2 with factors going from 1
        // to 0 draws at 1 halfway through.
        quad.size = p.size * (sizeStart_ + (sizeEnd_ - sizeStart_) * t);
        quad.color = Multiply(p.color, colorOverLife_.Evaluate(t));
        out.push_back(quad);
    }
}

}  // namespace engine

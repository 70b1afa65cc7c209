#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/base/Color.h"
#include "engine/base/Gradient.h"
#include "engine/base/Random.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"

namespace engine {

// A value picked uniformly between min and max for each new particle.
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
    FloatRange() = default;
    FloatRange(float value) : min(value), max(value) {}  // NOLINT(google-explicit-constructor)
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

// `count` particles at `time` seconds into each cycle, repeated `cycles` times
// `interval` seconds apart.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;
};

enum class EmitterShape {
    Sphere,  // from inside a ball, flying outward
    Cone,    // from a disc, flying along the object's forward within an angle
};

enum class ParticleSpace {
    World,   // particles stay where they were born
    Local,   // particles move with the emitter's position
    Screen,  // pixels (origin bottom-left), drawn with the screen UI; gravity in px/s^2
};

struct Particle {
    glm::vec3 position{0.0f};  // world (or local offset, or pixels; see ParticleSpace)
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    Color color;
};

// One particle ready to draw: a camera-facing quad (or a screen square).
struct ParticleQuad {
    glm::vec3 center{0.0f};
    float size = 1.0f;
    Color color;
};

// A CPU-simulated particle system. It plays when its object is activated (unless told
// not to) and restarts afresh at every activation; it stops emitting on deactivation.
// Simulation runs after every frame. The frame an emitter is activated it does not
// simulate at all, so an effect placed right after activation starts where it was put.
// Randomness comes from its own seeded generator: runs repeat exactly.
class ParticleEmitter : public Behaviour {
public:
    ParticleEmitter();

    // --- playback ---
    // Starts emitting from the start of a cycle (no-op while already emitting).
    void Play();
    // Stops emitting; live particles fade out unless cleared too.
    void Stop(bool clear = false);
    // Removes every live particle; distance emission counts afresh from the next update, so
    // a clear after a jump leaves no streak along it.
    void Clear();
    // Emits count particles at once at the current position.
    void Emit(int count);
    bool IsEmitting() const { return emitting_; }
    // Emitting or still showing particles.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }

    // Advances the system by dt seconds (AfterFrame calls it with the frame time).
    void Simulate(float dt);

    // --- emission ---
    float RateOverTime() const { return rateOverTime_; }
    void SetRateOverTime(float perSecond) { rateOverTime_ = perSecond; }
    float RateOverDistance() const { return rateOverDistance_; }
    void SetRateOverDistance(float perUnit) { rateOverDistance_ = perUnit; }
    const std::vector<ParticleBurst>& Bursts() const { return bursts_; }
    void SetBursts(std::vector<ParticleBurst> bursts) { bursts_ = std::move(bursts); }
    void AddBurst(const ParticleBurst& burst) { bursts_.push_back(burst); }
    // Seconds per cycle; bursts are placed in it. Without looping, emission ends after one.
    float Duration() const { return duration_; }
    void SetDuration(float seconds);
    bool Looping() const { return looping_; }
    void SetLooping(bool looping) { looping_ = looping; }
    bool PlayOnActivate() const { return playOnActivate_; }
    void SetPlayOnActivate(bool play) { playOnActivate_ = play; }
    int MaxParticles() const { return maxParticles_; }
    void SetMaxParticles(int count);

    // --- particles at birth ---
    void SetStartLifetime(FloatRange seconds) { startLifetime_ = seconds; }
    FloatRange StartLifetime() const { return startLifetime_; }
    void SetStartSpeed(FloatRange speed) { startSpeed_ = speed; }
    FloatRange StartSpeed() const { return startSpeed_; }
    void SetStartSize(FloatRange size) { startSize_ = size; }
    FloatRange StartSize() const { return startSize_; }
    // Each particle picks a colour between the two.
    void SetStartColor(const Color& color) { startColorA_ = startColorB_ = color; }
    void SetStartColor(const Color& a, const Color& b);

    // --- over the particle's life (t = age / lifetime) ---
    // Multiplies the start colour; white everywhere by default.
    void SetColorOverLifetime(Gradient gradient) { colorOverLife_ = std::move(gradient); }
    const Gradient& ColorOverLifetime() const { return colorOverLife_; }
    // The size multiplier blends linearly from start to end.
    void SetSizeOverLifetime(float start, float end);
    // 1 = world gravity (9.81 down; 981 px/s^2 in screen space).
    float GravityModifier() const { return gravityModifier_; }
    void SetGravityModifier(float modifier) { gravityModifier_ = modifier; }

    // --- shape and space ---
    void SetSphere(float radius);
    void SetCone(float angleDegrees, float radius);
    EmitterShape Shape() const { return shape_; }
    ParticleSpace Space() const { return space_; }
    void SetSpace(ParticleSpace space) { space_ = space; }
    bool UseUnscaledTime() const { return unscaledTime_; }
    void SetUseUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }

    // --- look ---
    TextureKind Texture() const { return texture_; }
    void SetTexture(TextureKind texture) { texture_ = texture; }
    // Additive blending for glows; plain alpha blending otherwise.
    bool Additive() const { return additive_; }
    void SetAdditive(bool additive) { additive_ = additive; }

    void SetSeed(std::uint64_t seed) { random_.Reseed(seed); }

    // The live particles as quads in world space (or pixels for Screen).
    void CollectQuads(std::vector<ParticleQuad>& out) const;

    // Also joins the world's list of these while active and enabled (see MeshRenderer).
    void OnEnable() final;
    void OnDisable() final;
    void AfterFrame() override;

private:
    void Spawn(const glm::vec3& at);
    void EmitBursts(float from, float to, const glm::vec3& at);
    glm::vec3 EmitterPosition() const;
    glm::vec3 Gravity() const;

    std::vector<Particle> particles_;
    Random random_;

    float rateOverTime_ = 10.0f;
    float rateOverDistance_ = 0.0f;
    std::vector<ParticleBurst> bursts_;
    float duration_ = 5.0f;
    bool looping_ = true;
    bool playOnActivate_ = true;
    int maxParticles_ = 1000;

    FloatRange startLifetime_{1.0f};
    FloatRange startSpeed_{2.0f};
    FloatRange startSize_{0.3f};
    Color startColorA_ = Color::White();
    Color startColorB_ = Color::White();
    Gradient colorOverLife_;
    float sizeStart_ = 1.0f;
    float sizeEnd_ = 1.0f;
    float gravityModifier_ = 0.0f;

    EmitterShape shape_ = EmitterShape::Cone;
    float shapeRadius_ = 0.1f;
    float coneAngle_ = 25.0f;
    ParticleSpace space_ = ParticleSpace::World;
    bool unscaledTime_ = false;
    TextureKind texture_ = TextureKind::SoftDot;
    bool additive_ = false;

    bool emitting_ = false;
    float cycleTime_ = 0.0f;
    float timeCarry_ = 0.0f;
    float distanceCarry_ = 0.0f;
    bool hasLastPosition_ = false;
    glm::vec3 lastPosition_{0.0f};
    std::int64_t enabledFrame_ = -1;
};

}  // namespace engine

/*
 * Checks when particles are born, where they appear and when they disappear, by stepping a whole
 * app at 60 frames a second and counting. The fixture gives particles a 100 second life, so unless
 * a test shortens it the live count equals the number emitted. Most tests switch off emission over
 * time and use bursts, distance or direct Emit calls to isolate one source. Activation, stopping
 * and clearing act on the same emitter in different ways, and several tests depend on the order in
 * which an object is moved, cleared and stepped.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/app/App.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

namespace {

using engine::ParticleBurst;
using engine::ParticleEmitter;

// An emitter whose particles live long enough to be counted, headless at 60 fps.
class Emitters : public ::testing::Test {
protected:
    // Each call creates another object and points the object member at it, so after two calls that
    // member refers to the second. The emitter is already playing when it is returned.
    ParticleEmitter& MakeEmitter(float rate) {
        object = &app.GetWorld().CreateObject("Fx");
        auto& emitter = object->AddBehaviour<ParticleEmitter>();
        emitter.SetRateOverTime(rate);
        emitter.SetStartLifetime(100.0f);
        return emitter;
    }

    engine::App app;
    engine::SceneObject* object = nullptr;
};

TEST_F(Emitters, RateOverTimeEmitsThatManyPerSecond) {
    auto& emitter = MakeEmitter(10.0f);
    EXPECT_TRUE(emitter.IsEmitting());
    app.Step(60);
    EXPECT_NEAR(emitter.ParticleCount(), 10, 1);
    app.Step(120);
    // 60 + 120 frames are 3 seconds, so 10 per second gives 30; the tolerance of one allows for
    // rounding at a frame boundary.
    EXPECT_NEAR(emitter.ParticleCount(), 30, 1);
}

TEST_F(Emitters, BurstsFireAtTheirTimesAndRepeatEveryLoop) {
    auto& emitter = MakeEmitter(0.0f);
    emitter.SetDuration(1.0f);
    // The second burst emits 5 particles three times, 0.1 s apart, at 0.5, 0.6 and 0.7 s. One full
    // loop therefore yields 25 + 15 = 40.
    emitter.SetBursts({ParticleBurst{0.0f, 25, 1, 0.0f}, ParticleBurst{0.5f, 5, 3, 0.1f}});
    app.Step(20);  // 0.33 s
    EXPECT_EQ(emitter.ParticleCount(), 25);
    app.Step(20);  // 0.67 s: the repeating burst has fired at 0.5 and 0.6
    EXPECT_EQ(emitter.ParticleCount(), 35);
    app.Step(10);  // 0.83 s
    EXPECT_EQ(emitter.ParticleCount(), 40);
    app.Step(20);  // 1.17 s: the next loop's first burst
    // 40 from the first loop plus the 25 that open the second.
    EXPECT_EQ(emitter.ParticleCount(), 65);
}

TEST_F(Emitters, WithoutLoopingEmissionEndsAfterOneDuration) {
    auto& emitter = MakeEmitter(0.0f);
    emitter.SetDuration(1.0f);
    emitter.SetLooping(false);
    emitter.AddBurst({0.0f, 25, 1, 0.0f});
    // 70 frames run past the one second duration, so a looping emitter would hold 50 by now.
    app.Step(70);
    EXPECT_EQ(emitter.ParticleCount(), 25);
    EXPECT_FALSE(emitter.IsEmitting());
    // Emission is over, but the particles still have most of their 100 seconds left, and that
    // counts as alive.
    EXPECT_TRUE(emitter.IsAlive());
}

TEST_F(Emitters, StopLetsParticlesDieClearRemovesThemAtOnce) {
    auto& emitter = MakeEmitter(20.0f);
    emitter.SetStartLifetime(0.5f);
    app.Step(30);
    const int live = emitter.ParticleCount();
    EXPECT_GT(live, 5);
    emitter.Stop();
    app.Step(1);
    EXPECT_GT(emitter.ParticleCount(), 0);
    EXPECT_LE(emitter.ParticleCount(), live);
    // 40 frames are about 0.67 s, longer than the 0.5 s lifetime, so even the youngest particle
    // has expired.
    app.Step(40);
    EXPECT_EQ(emitter.ParticleCount(), 0);
    EXPECT_FALSE(emitter.IsAlive());

    emitter.Play();
    app.Step(15);
    EXPECT_GT(emitter.ParticleCount(), 0);
    emitter.Clear();
    EXPECT_EQ(emitter.ParticleCount(), 0);
    // Clearing removes particles without stopping emission, the reverse of Stop.
    EXPECT_TRUE(emitter.IsEmitting());
}

TEST_F(Emitters, DeactivationStopsAndReactivationRestartsAfresh) {
    auto& emitter = MakeEmitter(20.0f);
    app.Step(30);
    const int before = emitter.ParticleCount();
    object->SetActive(false);
    app.Step(30);
    // Particles are frozen while the object is inactive: none are added and none expire.
    EXPECT_EQ(emitter.ParticleCount(), before);
    EXPECT_FALSE(emitter.IsEmitting());
    object->SetActive(true);
    // Checked before any step, because activation itself has to empty the emitter.
    EXPECT_EQ(emitter.ParticleCount(), 0);
    EXPECT_TRUE(emitter.IsEmitting());
    app.Step(30);
    EXPECT_NEAR(emitter.ParticleCount(), 10, 1);
}

TEST_F(Emitters, NotPlayingOnActivationWaitsForPlay) {
    auto& emitter = MakeEmitter(20.0f);
    emitter.SetPlayOnActivate(false);
    // The emitter began playing when it was added, before the option was turned off. Cycling the
    // object gives it a fresh activation under the new setting.
    object->SetActive(false);
    object->SetActive(true);
    app.Step(30);
    EXPECT_EQ(emitter.ParticleCount(), 0);
    emitter.Play();
    app.Step(30);
    EXPECT_NEAR(emitter.ParticleCount(), 10, 1);
}

// Does one thing to a target in its after-frame hook when armed.
class AfterFrameAction : public engine::Behaviour {
public:
    // Runs once at the next after-frame hook and is then emptied, so a test has to set it again
    // for another run.
    std::function<void()> action;
    void AfterFrame() override {
        if (action) {
            action();
            action = nullptr;
        }
    }
};

TEST_F(Emitters, EffectPlacedRightAfterActivationNeverEmitsAtItsOldPlace) {
    // A pooled effect is handed out (activated) and placed by code that runs on either
    // side of the emitter's own update in the same frame.
    auto& world = app.GetWorld();
    // Created before the emitter, while the placer is created after it, so the emitter stands
    // between the two in creation order.
    auto& activator = world.CreateObject("Pool").AddBehaviour<AfterFrameAction>();
    auto& emitter = MakeEmitter(0.0f);
    // With zero radius and zero speed a particle stays exactly where it was emitted, so its
    // position reveals where the emitter thought it was.
    emitter.SetSphere(0.0f);
    emitter.SetStartSpeed(0.0f);
    emitter.AddBurst({0.0f, 10, 1, 0.0f});
    auto& placer = world.CreateObject("Caller").AddBehaviour<AfterFrameAction>();
    app.Step(2);
    ASSERT_EQ(emitter.ParticleCount(), 10);
    object->SetActive(false);
    app.Step(1);

    const glm::vec3 target(10.0f, 0.0f, 0.0f);
    activator.action = [this] { object->SetActive(true); };
    placer.action = [this, target] { object->SetPosition(target); };
    app.Step(2);
    // The burst has to fire again after reactivation; without this check an empty list would pass
    // the loop below.
    ASSERT_EQ(emitter.ParticleCount(), 10);
    for (const engine::Particle& p : emitter.Particles()) {
        EXPECT_LT(glm::distance(p.position, target), 1e-4f);
    }
}

TEST_F(Emitters, RateOverDistanceFollowsMovementAndCanBeZeroedAndRestored) {
    auto& emitter = MakeEmitter(0.0f);
    emitter.SetSphere(0.0f);
    emitter.SetStartSpeed(0.0f);
    emitter.SetRateOverDistance(5.0f);
    // Lets the emitter take up its starting place before any movement is measured.
    app.Step(1);
    for (int i = 1; i <= 20; ++i) {
        object->SetPosition({0.1f * static_cast<float>(i), 0.0f, 0.0f});
        app.Step(1);
    }
    // 20 moves of 0.1 cover 2 units, and 5 per unit gives 10.
    EXPECT_NEAR(emitter.ParticleCount(), 10, 1);
    for (const engine::Particle& p : emitter.Particles()) {
        EXPECT_GE(p.position.x, 0.0f);
        EXPECT_LE(p.position.x, 2.0f + 1e-4f);
    }

    // The game reads the rate, zeroes it while standing still, then restores it.
    const float stored = emitter.RateOverDistance();
    emitter.SetRateOverDistance(0.0f);
    const int before = emitter.ParticleCount();
    for (int i = 1; i <= 20; ++i) {
        object->SetPosition({2.0f + 0.1f * static_cast<float>(i), 0.0f, 0.0f});
        app.Step(1);
    }
    EXPECT_EQ(emitter.ParticleCount(), before);
    emitter.SetRateOverDistance(stored);
    object->SetPosition({4.2f, 0.0f, 0.0f});
    app.Step(1);
    // Only the new 0.2 units count: no backlog from the zeroed stretch.
    EXPECT_EQ(emitter.ParticleCount(), before + 1);
}

TEST_F(Emitters, AClearAfterAJumpLeavesNoStreakAlongIt) {
    auto& emitter = MakeEmitter(0.0f);
    emitter.SetRateOverDistance(3.0f);
    app.Step(2);
    object->SetPosition({300.0f, 0.0f, 0.0f});  // a warp to another area
    // Clear has to follow the move, so that distance is measured from the new place. At 3 per unit
    // the jump would otherwise be worth 900 particles.
    emitter.Clear();
    app.Step(1);
    EXPECT_EQ(emitter.ParticleCount(), 0) << "the jump itself lays no dust";
    object->SetPosition({301.0f, 0.0f, 0.0f});
    app.Step(1);
    EXPECT_EQ(emitter.ParticleCount(), 3) << "running on from the new place does";
}

TEST_F(Emitters, SameSeedGivesTheSameParticles) {
    auto& a = MakeEmitter(30.0f);
    auto& b = MakeEmitter(30.0f);
    for (ParticleEmitter* e : {&a, &b}) {
        e->SetSphere(1.0f);
        e->SetStartSpeed({1.0f, 3.0f});
        e->SetStartSize({0.1f, 0.5f});
        // Both emitters get the same seed before the first step, so every random draw for
        // position, speed and size should match exactly.
        e->SetSeed(42);
    }
    app.Step(30);
    ASSERT_EQ(a.ParticleCount(), b.ParticleCount());
    for (std::size_t i = 0; i < a.Particles().size(); ++i) {
        EXPECT_EQ(a.Particles()[i].position, b.Particles()[i].position);
        EXPECT_EQ(a.Particles()[i].size, b.Particles()[i].size);
    }
}

TEST_F(Emitters, ColourAndSizeChangeOverTheParticlesLife) {
    auto& emitter = MakeEmitter(0.0f);
    emitter.SetStartLifetime(1.0f);
    emitter.SetStartSize(2.0f);
    emitter.SetStartColor(engine::Color::Yellow());
    emitter.SetSizeOverLifetime(1.0f, 0.0f);
    emitter.SetColorOverLifetime(engine::Gradient(
        {{0.0f, engine::Color::White()}, {1.0f, engine::Color{1.0f, 1.0f, 1.0f, 0.0f}}}));
    app.Step(1);
    emitter.Emit(1);
    // Moves the particle to the middle of its one second life. Size goes from 2 to 1 and alpha
    // from 1 to 0.5, while the white gradient leaves the yellow start colour unchanged.
    emitter.Simulate(0.5f);
    std::vector<engine::ParticleQuad> quads;
    emitter.CollectQuads(quads);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].size, 1.0f, 1e-4f);
    EXPECT_NEAR(quads[0].color.a, 0.5f, 1e-4f);
    EXPECT_EQ(quads[0].color.g, engine::Color::Yellow().g);
}

TEST_F(Emitters, ScreenSpaceParticlesFlyInPixelsAlongTheObjectsUp) {
    auto& emitter = MakeEmitter(0.0f);
    emitter.SetSpace(engine::ParticleSpace::Screen);
    // With no angle and no radius the cone sends particles straight along the object's up
    // direction, so x must not change.
    emitter.SetCone(0.0f, 0.0f);
    emitter.SetStartSpeed(500.0f);
    emitter.SetGravityModifier(1.0f);
    object->SetPosition({360.0f, 100.0f, 0.0f});
    app.Step(1);
    emitter.Emit(1);
    emitter.Simulate(0.1f);
    const engine::Particle& p = emitter.Particles().front();
    EXPECT_NEAR(p.position.x, 360.0f, 1e-3f);
    EXPECT_EQ(p.position.z, 0.0f);
    // 500 px/s up, slowed by 981 px/s^2 for a tenth of a second.
    EXPECT_NEAR(p.velocity.y, 500.0f - 98.1f, 1e-2f);
    // Even at the final speed of 401.9 px/s, a tenth of a second covers just over 40 pixels.
    EXPECT_GT(p.position.y, 100.0f + 40.0f);
}

}  // namespace

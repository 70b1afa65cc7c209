/*
 * Makes the runner's animator controller, with poses computed from sine waves instead of stored
 * keyframes. Each clip is a function that the animator calls with the model and a time; it sets
 * the model's height and tilt and turns the four limb pivots. Both clips write the same set of
 * values, so nothing from one state lingers in the other.
 */
#include "content/player/RunnerAnimation.h"

#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/vec3.hpp>

#include "engine/base/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/player/PlayerAnimations.h"

namespace content {

namespace {

// Swings and lean are in degrees, bob and breath in units, the idle length in seconds.
constexpr float kLegSwing = 42.0f;
constexpr float kArmSwing = 50.0f;
constexpr float kRunBob = 0.09f;
constexpr float kRunLean = 7.0f;
constexpr float kIdleLength = 2.4f;
constexpr float kBreath = 0.025f;
constexpr float kIdleArmSway = 5.0f;

// Sets the angle outright instead of adding to it, so errors cannot build up. A model without that
// limb is left as it is.
void Turn(engine::SceneObject& model, const char* limb, float degrees) {
    if (engine::SceneObject* pivot = model.FindChild(limb)) {
        pivot->SetLocalRotation(engine::QuatFromEuler(glm::vec3(degrees, 0.0f, 0.0f)));
    }
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> RunnerAnimation::Controller(float restHeight) {
    auto controller = std::make_shared<engine::AnimatorController>();

    engine::AnimatorState idle;
    idle.clip.length = kIdleLength;
    // restHeight is captured by value because the clip outlives this call. At 0.6 seconds the wave
    // peaks: the body is 0.025 higher and the arms are turned 5 degrees in opposite directions.
    idle.clip.sample = [restHeight](engine::SceneObject& model, float seconds) {
        const float breath = std::sin(glm::two_pi<float>() * seconds / kIdleLength);
        model.SetLocalPosition(glm::vec3(0.0f, restHeight + kBreath * breath, 0.0f));
        model.SetLocalRotation(engine::QuatFromEuler(glm::vec3(0.0f)));
        Turn(model, kLeftArm, kIdleArmSway * breath);
        Turn(model, kRightArm, -kIdleArmSway * breath);
        Turn(model, kLeftLeg, 0.0f);
        Turn(model, kRightLeg, 0.0f);
    };
    controller->AddState(kIdle, idle);

    engine::AnimatorState run;
    run.clip.length = kStride;
    run.clip.sample = [restHeight](engine::SceneObject& model, float seconds) {
        const float swing = std::sin(glm::two_pi<float>() * seconds / kStride);
        // Two bounces per stride: one per foot.
        model.SetLocalPosition(glm::vec3(0.0f, restHeight + kRunBob * std::abs(swing), 0.0f));
        model.SetLocalRotation(engine::QuatFromEuler(glm::vec3(kRunLean, 0.0f, 0.0f)));
        // Each arm goes against the leg on its own side. At 0.125 seconds the left leg is at 42
        // degrees and the left arm at -50, and at 0.375 the signs are reversed.
        Turn(model, kLeftLeg, kLegSwing * swing);
        Turn(model, kRightLeg, -kLegSwing * swing);
        Turn(model, kLeftArm, -kArmSwing * swing);
        Turn(model, kRightArm, kArmSwing * swing);
    };
    controller->AddState(kRun, run);

    using Condition = engine::AnimatorCondition;
    const char* speed = Zipwell::Scripts::Player::PlayerAnimations::X_SPEED_PARAMETER;
    // Both transitions use the same threshold with strict comparisons, so a speed of exactly 0.05
    // keeps the current state.
    controller->AddTransition(
        {kIdle, kRun, {Condition{speed, Condition::Mode::Greater, kRunThreshold}}});
    controller->AddTransition(
        {kRun, kIdle, {Condition{speed, Condition::Mode::Less, kRunThreshold}}});
    return controller;
}

}  // namespace content

/*
 * Moves an upright capsule through the world by running one SweepAndSlide per Move call and
 * writing its end position back to the object. The displacement is split into a rise, a slide
 * across and a fall, with a step tried when the slide is blocked. The collider must be registered
 * with a physics world for this, and the result stays readable as grounded state and flags until a
 * later Move replaces it.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>
#include <glm/trigonometric.hpp>

#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/ShapeUtil.h"
#include "engine/physics/SweepAndSlide.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// The skin never goes below this: sweeps must not start in contact.
constexpr float kMinSkin = 1e-3f;

}  // namespace

void CharacterController::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CharacterController::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

// Slope limit, step offset and skin width are not part of the shape. Move reads them afresh, so no
// ShapeChanged is needed.
void CharacterController::SetSlopeLimit(float degrees) {
    slopeLimit_ = std::clamp(degrees, 0.0f, 90.0f);
}
void CharacterController::SetStepOffset(float offset) {
    stepOffset_ = std::max(0.0f, offset);
}
void CharacterController::SetSkinWidth(float width) {
    skinWidth_ = std::max(0.0f, width);
}

ColliderShape CharacterController::CreateShape(const glm::vec3& scale) const {
    // The radius comes first in std::max so that a NaN passes through to the check below; swapped,
    // it would turn into kMinShapeExtent.
    const float radius = std::max(std::fabs(radius_) * MaxAbs(scale.x, scale.z), kMinShapeExtent);
    const float height = std::fabs(height_ * scale.y);
    if (!CheckShapeInput(std::isfinite(radius) && std::isfinite(height), "CharacterController")) {
        return {};
    }
    return ColliderShape(
        std::make_unique<btCapsuleShape>(radius, std::max(0.0f, height - 2.0f * radius)));
}

unsigned CharacterController::Move(const glm::vec3& displacement) {
    // The warning comes once in the controller's lifetime. Grounded state and flags keep the
    // values of the last completed Move.
    if (Entry() == nullptr) {
        if (!warnedDisabledMove_) {
            warnedDisabledMove_ = true;
            Log::Warning("CharacterController.Move on '" + Object().Name() +
                         "' while disabled or inactive: not moved");
        }
        return kCollidedNone;
    }
    if (!IsFinite(displacement)) {
        Log::Error("CharacterController.Move on '" + Object().Name() +
                   "': displacement is not finite");
        return kCollidedNone;
    }
    PhysicsWorldImpl& world = *Entry()->world;
    world.SyncSolids();

    SceneObject& object = Object();
    const glm::vec3 scale = object.LossyScale();
    const float radius = std::max(std::fabs(radius_) * MaxAbs(scale.x, scale.z), kMinShapeExtent);
    // Same radius and cylinder length as in CreateShape; change both together, or Move sweeps a
    // different capsule from the one registered.
    const SweepAndSlide::Capsule capsule{
        radius, std::max(0.0f, std::fabs(height_ * scale.y) - 2.0f * radius),
        std::max(skinWidth_, kMinSkin)};
    const glm::vec3 offset = Center() * scale;
    SweepAndSlide sweep(world, *Entry(), object.Layer(), capsule,
                        std::cos(glm::radians(slopeLimit_)), object.Position() + offset);

    sweep.Depenetrate();
    // Across first as it is; only when that meets a wall does a step get tried.
    const SweepAndSlide::State start = sweep.Current();
    // For (1, 2, 0) rise is 2 and across is (1, 0, 0); for (1, -3, 0) rise is 0. Fall receives the
    // signed y in both cases.
    const float rise = std::max(displacement.y, 0.0f);
    const glm::vec3 across(displacement.x, 0.0f, displacement.z);
    sweep.Rise(rise);
    // StepUp gets the state from before the rise and the full movement, not what the slide left
    // over.
    if (sweep.SlideAcross(across) && stepOffset_ > 0.0f) {
        sweep.StepUp(start, across, rise, stepOffset_);
    }
    sweep.Fall(displacement.y);

    const SweepAndSlide::State& end = sweep.Current();
    object.SetPosition(end.position - offset);
    grounded_ = end.grounded;
    lastFlags_ = end.flags;
    return end.flags;
}

}  // namespace engine

#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeUtil.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// Enough to slide into a corner and along its second wall.
constexpr int kMaxSlides = 4;
constexpr int kMaxDepenetrations = 4;
// Shorter motions are dropped: Bullet's sweeps need a direction.
constexpr float kMinMove = 1e-5f;
// The skin never goes below this: sweeps must not start in contact.
constexpr float kMinSkin = 1e-3f;
// Coming down from a step looks this much further, so that ground just touched counts.
constexpr float kGroundProbe = 5e-3f;
// Moves stop this short of what they hit: sweeps that start almost touching a surface
// are slow (Bullet falls back to penetration solving) and less reliable.
constexpr float kBackOff = 2e-3f;

// The share of a sweep of the given length to travel when it hits at fraction.
float Travel(float fraction, float length) {
    return length > 0.0f ? std::max(0.0f, fraction - kBackOff / length) : 0.0f;
}

struct Capsule {
    float radius;
    float height;
    glm::vec3 offset;
};

}  // namespace

void CharacterController::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CharacterController::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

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
    const float radius = std::max(std::fabs(radius_) * MaxAbs(scale.x, scale.z), kMinShapeExtent);
    const float height = std::fabs(height_ * scale.y);
    if (!CheckShapeInput(std::isfinite(radius) && std::isfinite(height), "CharacterController")) {
        return {};
    }
    return ColliderShape(
        std::make_unique<btCapsuleShape>(radius, std::max(0.0f, height - 2.0f * radius)));
}

unsigned CharacterController::Move(const glm::vec3& displacement) {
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
    PhysicsWorld& world = *Entry()->world;
    world.SyncSolids();

    SceneObject& object = Object();
    const glm::vec3 scale = object.LossyScale();
    const float radius = std::max(std::fabs(radius_) * MaxAbs(scale.x, scale.z), kMinShapeExtent);
    const float cylinder = std::max(0.0f, std::fabs(height_ * scale.y) - 2.0f * radius);
    const glm::vec3 offset = Center() * scale;
    const float skin = std::max(skinWidth_, kMinSkin);
    const float groundCos = std::cos(glm::radians(slopeLimit_));
    const int layer = object.Layer();
    // Sweeps use the capsule grown by the skin, so the controller rests skinWidth away from
    // what it touches and a following move starts clear of it.
    const btCapsuleShape swept(radius + skin, cylinder);
    const btCapsuleShape body(radius, cylinder);

    unsigned flags = kCollidedNone;
    bool grounded = false;
    const auto classify = [&](const glm::vec3& normal) {
        if (normal.y > groundCos) {
            flags |= kCollidedBelow;
            grounded = true;
        } else if (normal.y < -groundCos) {
            flags |= kCollidedAbove;
        } else {
            flags |= kCollidedSides;
        }
    };

    glm::vec3 position = object.Position() + offset;

    // Something may have appeared around the controller (a lock switched on, a transform
    // write into a wall): get out first.
    for (int i = 0; i < kMaxDepenetrations; ++i) {
        glm::vec3 push;
        glm::vec3 normal;
        if (!world.FindPenetration(body, position, Entry(), layer, push, normal)) {
            break;
        }
        position += push;
        classify(normal);
    }

    const glm::quat upright(1.0f, 0.0f, 0.0f, 0.0f);
    // Moves along motion, sliding along what it meets. Side moves treat walls (too steep to
    // stand on) as vertical, so that sliding along them never climbs; falls stop on
    // walkable ground and slide only down what is too steep to stand on.
    bool metWall = false;
    const auto slide = [&](const glm::vec3& motion, bool sideMove) {
        glm::vec3 remaining = motion;
        const glm::vec3 intended = Normalize(motion);
        for (int i = 0; i < kMaxSlides; ++i) {
            if (glm::length(remaining) < kMinMove) {
                break;
            }
            SweepHit hit;
            if (!world.SweepStatic(swept, upright, position, remaining, Entry(), layer, hit)) {
                position += remaining;
                break;
            }
            const float travel = Travel(hit.fraction, glm::length(remaining));
            position += remaining * travel;
            classify(hit.normal);
            glm::vec3 normal = hit.normal;
            if (!sideMove && normal.y > groundCos) {
                break;
            }
            if (sideMove && normal.y <= groundCos) {
                metWall = true;
                normal = Normalize(glm::vec3(normal.x, 0.0f, normal.z));
                if (IsZero(normal)) {
                    break;
                }
            }
            remaining *= 1.0f - travel;
            remaining -= normal * glm::dot(remaining, normal);
            if (glm::dot(remaining, intended) <= 0.0f) {
                break;  // pushed back: wedged in a corner
            }
        }
    };
    // Straight up, stopping at a ceiling; returns how far it went.
    const auto rise = [&](float distance) {
        if (distance < kMinMove) {
            return 0.0f;
        }
        const glm::vec3 motion(0.0f, distance, 0.0f);
        SweepHit hit;
        float moved = distance;
        if (world.SweepStatic(swept, upright, position, motion, Entry(), layer, hit)) {
            moved = distance * Travel(hit.fraction, distance);
            classify(hit.normal);
        }
        position.y += moved;
        return moved;
    };

    // Across first as it is. Only when that meets a wall does a step get tried: up by the
    // step height too, across, and back down. The step is taken if it lands on walkable
    // ground (or on nothing: the controller left a ledge) and gets further; so a ledge
    // higher than the step, or an edge slid against, can never ratchet the controller up.
    const glm::vec3 across(displacement.x, 0.0f, displacement.z);
    const bool sideways = glm::length(across) >= kMinMove;
    const float up = std::max(displacement.y, 0.0f);
    const glm::vec3 start = position;
    const unsigned startFlags = flags;
    const bool startGrounded = grounded;
    rise(up);
    if (sideways) {
        slide(across, true);
    }
    if (sideways && metWall && stepOffset_ > 0.0f) {
        const glm::vec3 direction = Normalize(across);
        const glm::vec3 plain = position;
        const unsigned plainFlags = flags;
        const bool plainGrounded = grounded;
        position = start;
        flags = startFlags;
        grounded = startGrounded;
        const float stepRisen = std::max(0.0f, rise(up + stepOffset_) - up);
        slide(across, true);
        bool holds = true;
        SweepHit hit;
        const float reach = stepRisen + kGroundProbe;
        if (world.SweepStatic(swept, upright, position, glm::vec3(0.0f, -reach, 0.0f), Entry(),
                              layer, hit)) {
            position.y -= reach * Travel(hit.fraction, reach);
            holds = hit.normal.y > groundCos;
            if (holds) {
                classify(hit.normal);
            }
        } else {
            position.y -= stepRisen;
        }
        const float gained = glm::dot(position - plain, direction);
        if (!holds || gained <= kMinMove) {
            position = plain;
            flags = plainFlags;
            grounded = plainGrounded;
        }
    }
    if (-displacement.y >= kMinMove) {
        slide(glm::vec3(0.0f, displacement.y, 0.0f), false);
    }

    object.SetPosition(position - offset);
    grounded_ = grounded;
    lastFlags_ = flags;
    return flags;
}

}  // namespace engine

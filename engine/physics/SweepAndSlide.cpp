/*
 * Moves a capsule by sweeping it, advancing to just short of the hit and recording the contact in
 * state_. Slide is the loop behind both SlideAcross and Fall, and Touch turns each contact normal
 * into flags. StepUp replays the move from an earlier state, so the caller must keep a copy of
 * Current() from before its own Rise and SlideAcross, and call StepUp while state_ still holds
 * their outcome.
 */
#include "engine/physics/SweepAndSlide.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/base/MathUtil.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {

// Enough to slide into a corner and along its second wall.
constexpr int kMaxSlides = 4;
// Bounds the loop when overlapping bodies keep pushing the capsule back and forth.
constexpr int kMaxDepenetrations = 4;
// Shorter motions are dropped: Bullet's sweeps need a direction.
constexpr float kMinMove = 1e-5f;
// Coming down from a step looks this much further, so that ground just touched counts.
constexpr float kGroundProbe = 5e-3f;
// Moves stop this short of what they hit: sweeps that start almost touching a surface
// are slow (Bullet falls back to penetration solving) and less reliable.
constexpr float kBackOff = 2e-3f;

// The share of a sweep of the given length to travel when it hits at fraction.
float Travel(float fraction, float length) {
    // A hit at 0.5 of a 0.1 sweep gives 0.5 - 0.002 / 0.1 = 0.48. A hit closer than kBackOff gives
    // 0, never a step backwards.
    return length > 0.0f ? std::max(0.0f, fraction - kBackOff / length) : 0.0f;
}

}  // namespace

SweepAndSlide::SweepAndSlide(PhysicsWorldImpl& world, const PhysicsEntry& self, int layer,
                             const Capsule& capsule, float groundCos, const glm::vec3& position)
    : world_(world),
      self_(self),
      layer_(layer),
      groundCos_(groundCos),
      swept_(capsule.radius + capsule.skin, capsule.cylinder),
      body_(capsule.radius, capsule.cylinder),
      state_{position, CharacterController::kCollidedNone, false} {}

void SweepAndSlide::Depenetrate() {
    for (int i = 0; i < kMaxDepenetrations; ++i) {
        glm::vec3 push;
        glm::vec3 normal;
        // This tests the capsule without its skin, so geometry that lies only within the skin
        // pushes nothing.
        if (!world_.FindPenetration(body_, state_.position, &self_, layer_, push, normal)) {
            break;
        }
        state_.position += push;
        Touch(normal);
    }
}

float SweepAndSlide::Rise(float distance) {
    if (distance < kMinMove) {
        return 0.0f;
    }
    SweepHit hit;
    float moved = distance;
    if (Sweep(glm::vec3(0.0f, distance, 0.0f), hit)) {
        moved = distance * Travel(hit.fraction, distance);
        Touch(hit.normal);
    }
    state_.position.y += moved;
    return moved;
}

bool SweepAndSlide::SlideAcross(const glm::vec3& motion) {
    return Slide(motion, true);
}

void SweepAndSlide::Fall(float drop) {
    if (-drop >= kMinMove) {
        Slide(glm::vec3(0.0f, drop, 0.0f), false);
    }
}

void SweepAndSlide::StepUp(const State& from, const glm::vec3& across, float rise,
                           float stepHeight) {
    const State plain = state_;
    state_ = from;
    // What counts is the height gained beyond the plain rise. With rise 0.1 and stepHeight 0.3 a
    // free path gives 0.3, while a ceiling that stops Rise at 0.25 leaves 0.15 to come down again.
    const float risen = std::max(0.0f, Rise(rise + stepHeight) - rise);
    SlideAcross(across);
    const bool onGround = CheckGround(risen);
    // Progress is measured along the intended direction only, so a sideways slide earns nothing.
    const float gained = glm::dot(state_.position - plain.position, Normalize(across));
    if (!onGround || gained <= kMinMove) {
        // Restoring the whole state also drops the contacts the attempt recorded.
        state_ = plain;
    }
}

bool SweepAndSlide::CheckGround(float risen) {
    const float reach = risen + kGroundProbe;
    SweepHit hit;
    if (!Sweep(glm::vec3(0.0f, -reach, 0.0f), hit)) {
        // With nothing below, only the step's own height is taken back, not the extra probe
        // distance.
        state_.position.y -= risen;
        return true;
    }
    state_.position.y -= reach * Travel(hit.fraction, reach);
    if (hit.normal.y <= groundCos_) {
        // The position has already been lowered here; StepUp undoes that when it gets false.
        return false;
    }
    Touch(hit.normal);
    return true;
}

bool SweepAndSlide::Slide(const glm::vec3& motion, bool sideMove) {
    bool metWall = false;
    glm::vec3 remaining = motion;
    const glm::vec3 intended = Normalize(motion);
    for (int i = 0; i < kMaxSlides; ++i) {
        if (glm::length(remaining) < kMinMove) {
            break;
        }
        SweepHit hit;
        if (!Sweep(remaining, hit)) {
            state_.position += remaining;
            break;
        }
        const float travel = Travel(hit.fraction, glm::length(remaining));
        state_.position += remaining * travel;
        Touch(hit.normal);
        glm::vec3 normal = hit.normal;
        if (!sideMove && normal.y > groundCos_) {
            // A fall ends on ground; sliding on would make the capsule creep down gentle slopes.
            break;
        }
        if (sideMove && normal.y <= groundCos_) {
            metWall = true;
            normal = Normalize(glm::vec3(normal.x, 0.0f, normal.z));
            if (IsZero(normal)) {
                // A normal with no horizontal part, such as a flat ceiling's, leaves no direction
                // to slide along.
                break;
            }
        }
        remaining *= 1.0f - travel;
        // Removes the part of the motion that goes into the surface: (0.3, 0, 0.4) against normal
        // (-1, 0, 0) becomes (0, 0, 0.4).
        remaining -= normal * glm::dot(remaining, normal);
        if (glm::dot(remaining, intended) <= 0.0f) {
            break;  // pushed back: wedged in a corner
        }
    }
    return metWall;
}

bool SweepAndSlide::Sweep(const glm::vec3& motion, SweepHit& hit) {
    const glm::quat upright(1.0f, 0.0f, 0.0f, 0.0f);
    return world_.SweepStatic(swept_, upright, state_.position, motion, &self_, layer_, hit);
}

void SweepAndSlide::Touch(const glm::vec3& normal) {
    // With groundCos_ 0.7, a normal.y of 0.8 is ground, -0.8 a ceiling and 0.3 a side. Flags add
    // up over the steps, and grounded is not cleared here.
    if (normal.y > groundCos_) {
        state_.flags |= CharacterController::kCollidedBelow;
        state_.grounded = true;
    } else if (normal.y < -groundCos_) {
        state_.flags |= CharacterController::kCollidedAbove;
    } else {
        state_.flags |= CharacterController::kCollidedSides;
    }
}

}  // namespace engine

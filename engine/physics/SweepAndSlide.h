#pragma once

// One CharacterController move through the static world; never included outside
// engine/physics.

#include <btBulletCollisionCommon.h>
#include <glm/vec3.hpp>

#include "engine/physics/PhysicsInternal.h"

namespace engine {

class PhysicsWorldImpl;

// Carries an upright capsule's centre through a sequence of named steps, each of which
// records what it touched. The caller picks the steps; the state between them is the
// position and the contacts so far, which a step that does not pay off is rolled back to.
class SweepAndSlide {
public:
    // The capsule in world units. Sweeps use it grown by the skin, so that it comes to rest
    // skin away from what it touches and a following move starts clear of it.
    struct Capsule {
        float radius;
        float cylinder;
        float skin;
    };
    struct State {
        glm::vec3 position;
        unsigned flags;  // CharacterController::CollisionFlags
        bool grounded;
    };

    // groundCos: surfaces whose normal has at least this up component are ground.
    SweepAndSlide(PhysicsWorldImpl& world, const PhysicsEntry& self, int layer,
                  const Capsule& capsule, float groundCos, const glm::vec3& position);

    const State& Current() const { return state_; }

    // Gets out of static geometry that appeared around the capsule (a lock switched on, a
    // transform write into a wall).
    void Depenetrate();
    // Straight up, stopping at a ceiling; returns how far it went.
    float Rise(float distance);
    // Across along motion (horizontal), sliding along what it meets. Walls (too steep to
    // stand on) count as vertical, so that sliding along them never climbs. Returns
    // whether it met one.
    bool SlideAcross(const glm::vec3& motion);
    // Down by drop (nothing for a rise): stops on ground, slides down what is too steep
    // to stand on.
    void Fall(float drop);
    // Retries the across move from `from` (the state before the move) lifted by the step
    // height too, then comes back down. Kept when it lands on ground (or on nothing: the
    // controller left a ledge) further along than the plain move got; so a ledge higher
    // than the step, or an edge slid against, can never ratchet the capsule up.
    void StepUp(const State& from, const glm::vec3& across, float rise, float stepHeight);

private:
    // Comes down by what a step rose, looking a little further so that ground just touched
    // counts. False when what it lands on is too steep to stand on.
    bool CheckGround(float risen);
    // Along motion, sliding along what it meets; returns whether a side move met a wall.
    bool Slide(const glm::vec3& motion, bool sideMove);
    bool Sweep(const glm::vec3& motion, SweepHit& hit);
    void Touch(const glm::vec3& normal);

    PhysicsWorldImpl& world_;
    const PhysicsEntry& self_;
    int layer_;
    float groundCos_;
    btCapsuleShape swept_;
    btCapsuleShape body_;
    State state_;
};

}  // namespace engine

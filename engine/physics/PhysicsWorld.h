// engine/physics: colliders, trigger volumes, physics bodies, the character controller, ray
// casts and layers, on Bullet.
// Depends on: engine/scene, Bullet (inside this module only; its types stay out of headers
// other modules include).
// Start with Collider.h and PhysicsBody.h (what an object carries), then here (stepping,
// queries, trigger notifications) and CharacterController.h.

#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/base/Ray.h"
#include "engine/physics/Layers.h"

class btCollisionWorld;

namespace engine {

class Collider;
class PhysicsWorldImpl;
class SceneObject;

struct RaycastHit {
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    glm::vec3 point{0.0f};
    // The surface normal at the hit, facing the ray's origin.
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

// The collision world: colliders, trigger bookkeeping, ray casts and gravity, on Bullet's
// collision detection. One per app, made by the app; the first one made is current, and
// colliders and bodies join the current one when they are enabled.
//
// Trigger notifications (delivered by Step):
// - A pair of colliders is considered when at least one is a trigger, at least one has an
//   attached body or is a character controller, the two do not share an object or a body,
//   and their layers collide (SetLayerCollision).
// - Enter comes in the first step of an overlap, stay in every step while it lasts (also at
//   rest), exit in the first step without it. Each goes to the live behaviours of every
//   trigger's own object of the pair, with the other collider as argument.
// - Order within a step: exits of pairs ended by a collider leaving physics (disabled,
//   deactivated, destroyed) since the last step, then enters and stays, then exits of pairs
//   that stopped overlapping; pairs in the order their colliders joined.
// - Every enter gets exactly one exit. When a collider leaves physics, the exits of its pairs
//   come in the next step (at once if it is being destroyed), to whichever of the trigger's
//   behaviours are still live. A collider that leaves physics during the notification pass
//   gets no further enters or stays in that pass.
//
// Ray casts hit solid colliders only: triggers are never hit, whatever the mask, so what a
// pointer must pick (views, anchors, world buttons) needs a solid collider. A character
// controller is a solid capsule like any other (hit when its layer is in the mask). A ray
// that starts inside a collider passes through that one. Transform writes are seen by the
// next query or step, whichever comes first.
class PhysicsWorld {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static constexpr const char* kServiceName = "physics world";

    static PhysicsWorld& Current();
    static bool HasCurrent();
    // On becoming the current physics world (Service::Install): colliders and bodies enabled
    // before it existed join it.
    void OnInstalled();

    const glm::vec3& Gravity() const;
    void SetGravity(const glm::vec3& gravity);

    // Whether colliders on the two layers touch: trigger notifications and what blocks a
    // character controller. Every pair collides by default; out-of-range layers are refused.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool GetLayerCollision(int layerA, int layerB) const;

    // One physics step (the app calls it after the step's hooks and routines): moves the
    // non-kinematic bodies, takes over every changed transform, finds the overlaps and
    // delivers the trigger notifications.
    void Step();

    // The nearest solid collider in the mask along the ray, within maxDistance (infinite by
    // default). Colliders outside the mask are passed through. False for a zero direction.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                 float maxDistance = kInfinity, std::uint32_t layerMask = kAllLayers);
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                 std::uint32_t layerMask = kAllLayers);

    // Brings Bullet's copy of every collider in line with the scene. Queries and Step do
    // it themselves; call it before using BulletWorld() directly.
    void SyncTransforms();
    // The Bullet world that ray casts and controller sweeps run on: every solid collider
    // (for tools and benchmarks; the engine owns its objects).
    btCollisionWorld& BulletWorld();
    // Colliders currently part of this world.
    std::size_t ColliderCount() const;

private:
    friend class PhysicsWorldImpl;

    std::unique_ptr<PhysicsWorldImpl> impl_;
};

}  // namespace engine

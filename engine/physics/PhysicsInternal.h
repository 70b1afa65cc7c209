#pragma once

// Bookkeeping shared by the physics sources; never included outside engine/physics.

#include <cstdint>

#include <btBulletCollisionCommon.h>
#include <glm/vec3.hpp>

#include "engine/physics/ColliderShape.h"

namespace engine {

class Collider;
class PhysicsBody;
class PhysicsWorldImpl;
class SceneObject;

// A collider's presence in a physics world, made when it joins and dropped when it leaves.
// Bullet sees it twice: every collider is in the contact world (trigger pairs), solid
// ones also in the query world (ray casts and sweeps), so that queries never wade
// through trigger volumes.
struct PhysicsEntry {
    PhysicsWorldImpl* world = nullptr;
    Collider* collider = nullptr;
    SceneObject* object = nullptr;
    // Unique per joining: a collider that leaves and comes back is a new participant.
    std::uint64_t serial = 0;
    btCollisionObject contact;
    btCollisionObject query;
    ColliderShape shape;
    // The object's lossy scale the shape was built for.
    glm::vec3 shapeScale{0.0f};
    // Identity of the parent chain at the last reading; a change may change the body.
    std::uintptr_t chain = 0;
    bool inContact = false;
    bool inQuery = false;
    bool trigger = false;
    bool controller = false;
    // Has an attached body or is a controller: a moving participant in trigger contacts.
    bool mover = false;
    PhysicsBody* body = nullptr;
    int list = 0;
    std::size_t index = 0;
};

// What the per-step pose check reads, kept together so that the check walks one array.
struct PhysicsSlot {
    SceneObject* object;
    PhysicsEntry* entry;
    // The pose clock at the last reading of the transform (0: never read).
    std::uint64_t syncedClock;
    // Shape or centre changed: rebuild before the next use.
    bool dirty;
};

inline PhysicsEntry* EntryOf(const btCollisionObject* object) {
    return object ? static_cast<PhysicsEntry*>(object->getUserPointer()) : nullptr;
}

inline PhysicsEntry* EntryOf(const btBroadphaseProxy* proxy) {
    return EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

struct SweepHit {
    float fraction = 1.0f;
    glm::vec3 normal{0.0f};
    const PhysicsEntry* entry = nullptr;
};

}  // namespace engine

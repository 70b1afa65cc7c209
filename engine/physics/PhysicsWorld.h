#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Layers.h"
#include "engine/physics/Ray.h"
#include "engine/scene/ObjectRef.h"

class btCollisionWorld;
class btConvexShape;

namespace engine {

class CharacterController;
class Collider;
class PhysicsBody;
class SceneObject;
struct PhysicsBullet;
struct PhysicsEntry;
struct PhysicsSlot;
struct SweepHit;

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

    const glm::vec3& Gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& gravity) { gravity_ = gravity; }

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
    friend class Collider;
    friend class PhysicsBody;
    friend class CharacterController;

    struct ContactKey {
        std::uint64_t a;
        std::uint64_t b;
        bool operator<(const ContactKey& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool operator==(const ContactKey& o) const { return a == o.a && b == o.b; }
    };
    // A pair that got its enter and still owes its exit.
    struct Contact {
        Collider* a;
        Collider* b;
        bool aTrigger;
        bool bTrigger;
    };
    struct Overlap {
        ContactKey key;
        Collider* a;
        Collider* b;
    };
    struct PendingExit {
        ObjectRef<Collider> a;
        ObjectRef<Collider> b;
        bool aTrigger;
        bool bTrigger;
    };
    enum class Notification { Enter, Stay, Exit };
    enum ListKind { kSolids = 0, kTriggers = 1 };

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void RegisterBody(PhysicsBody& body);
    void UnregisterBody(PhysicsBody& body);
    void ShapeChanged(Collider& collider);
    void TriggerChanged(Collider& collider);
    void DeliverExitsOf(Collider& collider);

    void SyncList(ListKind kind);
    void SyncSolids();
    void SyncEntry(PhysicsEntry& entry);
    void RefreshAttachments();
    bool RefreshFilter(PhysicsEntry& entry);
    // Puts the entry into the Bullet worlds it belongs in; refreshPairs makes the contact
    // world ask the pair filter again for everything the entry touches.
    void Place(PhysicsEntry& entry, bool refreshPairs);
    void Remove(PhysicsEntry& entry);
    PhysicsSlot& SlotOf(const PhysicsEntry& entry);
    void MoveToList(PhysicsEntry& entry, ListKind kind);
    void MoveBodies();
    void MoveBody(PhysicsBody& body);
    void FindOverlaps();
    void Notify();
    void DeliverPendingExit(const PendingExit& exit);
    // live: the pair's serials when the delivery stops as soon as a side leaves physics.
    void Deliver(Notification kind, const Contact& contact, const ContactKey* live);
    void DeliverTo(SceneObject& object, Collider& other, Notification kind, const Contact& contact,
                   const ContactKey* live);
    static bool IsCurrent(const Collider* collider, std::uint64_t serial);
    // The first static obstacle met by shape swept from `from` by `motion`; surfaces the
    // motion leaves or grazes do not count.
    bool SweepStatic(const btConvexShape& shape, const glm::quat& rotation, const glm::vec3& from,
                     const glm::vec3& motion, const PhysicsEntry* self, int layer, SweepHit& hit);
    // The deepest penetration of shape (upright, at `at`) into static obstacles: the push
    // that frees it and the obstacle's surface normal.
    bool FindPenetration(const btConvexShape& shape, const glm::vec3& at, const PhysicsEntry* self,
                         int layer, glm::vec3& push, glm::vec3& normal);

    std::unique_ptr<PhysicsBullet> bullet_;
    std::array<std::vector<PhysicsSlot>, 2> lists_;
    std::array<std::uint64_t, 2> syncedClock_{};
    std::array<bool, 2> listDirty_{};
    std::vector<PhysicsBody*> bodies_;
    std::uint64_t nextSerial_ = 1;
    std::uint64_t attachmentEpoch_ = 1;
    std::uint64_t resolvedEpoch_ = 0;
    std::map<ContactKey, Contact> contacts_;
    std::vector<PendingExit> pendingExits_;
    std::vector<Overlap> overlaps_;
    std::array<std::uint32_t, 32> layerCollision_{};
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
};

}  // namespace engine

#pragma once

// What a PhysicsWorld keeps and does behind its contract; never included outside
// engine/physics.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/PhysicsInternal.h"
#include "engine/scene/ObjectRef.h"

namespace engine {

class Collider;
class PhysicsBody;
class PhysicsWorld;
class SceneObject;
struct PhysicsBullet;
struct RaycastHit;

// The state and workings of a PhysicsWorld (see there for the contract). Colliders and
// bodies talk to it directly to join and leave; controllers sweep through it.
class PhysicsWorldImpl {
public:
    PhysicsWorldImpl();
    ~PhysicsWorldImpl();
    PhysicsWorldImpl(const PhysicsWorldImpl&) = delete;
    PhysicsWorldImpl& operator=(const PhysicsWorldImpl&) = delete;

    static PhysicsWorldImpl& Of(PhysicsWorld& world);

    // Colliders and bodies enabled before the physics world existed join now.
    void Adopt();

    const glm::vec3& Gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& gravity) { gravity_ = gravity; }
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool GetLayerCollision(int layerA, int layerB) const;
    void Step();
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                 float maxDistance, std::uint32_t layerMask);
    void SyncTransforms();
    void SyncSolids();
    btCollisionWorld& BulletWorld();
    std::size_t ColliderCount() const;

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void RegisterBody(PhysicsBody& body);
    void UnregisterBody(PhysicsBody& body);
    // A registered body turned kinematic or back.
    void BodyKindChanged(PhysicsBody& body);
    void ShapeChanged(Collider& collider);
    void TriggerChanged(Collider& collider);
    void DeliverExitsOf(Collider& collider);

    // The first static obstacle met by shape swept from `from` by `motion`; surfaces the
    // motion leaves or grazes do not count.
    bool SweepStatic(const btConvexShape& shape, const glm::quat& rotation, const glm::vec3& from,
                     const glm::vec3& motion, const PhysicsEntry* self, int layer, SweepHit& hit);
    // The deepest penetration of shape (upright, at `at`) into static obstacles: the push
    // that frees it and the obstacle's surface normal.
    bool FindPenetration(const btConvexShape& shape, const glm::vec3& at, const PhysicsEntry* self,
                         int layer, glm::vec3& push, glm::vec3& normal);

private:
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

    void SyncList(ListKind kind);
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

    std::unique_ptr<PhysicsBullet> bullet_;
    std::array<std::vector<PhysicsSlot>, 2> lists_;
    std::array<std::uint64_t, 2> syncedClock_{};
    std::array<bool, 2> listDirty_{};
    std::vector<PhysicsBody*> bodies_;
    // The registered bodies that are not kinematic, in registration order (PhysicsBody's
    // registration_): what the step moves (a level's kinematic pickups cost it nothing).
    std::vector<PhysicsBody*> movingBodies_;
    std::uint64_t nextRegistration_ = 1;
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

/*
 * Mirrors the scene's colliders into two Bullet collision worlds, moves the non-kinematic bodies,
 * and turns overlaps into enter, stay and exit calls. Each joined collider owns a heap entry that
 * sits in the solid or the trigger list; SyncEntry is where its shape, pose and Bullet membership
 * are brought up to date, and lists whose poses and shapes did not change are skipped. A step
 * syncs, sweeps the bodies, syncs again, collects the touching pairs in joining order and compares
 * them with contacts_, the pairs already reported. Handlers may change the membership while they
 * run, so the notification code works on swapped-out or copied data and checks serial numbers
 * before it delivers. Ray casts sync the solids first, while the sweep and penetration helpers
 * rely on a sync done by their caller.
 */
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <btBulletCollisionCommon.h>

#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayShapes.h"
#include "engine/physics/ShapeUtil.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Rays are cut where they leave everything there is (plus this margin), so that an
// unlimited ray keeps the precision of a short one.
constexpr float kWorldBoundsMargin = 1.0f;
// A swept surface counts only when the motion goes into it by more than this (cosine):
// sliding along a surface just touched must not stop on it.
constexpr float kGrazingCos = 1e-3f;
// Falling bodies stop this short of what they land on.
constexpr float kLandingGap = 1e-3f;
// Penetrations shallower than this are contact, not overlap to resolve.
constexpr float kPenetrationSlop = 1e-4f;

// Two null bodies do not count as a shared body: a static trigger and a controller without a body
// both have body == nullptr and must still pair. The result depends on the entry's trigger, mover
// and body values, so a change to one of them needs the pairs refreshed through Place.
bool MayTouch(const PhysicsEntry& a, const PhysicsEntry& b) {
    return (a.trigger || b.trigger) && (a.mover || b.mover) && a.object != b.object &&
           !(a.body != nullptr && a.body == b.body);
}

// The full mask is answered first, so a layer index outside 0..31 still passes it. With a narrower
// mask the range test must come before the shift, which is undefined for 32 or more. For example,
// mask 0x200 accepts layer 9 and refuses layer 8.
bool InMask(int layer, std::uint32_t mask) {
    if (mask == kAllLayers) {
        return true;
    }
    return layer >= 0 && layer < Layers::kCount && (mask & (1u << static_cast<unsigned>(layer)));
}

// Static solid geometry (no body, not a controller, not a trigger) on a layer that meets
// the mover's: what stops controllers and falling bodies.
bool BlocksMovement(const PhysicsWorldImpl& world, const PhysicsEntry& obstacle, int moverLayer) {
    return !obstacle.trigger && obstacle.body == nullptr && !obstacle.controller &&
           world.GetLayerCollision(moverLayer, obstacle.object->Layer());
}

// Keeps pairs that can never notify out of Bullet's pair cache, so that static geometry
// overlapping static volumes costs nothing per step.
struct PairFilter : btOverlapFilterCallback {
    // Bullet asks this when it is about to make a pair, not again while the pair lives. That is
    // why a collider whose trigger flag or body changed is taken out of the contact world and
    // added back.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override {
        const PhysicsEntry* a = EntryOf(proxy0);
        const PhysicsEntry* b = EntryOf(proxy1);
        return a != nullptr && b != nullptr && MayTouch(*a, *b);
    }
};

// The identity of the object's parent chain.
std::uintptr_t ChainIdentity(const SceneObject& object) {
    // Hashes the addresses of the ancestors from the nearest up; the object itself is left out,
    // and a root gives 0. Multiplying before each addition makes the order count: parent P under G
    // gives P * 31 + G, with unsigned wrap-around.
    std::uintptr_t identity = 0;
    for (const SceneObject* o = object.Parent(); o != nullptr; o = o->Parent()) {
        identity = identity * 31u + reinterpret_cast<std::uintptr_t>(o);
    }
    return identity;
}

// Visits the solid colliders whose bounds the ray crosses and keeps the nearest exact hit.
struct RayGather : btBroadphaseRayCallback {
    // The direction must have unit length, so that m_lambda_max and the distances are in world
    // units. The base class fields set here are what Bullet's tree walk reads; a zero component
    // gets a huge inverse instead of a division by zero.
    RayGather(const btVector3& o, const btVector3& d, float length, std::uint32_t layerMask)
        : origin(o), direction(d), best(length), mask(layerMask) {
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = d[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / d[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f ? 1u : 0u;
        }
        m_lambda_max = length;
    }

    // Returns true in each case, because a hit does not end the search: the tree does not hand out
    // its leaves sorted by distance, so a later one may be nearer.
    bool process(const btBroadphaseProxy* proxy) override {
        const PhysicsEntry* entry = EntryOf(proxy);
        if (entry == nullptr || entry->trigger || !InMask(entry->object->Layer(), mask)) {
            return true;
        }
        float distance = 0.0f;
        btVector3 n;
        // The shape pointer can be used unchecked, as Place keeps entries without a shape out of
        // the query world. The first hit may lie exactly at the ray's end, while later ones must
        // be strictly nearer: with a length of 10, a first hit at 10 is kept and a second one at
        // 10 is not.
        if (RaycastShape(*entry->shape.shape, entry->query.getWorldTransform(), origin, direction,
                         best, distance, n) &&
            (hit == nullptr || distance < best)) {
            best = distance;
            normal = n;
            hit = entry;
        }
        return true;
    }

    btVector3 origin;
    btVector3 direction;
    // Starts as the ray's length and shrinks to the distance of the nearest hit so far.
    float best;
    std::uint32_t mask;
    const PhysicsEntry* hit = nullptr;
    btVector3 normal{0, 0, 0};
};

// Keeps the earliest blocking surface met by a moving convex shape. The direction must be a unit
// vector, since its dot product with the normal is compared with a cosine.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    SweepCallback(const PhysicsWorldImpl& w, const PhysicsEntry* s, int l, const btVector3& d)
        : world(w), self(s), layer(l), direction(d) {}

    // Replaces Bullet's own group and mask test with the engine's layer table, and keeps the swept
    // collider from hitting itself.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsEntry* entry = EntryOf(proxy);
        return entry != nullptr && entry != self && BlocksMovement(world, *entry, layer);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace
                          ? result.m_hitNormalLocal
                          : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                result.m_hitNormalLocal;
        // A zero normal cannot be normalised and says nothing about the side that was hit, so the
        // result is dropped.
        if (n.fuzzyZero()) {
            return m_closestHitFraction;
        }
        n.normalize();
        // Moving along (1, 0, 0), a wall with normal (-1, 0, 0) gives -1 and counts; a floor with
        // normal (0, 1, 0) gives 0 and is passed over, as is a surface the motion leaves. A
        // refused result leaves m_closestHitFraction alone, so that Bullet can still report
        // surfaces farther along.
        if (n.dot(direction) > -kGrazingCos || result.m_hitFraction > m_closestHitFraction) {
            return m_closestHitFraction;
        }
        m_closestHitFraction = result.m_hitFraction;
        hit.fraction = result.m_hitFraction;
        hit.normal = ToGlm(n);
        hit.entry = EntryOf(result.m_hitCollisionObject);
        found = true;
        return result.m_hitFraction;
    }

    const PhysicsWorldImpl& world;
    const PhysicsEntry* self;
    int layer;
    btVector3 direction;
    SweepHit hit;
    // Needed beside hit, whose default fraction of 1 cannot be told from a hit at the very end of
    // the motion.
    bool found = false;
};

// Keeps the deepest overlap between a probe and the geometry that blocks movement, with a normal
// that points toward the probe.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    PenetrationCallback(const PhysicsWorldImpl& w, const btCollisionObject& p,
                        const PhysicsEntry* s, int l)
        : world(w), probe(p), self(s), layer(l) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsEntry* entry = EntryOf(proxy);
        return entry != nullptr && entry != self && BlocksMovement(world, *entry, layer);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* /*b*/, int, int) override {
        // Bullet gives overlap as a negative distance, so -0.02 becomes a depth of 0.02. Points
        // that are merely near have a negative depth and fail the first test.
        const float depth = -point.getDistance();
        if (depth <= kPenetrationSlop || depth <= deepest) {
            return 0;
        }
        // The normal points from the second object toward the first.
        btVector3 n = point.m_normalWorldOnB;
        // Bullet may hand over the pair in either order. Flipping the normal when the probe is
        // second makes it the direction that pushes the probe out.
        if (a->getCollisionObject() != &probe) {
            n = -n;
        }
        deepest = depth;
        normal = n;
        return 0;
    }

    const PhysicsWorldImpl& world;
    const btCollisionObject& probe;
    const PhysicsEntry* self;
    int layer;
    float deepest = 0.0f;
    btVector3 normal{0, 0, 0};
};

}  // namespace

// Owns the Bullet objects of one physics world. The declaration order matters: the dispatcher and
// the worlds keep pointers to members declared above them, and members are destroyed in reverse,
// so each one outlives what uses it.
struct PhysicsBullet {
    PairFilter filter;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    // Every collider; its pair cache holds the pairs that may notify.
    btDbvtBroadphase contactBroadphase;
    btCollisionWorld contactWorld{&dispatcher, &contactBroadphase, &configuration};
    // Solid colliders only; pairs among them mean nothing, so none are kept.
    btNullPairCache noPairs;
    btDbvtBroadphase queryBroadphase{&noPairs};
    btCollisionWorld queryWorld{&dispatcher, &queryBroadphase, &configuration};
    // Scratch space for Touching, kept as a member so that its storage is reused from pair to
    // pair.
    btManifoldArray manifolds;

    PhysicsBullet() {
        contactBroadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    }

    // Whether the pair's shapes overlap now. The pair's algorithm persists between steps,
    // but its contact points are cleared first so that only this step's poses count.
    bool Touching(btBroadphasePair& pair) {
        const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        const btCollisionObjectWrapper w0(nullptr, o0->getCollisionShape(), o0,
                                          o0->getWorldTransform(), -1, -1);
        const btCollisionObjectWrapper w1(nullptr, o1->getCollisionShape(), o1,
                                          o1->getWorldTransform(), -1, -1);
        // The algorithm is made on the first test of a pair and stored in it; Bullet frees it when
        // the pair goes. A pair for which none can be found counts as not touching.
        if (pair.m_algorithm == nullptr) {
            pair.m_algorithm =
                dispatcher.findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
            if (pair.m_algorithm == nullptr) {
                return false;
            }
        }
        manifolds.resize(0);
        pair.m_algorithm->getAllContactManifolds(manifolds);
        for (int i = 0; i < manifolds.size(); ++i) {
            manifolds[i]->clearManifold();
        }
        btManifoldResult result(&w0, &w1);
        pair.m_algorithm->processCollision(&w0, &w1, contactWorld.getDispatchInfo(), &result);
        // Asked for again after the collision ran, because the algorithm may have created
        // manifolds during it.
        manifolds.resize(0);
        pair.m_algorithm->getAllContactManifolds(manifolds);
        for (int i = 0; i < manifolds.size(); ++i) {
            const btPersistentManifold& m = *manifolds[i];
            for (int j = 0; j < m.getNumContacts(); ++j) {
                // Bullet also keeps points for shapes that are slightly apart, with a positive
                // distance. A gap of 0.01 or an exact touch at 0 is therefore no overlap, while
                // -0.001 is.
                if (m.getContactPoint(j).getDistance() < 0.0f) {
                    return true;
                }
            }
        }
        return false;
    }
};

// --- life ---------------------------------------------------------------------------

PhysicsWorldImpl::PhysicsWorldImpl() : bullet_(std::make_unique<PhysicsBullet>()) {
    // All bits set in each row: every layer meets every other until SetLayerCollision clears a
    // pair.
    layerCollision_.fill(~0u);
}

// The Bullet objects are part of the entries, so each entry leaves the Bullet worlds before it is
// deleted. Colliders and bodies outlive this world and get their back pointers cleared, which lets
// them join another one. Contacts still open are dropped without exit calls.
PhysicsWorldImpl::~PhysicsWorldImpl() {
    for (auto& list : lists_) {
        for (const PhysicsSlot& slot : list) {
            Remove(*slot.entry);
            slot.entry->collider->entry_ = nullptr;
            delete slot.entry;
        }
        list.clear();
    }
    for (PhysicsBody* body : bodies_) {
        body->world_ = nullptr;
    }
}

PhysicsWorldImpl& PhysicsWorldImpl::Of(PhysicsWorld& world) {
    return *world.impl_;
}

// Takes in the live, enabled bodies and colliders of the current scene world. Those that already
// have a world or an entry are skipped, so a repeated call registers nothing twice and takes
// nothing from another physics world.
void PhysicsWorldImpl::Adopt() {
    if (!World::HasCurrent()) {
        return;
    }
    const std::vector<Behaviour*> behaviours = World::Current().AllBehaviours();
    for (Behaviour* b : behaviours) {
        if (b->IsAlive() && b->IsActiveAndEnabled()) {
            if (auto* body = dynamic_cast<PhysicsBody*>(b); body && body->world_ == nullptr) {
                RegisterBody(*body);
            }
        }
    }
    for (Behaviour* b : behaviours) {
        if (b->IsAlive() && b->IsActiveAndEnabled()) {
            if (auto* collider = dynamic_cast<Collider*>(b); collider && !collider->entry_) {
                Register(*collider);
            }
        }
    }
}

// --- settings --------------------------------------------------------------------------

void PhysicsWorldImpl::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (layerA < 0 || layerA >= Layers::kCount || layerB < 0 || layerB >= Layers::kCount) {
        Log::Error("SetLayerCollision: layers must be 0..31 (got " + std::to_string(layerA) + ", " +
                   std::to_string(layerB) + ")");
        return;
    }
    // The table is kept symmetric, because GetLayerCollision reads a single row. Switching off 9
    // and 10 clears bit 10 in row 9 and bit 9 in row 10. The pair filter does not look at layers,
    // so no pairs need refreshing: a contact already open ends with an exit at the next step.
    const auto a = static_cast<std::size_t>(layerA);
    const auto b = static_cast<std::size_t>(layerB);
    const std::uint32_t bitA = 1u << a;
    const std::uint32_t bitB = 1u << b;
    if (collide) {
        layerCollision_[a] |= bitB;
        layerCollision_[b] |= bitA;
    } else {
        layerCollision_[a] &= ~bitB;
        layerCollision_[b] &= ~bitA;
    }
}

bool PhysicsWorldImpl::GetLayerCollision(int layerA, int layerB) const {
    // Layers outside the table meet everything: nothing could have switched them off.
    if (layerA < 0 || layerA >= Layers::kCount || layerB < 0 || layerB >= Layers::kCount) {
        return true;
    }
    return (layerCollision_[static_cast<std::size_t>(layerA)] &
            (1u << static_cast<unsigned>(layerB))) != 0;
}

btCollisionWorld& PhysicsWorldImpl::BulletWorld() {
    return bullet_->queryWorld;
}

std::size_t PhysicsWorldImpl::ColliderCount() const {
    // Counts joined colliders, including those that Bullet does not hold at the moment because
    // they have no shape or a non-finite transform.
    return lists_[kSolids].size() + lists_[kTriggers].size();
}

// --- membership ----------------------------------------------------------------------------

void PhysicsWorldImpl::Register(Collider& collider) {
    if (collider.entry_ != nullptr) {
        return;
    }
    auto* entry = new PhysicsEntry;
    entry->world = this;
    entry->collider = &collider;
    entry->object = &collider.Object();
    // Grows with each joining, so serials give both the joining order and a way to tell a returned
    // collider from its earlier stay.
    entry->serial = nextSerial_++;
    entry->trigger = collider.isTrigger_;
    entry->controller = collider.IsController();
    entry->contact.setUserPointer(entry);
    entry->query.setUserPointer(entry);
    entry->chain = ChainIdentity(*entry->object);
    RefreshFilter(*entry);
    entry->list = entry->trigger ? kTriggers : kSolids;
    entry->index = lists_[entry->list].size();
    // Clock 0 and the dirty flag mark the slot as never read, which makes SyncEntry build the
    // shape.
    lists_[entry->list].push_back({entry->object, entry, 0, true});
    collider.entry_ = entry;
    SyncEntry(*entry);
}

void PhysicsWorldImpl::Unregister(Collider& collider) {
    PhysicsEntry* entry = collider.entry_;
    if (entry == nullptr) {
        return;
    }
    Remove(*entry);
    auto& list = lists_[entry->list];
    // Fills the gap with the last slot and corrects that entry's index: removing index 2 of 5
    // moves slot 4 to 2. If the entry is itself the last one, these lines write to it, so the
    // delete has to come later.
    list[entry->index] = list.back();
    list[entry->index].entry->index = entry->index;
    list.pop_back();
    collider.entry_ = nullptr;
    delete entry;
    // Its pairs still owe their exits.
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        const Contact& c = it->second;
        if (c.a == &collider || c.b == &collider) {
            // The trigger flags are those recorded when the contact began, so the exit goes to the
            // same sides as the enter. Moving the contact out of contacts_ also means that a
            // collider that comes back before the next step gets a fresh enter after the old exit.
            pendingExits_.push_back({c.a, c.b, c.aTrigger, c.bTrigger});
            it = contacts_.erase(it);
        } else {
            ++it;
        }
    }
}

// Registration numbers only grow, so appending keeps movingBodies_ sorted, which BodyKindChanged
// needs for its binary search. The new epoch makes the next sync look up the attached body of each
// collider again.
void PhysicsWorldImpl::RegisterBody(PhysicsBody& body) {
    if (body.world_ != nullptr) {
        return;
    }
    body.world_ = this;
    body.registration_ = nextRegistration_++;
    bodies_.push_back(&body);
    if (!body.isKinematic_) {
        movingBodies_.push_back(&body);
    }
    attachmentEpoch_++;
}

void PhysicsWorldImpl::UnregisterBody(PhysicsBody& body) {
    if (body.world_ != this) {
        return;
    }
    body.world_ = nullptr;
    // A body whose world_ is this world is in bodies_, so the search result can be erased without
    // a check for the end.
    bodies_.erase(std::find(bodies_.begin(), bodies_.end(), &body));
    const auto moving = std::find(movingBodies_.begin(), movingBodies_.end(), &body);
    if (moving != movingBodies_.end()) {
        movingBodies_.erase(moving);
    }
    attachmentEpoch_++;
}

// Expects a body registered with this world. One search gives both the body's place and the point
// to insert it: with registrations 1, 4 and 9 listed, body 4 is found and erased when it turns
// kinematic; when it turns back, the search stops at 9 and inserts it before that.
void PhysicsWorldImpl::BodyKindChanged(PhysicsBody& body) {
    // Kept in registration order, so that bodies move in the same order as before; a level's
    // pickups made kinematic one by one cost a search of the short moving list each.
    const auto at = std::lower_bound(movingBodies_.begin(), movingBodies_.end(), body.registration_,
                                     [](const PhysicsBody* b, std::uint64_t registration) {
                                         return b->registration_ < registration;
                                     });
    const bool listed = at != movingBodies_.end() && *at == &body;
    if (body.isKinematic_ && listed) {
        movingBodies_.erase(at);
    } else if (!body.isKinematic_ && !listed) {
        movingBodies_.insert(at, &body);
    }
}

// Needs a collider that has joined. The rebuild waits for the next sync, so several changes in a
// row cost one; the list flag is required because SyncList otherwise skips the list while no pose
// has changed.
void PhysicsWorldImpl::ShapeChanged(Collider& collider) {
    PhysicsEntry& entry = *collider.entry_;
    SlotOf(entry).dirty = true;
    listDirty_[entry.list] = true;
}

// Needs a collider that has joined. Adding it to the contact world again makes Bullet ask the pair
// filter anew, and Place also puts it into the query world or takes it out. Contacts already open
// keep the flags they began with.
void PhysicsWorldImpl::TriggerChanged(Collider& collider) {
    PhysicsEntry& entry = *collider.entry_;
    entry.trigger = collider.isTrigger_;
    MoveToList(entry, entry.trigger ? kTriggers : kSolids);
    Place(entry, true);
}

void PhysicsWorldImpl::MoveToList(PhysicsEntry& entry, ListKind kind) {
    if (entry.list == kind) {
        return;
    }
    auto& from = lists_[entry.list];
    // Copied before the last slot overwrites it, so that the dirty flag and the clock move along
    // with the entry.
    const PhysicsSlot slot = from[entry.index];
    from[entry.index] = from.back();
    from[entry.index].entry->index = entry.index;
    from.pop_back();
    entry.list = kind;
    entry.index = lists_[kind].size();
    lists_[kind].push_back(slot);
    // The new list may have been checked after this entry was last read.
    listDirty_[kind] = true;
}

// --- keeping Bullet in line with the scene ------------------------------------------------------

void PhysicsWorldImpl::SyncTransforms() {
    SyncList(kSolids);
    SyncList(kTriggers);
}

// Enough for ray casts, which never look at triggers; those stay as they are until the next full
// sync.
void PhysicsWorldImpl::SyncSolids() {
    SyncList(kSolids);
}

// Attachments are settled first, since a body that came or went need not change the pose clock.
// Then the whole list is skipped if the clock stands still and nothing is marked. Otherwise a slot
// read at clock 40 is synced again when its chain carries stamp 41, but not when it carries 40.
void PhysicsWorldImpl::SyncList(ListKind kind) {
    if (resolvedEpoch_ != attachmentEpoch_) {
        RefreshAttachments();
    }
    const std::uint64_t clock = SceneObject::PoseClock();
    if (clock == syncedClock_[kind] && !listDirty_[kind]) {
        return;
    }
    for (const PhysicsSlot& slot : lists_[kind]) {
        if (slot.dirty || slot.object->ChainStamp() > slot.syncedClock) {
            SyncEntry(*slot.entry);
        }
    }
    syncedClock_[kind] = clock;
    listDirty_[kind] = false;
}

// Runs once per change of epoch and covers both lists, whichever of them is being synced. Entries
// outside the contact world just store the new values, as their pairs are made when they are
// added.
void PhysicsWorldImpl::RefreshAttachments() {
    resolvedEpoch_ = attachmentEpoch_;
    for (auto& list : lists_) {
        for (const PhysicsSlot& slot : list) {
            if (RefreshFilter(*slot.entry) && slot.entry->inContact) {
                Place(*slot.entry, true);
            }
        }
    }
}

// Returns whether the pair filter could now answer differently, in which case the caller must have
// the pairs rebuilt.
bool PhysicsWorldImpl::RefreshFilter(PhysicsEntry& entry) {
    PhysicsBody* body = entry.object->GetBehaviourInParents<PhysicsBody>();
    const bool mover = entry.controller || body != nullptr;
    const bool changed = body != entry.body || mover != entry.mover;
    entry.body = body;
    entry.mover = mover;
    return changed;
}

// Relies on list and index being updated with each move between or within the lists. The reference
// is good until that list next grows or shrinks.
PhysicsSlot& PhysicsWorldImpl::SlotOf(const PhysicsEntry& entry) {
    return lists_[static_cast<std::size_t>(entry.list)][entry.index];
}

// Takes the entry out of Bullet but leaves its list slot and shape alone. The flags make a second
// call harmless.
void PhysicsWorldImpl::Remove(PhysicsEntry& entry) {
    if (entry.inContact) {
        bullet_->contactWorld.removeCollisionObject(&entry.contact);
        entry.inContact = false;
    }
    if (entry.inQuery) {
        bullet_->queryWorld.removeCollisionObject(&entry.query);
        entry.inQuery = false;
    }
}

// Makes Bullet's membership match the entry: with a shape it belongs in the contact world, and if
// it is solid also in the query world. With refreshPairs the contact object is removed and added
// again even if it stays, so that its pairs are filtered afresh. contacts_ is not touched, so an
// overlap that goes on through this still counts as a stay.
void PhysicsWorldImpl::Place(PhysicsEntry& entry, bool refreshPairs) {
    const bool hasShape = entry.shape.shape != nullptr;
    if (entry.inContact && (refreshPairs || !hasShape)) {
        bullet_->contactWorld.removeCollisionObject(&entry.contact);
        entry.inContact = false;
    }
    if (!entry.inContact && hasShape) {
        bullet_->contactWorld.addCollisionObject(&entry.contact);
        entry.inContact = true;
    }
    const bool wantQuery = hasShape && !entry.trigger;
    if (entry.inQuery && !wantQuery) {
        bullet_->queryWorld.removeCollisionObject(&entry.query);
        entry.inQuery = false;
    } else if (!entry.inQuery && wantQuery) {
        bullet_->queryWorld.addCollisionObject(&entry.query);
        entry.inQuery = true;
    }
}

// Works in a fixed order: pose, attached body, shape, Bullet transform, then membership. The body
// comes before Place because the pair filter reads it, and the transform does too because Bullet
// computes an added object's bounds from it.
void PhysicsWorldImpl::SyncEntry(PhysicsEntry& entry) {
    PhysicsSlot& slot = SlotOf(entry);
    const SceneObject& object = *entry.object;
    const glm::vec3 position = object.Position();
    const glm::quat rotation = object.Rotation();
    const glm::vec3 scale = object.LossyScale();
    slot.syncedClock = SceneObject::PoseClock();
    if (!IsFinite(position) || !IsFinite(scale) || !std::isfinite(rotation.x) ||
        !std::isfinite(rotation.y) || !std::isfinite(rotation.z) || !std::isfinite(rotation.w)) {
        // Bullet's trees cannot hold such bounds: leave the collider out until it is sane.
        if (slot.dirty || entry.inContact || entry.inQuery) {
            // Logged when the collider drops out or while its shape still waits to be built; once
            // it is out with a finished shape, later syncs stay quiet. The shape is kept, so Place
            // can add the object again when the transform turns finite.
            Log::Error("Physics: '" + object.Name() +
                       "' has a non-finite transform; its collider takes part in nothing");
        }
        Remove(entry);
        return;
    }
    bool refreshPairs = false;

    // A new parent chain may lead to a different body, and reparenting does not change
    // attachmentEpoch_, so it is checked here.
    const std::uintptr_t chain = ChainIdentity(object);
    if (chain != entry.chain) {
        entry.chain = chain;
        refreshPairs = RefreshFilter(entry);
    }
    // Tried for a pure scale change only: a dirty slot may have other new dimensions. On success
    // shapeScale equals scale and the rebuild below is skipped; the base class version returns
    // false and leads into it.
    if (!slot.dirty && scale != entry.shapeScale && entry.shape.shape != nullptr &&
        entry.collider->RescaleShape(*entry.shape.shape, scale)) {
        // Same object, same broadphase proxy: its bounds move below like any pose change.
        entry.shapeScale = scale;
    }
    if (slot.dirty || scale != entry.shapeScale) {
        // Bullet must not hold the object while its shape changes.
        Remove(entry);
        entry.contact.setCollisionShape(nullptr);
        entry.query.setCollisionShape(nullptr);
        // Assigning frees the old shape, so both Bullet objects have let go of it by now.
        // CreateShape may return an empty shape; the slot still counts as done, and Place keeps
        // the collider out of both worlds.
        entry.shape = entry.collider->CreateShape(scale);
        entry.contact.setCollisionShape(entry.shape.shape.get());
        entry.query.setCollisionShape(entry.shape.shape.get());
        entry.shapeScale = scale;
        slot.dirty = false;
    }
    // Scaled first, then rotated, then added to the position. A centre of (0, 1, 0) at scale 2,
    // turned 90 degrees about z, lands at (-2, 0, 0) from the object; for a controller it stays at
    // (0, 2, 0).
    const glm::vec3 center = entry.collider->Center() * scale;
    // Controllers stay upright whatever the object's rotation.
    const btTransform pose = entry.controller
                                 ? btTransform(btQuaternion::getIdentity(), ToBt(position + center))
                                 : ToBt(position + rotation * center, rotation);
    entry.contact.setWorldTransform(pose);
    entry.query.setWorldTransform(pose);

    // Read after a possible rebuild, which removes the object: one that is added again gets its
    // bounds from the adding and needs no update below.
    const bool wasContact = entry.inContact;
    const bool wasQuery = entry.inQuery;
    Place(entry, refreshPairs);
    // Objects that stayed in place only need their bounds moved.
    if (wasContact && entry.inContact && !refreshPairs) {
        bullet_->contactWorld.updateSingleAabb(&entry.contact);
    }
    if (wasQuery && entry.inQuery) {
        bullet_->queryWorld.updateSingleAabb(&entry.query);
    }
}

// --- the step ---------------------------------------------------------------------------

void PhysicsWorldImpl::Step() {
    SyncTransforms();
    MoveBodies();
    SyncTransforms();
    bullet_->contactWorld.computeOverlappingPairs();
    // Lets the query tree settle its resting objects (there are no pairs to find).
    bullet_->queryWorld.computeOverlappingPairs();
    FindOverlaps();
    Notify();
}

void PhysicsWorldImpl::MoveBodies() {
    const float dt = Time::FixedDeltaTime();
    // A copy, so that changes to movingBodies_ during the loop do not upset it; each body is
    // checked again when its turn comes.
    const std::vector<PhysicsBody*> bodies = movingBodies_;
    for (PhysicsBody* body : bodies) {
        if (body->world_ != this || body->isKinematic_ || !body->IsActiveAndEnabled() ||
            body->Object().GetBehaviour<CharacterController>() != nullptr) {
            continue;
        }
        if (body->useGravity_) {
            // Velocity changes before the position does. With gravity -10 and a step of 0.02, a
            // body at rest reaches -0.2 and moves -0.004 in its first step.
            body->velocity_ += gravity_ * dt;
        }
        if (!IsZero(body->velocity_)) {
            MoveBody(*body);
        }
    }
}

// Sweeps each solid convex collider of the body along the motion and lets the earliest hit limit
// them all, so that a compound of colliders moves as one. Non-convex shapes are passed over, as
// Bullet can sweep only convex ones and the cast below depends on it.
void PhysicsWorldImpl::MoveBody(PhysicsBody& body) {
    const glm::vec3 motion = body.velocity_ * Time::FixedDeltaTime();
    SweepHit first;
    bool blocked = false;
    for (const PhysicsSlot& slot : lists_[kSolids]) {
        const PhysicsEntry* entry = slot.entry;
        if (entry->body != &body || !entry->inQuery || !entry->shape.shape->isConvex()) {
            continue;
        }
        const btTransform& t = entry->query.getWorldTransform();
        SweepHit hit;
        if (SweepStatic(*static_cast<const btConvexShape*>(entry->shape.shape.get()),
                        ToGlm(t.getRotation()), ToGlm(t.getOrigin()), motion, entry,
                        entry->object->Layer(), hit) &&
            hit.fraction < first.fraction) {
            first = hit;
            blocked = true;
        }
    }
    float travel = 1.0f;
    if (blocked) {
        const float length = glm::length(motion);
        // Turns the gap into a fraction of the motion: for a motion of 0.1 and a hit at 0.5,
        // travel is 0.5 - 0.01 = 0.49. A hit closer than the gap gives 0. The length cannot be
        // zero here, because SweepStatic reports no hit for such a motion.
        travel = std::max(0.0f, first.fraction - kLandingGap / length);
        // What went into the surface is gone; the rest of the velocity carries on next step.
        const float into = glm::dot(body.velocity_, first.normal);
        // Velocity (3, -4, 0) on a floor with normal (0, 1, 0) has -4 going into it and becomes
        // (3, 0, 0).
        if (into < 0.0f) {
            body.velocity_ -= first.normal * into;
        }
    }
    if (travel > 0.0f) {
        SceneObject& object = body.Object();
        object.SetPosition(object.Position() + motion * travel);
    }
}

// Collects this step's touching pairs. MayTouch is asked again because cached pairs carry the
// filter's earlier answer, the layers are tested here because the filter ignores them, and the
// costly shape test comes last.
void PhysicsWorldImpl::FindOverlaps() {
    overlaps_.clear();
    btBroadphasePairArray& pairs =
        bullet_->contactBroadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        btBroadphasePair& pair = pairs[i];
        PhysicsEntry* a = EntryOf(pair.m_pProxy0);
        PhysicsEntry* b = EntryOf(pair.m_pProxy1);
        if (a == nullptr || b == nullptr || !MayTouch(*a, *b) ||
            !GetLayerCollision(a->object->Layer(), b->object->Layer()) ||
            !bullet_->Touching(pair)) {
            continue;
        }
        // The earlier joined collider goes first, so a pair has one key whichever way Bullet
        // stores it: serials 7 and 3 give (3, 7). The sort below then yields joining order and
        // allows the binary search in Notify.
        if (a->serial > b->serial) {
            std::swap(a, b);
        }
        overlaps_.push_back({{a->serial, b->serial}, a->collider, b->collider});
    }
    std::sort(overlaps_.begin(), overlaps_.end(),
              [](const Overlap& x, const Overlap& y) { return x.key < y.key; });
}

// --- notifications -----------------------------------------------------------------------

bool PhysicsWorldImpl::IsCurrent(const Collider* collider, std::uint64_t serial) {
    return collider->entry_ != nullptr && collider->entry_->serial == serial;
}

void PhysicsWorldImpl::Notify() {
    // Snapshots throughout: handlers may enable, disable, create and destroy colliders.
    std::vector<PendingExit> pending;
    // Swapped out first, so that exits queued by handlers during this pass wait for the next step.
    pending.swap(pendingExits_);
    for (const PendingExit& exit : pending) {
        DeliverPendingExit(exit);
    }

    std::vector<Overlap> overlaps;
    overlaps.swap(overlaps_);
    std::vector<ContactKey> ended;
    // Collected before the enter and stay handlers run, but delivered after them. With contacts
    // (3, 7) and (4, 9) and the single overlap (3, 7), the ended list holds (4, 9).
    for (const auto& [key, contact] : contacts_) {
        const auto found =
            std::lower_bound(overlaps.begin(), overlaps.end(), key,
                             [](const Overlap& o, const ContactKey& k) { return o.key < k; });
        if (found == overlaps.end() || !(found->key == key)) {
            ended.push_back(key);
        }
    }

    for (const Overlap& overlap : overlaps) {
        if (!IsCurrent(overlap.a, overlap.key.a) || !IsCurrent(overlap.b, overlap.key.b)) {
            continue;
        }
        const auto it = contacts_.find(overlap.key);
        if (it == contacts_.end()) {
            const Contact contact{overlap.a, overlap.b, overlap.a->isTrigger_,
                                  overlap.b->isTrigger_};
            // Stored before the enter is delivered: if a handler disables one side, Unregister
            // finds the contact and queues its exit.
            contacts_.emplace(overlap.key, contact);
            Deliver(Notification::Enter, contact, &overlap.key);
        } else {
            // A copy, because a handler may cause the stored contact to be erased.
            const Contact contact = it->second;
            Deliver(Notification::Stay, contact, &overlap.key);
        }
    }

    for (const ContactKey& key : ended) {
        const auto it = contacts_.find(key);
        if (it == contacts_.end()) {
            continue;  // one side left physics meanwhile: its exit is pending
        }
        const Contact contact = it->second;
        // Erased before delivery, so that a collider leaving physics inside the handler cannot
        // queue a second exit for this pair.
        contacts_.erase(it);
        Deliver(Notification::Exit, contact, nullptr);
    }

    // Hands the emptied vector back, so that its storage serves the next step.
    overlaps.clear();
    overlaps_.swap(overlaps);
}

// Handlers receive the other collider by reference, so nothing is sent once either side is gone.
void PhysicsWorldImpl::DeliverPendingExit(const PendingExit& exit) {
    Collider* a = exit.a.Get();
    Collider* b = exit.b.Get();
    if (a == nullptr || b == nullptr) {
        return;
    }
    Deliver(Notification::Exit, {a, b, exit.aTrigger, exit.bTrigger}, nullptr);
}

// Looks in pendingExits_ alone, so Unregister must already have moved the collider's contacts
// there.
void PhysicsWorldImpl::DeliverExitsOf(Collider& collider) {
    // The collider is being destroyed: its exits cannot wait for a step that it will not see.
    std::vector<PendingExit> now;
    std::vector<PendingExit> later;
    for (PendingExit& exit : pendingExits_) {
        (exit.a == &collider || exit.b == &collider ? now : later).push_back(std::move(exit));
    }
    // Put back before delivery, so that exits queued by a handler join the waiting ones and the
    // loop's own list does not change under it.
    pendingExits_.swap(later);
    for (const PendingExit& exit : now) {
        DeliverPendingExit(exit);
    }
}

// If both sides are triggers, both objects are told, the one that joined first before the other.
// For enter and stay, live is the pair's key; exits pass nullptr, because they must arrive even
// when a side has left.
void PhysicsWorldImpl::Deliver(Notification kind, const Contact& contact, const ContactKey* live) {
    if (contact.aTrigger) {
        DeliverTo(contact.a->Object(), *contact.b, kind, contact, live);
    }
    if (contact.bTrigger) {
        DeliverTo(contact.b->Object(), *contact.a, kind, contact, live);
    }
}

void PhysicsWorldImpl::DeliverTo(SceneObject& object, Collider& other, Notification kind,
                                 const Contact& contact, const ContactKey* live) {
    if (!object.IsAlive()) {
        return;
    }
    // Copied because a handler may add behaviours to the object and so change the list being
    // walked.
    std::vector<Behaviour*> targets;
    targets.reserve(object.Behaviours().size());
    for (const auto& b : object.Behaviours()) {
        targets.push_back(b.get());
    }
    for (Behaviour* b : targets) {
        // Tested before each behaviour, not once per pair, since the previous handler may have
        // disabled a collider.
        if (live != nullptr && (!IsCurrent(contact.a, live->a) || !IsCurrent(contact.b, live->b))) {
            return;  // a side left physics inside a handler: nothing more for this pair
        }
        if (!b->IsAlive() || !b->IsActiveAndEnabled()) {
            continue;
        }
        switch (kind) {
            case Notification::Enter:
                b->OnTriggerEnter(other);
                break;
            case Notification::Stay:
                b->OnTriggerStay(other);
                break;
            case Notification::Exit:
                b->OnTriggerExit(other);
                break;
        }
    }
}

// --- queries -----------------------------------------------------------------------------

bool PhysicsWorldImpl::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                               float maxDistance, std::uint32_t layerMask) {
    // Unit length makes distances world units. The negated comparison also refuses a NaN distance,
    // while infinity passes. Whenever the result is false, hit is left as it was.
    const glm::vec3 dir = Normalize(direction);
    if (IsZero(dir) || !(maxDistance > 0.0f) || !std::isfinite(origin.x) ||
        !std::isfinite(origin.y) || !std::isfinite(origin.z)) {
        return false;
    }
    SyncSolids();

    // Cut the ray where it leaves the world's bounds.
    btVector3 boundsMin;
    btVector3 boundsMax;
    bullet_->queryBroadphase.getBroadphaseAabb(boundsMin, boundsMax);
    // The part of the ray inside the bounds, narrowed axis by axis; starting at 0 leaves out what
    // lies behind the origin.
    float enter = 0.0f;
    float length = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        const float lo = boundsMin[axis] - kWorldBoundsMargin;
        const float hi = boundsMax[axis] + kWorldBoundsMargin;
        // Parallel to this axis, the ray is either within its range all along or misses
        // everything, and dividing by the tiny component is avoided.
        if (std::fabs(dir[axis]) < 1e-12f) {
            if (origin[axis] < lo || origin[axis] > hi) {
                return false;
            }
            continue;
        }
        // From y = 10 straight down through -1..4, the two values are 11 and 6, swapped to 6 and
        // 11. An unlimited ray is thus cut to 11, and one limited to 5 ends before the bounds and
        // returns false.
        float t0 = (lo - origin[axis]) / dir[axis];
        float t1 = (hi - origin[axis]) / dir[axis];
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        length = std::min(length, t1);
        if (enter > length) {
            return false;
        }
    }

    // The ray still starts at the origin, not at enter, so distances need no correction. Its
    // length is finite by now: a unit direction has at least one component large enough to have
    // been cut.
    const btVector3 from = ToBt(origin);
    RayGather gather(from, ToBt(dir), length, layerMask);
    bullet_->queryBroadphase.rayTest(from, ToBt(origin + dir * length), gather);
    if (gather.hit == nullptr) {
        return false;
    }
    hit.collider = gather.hit->collider;
    hit.object = gather.hit->object;
    hit.distance = gather.best;
    hit.point = origin + dir * gather.best;
    hit.normal = Normalize(ToGlm(gather.normal));
    return true;
}

// Moves the shape without turning it and reports the first blocking surface; hit.fraction is a
// share of motion, so 0.25 of a motion of 2 means 0.5 units. It does not sync, so the caller must
// have brought the solids up to date. Motions of up to 1e-6, and NaN, give no hit.
bool PhysicsWorldImpl::SweepStatic(const btConvexShape& shape, const glm::quat& rotation,
                                   const glm::vec3& from, const glm::vec3& motion,
                                   const PhysicsEntry* self, int layer, SweepHit& hit) {
    const float length = glm::length(motion);
    if (!(length > 1e-6f)) {
        return false;
    }
    const btQuaternion r = ToBt(rotation);
    SweepCallback callback(*this, self, layer, ToBt(motion / length));
    bullet_->queryWorld.convexSweepTest(&shape, btTransform(r, ToBt(from)),
                                        btTransform(r, ToBt(from + motion)), callback, 0.0f);
    if (!callback.found) {
        return false;
    }
    hit = callback.hit;
    return true;
}

// Tests an upright shape at a point and returns the push that clears the deepest overlap;
// shallower ones are not included in it. Like SweepStatic, it expects the solids to be in sync.
bool PhysicsWorldImpl::FindPenetration(const btConvexShape& shape, const glm::vec3& at,
                                       const PhysicsEntry* self, int layer, glm::vec3& push,
                                       glm::vec3& normal) {
    // A temporary object that is never added to the world, so it leaves no pairs behind. Bullet's
    // setter takes a non-const pointer, hence the cast.
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(at)));
    PenetrationCallback callback(*this, probe, self, layer);
    bullet_->queryWorld.contactTest(&probe, callback);
    if (callback.deepest <= 0.0f) {
        return false;
    }
    normal = Normalize(ToGlm(callback.normal));
    push = normal * callback.deepest;
    return !IsZero(push);
}

}  // namespace engine

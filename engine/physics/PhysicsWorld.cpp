/*
 * Hands the work on to the PhysicsWorldImpl it owns, which holds the state. The current world is
 * looked up through Service; HasCurrent only tests whether one is found, so it can be asked before
 * Current is used.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/base/Service.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<PhysicsWorldImpl>()) {}

// Defaulted here and not in the header, because unique_ptr needs the complete PhysicsWorldImpl
// type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Current() {
    return Service<PhysicsWorld>::Current();
}
bool PhysicsWorld::HasCurrent() {
    return Service<PhysicsWorld>::Find() != nullptr;
}

void PhysicsWorld::OnInstalled() {
    impl_->Adopt();
}

const glm::vec3& PhysicsWorld::Gravity() const {
    return impl_->Gravity();
}
void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    impl_->SetGravity(gravity);
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    impl_->SetLayerCollision(layerA, layerB, collide);
}
bool PhysicsWorld::GetLayerCollision(int layerA, int layerB) const {
    return impl_->GetLayerCollision(layerA, layerB);
}

void PhysicsWorld::Step() {
    impl_->Step();
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance, std::uint32_t layerMask) {
    return impl_->Raycast(origin, direction, hit, maxDistance, layerMask);
}
// The ray's direction need not have unit length: the shared implementation normalizes it, so
// distances are in world units either way.
bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask) {
    return impl_->Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
}

void PhysicsWorld::SyncTransforms() {
    impl_->SyncTransforms();
}
btCollisionWorld& PhysicsWorld::BulletWorld() {
    return impl_->BulletWorld();
}
std::size_t PhysicsWorld::ColliderCount() const {
    return impl_->ColliderCount();
}

}  // namespace engine

#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

namespace {

PhysicsWorld* gCurrent = nullptr;

}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<PhysicsWorldImpl>()) {
    if (gCurrent == nullptr) {
        gCurrent = this;
        impl_->Adopt();
    }
}

PhysicsWorld::~PhysicsWorld() {
    // Colliders and bodies are let go while this world is still current.
    impl_.reset();
    if (gCurrent == this) {
        gCurrent = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::Current() {
    return *gCurrent;
}
bool PhysicsWorld::HasCurrent() {
    return gCurrent != nullptr;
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

/*
 * Ties a collider's lifetime to the physics world. Enabling registers it with the current world,
 * and disabling or destruction unregisters it. entry_ is the link: while it is null, setters only
 * store their values, and otherwise they also tell the world that owns the entry.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// Defined here, where btCollisionShape is complete, because destroying the unique_ptr needs the
// full type and the header only declares it.
ColliderShape::ColliderShape() = default;
ColliderShape::ColliderShape(std::unique_ptr<btCollisionShape> s, std::shared_ptr<void> keep)
    : keepAlive(std::move(keep)), shape(std::move(s)) {}
ColliderShape::ColliderShape(ColliderShape&&) noexcept = default;
ColliderShape& ColliderShape::operator=(ColliderShape&&) noexcept = default;
ColliderShape::~ColliderShape() = default;

Collider::Collider() = default;

Collider::~Collider() {
    // Normally gone already (disabled before destruction); this covers worlds torn down
    // without hooks.
    if (entry_ != nullptr) {
        entry_->world->Unregister(*this);
    }
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) {
        return;
    }
    isTrigger_ = trigger;
    if (entry_ != nullptr) {
        entry_->world->TriggerChanged(*this);
    }
}

void Collider::SetCenter(const glm::vec3& center) {
    center_ = center;
    ShapeChanged();
}

int Collider::Layer() const {
    return Object().Layer();
}

PhysicsBody* Collider::AttachedBody() const {
    return Object().GetBehaviourInParents<PhysicsBody>();
}

void Collider::OnEnable() {
    if (PhysicsWorld::HasCurrent()) {
        PhysicsWorldImpl::Of(PhysicsWorld::Current()).Register(*this);
    }
}

void Collider::OnDisable() {
    if (entry_ != nullptr) {
        entry_->world->Unregister(*this);
    }
}

// Goes through the current world, not entry_, because a collider disabled before its destruction
// has no entry left.
void Collider::OnDestroyed() {
    if (PhysicsWorld::HasCurrent()) {
        PhysicsWorldImpl::Of(PhysicsWorld::Current()).DeliverExitsOf(*this);
    }
}

void Collider::ShapeChanged() {
    if (entry_ != nullptr) {
        entry_->world->ShapeChanged(*this);
    }
}

}  // namespace engine

/*
 * Signs a body up with the current physics world when it is enabled and out again when it is
 * disabled or destroyed; world_, set and cleared by PhysicsWorldImpl, tells whether it is in one.
 */
#include "engine/physics/PhysicsBody.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace engine {

PhysicsBody::~PhysicsBody() {
    if (world_ != nullptr) {
        world_->UnregisterBody(*this);
    }
}

void PhysicsBody::SetKinematic(bool kinematic) {
    if (kinematic == isKinematic_) {
        return;
    }
    isKinematic_ = kinematic;
    if (world_ != nullptr) {
        world_->BodyKindChanged(*this);
    }
}

void PhysicsBody::OnEnable() {
    if (PhysicsWorld::HasCurrent()) {
        PhysicsWorldImpl::Of(PhysicsWorld::Current()).RegisterBody(*this);
    }
}

void PhysicsBody::OnDisable() {
    if (world_ != nullptr) {
        world_->UnregisterBody(*this);
    }
}

}  // namespace engine

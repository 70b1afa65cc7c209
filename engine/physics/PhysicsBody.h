#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/scene/Behaviour.h"

namespace engine {

class PhysicsWorldImpl;

// Marks its object (and the colliders on it and below it) as a moving participant:
// contacts between a trigger and colliders without a body anywhere are not reported.
//
// A kinematic body is moved only by code and transform writes. A non-kinematic body is
// also moved by the physics step: its velocity (with gravity added while it uses gravity)
// carries it until one of its solid colliders meets static geometry, which stops the
// motion into the surface. A body on an object with a character controller is moved by
// the controller only.
class PhysicsBody : public Behaviour {
public:
    PhysicsBody() = default;
    ~PhysicsBody() override;

    bool IsKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity) { useGravity_ = useGravity; }
    const glm::vec3& Velocity() const { return velocity_; }
    void SetVelocity(const glm::vec3& velocity) { velocity_ = velocity; }

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorldImpl;

    PhysicsWorldImpl* world_ = nullptr;
    // When it was registered with world_: the moving list is kept in this order.
    std::uint64_t registration_ = 0;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    glm::vec3 velocity_{0.0f};
};

}  // namespace engine

#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// An upright capsule moved with collision by Move(): it stops at static solid colliders
// (solid colliders without an attached body), slides along them, climbs steps up to
// stepOffset and walks slopes up to slopeLimit. It keeps skinWidth of clearance to what
// it touches. Other bodies, controllers and triggers do not block it.
//
// For triggers it is a solid collider whose attached body is the body on its object (or
// an ancestor); ray casts hit it like any solid collider in their mask. Writing the
// object's position moves it: every Move starts from the object's current position.
// While disabled it takes part in nothing and Move does nothing.
class CharacterController : public Collider {
public:
    // What the last Move touched.
    enum CollisionFlags : unsigned {
        kCollidedNone = 0,
        kCollidedSides = 1u << 0,
        kCollidedAbove = 1u << 1,
        kCollidedBelow = 1u << 2,
    };

    CharacterController() = default;
    CharacterController(float radius, float height) : radius_(radius), height_(height) {}

    // Moves by displacement (world units), sliding along what blocks it.
    unsigned Move(const glm::vec3& displacement);
    // The last Move touched ground: a surface whose normal is within slopeLimit of up.
    bool IsGrounded() const { return grounded_; }
    unsigned LastCollisionFlags() const { return lastFlags_; }

    float Radius() const { return radius_; }
    void SetRadius(float radius);
    // Full height, caps included.
    float Height() const { return height_; }
    void SetHeight(float height);
    // Degrees from vertical; steeper surfaces are walls.
    float SlopeLimit() const { return slopeLimit_; }
    void SetSlopeLimit(float degrees);
    float StepOffset() const { return stepOffset_; }
    void SetStepOffset(float offset);
    float SkinWidth() const { return skinWidth_; }
    void SetSkinWidth(float width);

private:
    ColliderShape CreateShape(const glm::vec3& scale) const override;
    bool IsController() const override { return true; }

    float radius_ = 0.5f;
    float height_ = 2.0f;
    float slopeLimit_ = 45.0f;
    float stepOffset_ = 0.3f;
    float skinWidth_ = 0.08f;
    bool grounded_ = false;
    unsigned lastFlags_ = kCollidedNone;
    bool warnedDisabledMove_ = false;
};

}  // namespace engine

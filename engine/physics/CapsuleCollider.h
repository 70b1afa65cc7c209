#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A capsule along the object's y axis. Height is the full length, caps included (a height
// below twice the radius gives a sphere); the radius grows with the larger of the x and z
// scales, the height with the y scale.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height) : radius_(radius), height_(height) {}

    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);

private:
    ColliderShape CreateShape(const glm::vec3& scale) const override;

    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace engine

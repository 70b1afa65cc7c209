#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere; the radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius) : radius_(radius) {}

    float Radius() const { return radius_; }
    void SetRadius(float radius);

private:
    ColliderShape CreateShape(const glm::vec3& scale) const override;
    bool RescaleShape(btCollisionShape& shape, const glm::vec3& scale) const override;
    // The scaled radius, not finite for a scale that is not.
    float ScaledRadius(const glm::vec3& scale) const;

    float radius_ = 0.5f;
};

}  // namespace engine

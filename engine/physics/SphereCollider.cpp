/*
 * Creates or resizes a Bullet sphere from a radius and the object's scale. Both paths size it
 * through ScaledRadius and the kMinShapeExtent floor, so they agree on the result.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/physics/ShapeUtil.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

float SphereCollider::ScaledRadius(const glm::vec3& scale) const {
    // Radius 0.5 with scale (1, 2, -3) gives 1.5: a mirrored axis counts by its size.
    return std::fabs(radius_) * std::max(MaxAbs(scale.x, scale.y), std::fabs(scale.z));
}

ColliderShape SphereCollider::CreateShape(const glm::vec3& scale) const {
    const float radius = ScaledRadius(scale);
    if (!CheckShapeInput(std::isfinite(radius), "SphereCollider")) {
        return {};
    }
    return ColliderShape(std::make_unique<btSphereShape>(std::max(radius, kMinShapeExtent)));
}

bool SphereCollider::RescaleShape(btCollisionShape& shape, const glm::vec3& scale) const {
    const float radius = ScaledRadius(scale);
    // The type has to be checked before the cast below; a mismatch returns false with the shape
    // untouched.
    if (!std::isfinite(radius) || shape.getShapeType() != SPHERE_SHAPE_PROXYTYPE) {
        return false;
    }
    static_cast<btSphereShape&>(shape).setUnscaledRadius(std::max(radius, kMinShapeExtent));
    return true;
}

}  // namespace engine

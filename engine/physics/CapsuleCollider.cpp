/*
 * Builds an upright Bullet capsule from radius, height and scale; the setters only report a
 * change, and CreateShape does the work when called.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "engine/physics/ShapeUtil.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

ColliderShape CapsuleCollider::CreateShape(const glm::vec3& scale) const {
    const float radius = std::max(std::fabs(radius_) * MaxAbs(scale.x, scale.z), kMinShapeExtent);
    const float height = std::fabs(height_ * scale.y);
    if (!CheckShapeInput(std::isfinite(radius) && std::isfinite(height), "CapsuleCollider")) {
        return {};
    }
    // Bullet wants the length between the cap centres: radius 0.5 and height 2 give 1, while
    // height 0.8 gives 0, a sphere.
    return ColliderShape(
        std::make_unique<btCapsuleShape>(radius, std::max(0.0f, height - 2.0f * radius)));
}

}  // namespace engine

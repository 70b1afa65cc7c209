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

ColliderShape SphereCollider::CreateShape(const glm::vec3& scale) const {
    const float radius =
        std::fabs(radius_) * std::max(MaxAbs(scale.x, scale.y), std::fabs(scale.z));
    if (!CheckShapeInput(std::isfinite(radius), "SphereCollider")) {
        return {};
    }
    return ColliderShape(std::make_unique<btSphereShape>(std::max(radius, kMinShapeExtent)));
}

}  // namespace engine

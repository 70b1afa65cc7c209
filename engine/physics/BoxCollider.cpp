#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>
#include <glm/common.hpp>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/ShapeUtil.h"

namespace engine {

void BoxCollider::SetSize(const glm::vec3& size) {
    size_ = size;
    ShapeChanged();
}

ColliderShape BoxCollider::CreateShape(const glm::vec3& scale) const {
    const glm::vec3 scaled = size_ * scale;
    if (!CheckShapeInput(IsFinite(scaled), "BoxCollider")) {
        return {};
    }
    const glm::vec3 half = glm::max(glm::abs(scaled) * 0.5f, glm::vec3(kMinShapeExtent));
    auto shape = std::make_unique<btBoxShape>(ToBt(half));
    // The box keeps its outer size; the margin only rounds its edges inside it.
    shape->setMargin(std::min({kShapeMargin, half.x, half.y, half.z}));
    return ColliderShape(std::move(shape));
}

}  // namespace engine

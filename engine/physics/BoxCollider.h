#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// An oriented box, size given in the object's local units (full edge lengths).
class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const glm::vec3& size) : size_(size) {}

    const glm::vec3& Size() const { return size_; }
    void SetSize(const glm::vec3& size);

private:
    ColliderShape CreateShape(const glm::vec3& scale) const override;

    glm::vec3 size_{1.0f};
};

}  // namespace engine

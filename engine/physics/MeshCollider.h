#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// A static triangle mesh (floors, terrain) in the object's local space. Meant for static
// geometry and trigger volumes that stay put: two mesh colliders never touch each other.
// Rays hit both faces of a triangle.
class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    MeshCollider(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);

    // Three indices per triangle. Triangles with an index past the vertices are dropped
    // (with an error), as is a trailing incomplete triangle.
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
    const std::vector<glm::vec3>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }

private:
    ColliderShape CreateShape(const glm::vec3& scale) const override;

    std::vector<glm::vec3> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace engine

#pragma once

#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Mesh.h"

namespace content {

// One primitive placed inside a combined mesh.
struct MeshPart {
    std::shared_ptr<engine::Mesh> mesh;
    glm::mat4 transform{1.0f};
};

// A placement: translate, then rotate (Euler degrees), then scale, like a child object's pose.
glm::mat4 Place(const glm::vec3& position, const glm::vec3& eulerDegrees = glm::vec3(0.0f),
                const glm::vec3& scale = glm::vec3(1.0f));

// Bakes parts into one mesh: sub-mesh i is made of subMeshes[i], so a renderer draws each group
// with its own material (a platform's base and its coloured top, a tree's trunk and crown). One
// renderer per prop keeps the object count and draw calls low. Transforms must not mirror.
std::shared_ptr<engine::Mesh> CombineMeshes(const char* name,
                                            const std::vector<std::vector<MeshPart>>& subMeshes);

// A faceted cone standing on the x-z plane: base circle of `radius` at y = 0, apex at `height`.
// The engine has no cone primitive; pines, hats, carrots and arrows need one.
std::shared_ptr<engine::Mesh> ConeMesh(float radius, float height, int segments = 10);

}  // namespace content

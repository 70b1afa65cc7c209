/*
 * Bakes placed primitives into single meshes and builds the cone. Place makes the matrix a part
 * carries, and CombineMeshes applies that matrix to the part's vertices, normals and tangents
 * while appending them to shared arrays. Triangles are gathered per group, so the position of a
 * group in the argument is its sub-mesh index and must match the renderer's material list. A mesh
 * from ConeMesh can be used alone or as such a part.
 */
#include "content/kits/MeshKit.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/base/Quaternion.h"

namespace content {

// The product works from right to left. With scale 2, half a turn about y and position (5, 0, 0),
// the point (1, 0, 0) goes to (2, 0, 0), then (-2, 0, 0), then (3, 0, 0).
glm::mat4 Place(const glm::vec3& position, const glm::vec3& eulerDegrees, const glm::vec3& scale) {
    const glm::mat4 translate = glm::translate(glm::mat4(1.0f), position);
    const glm::mat4 rotate = glm::mat4_cast(engine::QuatFromEuler(eulerDegrees));
    return translate * rotate * glm::scale(glm::mat4(1.0f), scale);
}

std::shared_ptr<engine::Mesh> CombineMeshes(const char* name,
                                            const std::vector<std::vector<MeshPart>>& subMeshes) {
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv;
    std::vector<glm::vec4> tangents;
    std::vector<std::vector<int>> indices(subMeshes.size());

    for (std::size_t group = 0; group < subMeshes.size(); ++group) {
        for (const MeshPart& part : subMeshes[group]) {
            // A part without a mesh adds nothing, but its group still becomes a sub-mesh, so later
            // groups keep their index.
            if (!part.mesh) {
                continue;
            }
            const engine::Mesh& mesh = *part.mesh;
            // The inverse transpose keeps normals at right angles to their faces under uneven
            // scale. It needs an invertible matrix, so no axis of a part may be scaled to 0.
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.transform)));
            // Taken before this part's vertices are appended: after a first part of 24 vertices,
            // index 0 of the second becomes 24.
            const int base = static_cast<int>(vertices.size());
            const auto& sourceNormals = mesh.Normals();
            const auto& sourceUv = mesh.Uv();
            const auto& sourceTangents = mesh.Tangents();
            for (std::size_t i = 0; i < mesh.Vertices().size(); ++i) {
                vertices.push_back(glm::vec3(part.transform * glm::vec4(mesh.Vertices()[i], 1.0f)));
                const glm::vec3 n =
                    i < sourceNormals.size() ? sourceNormals[i] : glm::vec3(0.0f, 1.0f, 0.0f);
                normals.push_back(glm::normalize(normalMatrix * n));
                uv.push_back(i < sourceUv.size() ? sourceUv[i] : glm::vec2(0.0f));
                const glm::vec4 t =
                    i < sourceTangents.size() ? sourceTangents[i] : glm::vec4(1, 0, 0, 1);
                // Tangents lie along the surface, so they turn with the plain matrix, not the
                // normal one. The length test avoids dividing by zero, and w, the handedness,
                // passes through unchanged.
                const glm::vec3 turned = glm::mat3(part.transform) * glm::vec3(t);
                const float length = glm::length(turned);
                tangents.push_back(length > 1e-6f ? glm::vec4(turned / length, t.w) : t);
            }
            for (const int index : mesh.Triangles()) {
                indices[group].push_back(base + index);
            }
        }
    }

    auto combined = std::make_shared<engine::Mesh>(name);
    combined->SetVertices(std::move(vertices));
    combined->SetNormals(std::move(normals));
    combined->SetUv(std::move(uv));
    combined->SetTangents(std::move(tangents));
    for (const std::vector<int>& group : indices) {
        combined->AddSubMesh(group);
    }
    return combined;
}

// Each segment yields a side and a base triangle with corners of their own, so 10 segments make 60
// vertices. Radius and height must not be 0, as the texture coordinates divide by both.
std::shared_ptr<engine::Mesh> ConeMesh(float radius, float height, int segments) {
    segments = segments < 3 ? 3 : segments;
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv;
    std::vector<int> indices;
    // Faceted: every triangle gets its own corners and face normal, wound so that its front
    // (the side its normal points to) looks outward.
    const auto triangle = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, const glm::vec3& outward) {
        glm::vec3 n = glm::cross(b - a, c - a);
        // The outward hint only has to lie on the right side of the face. Swapping two corners
        // reverses the winding, and the normal is negated to agree with it.
        if (glm::dot(n, outward) < 0.0f) {
            std::swap(b, c);
            n = -n;
        }
        n = glm::normalize(n);
        for (const glm::vec3& p : {a, b, c}) {
            indices.push_back(static_cast<int>(vertices.size()));
            vertices.push_back(p);
            normals.push_back(n);
            // A flat projection along z: x from -radius to radius becomes 0 to 1, and so does y
            // from base to apex. The base disc therefore lies wholly at v = 0.
            uv.push_back(glm::vec2(p.x / (2.0f * radius) + 0.5f, p.y / height));
        }
    };
    const glm::vec3 apex(0.0f, height, 0.0f);
    const glm::vec3 centre(0.0f);
    for (int i = 0; i < segments; ++i) {
        const float a0 =
            glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 =
            glm::two_pi<float>() * static_cast<float>(i + 1) / static_cast<float>(segments);
        const glm::vec3 p0(radius * std::cos(a0), 0.0f, radius * std::sin(a0));
        const glm::vec3 p1(radius * std::cos(a1), 0.0f, radius * std::sin(a1));
        const glm::vec3 side = glm::normalize((p0 + p1) * 0.5f) + glm::vec3(0.0f, 0.3f, 0.0f);
        triangle(apex, p0, p1, side);
        triangle(centre, p1, p0, glm::vec3(0.0f, -1.0f, 0.0f));
    }
    auto mesh = std::make_shared<engine::Mesh>("Cone");
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUv(std::move(uv));
    mesh->SetTriangles(std::move(indices));
    return mesh;
}

}  // namespace content

/*
 * Checks and stores an indexed triangle mesh and builds a Bullet triangle shape from it on demand.
 * SetMesh filters the indices and then calls ShapeChanged; the shape itself is made when
 * CreateShape is next asked for one. CreateShape relies on the filtered indices and gives Bullet
 * scaled copies, which travel with the shape in a MeshData.
 */
#include "engine/physics/MeshCollider.h"

#include <string>

#include <btBulletCollisionCommon.h>

#include "engine/base/Log.h"
#include "engine/physics/ShapeUtil.h"

namespace engine {

namespace {

// The arrays Bullet's mesh shape reads from; they live as long as the shape.
struct MeshData {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    btTriangleIndexVertexArray array;
};

}  // namespace

MeshCollider::MeshCollider(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
    SetMesh(std::move(vertices), std::move(indices));
}

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
    if (indices.size() % 3 != 0) {
        Log::Error("MeshCollider: " + std::to_string(indices.size()) +
                   " indices do not make whole triangles; the last one is dropped");
        // Seven indices leave a remainder of 1 and are cut to six, so the loop below can read i +
        // 1 and i + 2 without running past the end.
        indices.resize(indices.size() - indices.size() % 3);
    }
    std::vector<std::uint32_t> kept;
    kept.reserve(indices.size());
    std::size_t dropped = 0;
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        // With 4 vertices, index 3 passes and index 4 drops the whole triangle. CreateShape passes
        // the kept indices on without another check.
        if (indices[i] < vertices.size() && indices[i + 1] < vertices.size() &&
            indices[i + 2] < vertices.size()) {
            kept.insert(kept.end(), {indices[i], indices[i + 1], indices[i + 2]});
        } else {
            dropped++;
        }
    }
    if (dropped > 0) {
        Log::Error("MeshCollider: dropped " + std::to_string(dropped) +
                   " triangle(s) with an index past the " + std::to_string(vertices.size()) +
                   " vertices");
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(kept);
    ShapeChanged();
}

ColliderShape MeshCollider::CreateShape(const glm::vec3& scale) const {
    if (indices_.empty() || !CheckShapeInput(IsFinite(scale), "MeshCollider")) {
        return {};
    }
    // The scale is baked into the vertices: mesh colliders are static, rebuilt only when
    // their scale changes.
    auto data = std::make_shared<MeshData>();
    data->vertices.reserve(vertices_.size() * 3);
    for (const glm::vec3& v : vertices_) {
        const glm::vec3 scaled = v * scale;
        data->vertices.insert(data->vertices.end(), {scaled.x, scaled.y, scaled.z});
    }
    data->indices.assign(indices_.begin(), indices_.end());
    // Bullet keeps the pointers set here instead of copying the arrays, so both vectors must be
    // filled by now and not resized afterwards.
    btIndexedMesh mesh;
    mesh.m_numTriangles = static_cast<int>(data->indices.size() / 3);
    mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(data->indices.data());
    mesh.m_triangleIndexStride = 3 * static_cast<int>(sizeof(int));
    mesh.m_numVertices = static_cast<int>(vertices_.size());
    mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(data->vertices.data());
    mesh.m_vertexStride = 3 * static_cast<int>(sizeof(btScalar));
    mesh.m_indexType = PHY_INTEGER;
    mesh.m_vertexType = sizeof(btScalar) == sizeof(double) ? PHY_DOUBLE : PHY_FLOAT;
    data->array.addIndexedMesh(mesh, PHY_INTEGER);
    // The constructor builds its tree from the array, so the mesh must already be in it; true asks
    // for compressed bounds.
    auto shape = std::make_unique<btBvhTriangleMeshShape>(&data->array, true);
    return ColliderShape(std::move(shape), std::move(data));
}

}  // namespace engine

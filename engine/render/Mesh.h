#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// A range of the index list drawn with one material (material i draws sub-mesh i).
struct SubMesh {
    int indexStart = 0;
    int indexCount = 0;
};

// Axis-aligned box in the mesh's own space.
struct MeshBounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Extents() const { return (max - min) * 0.5f; }
};

// Triangle geometry on the CPU side. Every change bumps the revision; the renderer
// re-uploads a mesh whose revision moved, so vertices may be rewritten every frame.
//
// Winding follows the left-handed world: a triangle (a, b, c) faces the side from
// which it is seen clockwise, and its normal is cross(b - a, c - a). On an x-z grid
// (b, b + D + 1, b + 1) therefore faces +y.
class Mesh {
public:
    explicit Mesh(std::string name = "");
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // A copy with its own identity (GPU buffers are never shared between copies).
    std::shared_ptr<Mesh> Clone() const;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    const std::vector<glm::vec3>& Vertices() const { return vertices_; }
    void SetVertices(std::vector<glm::vec3> vertices);
    int VertexCount() const { return static_cast<int>(vertices_.size()); }

    // The whole index list, every sub-mesh in order.
    const std::vector<int>& Triangles() const { return indices_; }
    // Replaces all indices with one sub-mesh.
    void SetTriangles(std::vector<int> indices);
    // Appends a sub-mesh made of these indices.
    void AddSubMesh(const std::vector<int>& indices);
    int SubMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    SubMesh GetSubMesh(int index) const;
    std::vector<int> SubMeshTriangles(int index) const;

    const std::vector<glm::vec3>& Normals() const { return normals_; }
    void SetNormals(std::vector<glm::vec3> normals);
    const std::vector<glm::vec2>& Uv() const { return uv_; }
    void SetUv(std::vector<glm::vec2> uv);
    const std::vector<glm::vec4>& Tangents() const { return tangents_; }
    void SetTangents(std::vector<glm::vec4> tangents);

    // Smooth normals: each vertex gets the normalised sum of the (area-weighted)
    // normals of the triangles that use it. Vertices no triangle uses get +y.
    void RecalculateNormals();
    MeshBounds Bounds() const;

    // Drops every array and sub-mesh.
    void Clear();

    // Changes with every edit; the renderer compares it with what it uploaded.
    std::uint64_t Revision() const { return revision_; }
    // Changes with every edit of the index list or sub-meshes only: a mesh animated by
    // rewriting its vertices re-uploads them alone.
    std::uint64_t IndexRevision() const { return indexRevision_; }
    // Call after editing arrays in place through a cast-away (or to force re-upload).
    void MarkChanged();
    // Unique for the run, never reused; keys the renderer's GPU cache.
    std::uint64_t Id() const { return id_; }
    // Indices all inside the vertex array and a multiple of three.
    bool IsValid() const;

private:
    void MarkVerticesChanged() { ++revision_; }

    std::string name_;
    std::vector<glm::vec3> vertices_;
    std::vector<int> indices_;
    std::vector<SubMesh> subMeshes_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uv_;
    std::vector<glm::vec4> tangents_;
    std::uint64_t revision_ = 1;
    std::uint64_t indexRevision_ = 1;
    std::uint64_t id_ = 0;
    mutable std::uint64_t boundsRevision_ = 0;
    mutable MeshBounds bounds_;
};

}  // namespace engine

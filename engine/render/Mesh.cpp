/*
 * Stores triangle geometry and tracks its changes with two counters. Vertex-side setters move only
 * the general revision, while index and sub-mesh edits move both, so a reader can tell which
 * arrays went stale. Bounds are worked out on demand and cached against the general revision. The
 * id taken at construction is what the destructor hands to the renderer for release.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Ids start at 1, so 0 never names a constructed mesh.
std::uint64_t gNextMeshId = 1;

}  // namespace

Mesh::Mesh(std::string name) : name_(std::move(name)), id_(gNextMeshId++) {}

Mesh::~Mesh() {
    Renderer::ReleaseMesh(id_);
}

std::shared_ptr<Mesh> Mesh::Clone() const {
    // Going through the constructor gives the copy a fresh id, with revisions starting over at 1
    // and bounds not yet computed.
    auto copy = std::make_shared<Mesh>(name_);
    copy->vertices_ = vertices_;
    copy->indices_ = indices_;
    copy->subMeshes_ = subMeshes_;
    copy->normals_ = normals_;
    copy->uv_ = uv_;
    copy->tangents_ = tangents_;
    return copy;
}

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
    vertices_ = std::move(vertices);
    MarkVerticesChanged();
}

void Mesh::SetTriangles(std::vector<int> indices) {
    indices_ = std::move(indices);
    subMeshes_.assign(1, SubMesh{0, static_cast<int>(indices_.size())});
    MarkChanged();
}

void Mesh::AddSubMesh(const std::vector<int>& indices) {
    // The range is recorded before the insert because its start is the current list size: with 6
    // indices present, adding 3 gives {6, 3}. The values are not rebased and refer to the whole
    // vertex array.
    subMeshes_.push_back(
        SubMesh{static_cast<int>(indices_.size()), static_cast<int>(indices.size())});
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    MarkChanged();
}

// A bad index gives the empty range {0, 0}, which SubMeshTriangles turns into an empty list.
SubMesh Mesh::GetSubMesh(int index) const {
    if (index < 0 || index >= SubMeshCount()) {
        return {};
    }
    return subMeshes_[static_cast<std::size_t>(index)];
}

std::vector<int> Mesh::SubMeshTriangles(int index) const {
    const SubMesh sub = GetSubMesh(index);
    return {indices_.begin() + sub.indexStart, indices_.begin() + sub.indexStart + sub.indexCount};
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
    normals_ = std::move(normals);
    MarkVerticesChanged();
}

void Mesh::SetUv(std::vector<glm::vec2> uv) {
    uv_ = std::move(uv);
    MarkVerticesChanged();
}

void Mesh::SetTangents(std::vector<glm::vec4> tangents) {
    tangents_ = std::move(tangents);
    MarkVerticesChanged();
}

void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> sums(vertices_.size(), glm::vec3(0.0f));
    const std::size_t count = vertices_.size();
    // Writing the test as i + 2 avoids unsigned wrap-around on a short list and skips an
    // incomplete last triangle.
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const auto a = static_cast<std::size_t>(indices_[i]);
        const auto b = static_cast<std::size_t>(indices_[i + 1]);
        const auto c = static_cast<std::size_t>(indices_[i + 2]);
        // Negative indices became huge values in the cast, so this one comparison rejects them
        // too.
        if (a >= count || b >= count || c >= count) {
            continue;
        }
        // The cross product's length is twice the area, which weights big faces more.
        const glm::vec3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        sums[a] += face;
        sums[b] += face;
        sums[c] += face;
    }
    for (glm::vec3& n : sums) {
        const float length = glm::length(n);
        // The threshold avoids dividing by zero where faces cancel out or have next to no area;
        // such vertices also get +y.
        n = length > 1e-12f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    normals_ = std::move(sums);
    MarkVerticesChanged();
}

MeshBounds Mesh::Bounds() const {
    // The cached revision starts at 0 and the mesh's at 1, so the first call always computes. An
    // empty mesh gives a zero box.
    if (boundsRevision_ != revision_) {
        boundsRevision_ = revision_;
        bounds_ = {};
        if (!vertices_.empty()) {
            // Starting from a real vertex keeps the origin out of the box when the mesh lies away
            // from it.
            bounds_.min = bounds_.max = vertices_.front();
            for (const glm::vec3& v : vertices_) {
                bounds_.min = glm::min(bounds_.min, v);
                bounds_.max = glm::max(bounds_.max, v);
            }
        }
    }
    return bounds_;
}

void Mesh::Clear() {
    vertices_.clear();
    indices_.clear();
    subMeshes_.clear();
    normals_.clear();
    uv_.clear();
    tangents_.clear();
    MarkChanged();
}

void Mesh::MarkChanged() {
    ++revision_;
    ++indexRevision_;
}

// An empty mesh passes. Sub-mesh ranges and the lengths of the normal, uv and tangent arrays are
// not checked.
bool Mesh::IsValid() const {
    if (indices_.size() % 3 != 0) {
        return false;
    }
    const int count = VertexCount();
    return std::all_of(indices_.begin(), indices_.end(),
                       [count](int i) { return i >= 0 && i < count; });
}

}  // namespace engine

/*
 * Builds a flat square grid mesh and moves its vertices up and down as a sum of noise octaves.
 * Create must run first: it hands the mesh to the holder and hooks Animate in before each draw.
 * HeightAt is the shared height formula, used by Animate for the vertices and by GetHeight for a
 * single world position, both on the same clock.
 */
#include "gameplay/Waves.h"

#include <cmath>
#include <memory>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec4.hpp>

#include "engine/base/Callback.h"
#include "engine/base/Log.h"
#include "engine/base/MathUtil.h"
#include "engine/base/Noise.h"
#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

void Waves::Create() {
    if (meshFilter == nullptr) {
        engine::Log::Error("Waves: no mesh holder to build the surface in");
        return;
    }
    if (Dimension < 1) {
        engine::Log::Error("Waves: a grid needs at least one cell per side");
        return;
    }
    // A row of n cells has n + 1 vertices: Dimension 10 gives 11 per side and 121 in all.
    const int side = Dimension + 1;
    const float cells = static_cast<float>(Dimension);
    auto mesh = std::make_shared<engine::Mesh>(Object().Name());

    std::vector<glm::vec3> vertices(static_cast<std::size_t>(side * side));
    std::vector<glm::vec2> uv(vertices.size());
    // The tangent points along x, where u grows; with an upward normal, the -1 makes the bitangent
    // point along +z, where v grows.
    std::vector<glm::vec4> tangents(vertices.size(), glm::vec4(1.0f, 0.0f, 0.0f, -1.0f));
    for (int z = 0; z <= Dimension; ++z) {
        for (int x = 0; x <= Dimension; ++x) {
            const auto i = static_cast<std::size_t>(Index(x, z));
            vertices[i] =
                glm::vec3(static_cast<float>(x) * distance, 0.0f, static_cast<float>(z) * distance);
            uv[i] = glm::vec2(static_cast<float>(x) / cells, static_cast<float>(z) / cells);
        }
    }

    std::vector<int> triangles;
    triangles.reserve(static_cast<std::size_t>(Dimension * Dimension * 6));
    for (int z = 0; z < Dimension; ++z) {
        for (int x = 0; x < Dimension; ++x) {
            // The cell's lowest corner. With Dimension 2 a row has 3 vertices, so cell (0, 0)
            // gives triangles 0, 3, 1 and 1, 3, 4, both wound to face up.
            const int b = Index(x, z);
            triangles.insert(triangles.end(), {b, b + side, b + 1});
            triangles.insert(triangles.end(), {b + 1, b + side, b + side + 1});
        }
    }

    mesh->SetVertices(std::move(vertices));
    mesh->SetUv(std::move(uv));
    mesh->SetTangents(std::move(tangents));
    mesh->SetTriangles(std::move(triangles));
    // Needs both the vertices and the triangles in place.
    mesh->RecalculateNormals();
    meshFilter->SetMesh(std::move(mesh));
    meshFilter->SetBeforeDraw(engine::Bind(this, &Waves::Animate));
}

int Waves::Index(int x, int z) const {
    return x + (Dimension + 1) * z;
}

int Waves::Index(float x, float z) const {
    return Index(engine::TruncateToInt(x), engine::TruncateToInt(z));
}

float Waves::HeightAt(float x, float z, float t) const {
    const float cells = static_cast<float>(Dimension);
    float y = 0.0f;
    for (const Octave& octave : octaves) {
        float value = 0.0f;
        if (octave.alternated) {
            // The noise is fixed for each point and only sets its phase, so the point bobs in
            // place between -height and +height. The length of speed sets the pace; its direction
            // has no effect.
            const float p =
                engine::PerlinNoise(x * octave.scale.x / cells, z * octave.scale.y / cells);
            value = std::cos(2.0f * glm::pi<float>() * p + glm::length(octave.speed) * t);
        } else {
            // Here time shifts the sampling point, so the pattern travels. Taking off 0.5 centres
            // noise of 0 to 1 on zero.
            value = engine::PerlinNoise((x * octave.scale.x + octave.speed.x * t) / cells,
                                        (z * octave.scale.y + octave.speed.y * t) / cells) -
                    0.5f;
        }
        y += octave.height * value;
    }
    return y;
}

float Waves::GetHeight(const glm::vec3& position) const {
    const glm::vec3 local = Object().InverseTransformPoint(position);
    // Evaluates the formula at the exact point instead of reading the mesh, so between vertices it
    // can differ slightly from the flat triangles. The y of the given position does not enter the
    // height.
    const float y = HeightAt(local.x, local.z, static_cast<float>(engine::Time::Now()));
    return Object().TransformPoint(glm::vec3(local.x, y, local.z)).y;
}

void Waves::Animate() {
    // The hook belongs to the mesh holder, so it can fire while this behaviour is switched off.
    if (!IsActiveAndEnabled() || meshFilter == nullptr || !meshFilter->HasMesh()) {
        return;
    }
    engine::Mesh& mesh = *meshFilter->GetMesh();
    const int side = Dimension + 1;
    if (mesh.VertexCount() != side * side) {
        // A mesh not built for this grid; writing into it would run past its vertices.
        if (!reportedMesh) {
            engine::Log::Warning("Waves: the mesh of " + Object().Name() + " is not a " +
                                 std::to_string(side) + " x " + std::to_string(side) +
                                 " grid; the surface stays as it is");
            reportedMesh = true;
        }
        return;
    }
    const float t = static_cast<float>(engine::Time::Now());
    // The buffer is kept between draws, so an unchanged grid size needs no new allocation.
    scratch.resize(static_cast<std::size_t>(side * side));
    for (int z = 0; z <= Dimension; ++z) {
        for (int x = 0; x <= Dimension; ++x) {
            const float fx = static_cast<float>(x);
            const float fz = static_cast<float>(z);
            scratch[static_cast<std::size_t>(Index(x, z))] = glm::vec3(fx, HeightAt(fx, fz, t), fz);
        }
    }
    mesh.SetVertices(scratch);
    // The slopes have changed with the heights, so the old normals would light the surface
    // wrongly.
    mesh.RecalculateNormals();
}

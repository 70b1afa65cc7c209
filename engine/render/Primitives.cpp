/*
 * Builds meshes in two ways. The solid shapes add points and texture coordinates to a
 * ShapeBuilder, pass it triangles or quads with a rough outward direction, and finish with
 * Faceted, which turns them into separate flat-shaded triangles with normals and tangents. Grids
 * and the billboard quad skip the builder: they write shared vertices with a fixed winding
 * straight into a Mesh and have it recalculate the normals. Counts of segments, rings and
 * divisions are raised to a minimum first, so zero or a negative count never reaches a division.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// Collects triangles of a shape as shared vertices, then unshares them into flat facets.
// Each triangle is oriented so that its clockwise front faces `outward`, which keeps the
// shape code free of per-face winding bookkeeping.
struct ShapeBuilder {
    // Positions and uvs run in parallel, one entry per Add; indices holds three entries per kept
    // triangle.
    std::vector<glm::vec3> positions;
    std::vector<glm::vec2> uvs;
    std::vector<int> indices;

    // Points are not merged: one place added twice gives two indices, which lets a seam carry both
    // u = 0 and u = 1.
    int Add(const glm::vec3& p, const glm::vec2& uv) {
        positions.push_back(p);
        uvs.push_back(uv);
        return static_cast<int>(positions.size()) - 1;
    }

    void Triangle(int a, int b, int c, const glm::vec3& outward) {
        const auto at = [this](int i) { return positions[static_cast<std::size_t>(i)]; };
        // The length of n is twice the triangle's area, so anything under 1e-7 square units is
        // dropped. Faceted relies on this, since normalizing a zero vector would give NaN.
        const glm::vec3 n = glm::cross(at(b) - at(a), at(c) - at(a));
        if (glm::dot(n, n) < 1e-14f) {
            return;  // collapsed at a pole
        }
        // Only the sign counts, so outward needs neither unit length nor the exact direction.
        // Swapping two corners reverses the winding, and with it the normal Faceted computes.
        if (glm::dot(n, outward) < 0.0f) {
            std::swap(b, c);
        }
        indices.insert(indices.end(), {a, b, c});
    }

    // a, b, c, d in order around the quad (either direction).
    void Quad(int a, int b, int c, int d, const glm::vec3& outward) {
        // Each half is tested by itself, so a quad with two corners at a pole still leaves one
        // triangle.
        Triangle(a, b, c, outward);
        Triangle(a, c, d, outward);
    }

    std::shared_ptr<Mesh> Faceted(const char* name) const {
        std::vector<glm::vec3> v;
        std::vector<glm::vec3> n;
        std::vector<glm::vec2> t;
        std::vector<glm::vec4> tangents;
        std::vector<int> idx;
        v.reserve(indices.size());
        // Every triangle gets three fresh vertices, so the new indices simply count up and no
        // normal is averaged with a neighbour's. A cube's 12 triangles become 36 vertices.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const std::size_t a = static_cast<std::size_t>(indices[i]);
            const std::size_t b = static_cast<std::size_t>(indices[i + 1]);
            const std::size_t c = static_cast<std::size_t>(indices[i + 2]);
            const glm::vec3 normal = glm::normalize(
                glm::cross(positions[b] - positions[a], positions[c] - positions[a]));
            const glm::vec4 tangent = FaceTangent(a, b, c, normal);
            for (const std::size_t k : {a, b, c}) {
                idx.push_back(static_cast<int>(v.size()));
                v.push_back(positions[k]);
                n.push_back(normal);
                t.push_back(uvs[k]);
                tangents.push_back(tangent);
            }
        }
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetVertices(std::move(v));
        mesh->SetTriangles(std::move(idx));
        mesh->SetNormals(std::move(n));
        mesh->SetUv(std::move(t));
        mesh->SetTangents(std::move(tangents));
        return mesh;
    }

    // The direction of increasing u on the face, falling back to any perpendicular when
    // the texture coordinates are degenerate.
    glm::vec4 FaceTangent(std::size_t a, std::size_t b, std::size_t c,
                          const glm::vec3& normal) const {
        const glm::vec3 e1 = positions[b] - positions[a];
        const glm::vec3 e2 = positions[c] - positions[a];
        const glm::vec2 d1 = uvs[b] - uvs[a];
        const glm::vec2 d2 = uvs[c] - uvs[a];
        // Solves e1 = d1.x * T + d1.y * B, and the same for e2, for T. On a unit cube's face d1 =
        // (1, 0) and d2 = (1, 1), so det is 1 and T is e1. The sign of det keeps T pointing toward
        // growing u on mirrored faces too.
        const float det = d1.x * d2.y - d2.x * d1.y;
        glm::vec3 tangent = std::abs(det) > 1e-12f ? (e1 * d2.y - e2 * d1.y) / det : e1;
        tangent -= normal * glm::dot(normal, tangent);
        if (glm::dot(tangent, tangent) < 1e-12f) {
            // The helper axis must not be nearly parallel to the normal, or the cross product
            // would shrink toward zero; y takes over when the normal leans close to x.
            tangent = std::abs(normal.x) < 0.9f ? glm::cross(normal, glm::vec3(1, 0, 0))
                                                : glm::cross(normal, glm::vec3(0, 1, 0));
        }
        return glm::vec4(glm::normalize(tangent), 1.0f);
    }
};

constexpr float kTau = glm::two_pi<float>();

// Angle 0 lies on +x, a quarter turn on +z.
glm::vec3 Ring(float angle, float radius, float y) {
    return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

}  // namespace

std::shared_ptr<Mesh> Primitives::Cube(float size) {
    ShapeBuilder shape;
    const float h = size * 0.5f;
    // Each face: its normal and two axes spanning it.
    const glm::vec3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                  {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // u must be perpendicular to n: top and bottom take x, the four sides take y. For n = +x,
        // w becomes +z and the face spans y and z at x = h.
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 w = glm::cross(n, u);
        const glm::vec3 c = n * h;
        const int a = shape.Add(c - u * h - w * h, {0, 0});
        const int b = shape.Add(c + u * h - w * h, {1, 0});
        const int d = shape.Add(c + u * h + w * h, {1, 1});
        const int e = shape.Add(c - u * h + w * h, {0, 1});
        shape.Quad(a, b, d, e, n);
    }
    return shape.Faceted("Cube");
}

std::shared_ptr<Mesh> Primitives::Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    ShapeBuilder shape;
    // Vertex indices by row and column, from the top pole (r = 0, v = 1) down. Each row has
    // segments + 1 entries: the last repeats the first position with u = 1, so the texture does
    // not run backwards across the seam.
    std::vector<std::vector<int>> grid(static_cast<std::size_t>(rings) + 1);
    for (int r = 0; r <= rings; ++r) {
        const float phi = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= segments; ++s) {
            const float theta = kTau * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 p = Ring(theta, std::sin(phi) * radius, std::cos(phi) * radius);
            grid[static_cast<std::size_t>(r)].push_back(
                shape.Add(p, {static_cast<float>(s) / static_cast<float>(segments),
                              1.0f - static_cast<float>(r) / static_cast<float>(rings)}));
        }
    }
    // In the first and last rows one side of the quad shrinks to the pole and one triangle is
    // dropped. The default 12 segments and 8 rings leave 12 * (2 * 8 - 2) = 168 triangles.
    for (std::size_t r = 0; r < static_cast<std::size_t>(rings); ++r) {
        for (std::size_t s = 0; s < static_cast<std::size_t>(segments); ++s) {
            const int a = grid[r][s], b = grid[r][s + 1];
            const int c = grid[r + 1][s + 1], d = grid[r + 1][s];
            // With the sphere centred on the origin, the diagonal's midpoint doubles as an outward
            // direction.
            const glm::vec3 centre = (shape.positions[static_cast<std::size_t>(a)] +
                                      shape.positions[static_cast<std::size_t>(c)]) *
                                     0.5f;
            shape.Quad(a, b, c, d, centre);
        }
    }
    return shape.Faceted("Sphere");
}

namespace {

// A ring of side quads from y0 to y1 plus optional flat caps.
void AddTube(ShapeBuilder& shape, int segments, float r0, float y0, float r1, float y1, float v0,
             float v1) {
    for (int s = 0; s < segments; ++s) {
        const float t0 = kTau * static_cast<float>(s) / static_cast<float>(segments);
        const float t1 = kTau * static_cast<float>(s + 1) / static_cast<float>(segments);
        const float u0 = static_cast<float>(s) / static_cast<float>(segments);
        const float u1 = static_cast<float>(s + 1) / static_cast<float>(segments);
        const int a = shape.Add(Ring(t0, r0, y0), {u0, v0});
        const int b = shape.Add(Ring(t1, r0, y0), {u1, v0});
        const int c = shape.Add(Ring(t1, r1, y1), {u1, v1});
        const int d = shape.Add(Ring(t0, r1, y1), {u0, v1});
        // The slope's normal weighs the radial part by the height and the y part by the loss of
        // radius: narrowing from 0.5 to 0 over a height of 0.5 leans out and up equally. When the
        // radii differ, the lower end must come first, or the y part gets the wrong sign. The 1e-6
        // keeps the radial part from vanishing at zero height.
        const float mid = (t0 + t1) * 0.5f;
        // Outward from the axis, tilted by the slope so cones and caps orient too.
        const glm::vec3 outward =
            glm::vec3(std::cos(mid), 0.0f, std::sin(mid)) * std::abs(y1 - y0 + 1e-6f) +
            glm::vec3(0.0f, r0 - r1, 0.0f);
        shape.Quad(a, b, c, d, outward);
    }
}

// A fan around one centre vertex; facing is +1 for a cap seen from above and -1 from below. The
// uvs trace a circle around (0.5, 0.5), cutting a round piece from the texture.
void AddCap(ShapeBuilder& shape, int segments, float radius, float y, float facing) {
    const int centre = shape.Add({0.0f, y, 0.0f}, {0.5f, 0.5f});
    for (int s = 0; s < segments; ++s) {
        const float t0 = kTau * static_cast<float>(s) / static_cast<float>(segments);
        const float t1 = kTau * static_cast<float>(s + 1) / static_cast<float>(segments);
        const int a = shape.Add(Ring(t0, radius, y),
                                {0.5f + std::cos(t0) * 0.5f, 0.5f + std::sin(t0) * 0.5f});
        const int b = shape.Add(Ring(t1, radius, y),
                                {0.5f + std::cos(t1) * 0.5f, 0.5f + std::sin(t1) * 0.5f});
        shape.Triangle(centre, a, b, {0.0f, facing, 0.0f});
    }
}

}  // namespace

std::shared_ptr<Mesh> Primitives::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    ShapeBuilder shape;
    const float h = height * 0.5f;
    AddTube(shape, segments, radius, -h, radius, h, 0.0f, 1.0f);
    AddCap(shape, segments, radius, h, 1.0f);
    AddCap(shape, segments, radius, -h, -1.0f);
    return shape.Faceted("Cylinder");
}

std::shared_ptr<Mesh> Primitives::Capsule(float radius, float height, int segments, int capRings) {
    segments = std::max(segments, 3);
    capRings = std::max(capRings, 1);
    ShapeBuilder shape;
    // What remains beside the hemispheres: height 2 and radius 0.5 leave 0.5. A height below 2 *
    // radius gives 0, so the result is a sphere taller than asked, and the tube's collapsed quads
    // add no triangles.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    const float vMid = 0.5f;
    AddTube(shape, segments, radius, -half, radius, half, vMid - 0.25f, vMid + 0.25f);
    for (int r = 0; r < capRings; ++r) {
        // a0 and a1 are latitudes from the rim to the pole. With 3 rings the middle one spans 30
        // to 60 degrees: for radius 0.5 and half 0.5 it narrows from 0.433 to 0.25 while y rises
        // from 0.75 to 0.933.
        const float a0 =
            glm::half_pi<float>() * static_cast<float>(r) / static_cast<float>(capRings);
        const float a1 =
            glm::half_pi<float>() * static_cast<float>(r + 1) / static_cast<float>(capRings);
        const float r0 = std::cos(a0) * radius, r1 = std::cos(a1) * radius;
        const float y0 = std::sin(a0) * radius, y1 = std::sin(a1) * radius;
        AddTube(shape, segments, r0, half + y0, r1, half + y1, 0.75f, 1.0f);
        // The upper ring mirrored, with its ends swapped so that y still increases as AddTube
        // needs.
        AddTube(shape, segments, r1, -half - y1, r0, -half - y0, 0.0f, 0.25f);
    }
    return shape.Faceted("Capsule");
}

std::shared_ptr<Mesh> Primitives::Torus(float radius, float tube, int segments, int tubeSegments) {
    segments = std::max(segments, 3);
    tubeSegments = std::max(tubeSegments, 3);
    ShapeBuilder shape;
    // s goes around the y axis, t around the tube. With radius 0.5 and tube 0.15, ring varies
    // between 0.35 at the hole and 0.65 outside. An index one past the end returns to the start
    // position, while its uv becomes 1.
    const auto point = [&](int s, int t) {
        const float a = kTau * static_cast<float>(s) / static_cast<float>(segments);
        const float b = kTau * static_cast<float>(t) / static_cast<float>(tubeSegments);
        const float ring = radius + std::cos(b) * tube;
        return glm::vec3(std::cos(a) * ring, std::sin(b) * tube, std::sin(a) * ring);
    };
    for (int s = 0; s < segments; ++s) {
        for (int t = 0; t < tubeSegments; ++t) {
            const auto uv = [&](int ss, int tt) {
                return glm::vec2(static_cast<float>(ss) / static_cast<float>(segments),
                                 static_cast<float>(tt) / static_cast<float>(tubeSegments));
            };
            const int a = shape.Add(point(s, t), uv(s, t));
            const int b = shape.Add(point(s + 1, t), uv(s + 1, t));
            const int c = shape.Add(point(s + 1, t + 1), uv(s + 1, t + 1));
            const int d = shape.Add(point(s, t + 1), uv(s, t + 1));
            // Outward from the tube's centre line at this quad.
            const float mid = kTau * (static_cast<float>(s) + 0.5f) / static_cast<float>(segments);
            // The origin cannot serve as the inside point as it does for the sphere, because faces
            // around the hole look toward the axis.
            const glm::vec3 core(std::cos(mid) * radius, 0.0f, std::sin(mid) * radius);
            const glm::vec3 quadCentre = (point(s, t) + point(s + 1, t + 1)) * 0.5f;
            shape.Quad(a, b, c, d, quadCentre - core);
        }
    }
    return shape.Faceted("Torus");
}

std::shared_ptr<Mesh> Primitives::Plane(float size, int divisions) {
    // Grid takes these two arguments in the opposite order.
    auto mesh = Grid(divisions, size);
    mesh->SetName("Plane");
    return mesh;
}

std::shared_ptr<Mesh> Primitives::Grid(int divisions, float size) {
    const int d = std::max(divisions, 1);
    const int side = d + 1;
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uv;
    vertices.reserve(static_cast<std::size_t>(side * side));
    for (int z = 0; z < side; ++z) {
        for (int x = 0; x < side; ++x) {
            // With 2 divisions and size 1 the columns fall at -0.5, 0 and 0.5, giving 9 vertices.
            const float u = static_cast<float>(x) / static_cast<float>(d);
            const float v = static_cast<float>(z) / static_cast<float>(d);
            vertices.emplace_back((u - 0.5f) * size, 0.0f, (v - 0.5f) * size);
            uv.emplace_back(u, v);
        }
    }
    std::vector<int> indices;
    indices.reserve(static_cast<std::size_t>(6 * d * d));
    for (int z = 0; z < d; ++z) {
        for (int x = 0; x < d; ++x) {
            // b is the cell's corner with the lowest x and z, and b + d + 1 its neighbour along
            // +z. With d = 2, the cell at x = 1, z = 0 gets (1, 4, 2) and (2, 4, 5).
            const int b = z * side + x;
            indices.insert(indices.end(), {b, b + d + 1, b + 1, b + 1, b + d + 1, b + d + 2});
        }
    }
    auto mesh = std::make_shared<Mesh>("Grid");
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(indices));
    mesh->SetUv(std::move(uv));
    // The local vector has been moved from by now, so the count comes from the mesh. The tangent
    // is +x because u grows with x.
    mesh->SetTangents(std::vector<glm::vec4>(mesh->Vertices().size(), glm::vec4(1, 0, 0, 1)));
    mesh->RecalculateNormals();
    return mesh;
}

std::shared_ptr<Mesh> Primitives::Quad() {
    auto mesh = std::make_shared<Mesh>("Quad");
    // The corners go bl, br, tr, tl; the indices and uvs below depend on this order.
    mesh->SetVertices(
        {{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}});
    // Clockwise as seen from -z looking along +z: (bl, tl, tr) and (bl, tr, br).
    mesh->SetTriangles({0, 3, 2, 0, 2, 1});
    mesh->SetUv({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    mesh->RecalculateNormals();
    return mesh;
}

}  // namespace engine

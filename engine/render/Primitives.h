#pragma once

#include <memory>

#include "engine/render/Mesh.h"

namespace engine {

// Builders for the low-poly shapes the scenes are made of. All are centred on the
// origin; the round ones are faceted (every triangle has its own vertices and face
// normal) for the flat-shaded look. Sizes are in world units before scaling.
class Primitives {
public:
    // 1 x 1 x 1.
    static std::shared_ptr<Mesh> Cube(float size = 1.0f);
    // Diameter 2 * radius; segments around y, rings from pole to pole.
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 12, int rings = 8);
    // Axis along y, capped.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f,
                                          int segments = 12);
    // Axis along y; height includes both hemispheres.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f,
                                         int segments = 12, int capRings = 3);
    // Lies in the x-z plane around y.
    static std::shared_ptr<Mesh> Torus(float radius = 0.5f, float tube = 0.15f, int segments = 16,
                                       int tubeSegments = 6);
    // A flat x-z square facing +y, size x size, split into divisions^2 cells.
    static std::shared_ptr<Mesh> Plane(float size = 1.0f, int divisions = 1);
    // (D + 1)^2 shared vertices at index z * (D + 1) + x and 6 * D^2 indices: cell b gets
    // (b, b + D + 1, b + 1) and (b + 1, b + D + 1, b + D + 2), facing +y. Smooth normals.
    static std::shared_ptr<Mesh> Grid(int divisions, float size = 1.0f);
    // A camera-facing unit quad (x and y in -0.5..0.5) facing -z, toward a viewer
    // looking along +z; used for particles and billboards.
    static std::shared_ptr<Mesh> Quad();
};

}  // namespace engine

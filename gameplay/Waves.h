#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"

// One noise layer of a water surface.
struct Octave {
    // Drift of the noise per second along the grid's x and z; for an alternated layer its
    // length is the phase speed.
    glm::vec2 speed{0.0f};
    // Noise frequency along x and z.
    glm::vec2 scale{0.0f};
    float height = 0.0f;
    // False: a drifting noise layer; true: a standing layer that swings with a cosine.
    bool alternated = false;
};

// Animates a water surface: in every frame where a camera sees it, each vertex of the square
// grid gets the summed height of the noise layers at that frame's time, just before it is
// drawn (off screen and headless the surface costs nothing). The animated grid has unit
// spacing whatever `distance` the grid was built with.
class Waves : public engine::Behaviour {
public:
    // Set by the level designer.
    std::vector<Octave> octaves;
    engine::MeshRenderer* meshFilter = nullptr;
    // Cells per side of the grid, and the spacing Create builds it with.
    int Dimension = 10;
    float distance = 2.0f;

    // Builds the grid mesh ("Create Plane", a content build step) and gives it to meshFilter:
    // (Dimension + 1)^2 vertices and Dimension^2 x 6 indexes, facing +y; from then on the
    // mesh animates whenever meshFilter is about to draw it.
    void Create();
    // The vertex index of grid column x and row z.
    int Index(int x, int z) const;
    int Index(float x, float z) const;
    // The surface height at a world position, as the animation shapes it right now.
    float GetHeight(const glm::vec3& position) const;

    // Shapes the mesh for the current time (meshFilter's before-draw hook).
    void Animate();

private:
    // The summed layers at grid point (x, z) and time t.
    float HeightAt(float x, float z, float t) const;

    bool reportedMesh = false;
    std::vector<glm::vec3> scratch;
};

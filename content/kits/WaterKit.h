#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/SceneObject.h"
#include "gameplay/Waves.h"

namespace content {

// Water surfaces: a square grid animated by Waves, kept out of the runner's way by a wall at
// its edge (taller than a step).
class WaterKit {
public:
    // Gentle pool ripples, and a livelier sea with a long swell.
    static std::vector<Octave> PoolOctaves();
    static std::vector<Octave> SeaOctaves();

    // A raised pool on the ground with a stone rim; `corner` is its near-left corner.
    static Waves& Pool(engine::SceneObject& parent, glm::vec3 corner, float size, int cells);
    // Sea beyond the edge of the ground (there is no ground under it): a sandy bed below.
    static Waves& Sea(engine::SceneObject& parent, glm::vec3 corner, float size, int cells);

private:
    // The grid is built at once (the designer's "Create Plane").
    static Waves& Surface(engine::SceneObject& root, float size, int cells, float height,
                          std::vector<Octave> octaves);
    // A wall wallSize wide around the middle of a square `size` wide.
    static void Shore(engine::SceneObject& root, float size, float wallSize);
};

}  // namespace content

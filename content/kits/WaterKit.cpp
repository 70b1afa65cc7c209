/*
 * Builds squares of animated water, with their surroundings, as child objects of a given parent.
 * Pool and Sea each make a root at the given corner, have Surface set up the Waves grid under it,
 * add their own scenery and let Shore block the square with a collider. Below the root all
 * positions are local, the square running from 0 to `size` along x and z. The Waves reference
 * handed back is a behaviour on the surface object, so the caller does not own it.
 */
#include "content/kits/WaterKit.h"

#include "content/look/Look.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/World.h"

namespace content {

namespace {

// The pool's water stands above the lawn inside its rim; the sea lies below the beach.
constexpr float kPoolSurface = 0.32f;
// Leaves 0.55 - 0.32 = 0.23 of stone showing above the pool's resting water level.
constexpr float kRimHeight = 0.55f;
constexpr float kRimWidth = 0.35f;
constexpr float kSeaSurface = -0.2f;
constexpr float kBedDepth = 1.3f;
constexpr float kShoreHeight = 1.5f;

}  // namespace

std::vector<Octave> WaterKit::PoolOctaves() {
    return {Octave{{0.6f, 0.4f}, {2.0f, 2.0f}, 0.3f, false},
            Octave{{1.0f, 1.0f}, {1.0f, 1.0f}, 0.06f, true}};
}

std::vector<Octave> WaterKit::SeaOctaves() {
    return {Octave{{1.2f, 2.0f}, {3.0f, 2.0f}, 0.9f, false},
            Octave{{1.5f, 1.5f}, {2.0f, 4.0f}, 0.15f, true},
            Octave{{-0.6f, 1.1f}, {8.0f, 8.0f}, 0.12f, false}};
}

Waves& WaterKit::Surface(engine::SceneObject& root, float size, int cells, float height,
                         std::vector<Octave> octaves) {
    engine::SceneObject& surface = root.GetWorld().CreateObject("Surface", &root);
    surface.SetLocalPosition(glm::vec3(0.0f, height, 0.0f));
    // The animated grid has unit spacing (cells x cells units): the object's scale sizes it.
    const float spacing = size / static_cast<float>(cells);
    // With size 10 and 20 cells the spacing is 0.5, and 20 unit cells scaled by it span 10 again.
    // The y scale stays 1 so the wave heights do not shrink with the grid. `cells` is a divisor
    // and must not be 0.
    surface.SetLocalScale(glm::vec3(spacing, 1.0f, spacing));
    auto& renderer =
        surface.AddBehaviour<engine::MeshRenderer>(nullptr, FlatMaterial("Water", palette::kWater));
    auto& waves = surface.AddBehaviour<Waves>();
    waves.octaves = std::move(octaves);
    waves.meshFilter = &renderer;
    waves.Dimension = cells;
    // Built with the spacing the animation uses, so the first frame matches the rest.
    waves.distance = 1.0f;
    waves.Create();
    return waves;
}

void WaterKit::Shore(engine::SceneObject& root, float size, float wallSize) {
    engine::SceneObject& wall = root.GetWorld().CreateObject("Shore", &root);
    // Raised by half its height, so the box stands on the root's own level and reaches 1.5 above
    // it.
    wall.SetLocalPosition(glm::vec3(size * 0.5f, kShoreHeight * 0.5f, size * 0.5f));
    wall.AddBehaviour<engine::BoxCollider>(glm::vec3(wallSize, kShoreHeight, wallSize));
}

Waves& WaterKit::Pool(engine::SceneObject& parent, glm::vec3 corner, float size, int cells) {
    engine::World& world = parent.GetWorld();
    engine::SceneObject& root = world.CreateObject("Pool", &parent);
    root.SetLocalPosition(corner);
    Waves& waves = Surface(root, size, cells, kPoolSurface, PoolOctaves());
    auto cube = engine::Primitives::Cube(1.0f);
    auto stone = FlatMaterial("PoolRim", palette::kStone);
    const float half = size * 0.5f;
    const glm::vec3 sides[] = {
        {half, 0.0f, 0.0f}, {half, 0.0f, size}, {0.0f, 0.0f, half}, {size, 0.0f, half}};
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject& rim = world.CreateObject("Rim", &root);
        rim.SetLocalPosition(sides[i] + glm::vec3(0.0f, kRimHeight * 0.5f, 0.0f));
        const bool alongX = i < 2;
        // Each side is centred on the water's edge, half its width inside and half outside. The
        // added rim width lengthens it by 0.175 at both ends, which fills the corners.
        rim.SetLocalScale(alongX ? glm::vec3(size + kRimWidth, kRimHeight, kRimWidth)
                                 : glm::vec3(kRimWidth, kRimHeight, size + kRimWidth));
        rim.AddBehaviour<engine::MeshRenderer>(cube, stone);
    }
    // One rim width wider than the water, so the collider ends flush with the rim's outer faces.
    Shore(root, size, size + kRimWidth);
    return waves;
}

Waves& WaterKit::Sea(engine::SceneObject& parent, glm::vec3 corner, float size, int cells) {
    engine::World& world = parent.GetWorld();
    engine::SceneObject& root = world.CreateObject("Sea", &parent);
    root.SetLocalPosition(corner);
    Waves& waves = Surface(root, size, cells, kSeaSurface, SeaOctaves());
    engine::SceneObject& bed = world.CreateObject("Seabed", &root);
    // The bed is 0.2 thick, so its top lies at -1.3 + 0.1 = -1.2, one unit under the sea's
    // surface.
    bed.SetLocalPosition(glm::vec3(size * 0.5f, -kBedDepth, size * 0.5f));
    bed.SetLocalScale(glm::vec3(size, 0.2f, size));
    bed.AddBehaviour<engine::MeshRenderer>(engine::Primitives::Cube(1.0f),
                                           FlatMaterial("Seabed", palette::kSeabed));
    Shore(root, size, size);
    return waves;
}

}  // namespace content

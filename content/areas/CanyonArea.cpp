/*
 * Furnishes the canyon world in two independent passes. Scenery lays the ground, then stands
 * towers, boulders, cacti and the title on it, while Orbs places the orbs to collect. The passes
 * share no changing state, only the boulder table, which keeps the orb rings centred on the
 * boulders.
 */
#include "content/areas/CanyonArea.h"

#include "content/areas/WorldGround.h"
#include "content/kits/AreaKits.h"
#include "content/look/Look.h"

namespace content {

namespace {

using glm::vec3;

// Read by both passes, so moving an entry moves the boulder and its ring together.
constexpr vec3 kCanyonBoulders[] = {{-5.5f, 0, 5.5f}, {9.5f, 0, -7.0f}, {-9.5f, 0, -6.0f}};

}  // namespace

void CanyonArea::Scenery(engine::SceneObject& root, AreaKits& kits) {
    WorldGround{"CanyonGround", palette::kCanyon, palette::kCanyonPath, palette::kMesa}.Lay(
        kits.props, root);
    // Towers of layered rock along the sides and the far end.
    const vec3 towers[] = {{-14.0f, 0, 13.0f},  {-8.5f, 0, 15.0f}, {9.0f, 0, 14.5f},
                           {14.5f, 0, 12.0f},   {-15.0f, 0, 0.0f}, {15.0f, 0, 0.5f},
                           {-14.5f, 0, -12.0f}, {14.5f, 0, -13.0f}};
    int i = 0;
    for (const vec3& at : towers) {
        // Height cycles through 3.0, 4.2 and 5.4 by position in the list, so reordering the towers
        // changes their heights; the fifth (i = 4) gets 4.2.
        const float height = 3.0f + 1.2f * static_cast<float>(i % 3);
        kits.wild.Mesa(root, at, vec3(3.2f, height, 3.0f), palette::kMesa, palette::kMesaTop);
        ++i;
    }
    for (const vec3& at : kCanyonBoulders) {
        kits.wild.Boulder(root, at, 1.5f, at.x * 9.0f, palette::kMesa);
    }
    const vec3 cacti[] = {
        {12.0f, 0, 6.0f}, {-12.0f, 0, 7.0f}, {6.0f, 0, -14.0f}, {-6.0f, 0, -14.5f}};
    for (const vec3& at : cacti) {
        kits.wild.Cactus(root, at, 0.8f, at.z * 11.0f);
    }
    kits.props.Label(root, "CANYON", vec3(0.0f, 2.6f, 12.0f), 1.1f, palette::kText);
}

void CanyonArea::Orbs(engine::SceneObject& root, AreaKits& kits) {
    OrbKit& orbs = kits.orbs;
    orbs.Line(root, vec3(0.0f, 0.0f, -10.0f), vec3(0.0f, 0.0f, -7.0f), 2);
    orbs.Line(root, vec3(0.0f, 0.0f, -1.2f), vec3(0.0f, 0.0f, 7.0f), 5);
    for (const vec3& at : kCanyonBoulders) {
        orbs.Ring(root, at, 2.4f, 6, 0.0f);
    }
    // Sweeps 240 degrees, from 60 up to 300, at radius 8.
    orbs.Arc(root, vec3(0.0f, 0.0f, 4.0f), 8.0f, 60.0f, 300.0f, 5);
}

}  // namespace content

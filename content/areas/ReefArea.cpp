/*
 * Dresses the common ground as a sandy reef with lagoons and coral, then lays the orbs in a
 * separate call. The bushes at the coral beds and the orb rings round them come from one table,
 * while the crystals along the edges have their own list and no orbs.
 */
#include "content/areas/ReefArea.h"

#include "content/areas/WorldGround.h"
#include "content/kits/AreaKits.h"
#include "content/look/Look.h"

namespace content {

namespace {

using glm::vec3;

constexpr vec3 kCoralBeds[] = {{-5.5f, 0, 5.5f}, {9.5f, 0, 6.0f}, {-9.5f, 0, -7.5f}};

}  // namespace

void ReefArea::Scenery(engine::SceneObject& root, AreaKits& kits) {
    WorldGround{"ReefGround", palette::kReefSand, palette::kWetSand, palette::kWetSand}.Lay(
        kits.props, root);
    // Centred on x = -9 and 14 wide, this lagoon spans x = -16 to -2, inside the bank whose inner
    // face is at -16.6.
    kits.props.Strip(root, "Lagoon", vec3(-9.0f, 0.0f, 12.5f), glm::vec2(14.0f, 5.0f), 0.0f,
                     palette::kLagoon);
    kits.props.Strip(root, "Lagoon", vec3(12.0f, 0.0f, -4.0f), glm::vec2(5.0f, 9.0f), 0.0f,
                     palette::kLagoon);
    const engine::Color corals[] = {palette::kCoralPink, palette::kCoralOrange,
                                    palette::kCrystalPink};
    const vec3 reef[] = {{-15.5f, 0, 15.0f}, {14.0f, 0, 15.0f},  {15.5f, 0, 9.5f},
                         {-15.5f, 0, 2.0f},  {15.5f, 0, 1.0f},   {-14.5f, 0, -13.0f},
                         {14.5f, 0, -14.0f}, {-6.0f, 0, -15.0f}, {6.5f, 0, -15.0f},
                         {4.0f, 0, 15.5f}};
    int i = 0;
    for (const vec3& at : reef) {
        // Size and colour both follow i % 3, so they stay paired: pink is 0.9, orange 1.05 and
        // crystal pink 1.2. With ten entries, pink comes up four times and the others three.
        kits.wild.Crystal(root, at, 0.9f + 0.15f * static_cast<float>(i % 3),
                          static_cast<float>(i) * 71.0f, corals[i % 3]);
        ++i;
    }
    for (const vec3& at : kCoralBeds) {
        kits.wild.Bush(root, at, 0.9f, palette::kCoralOrange);
    }
    kits.props.Palm(root, vec3(-12.0f, 0.0f, 7.0f), 1.0f, 40.0f);
    kits.props.Rock(root, vec3(11.0f, 0.0f, -10.5f), 0.8f, 20.0f);
    kits.props.Label(root, "REEF", vec3(0.0f, 2.6f, 12.0f), 1.1f, palette::kCoralPink);
}

void ReefArea::Orbs(engine::SceneObject& root, AreaKits& kits) {
    OrbKit& orbs = kits.orbs;
    orbs.Line(root, vec3(0.0f, 0.0f, -10.0f), vec3(0.0f, 0.0f, -7.0f), 2);
    orbs.Line(root, vec3(0.0f, 0.0f, -1.2f), vec3(0.0f, 0.0f, 6.0f), 5);
    for (const vec3& at : kCoralBeds) {
        orbs.Ring(root, at, 2.1f, 6, 0.0f);
    }
    // The sweep is 140, from 110 to 250, about a centre on the middle line.
    orbs.Arc(root, vec3(0.0f, 0.0f, 2.0f), 9.0f, 110.0f, 250.0f, 5);
}

}  // namespace content

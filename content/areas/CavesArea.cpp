/*
 * Dresses the cave world with crystals and gives it its orbs. Scenery lays the ground and places
 * two sets of crystals: a long list varied by index, and the few geodes, which look alike but for
 * their turn. Orbs reads the same geode table to ring each one, and otherwise depends on nothing
 * Scenery does.
 */
#include "content/areas/CavesArea.h"

#include "content/areas/WorldGround.h"
#include "content/kits/AreaKits.h"
#include "content/look/Look.h"

namespace content {

namespace {

using glm::vec3;

// Kept apart from the cluster list because these crystals get orb rings too.
constexpr vec3 kGeodes[] = {{-5.0f, 0, 5.0f}, {9.5f, 0, 6.5f}, {-9.5f, 0, -7.5f}};

}  // namespace

void CavesArea::Scenery(engine::SceneObject& root, AreaKits& kits) {
    WorldGround{"CavesGround", palette::kCave, palette::kCavePath, palette::kBasalt}.Lay(kits.props,
                                                                                         root);
    const engine::Color colours[] = {palette::kCrystalCyan, palette::kCrystalPink,
                                     palette::kPortalOpen};
    const vec3 clusters[] = {{-15.0f, 0, 14.5f},  {-11.0f, 0, 15.0f}, {14.0f, 0, 15.0f},
                             {15.5f, 0, 10.0f},   {-15.5f, 0, 4.0f},  {15.0f, 0, -2.0f},
                             {-14.5f, 0, -13.0f}, {14.0f, 0, -14.0f}, {-6.0f, 0, -15.0f},
                             {6.5f, 0, -15.0f},   {4.0f, 0, 15.0f},   {-4.0f, 0, 15.5f},
                             {11.5f, 0, -8.5f}};
    int i = 0;
    for (const vec3& at : clusters) {
        // Size and colour both follow i % 3, so they go together: cyan is 1.1, pink 1.3 and the
        // portal colour 1.5. The colour table must keep at least three entries for this index.
        kits.wild.Crystal(root, at, 1.1f + 0.2f * static_cast<float>(i % 3),
                          static_cast<float>(i) * 61.0f, colours[i % 3]);
        ++i;
    }
    for (const vec3& at : kGeodes) {
        kits.wild.Crystal(root, at, 0.9f, at.x * 7.0f, palette::kCrystalCyan);
    }
    kits.wild.Boulder(root, vec3(-12.0f, 0.0f, 9.0f), 1.2f, 15.0f, palette::kBasalt);
    kits.wild.Boulder(root, vec3(12.5f, 0.0f, 2.5f), 0.9f, 60.0f, palette::kBasalt);
    kits.props.Label(root, "CAVES", vec3(0.0f, 2.6f, 12.0f), 1.1f, palette::kCrystalCyan);
}

void CavesArea::Orbs(engine::SceneObject& root, AreaKits& kits) {
    OrbKit& orbs = kits.orbs;
    orbs.Line(root, vec3(0.0f, 0.0f, -10.0f), vec3(0.0f, 0.0f, -7.0f), 2);
    orbs.Line(root, vec3(0.0f, 0.0f, -1.2f), vec3(0.0f, 0.0f, 6.0f), 5);
    for (const vec3& at : kGeodes) {
        // Radius 2.2 is measured from the geode's own centre.
        orbs.Ring(root, at, 2.2f, 6, 0.0f);
    }
    orbs.Arc(root, vec3(0.0f, 0.0f, 2.0f), 9.0f, 110.0f, 250.0f, 5);
}

}  // namespace content

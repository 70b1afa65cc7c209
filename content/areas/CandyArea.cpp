/*
 * Furnishes the candy world under a given root: Scenery lays the ground and path, then lollipops,
 * gumdrops and the sign, and Orbs places the pickups. Sizes, turns and colours come from counters,
 * not chance, so the area is the same at every build.
 */
#include "content/areas/CandyArea.h"

#include "content/areas/WorldGround.h"
#include "content/kits/AreaKits.h"
#include "content/look/Look.h"

namespace content {

namespace {

using glm::vec3;

// Shared by both functions, so that each of these gumdrops keeps its ring of orbs when it is
// moved.
constexpr vec3 kGumdropRings[] = {{5.5f, 0, 4.5f}, {-9.5f, 0, 8.0f}, {9.5f, 0, -7.5f}};

}  // namespace

void CandyArea::Scenery(engine::SceneObject& root, AreaKits& kits) {
    WorldGround{"CandyGround", palette::kCandy, palette::kCandyPath, palette::kFlowerPink}.Lay(
        kits.props, root);
    const engine::Color flavours[] = {palette::kScarf, palette::kCandyMint, palette::kOrb,
                                      palette::kCandyLemon};
    const vec3 lollipops[] = {{-15.0f, 0, 15.0f}, {-11.0f, 0, 13.0f}, {13.0f, 0, 15.0f},
                              {15.5f, 0, 10.5f},  {-15.0f, 0, -6.0f}, {-13.0f, 0, -11.5f},
                              {15.0f, 0, -14.0f}, {4.5f, 0, 15.5f},   {-4.5f, 0, 15.0f},
                              {15.0f, 0, 1.0f},   {-15.5f, 0, 3.0f},  {6.0f, 0, -15.0f}};
    int i = 0;
    for (const vec3& at : lollipops) {
        // Size repeats every three and flavour every four, so all twelve lollipops differ in the
        // pairing of the two.
        kits.wild.Lollipop(root, at, 1.0f + 0.15f * static_cast<float>(i % 3),
                           static_cast<float>(i) * 37.0f, flavours[i % 4]);
        ++i;
    }
    i = 0;
    for (const vec3& at : kGumdropRings) {
        // Starting one flavour on, the three gumdrops come out mint, orb-coloured and lemon.
        kits.wild.Gumdrop(root, at, 1.3f, flavours[(i++ + 1) % 4]);
    }
    kits.wild.Gumdrop(root, vec3(-12.0f, 0.0f, 3.0f), 0.8f, palette::kCandyLemon);
    kits.wild.Gumdrop(root, vec3(12.0f, 0.0f, 5.0f), 0.8f, palette::kCandyMint);
    kits.wild.Gumdrop(root, vec3(-6.0f, 0.0f, -13.0f), 0.7f, palette::kScarf);
    kits.props.Label(root, "CANDY LAND", vec3(0.0f, 2.6f, 12.0f), 1.1f, palette::kScarf);
}

void CandyArea::Orbs(engine::SceneObject& root, AreaKits& kits) {
    OrbKit& orbs = kits.orbs;
    orbs.Line(root, vec3(0.0f, 0.0f, -10.0f), vec3(0.0f, 0.0f, -7.0f), 2);
    orbs.Line(root, vec3(0.0f, 0.0f, -1.2f), vec3(0.0f, 0.0f, 6.0f), 5);
    for (const vec3& at : kGumdropRings) {
        orbs.Ring(root, at, 2.3f, 6, 15.0f);
    }
    // The end angle runs past 360 to keep it above the start: from 240 to 480 is a sweep of 240
    // degrees.
    orbs.Arc(root, vec3(0.0f, 0.0f, 9.0f), 5.0f, 240.0f, 480.0f, 5);
}

}  // namespace content

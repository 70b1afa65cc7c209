/*
 * Furnishes a cratered world in two static steps that keep no state of their own: Scenery lays the
 * common ground and then the props, and Orbs places the orbs in a separate later call. Both read
 * the table of big craters, so moving an entry there moves a crater and its ring together.
 * Positions are relative to the root object, which the caller has already placed in the map.
 */
#include "content/areas/MoonArea.h"

#include "content/areas/WorldGround.h"
#include "content/kits/AreaKits.h"
#include "content/look/Look.h"

namespace content {

namespace {

using glm::vec3;

// Orbs ring the big craters.
constexpr vec3 kBigCraters[] = {{-5.5f, 0, 5.5f}, {9.0f, 0, 6.0f}, {-9.5f, 0, -7.0f}};

}  // namespace

void MoonArea::Scenery(engine::SceneObject& root, AreaKits& kits) {
    WorldGround{"MoonGround", palette::kMoon, palette::kMoonDust, palette::kMoonDust}.Lay(
        kits.props, root);
    for (const vec3& at : kBigCraters) {
        kits.wild.Crater(root, at, 1.9f, palette::kMoonDust, palette::kRock);
    }
    // These smaller craters get no orbs, so they stay out of the table that Orbs shares.
    const vec3 small[] = {{12.0f, 0, -9.0f},
                          {-13.0f, 0, 10.0f},
                          {13.5f, 0, 13.0f},
                          {-12.5f, 0, 1.5f},
                          {4.0f, 0, -13.5f}};
    for (const vec3& at : small) {
        kits.wild.Crater(root, at, 1.1f, palette::kMoonDust, palette::kRock);
    }
    const vec3 rocks[] = {{-15.0f, 0, 15.0f}, {-9.0f, 0, 15.5f},  {15.0f, 0, 9.0f},
                          {15.5f, 0, -3.0f},  {-15.5f, 0, -4.0f}, {-14.0f, 0, -14.5f},
                          {14.5f, 0, -15.0f}, {-5.0f, 0, -15.5f}, {6.0f, 0, 15.0f}};
    float yaw = 0.0f;
    for (const vec3& at : rocks) {
        kits.wild.Boulder(root, at, 1.0f + 0.3f * static_cast<float>(static_cast<int>(yaw) % 3),
                          yaw, palette::kRock);
        yaw += 57.0f;
    }
    kits.wild.Flag(root, vec3(-2.5f, 0.0f, 10.0f), 20.0f, palette::kScarf);
    kits.wild.Crystal(root, vec3(12.0f, 0.0f, 1.0f), 0.8f, 0.0f, palette::kGold);
    kits.props.Label(root, "MOON", vec3(0.0f, 2.6f, 12.0f), 1.1f, palette::kSpeedSlow);
}

void MoonArea::Orbs(engine::SceneObject& root, AreaKits& kits) {
    OrbKit& orbs = kits.orbs;
    orbs.Line(root, vec3(0.0f, 0.0f, -10.0f), vec3(0.0f, 0.0f, -7.0f), 2);
    // The line before ends at z = -7 and this one starts at z = -1.2; the plan's spawn at z = -4
    // falls in the gap.
    orbs.Line(root, vec3(0.0f, 0.0f, -1.2f), vec3(0.0f, 0.0f, 6.0f), 5);
    for (const vec3& at : kBigCraters) {
        // The 1.9 repeats the size Scenery gives these craters, so change both together.
        orbs.Ring(root, at, 1.9f, 6, 0.0f);
    }
    orbs.Arc(root, vec3(0.0f, 0.0f, 2.0f), 9.0f, 110.0f, 250.0f, 5);
}

}  // namespace content

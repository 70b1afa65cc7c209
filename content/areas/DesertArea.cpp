/*
 * Builds the desert world around an oasis in one corner, with cacti, mounds and boulders spread
 * over the rest. Scenery places the solid things and Orbs the orbs. The oasis constants feed both,
 * so the arc of orbs follows the pool when it moves or grows. The ringed cacti are listed twice,
 * though, and need changing in both places.
 */
#include "content/areas/DesertArea.h"

#include "content/areas/WorldGround.h"
#include "content/kits/AreaKits.h"
#include "content/kits/WaterKit.h"
#include "content/look/Look.h"

namespace content {

namespace {

using glm::vec3;

// The oasis pool's near-left corner and width, ahead on the left, across from the shop.
constexpr vec3 kOasis{-13.0f, 0.0f, 4.0f};
// With the corner at (-13, 4), the pool covers x from -13 to -7 and z from 4 to 10.
constexpr float kOasisSize = 6.0f;
// Holds only the centres of the orb rings. The cacti themselves stand in Scenery's own list, which
// repeats these two positions.
constexpr vec3 kCactusRings[] = {{6.0f, 0, 7.0f}, {-10.0f, 0, -7.0f}};

}  // namespace

void DesertArea::Scenery(engine::SceneObject& root, AreaKits& kits) {
    WorldGround{"DesertGround", palette::kDune, palette::kDunePath, palette::kDunePath}.Lay(
        kits.props, root);
    WaterKit::Pool(root, kOasis, kOasisSize, 12);
    const vec3 palms[] = {{-14.5f, 0, 12.5f}, {-5.5f, 0, 11.5f}, {-15.0f, 0, 2.0f}};
    float turn = 0.0f;
    for (const vec3& at : palms) {
        kits.props.Palm(root, at, 1.0f, turn);
        turn += 110.0f;
    }
    const vec3 cacti[] = {{-9.0f, 0, 15.0f},  {12.0f, 0, 10.5f},  {15.0f, 0, 3.0f},
                          {14.5f, 0, 15.0f},  {15.0f, 0, -4.0f},  {-14.5f, 0, -13.0f},
                          {13.5f, 0, -13.5f}, {6.0f, 0, 7.0f},    {-10.0f, 0, -7.0f},
                          {6.0f, 0, -14.5f},  {-6.0f, 0, -15.0f}, {8.0f, 0, -7.0f}};
    float yaw = 0.0f;
    for (const vec3& at : cacti) {
        // The whole-number yaw doubles as the source of the size: 0, 71 and 142 leave 0, 2 and 1
        // on division by 3, giving 0.85, 1.05 and 0.95, and then the pattern repeats.
        kits.wild.Cactus(root, at, 0.85f + 0.1f * static_cast<float>(static_cast<int>(yaw) % 3),
                         yaw);
        yaw += 71.0f;
    }
    kits.wild.Mound(root, vec3(7.0f, 0.0f, 13.5f), glm::vec2(7.0f, 4.0f), palette::kDunePath);
    kits.wild.Mound(root, vec3(10.0f, 0.0f, -10.0f), glm::vec2(6.0f, 3.5f), palette::kDunePath);
    kits.wild.Mound(root, vec3(-13.0f, 0.0f, -3.0f), glm::vec2(4.0f, 5.0f), palette::kDunePath);
    kits.wild.Boulder(root, vec3(11.5f, 0.0f, 1.0f), 1.1f, 20.0f, palette::kMesa);
    kits.wild.Boulder(root, vec3(-8.0f, 0.0f, -12.0f), 0.8f, 70.0f, palette::kMesa);
    kits.props.Label(root, "DESERT", vec3(0.0f, 2.6f, 12.0f), 1.1f, palette::kMesa);
}

void DesertArea::Orbs(engine::SceneObject& root, AreaKits& kits) {
    OrbKit& orbs = kits.orbs;
    orbs.Line(root, vec3(0.0f, 0.0f, -10.0f), vec3(0.0f, 0.0f, -7.0f), 2);
    orbs.Line(root, vec3(0.0f, 0.0f, -1.2f), vec3(0.0f, 0.0f, 7.0f), 5);
    for (const vec3& at : kCactusRings) {
        orbs.Ring(root, at, 2.2f, 6, 0.0f);
    }
    // Half the width added to the corner on x and z gives the centre, (-10, 7).
    const vec3 oasisCentre = kOasis + vec3(kOasisSize * 0.5f, 0.0f, kOasisSize * 0.5f);
    // Radius is 3 + 1.6 = 4.6, just beyond the pool's corners, which lie about 4.24 from the
    // centre.
    orbs.Arc(root, oasisCentre, kOasisSize * 0.5f + 1.6f, 20.0f, 160.0f, 5);
    orbs.Line(root, vec3(9.0f, 0.0f, 11.0f), vec3(14.0f, 0.0f, 7.0f), 4);
}

}  // namespace content

/*
 * Turns a PetLook into one mesh with matching materials. The constructor lets one shape function
 * fill a shared Parts, which sorts simple solids into lists by colour, and keeps the head height
 * that function returns. A crown goes on after that, since it needs both the height and the head's
 * forward offset. The lists are then combined in a fixed order, and the materials must be listed
 * in the same one. Build only hangs the finished mesh on a new child object, so one figure can
 * serve many objects. An extra that the chosen shape has no code for is skipped silently.
 */
#include "content/pets/PetFigure.h"

#include "content/kits/MeshKit.h"
#include "content/look/Look.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/World.h"

namespace content {

namespace {

using engine::Primitives;
using glm::vec3;
using Shape = PetLook::Shape;
using Extra = PetLook::Extra;

// The sub-meshes, in material order.
struct Parts {
    // The list a solid is pushed to decides its colour, not which part of the animal it is: a
    // crab's legs and the bulges under a frog's eyes both go here and take the look's body colour.
    std::vector<MeshPart> body;
    std::vector<MeshPart> belly;
    std::vector<MeshPart> accent;
    std::vector<MeshPart> eyes;
    // Also takes the gem of a crown, which therefore comes out in the dark pupil colour.
    std::vector<MeshPart> pupils;
    // Filled by a crown and by the patches of the bunny, scorpion and lizard. For other looks it
    // stays empty but is still handed to CombineMeshes, so the order of the lists does not depend
    // on the look.
    std::vector<MeshPart> gold;
    // How far in front of the middle the head is, where a crown sits.
    float headForward = 0.0f;
};

// Makes both eyes from one call: x is the distance from the middle, and the loop mirrors it.
// Shapes call this with the centre of the white; the pupil is derived from it.
void Eyes(Parts& parts, float x, float y, float z, float radius) {
    for (const float side : {-1.0f, 1.0f}) {
        parts.eyes.push_back({Primitives::Sphere(radius, 8, 6), Place(vec3(side * x, y, z))});
        // The pupil has 0.6 of the white's radius and sits 0.7 of it forward, so its front reaches
        // 1.3 radii and stands out of the white. For radius 0.05 that is 0.065 against 0.05. With
        // a smaller offset the white would swallow it.
        parts.pupils.push_back({Primitives::Sphere(radius * 0.6f, 6, 4),
                                Place(vec3(side * x, y + radius * 0.1f, z + radius * 0.7f))});
    }
}

// A round body with long ears, a white tail and pink cheeks. Returns the head's top.
float Bunny(Parts& parts, Extra extra) {
    parts.body.push_back({Primitives::Sphere(0.3f, 10, 7),
                          Place(vec3(0.0f, 0.3f, -0.02f), vec3(0.0f), vec3(1.0f, 0.95f, 1.1f))});
    parts.body.push_back({Primitives::Sphere(0.24f, 10, 7), Place(vec3(0.0f, 0.66f, 0.06f))});
    for (const float side : {-1.0f, 1.0f}) {
        // Mirroring a part takes more than flipping x: a turn about z (or y) must change sign with
        // the side too, while a turn about x stays the same. A negative angle on the +x side leans
        // the top outward, so both ears spread apart. The inner ear below reuses this tilt to stay
        // parallel with the ear.
        const vec3 tilt(0.0f, 0.0f, -side * 12.0f);
        parts.body.push_back({Primitives::Capsule(0.075f, 0.44f, 8, 2),
                              Place(vec3(side * 0.11f, 0.98f, 0.0f), tilt)});
        parts.accent.push_back({Primitives::Capsule(0.04f, 0.32f, 6, 2),
                                Place(vec3(side * 0.112f, 0.98f, 0.05f), tilt, vec3(1, 1, 0.6f))});
        parts.body.push_back(
            {Primitives::Sphere(0.09f, 7, 5),
             Place(vec3(side * 0.14f, 0.05f, 0.17f), vec3(0.0f), vec3(1.0f, 0.6f, 1.5f))});
        parts.accent.push_back(
            {Primitives::Sphere(0.045f, 6, 4), Place(vec3(side * 0.15f, 0.6f, 0.24f))});
    }
    parts.belly.push_back({Primitives::Sphere(0.2f, 9, 6),
                           Place(vec3(0.0f, 0.28f, 0.16f), vec3(0.0f), vec3(1.0f, 1.1f, 0.6f))});
    parts.belly.push_back({Primitives::Sphere(0.11f, 7, 5), Place(vec3(0.0f, 0.3f, -0.34f))});
    parts.belly.push_back({Primitives::Sphere(0.1f, 8, 5),
                           Place(vec3(0.0f, 0.6f, 0.23f), vec3(0.0f), vec3(1.3f, 0.8f, 0.8f))});
    parts.accent.push_back({Primitives::Sphere(0.038f, 6, 4), Place(vec3(0.0f, 0.64f, 0.31f))});
    Eyes(parts, 0.095f, 0.72f, 0.24f, 0.058f);
    if (extra == Extra::Patches) {
        // Gold cheek patches, the penguin's mark, on a bunny's face.
        for (const float side : {-1.0f, 1.0f}) {
            parts.gold.push_back(
                {Primitives::Sphere(0.05f, 6, 4),
                 Place(vec3(side * 0.17f, 0.62f, 0.2f), vec3(0.0f), vec3(1.0f, 0.7f, 0.5f))});
        }
    }
    if (extra == Extra::Antlers) {
        // Branched antlers between the ears, in the accent colour.
        for (const float side : {-1.0f, 1.0f}) {
            // The main beam leans 40 degrees outward. Of the two branches after it, the first
            // leans 15 degrees back towards the middle and the second 70 degrees outward, which
            // makes the fork.
            parts.accent.push_back({Primitives::Cylinder(0.028f, 0.34f, 6),
                                    Place(vec3(side * 0.2f, 0.98f, 0.1f), vec3(0, 0, -side * 40))});
            parts.accent.push_back({Primitives::Cylinder(0.022f, 0.16f, 6),
                                    Place(vec3(side * 0.27f, 1.1f, 0.1f), vec3(0, 0, side * 15))});
            parts.accent.push_back(
                {Primitives::Cylinder(0.022f, 0.14f, 6),
                 Place(vec3(side * 0.33f, 1.04f, 0.1f), vec3(0, 0, -side * 70))});
        }
    }
    // The head sphere ends at 0.66 + 0.24 = 0.90. Returning slightly less sinks a crown's band
    // into the head instead of leaving it balanced on one point. The ears rise higher but do not
    // count.
    return 0.88f;
}

// A wide, flat shell on six legs, claws held forward and eyes on stalks.
float Crab(Parts& parts, Extra extra) {
    parts.body.push_back({Primitives::Sphere(0.32f, 12, 7),
                          Place(vec3(0.0f, 0.27f, 0.0f), vec3(0.0f), vec3(1.2f, 0.62f, 1.0f))});
    parts.belly.push_back({Primitives::Sphere(0.28f, 10, 6),
                           Place(vec3(0.0f, 0.2f, 0.07f), vec3(0.0f), vec3(1.1f, 0.45f, 0.92f))});
    for (const float side : {-1.0f, 1.0f}) {
        // Arm, claw and its upper pincer.
        parts.body.push_back(
            {Primitives::Cylinder(0.045f, 0.3f, 6),
             Place(vec3(side * 0.36f, 0.27f, 0.22f), vec3(0, side * 40, side * 70))});
        parts.body.push_back(
            {Primitives::Sphere(0.14f, 9, 6),
             Place(vec3(side * 0.44f, 0.3f, 0.38f), vec3(0.0f), vec3(0.9f, 0.75f, 1.25f))});
        parts.belly.push_back(
            {Primitives::Sphere(0.07f, 7, 5),
             Place(vec3(side * 0.42f, 0.4f, 0.52f), vec3(0.0f), vec3(0.8f, 0.6f, 1.4f))});
        for (int leg = 0; leg < 3; ++leg) {
            // Three legs a side at z = -0.16, -0.03 and 0.10, which keeps them behind the claws at
            // z = 0.38.
            const float z = -0.16f + 0.13f * static_cast<float>(leg);
            parts.body.push_back({Primitives::Capsule(0.03f, 0.32f, 5, 2),
                                  Place(vec3(side * 0.38f, 0.12f, z), vec3(0, 0, side * 60))});
        }
        // The stalk shares its x (0.1) and z (0.2) with the eye placed at y = 0.6 by the Eyes call
        // after the loop; move one and the other must follow.
        parts.accent.push_back(
            {Primitives::Cylinder(0.025f, 0.2f, 6), Place(vec3(side * 0.1f, 0.47f, 0.2f))});
        // Spots on the back.
        parts.accent.push_back(
            {Primitives::Sphere(0.05f, 6, 4),
             Place(vec3(side * 0.18f, 0.43f, -0.06f), vec3(0.0f), vec3(1.0f, 0.5f, 1.0f))});
    }
    Eyes(parts, 0.1f, 0.6f, 0.2f, 0.07f);
    parts.accent.push_back({Primitives::Sphere(0.04f, 6, 4),
                            Place(vec3(0.0f, 0.3f, 0.31f), vec3(0.0f), vec3(1.6f, 0.6f, 1.0f))});
    if (extra == Extra::Shell) {
        // A spiral shell carried on the back: a round whorl, a ring and a point.
        parts.accent.push_back(
            {Primitives::Sphere(0.26f, 10, 7),
             Place(vec3(0.0f, 0.52f, -0.14f), vec3(-20, 0, 0), vec3(1.0f, 0.9f, 1.1f))});
        parts.belly.push_back({Primitives::Torus(0.2f, 0.05f, 12, 5),
                               Place(vec3(0.0f, 0.6f, -0.16f), vec3(-20, 0, 0))});
        parts.accent.push_back(
            {ConeMesh(0.16f, 0.3f, 9), Place(vec3(0.0f, 0.66f, -0.18f), vec3(-20, 0, 0))});
        // The shell raises the figure's top. A look holds a single extra, so no crown is ever
        // placed at this height; it matters only to callers of HeadTop.
        return 0.95f;
    }
    // Just under the top of the flattened body, 0.27 + 0.32 x 0.62 = 0.468, so a crown rests on
    // the back, and the eyes above it are not counted.
    return 0.45f;
}

// An upright egg with a white front, flippers, an orange beak and feet.
float Penguin(Parts& parts, Extra extra) {
    parts.body.push_back({Primitives::Capsule(0.3f, 0.9f, 12, 3),
                          Place(vec3(0.0f, 0.46f, 0.0f), vec3(0.0f), vec3(1.0f, 1.0f, 0.9f))});
    parts.body.push_back({Primitives::Sphere(0.06f, 6, 4), Place(vec3(0.0f, 0.93f, -0.03f))});
    parts.belly.push_back({Primitives::Sphere(0.25f, 10, 7),
                           Place(vec3(0.0f, 0.4f, 0.12f), vec3(0.0f), vec3(1.0f, 1.4f, 0.7f))});
    parts.belly.push_back({Primitives::Sphere(0.17f, 9, 6),
                           Place(vec3(0.0f, 0.72f, 0.15f), vec3(0.0f), vec3(1.25f, 0.85f, 0.75f))});
    for (const float side : {-1.0f, 1.0f}) {
        // The positive angle on the +x side leans the top inward, so the flipper's lower end
        // stands away from the body.
        parts.body.push_back({Primitives::Sphere(0.15f, 8, 5),
                              Place(vec3(side * 0.31f, 0.42f, -0.02f), vec3(0, 0, side * 18),
                                    vec3(0.33f, 1.2f, 0.7f))});
        // Flattened to 0.09 x 0.4 = 0.036 and centred at 0.03, the foot has its sole at about y =
        // 0. The feet of the bunny and the bird are matched to the ground in the same way, so a
        // change of radius or scale needs a new height.
        parts.accent.push_back(
            {Primitives::Sphere(0.09f, 7, 5),
             Place(vec3(side * 0.12f, 0.03f, 0.13f), vec3(0.0f), vec3(1.0f, 0.4f, 1.6f))});
        if (extra == Extra::Patches) {
            // These go to the accent list, so they share the colour of the beak and feet, unlike
            // the gold patches of other shapes.
            parts.accent.push_back({Primitives::Sphere(0.08f, 7, 5),
                                    Place(vec3(side * 0.2f, 0.7f, 0.14f), vec3(0, 0, side * 20),
                                          vec3(0.6f, 1.4f, 0.8f))});
        }
    }
    // The beak points forward: the cone's axis (+y) turned onto +z.
    parts.accent.push_back(
        {ConeMesh(0.065f, 0.18f, 8), Place(vec3(0.0f, 0.66f, 0.28f), vec3(90.0f, 0.0f, 0.0f))});
    Eyes(parts, 0.09f, 0.77f, 0.25f, 0.05f);
    return 0.96f;
}

// A crab's body with a segmented tail curled up over its back, ending in a sting.
float Scorpion(Parts& parts, Extra extra) {
    // Always without an extra: a scorpion asking for a shell gets none. The height Crab returns is
    // dropped in favour of the one at the end of this function.
    Crab(parts, Extra::None);
    // From the rear of the body up and then forward again: z goes back to -0.46 and returns to
    // -0.32 while y keeps rising. The order matters, because the loop makes each segment thinner
    // than the last.
    const vec3 segments[] = {
        {0.0f, 0.38f, -0.34f}, {0.0f, 0.55f, -0.46f}, {0.0f, 0.74f, -0.44f}, {0.0f, 0.88f, -0.32f}};
    float radius = 0.1f;
    for (const vec3& at : segments) {
        parts.body.push_back({Primitives::Sphere(radius, 8, 5), Place(at)});
        // Gives radii of 0.1, 0.088, 0.076 and 0.064, the last one next to the sting of 0.06.
        radius -= 0.012f;
    }
    // At 90 degrees about x a cone points straight ahead; the extra 20 tip the sting downward over
    // the back.
    parts.accent.push_back(
        {ConeMesh(0.06f, 0.18f, 7), Place(vec3(0.0f, 0.9f, -0.2f), vec3(110.0f, 0.0f, 0.0f))});
    if (extra == Extra::Patches) {
        for (const float side : {-1.0f, 1.0f}) {
            parts.gold.push_back(
                {Primitives::Sphere(0.06f, 6, 4),
                 Place(vec3(side * 0.2f, 0.44f, 0.02f), vec3(0.0f), vec3(1.0f, 0.5f, 1.0f))});
        }
    }
    return 0.6f;
}

// Wings at the sides, spread and tilted back.
void Wings(Parts& parts, float height, float span) {
    for (const float side : {-1.0f, 1.0f}) {
        // The centre moves out by half the span, and the width grows with it: the bird's 0.24
        // gives x = 0.34 and a width scale of 0.528, the lizard's 0.3 gives 0.37 and 0.66. The 35
        // degrees lift the outer tips.
        parts.accent.push_back(
            {Primitives::Sphere(0.2f, 8, 5),
             Place(vec3(side * (0.22f + span * 0.5f), height, -0.08f),
                   vec3(-10.0f, 0.0f, side * 35.0f), vec3(span * 2.2f, 0.25f, 1.3f))});
    }
}

// A round, upright bird: big eyes, a hooked beak, folded wings and small feet.
float Bird(Parts& parts, Extra extra) {
    parts.body.push_back({Primitives::Sphere(0.32f, 12, 8),
                          Place(vec3(0.0f, 0.4f, 0.0f), vec3(0.0f), vec3(1.0f, 1.15f, 0.95f))});
    parts.belly.push_back({Primitives::Sphere(0.24f, 10, 7),
                           Place(vec3(0.0f, 0.34f, 0.13f), vec3(0.0f), vec3(1.0f, 1.1f, 0.6f))});
    // The face disc round the eyes.
    parts.belly.push_back({Primitives::Sphere(0.2f, 10, 6),
                           Place(vec3(0.0f, 0.6f, 0.17f), vec3(0.0f), vec3(1.35f, 0.8f, 0.5f))});
    for (const float side : {-1.0f, 1.0f}) {
        parts.body.push_back({Primitives::Sphere(0.14f, 8, 5),
                              Place(vec3(side * 0.3f, 0.4f, -0.03f), vec3(0, 0, side * 12),
                                    vec3(0.4f, 1.3f, 0.9f))});
        parts.accent.push_back(
            {Primitives::Sphere(0.07f, 6, 4),
             Place(vec3(side * 0.1f, 0.03f, 0.1f), vec3(0.0f), vec3(1.0f, 0.4f, 1.5f))});
    }
    // Ten degrees past level, so the beak dips at its tip.
    parts.accent.push_back(
        {ConeMesh(0.05f, 0.13f, 7), Place(vec3(0.0f, 0.55f, 0.27f), vec3(100.0f, 0.0f, 0.0f))});
    Eyes(parts, 0.1f, 0.63f, 0.22f, 0.075f);
    if (extra == Extra::Tufts) {
        for (const float side : {-1.0f, 1.0f}) {
            parts.body.push_back({ConeMesh(0.07f, 0.22f, 6),
                                  Place(vec3(side * 0.17f, 0.72f, 0.0f), vec3(0, 0, -side * 20))});
        }
    }
    if (extra == Extra::Wings) {
        Wings(parts, 0.48f, 0.24f);
    }
    // A little above the body's top at 0.4 + 0.32 x 1.15 = 0.768. Tufts stand higher but leave
    // this value alone.
    return 0.8f;
}

// A wide, squat frog: eyes bulging on top, a broad smile, legs folded at the sides.
float Frog(Parts& parts, Extra extra) {
    parts.body.push_back({Primitives::Sphere(0.34f, 12, 7),
                          Place(vec3(0.0f, 0.24f, 0.0f), vec3(0.0f), vec3(1.15f, 0.7f, 1.0f))});
    parts.belly.push_back({Primitives::Sphere(0.28f, 10, 6),
                           Place(vec3(0.0f, 0.18f, 0.1f), vec3(0.0f), vec3(1.05f, 0.55f, 0.9f))});
    for (const float side : {-1.0f, 1.0f}) {
        parts.body.push_back(
            {Primitives::Sphere(0.11f, 8, 6), Place(vec3(side * 0.16f, 0.45f, 0.12f))});
        parts.body.push_back(
            {Primitives::Sphere(0.13f, 8, 5),
             Place(vec3(side * 0.34f, 0.1f, -0.12f), vec3(0.0f), vec3(0.8f, 0.6f, 1.5f))});
        parts.belly.push_back(
            {Primitives::Sphere(0.07f, 6, 4),
             Place(vec3(side * 0.24f, 0.03f, 0.26f), vec3(0.0f), vec3(1.3f, 0.4f, 1.0f))});
        if (extra == Extra::Patches) {
            parts.accent.push_back(
                {Primitives::Sphere(0.07f, 6, 4),
                 Place(vec3(side * 0.17f, 0.38f, -0.14f), vec3(0.0f), vec3(1.0f, 0.5f, 1.0f))});
        }
    }
    if (extra == Extra::Patches) {
        // The third patch, in the middle, joins the pair made in the loop above.
        parts.accent.push_back(
            {Primitives::Sphere(0.08f, 6, 4),
             Place(vec3(0.0f, 0.41f, -0.02f), vec3(0.0f), vec3(1.0f, 0.5f, 1.0f))});
    }
    // The smile.
    parts.accent.push_back(
        {Primitives::Torus(0.13f, 0.018f, 12, 4),
         Place(vec3(0.0f, 0.27f, 0.28f), vec3(80.0f, 0.0f, 0.0f), vec3(1.0f, 1.0f, 0.35f))});
    Eyes(parts, 0.16f, 0.5f, 0.2f, 0.065f);
    // Level with the eye bulges (0.45 + 0.11 = 0.56) and not the back, which ends near 0.48, so a
    // crown sits at the height of the eyes.
    return 0.58f;
}

// A long low lizard: a head in front, a tapering tail behind, four splayed legs and a row of
// spines down the back.
float Lizard(Parts& parts, Extra extra) {
    parts.body.push_back(
        {Primitives::Capsule(0.2f, 0.75f, 10, 3),
         Place(vec3(0.0f, 0.24f, -0.02f), vec3(90.0f, 0.0f, 0.0f), vec3(1.1f, 1.0f, 0.85f))});
    parts.body.push_back({Primitives::Sphere(0.19f, 10, 7),
                          Place(vec3(0.0f, 0.38f, 0.36f), vec3(0.0f), vec3(1.0f, 0.85f, 1.15f))});
    parts.belly.push_back({Primitives::Sphere(0.17f, 9, 6),
                           Place(vec3(0.0f, 0.14f, 0.02f), vec3(0.0f), vec3(1.05f, 0.5f, 1.9f))});
    // The negative angle turns the cone's point to the rear, and the 10 degrees past level let the
    // tail sink towards the ground.
    parts.body.push_back(
        {ConeMesh(0.13f, 0.55f, 8), Place(vec3(0.0f, 0.22f, -0.36f), vec3(-100.0f, 0.0f, 0.0f))});
    for (const float side : {-1.0f, 1.0f}) {
        for (const float z : {0.2f, -0.22f}) {
            parts.body.push_back({Primitives::Capsule(0.05f, 0.26f, 6, 2),
                                  Place(vec3(side * 0.2f, 0.1f, z), vec3(0, 0, side * 55))});
        }
    }
    for (int i = 0; i < 4; ++i) {
        // Spines at z = 0.22, 0.06, -0.10 and -0.26, from behind the head to the start of the
        // tail.
        const float z = 0.22f - 0.16f * static_cast<float>(i);
        parts.accent.push_back({ConeMesh(0.05f, 0.12f, 6), Place(vec3(0.0f, 0.4f, z))});
    }
    if (extra == Extra::Patches) {
        for (const float side : {-1.0f, 1.0f}) {
            parts.gold.push_back(
                {Primitives::Sphere(0.05f, 6, 4),
                 Place(vec3(side * 0.12f, 0.36f, -0.06f), vec3(0.0f), vec3(1.0f, 0.5f, 1.0f))});
        }
    }
    if (extra == Extra::Wings) {
        Wings(parts, 0.42f, 0.3f);
    }
    Eyes(parts, 0.09f, 0.46f, 0.48f, 0.05f);
    // Matches the z of the head sphere. The other shapes have the head above the middle and keep
    // 0; without this a lizard's crown would float over its back.
    parts.headForward = 0.36f;
    return 0.52f;
}

// A gold band with five points and a gem in front, sitting on the head.
void Crown(Parts& parts, float top) {
    const float z = parts.headForward;
    parts.gold.push_back({Primitives::Torus(0.13f, 0.035f, 12, 5), Place(vec3(0.0f, top, z))});
    for (int i = 0; i < 5; ++i) {
        // Five points 72 degrees apart close the circle. The first has angle 0, where the sine is
        // 0 and the cosine 1, so it stands at the front, right behind the gem.
        const float angle = glm::radians(72.0f * static_cast<float>(i));
        parts.gold.push_back(
            {ConeMesh(0.045f, 0.14f, 6),
             Place(vec3(std::sin(angle) * 0.13f, top, z + std::cos(angle) * 0.13f))});
    }
    parts.pupils.push_back({Primitives::Sphere(0.03f, 6, 4), Place(vec3(0.0f, top, z + 0.16f))});
}

}  // namespace

PetFigure::PetFigure(const std::string& kind, const PetLook& look) : size(look.size) {
    Parts parts;
    // Each of the seven shapes has its case and there is no default. A new shape without one would
    // leave the lists empty and headTop at its initial 1.0; it also needs a name in
    // PetLook::FromJson.
    switch (look.shape) {
        case Shape::Crab:
            headTop = Crab(parts, look.extra);
            break;
        case Shape::Penguin:
            headTop = Penguin(parts, look.extra);
            break;
        case Shape::Bunny:
            headTop = Bunny(parts, look.extra);
            break;
        case Shape::Scorpion:
            headTop = Scorpion(parts, look.extra);
            break;
        case Shape::Bird:
            headTop = Bird(parts, look.extra);
            break;
        case Shape::Frog:
            headTop = Frog(parts, look.extra);
            break;
        case Shape::Lizard:
            headTop = Lizard(parts, look.extra);
            break;
    }
    // Handled here and not in the shape functions, so any shape can wear one. Crown must get the
    // bare head height; only then is the height of its points added, for example 0.88 + 0.14 =
    // 1.02 for a bunny.
    if (look.extra == Extra::Crown) {
        Crown(parts, headTop);
        headTop += 0.14f;
    }
    // The order of these lists and that of the materials below must agree, or parts take each
    // other's colours. A new colour needs an entry at the same place in both.
    mesh = CombineMeshes(kind.c_str(), {parts.body, parts.belly, parts.accent, parts.eyes,
                                        parts.pupils, parts.gold});
    // Kept in a local because its emission has to be set before it goes into the list.
    auto gold = FlatMaterial("PetGold", palette::kGold);
    gold->SetEmission(engine::Color{0.25f, 0.2f, 0.0f, 0.0f});
    materials = {FlatMaterial((kind + "Body").c_str(), look.body),
                 FlatMaterial((kind + "Belly").c_str(), look.belly),
                 FlatMaterial((kind + "Accent").c_str(), look.accent),
                 GlowMaterial("PetEyes", engine::Color::White()),
                 FlatMaterial("PetPupils", palette::kCoal),
                 gold};
}

engine::SceneObject& PetFigure::Build(engine::SceneObject& parent) const {
    engine::SceneObject& model = parent.GetWorld().CreateObject("Model", &parent);
    // The mesh is baked without the size, which is applied only here. A caller that places
    // something at HeadTop has to multiply by Size itself: 1.02 at size 1.2 is 1.224.
    model.SetLocalScale(size);
    model.AddBehaviour<engine::MeshRenderer>(mesh, materials);
    return model;
}

}  // namespace content

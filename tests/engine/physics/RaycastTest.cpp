/*
 * Casts rays against colliders in a fixture-owned world and checks what is hit, how far away and
 * with which normal, then does the same for the mathematical Plane and checks the layer registry.
 * Most expected distances come from one sum: the collider's centre minus its half size along the
 * ray. Raycasts read the scene as it stands, so tests move, scale or switch objects and cast again
 * without a physics step. The plane cases need no world, and the layer test works on static data
 * that it resets at its end.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/Ray.h"
#include "engine/physics/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Plane.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/base/QuietLog.h"

namespace {

using engine::BoxCollider;
using engine::Layers;
using engine::Plane;
using engine::Ray;
using engine::RaycastHit;
using engine::SceneObject;
using physics_test::PhysicsFixture;

const glm::vec3 kForward(0.0f, 0.0f, 1.0f);

// Adds nothing to the fixture but a suite name of its own; the world and the physics world are
// built afresh for each test.
class RaycastTest : public PhysicsFixture {};

TEST_F(RaycastTest, ReturnsTheNearestHitWithPointNormalAndDistance) {
    // Made far to near, so that creation order cannot pass for distance order.
    Box("far", glm::vec3(0, 0, 20), glm::vec3(2.0f));
    Box("middle", glm::vec3(0, 0, 10), glm::vec3(2.0f));
    SceneObject& near = Box("near", glm::vec3(0, 0, 5), glm::vec3(2.0f));
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(glm::vec3(0.0f), kForward, hit));
    EXPECT_EQ(hit.object, &near);
    EXPECT_EQ(hit.collider, near.GetBehaviour<BoxCollider>());
    // The box is 2 wide and centred at 5, so its front face lies at 5 - 1 = 4. The normal there
    // points back against the ray.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
}

TEST_F(RaycastTest, LayerMaskPassesThroughCollidersOutsideIt) {
    // A pet view standing on its anchor must not hide the anchor from a "Slot" ray.
    const int slot = Layers::NameToLayer("Slot");
    Box("view", glm::vec3(0, 0, 5), glm::vec3(2.0f));
    SceneObject& anchor = Box("anchor", glm::vec3(0, 0, 8), glm::vec3(2.0f));
    anchor.SetLayer(slot);
    RaycastHit hit;
    // The view's face at 4 is skipped because its layer is not in the mask, which leaves the
    // anchor's face at 8 - 1 = 7. Without a mask the view is met first again.
    ASSERT_TRUE(physics.Raycast(glm::vec3(0.0f), kForward, hit, 100.0f, Layers::Mask(slot)));
    EXPECT_EQ(hit.object, &anchor);
    EXPECT_NEAR(hit.distance, 7.0f, 1e-3f);
    ASSERT_TRUE(physics.Raycast(glm::vec3(0.0f), kForward, hit));
    EXPECT_EQ(hit.object->Name(), "view");
    EXPECT_FALSE(physics.Raycast(glm::vec3(0.0f), kForward, hit, 100.0f, Layers::Mask(3)));
}

TEST_F(RaycastTest, MaxDistanceLimitsTheHit) {
    Box("wall", glm::vec3(0, 0, 5), glm::vec3(2.0f));
    RaycastHit hit;
    // The face is at 4, so the limits 3.9 and 4.1 fall just short of it and just past it.
    EXPECT_FALSE(physics.Raycast(glm::vec3(0.0f), kForward, hit, 3.9f));
    EXPECT_TRUE(physics.Raycast(glm::vec3(0.0f), kForward, hit, 4.1f));
    EXPECT_FALSE(physics.Raycast(glm::vec3(0.0f), kForward, hit, 0.0f));
    EXPECT_FALSE(physics.Raycast(glm::vec3(0.0f), glm::vec3(0.0f), hit)) << "no direction";
}

TEST_F(RaycastTest, UnlimitedRaysKeepTheirPrecisionFarAway) {
    Box("far wall", glm::vec3(0, 0, 500), glm::vec3(2.0f));
    Box("beside", glm::vec3(300, 0, 0), glm::vec3(2.0f));
    RaycastHit hit;
    // The direction has length 3, yet the distance must come out in world units: 500 - 1 = 499,
    // not 499 / 3. The box at x = 300 is off the ray and must not affect the result.
    ASSERT_TRUE(physics.Raycast(glm::vec3(0.0f), glm::vec3(0, 0, 3), hit));
    EXPECT_NEAR(hit.distance, 499.0f, 0.01f);
    EXPECT_NEAR(hit.point.z, 499.0f, 0.01f);
}

TEST_F(RaycastTest, EdgesAreExactAndRaysFromInsidePassThrough) {
    SceneObject& box = Box("box", glm::vec3(0, 0, 5), glm::vec3(2.0f));
    RaycastHit hit;
    // The box spans x from -1 to 1. Rays at 1.01 and 0.99 leave only 0.01 on either side, so a
    // collision margin that swelled or shrank the shape by more would fail here.
    EXPECT_FALSE(physics.Raycast(glm::vec3(1.01f, 0, 0), kForward, hit)) << "just beside an edge";
    ASSERT_TRUE(physics.Raycast(glm::vec3(0.99f, 0.99f, 0), kForward, hit)) << "just inside one";
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);

    // Turned 45 degrees, a corner points at the origin.
    box.SetEulerAngles(glm::vec3(0, 45, 0));
    // Half the diagonal of a 2 by 2 square is the square root of 2, about 1.414, which puts the
    // corner at about 3.586.
    const float corner = 5.0f - std::sqrt(2.0f);
    ASSERT_TRUE(physics.Raycast(glm::vec3(0.0f), kForward, hit));
    EXPECT_NEAR(hit.distance, corner, 1e-4f);
    ASSERT_TRUE(physics.Raycast(glm::vec3(0.2f, 0, 0), kForward, hit));
    // Both faces recede from the corner at 45 degrees, so a ray 0.2 to the side travels 0.2
    // further, to about 3.786.
    EXPECT_NEAR(hit.distance, corner + 0.2f, 1e-4f);
    // The face met is the box's +x face, which the turn points toward -z.
    EXPECT_NEAR(hit.normal.x, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(hit.normal.z, -std::sqrt(0.5f), 1e-4f);

    // A ray that starts inside a collider passes it.
    Mover("ball", glm::vec3(0, 0, 12));
    Box("beyond", glm::vec3(0, 0, 20), glm::vec3(2.0f));
    // This ray starts at the box's own centre. The next one starts at the ball's centre and meets
    // the far box at 20 - 1 = 19, a distance of 19 - 12 = 7.
    ASSERT_TRUE(physics.Raycast(glm::vec3(0, 0, 5), kForward, hit));
    EXPECT_EQ(hit.object->Name(), "ball");
    ASSERT_TRUE(physics.Raycast(glm::vec3(0, 0, 12), kForward, hit));
    EXPECT_EQ(hit.object->Name(), "beyond");
    EXPECT_NEAR(hit.distance, 7.0f, 1e-4f);
}

TEST_F(RaycastTest, TriggersDisabledAndInactiveCollidersAreNotHit) {
    // The front faces lie at 2, 4, 6 and 8, so the wall can be hit only if the three before it are
    // all passed over. The later cast limited to 4.5 reaches just the trigger and the disabled
    // box, and must therefore miss.
    Box("trigger", glm::vec3(0, 0, 3), glm::vec3(2.0f), true);
    SceneObject& disabled = Box("disabled", glm::vec3(0, 0, 5), glm::vec3(2.0f));
    disabled.GetBehaviour<BoxCollider>()->SetEnabled(false);
    SceneObject& inactive = Box("inactive", glm::vec3(0, 0, 7), glm::vec3(2.0f));
    inactive.SetActive(false);
    Box("wall", glm::vec3(0, 0, 9), glm::vec3(2.0f));
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(glm::vec3(0.0f), kForward, hit));
    EXPECT_EQ(hit.object->Name(), "wall");
    // Not even when the mask names exactly the trigger's layer.
    EXPECT_FALSE(physics.Raycast(glm::vec3(0.0f), kForward, hit, 4.5f, Layers::Mask(0)));

    // Active again, its face at 6 comes before the wall's at 8.
    inactive.SetActive(true);
    ASSERT_TRUE(physics.Raycast(glm::vec3(0.0f), kForward, hit));
    EXPECT_EQ(hit.object->Name(), "inactive");
}

// No Step is called here: each change has to reach the next raycast by itself.
TEST_F(RaycastTest, SeesTransformLayerAndShapeChangesBeforeTheNextStep) {
    SceneObject& box = Box("box", glm::vec3(0, 0, 5), glm::vec3(2.0f));
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(glm::vec3(0.0f), kForward, hit));
    box.SetPosition(glm::vec3(0, 0, 10));
    ASSERT_TRUE(physics.Raycast(glm::vec3(0.0f), kForward, hit));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
    box.SetLocalScale(3.0f);
    ASSERT_TRUE(physics.Raycast(glm::vec3(0.0f), kForward, hit));
    // Scaled by 3, the half size is 3, and 10 - 3 = 7.
    EXPECT_NEAR(hit.distance, 7.0f, 1e-3f);
    box.GetBehaviour<BoxCollider>()->SetSize(glm::vec3(4.0f));
    ASSERT_TRUE(physics.Raycast(glm::vec3(0.0f), kForward, hit));
    // Size and scale multiply: 4 * 3 = 12, half of it is 6, and 10 - 6 = 4.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
    box.SetLayer(Layers::NameToLayer("Slot"));
    EXPECT_FALSE(physics.Raycast(glm::vec3(0.0f), kForward, hit, 100.0f, Layers::Mask(0)));
}

TEST_F(RaycastTest, ChildCollidersFollowTheirParentsRotationAndCentre) {
    SceneObject& parent = world.CreateObject("parent");
    SceneObject& child = world.CreateObject("child", &parent);
    child.SetLocalPosition(glm::vec3(0, 0, 4));
    child.AddBehaviour<BoxCollider>(glm::vec3(1.0f)).SetCenter(glm::vec3(0, 0, 1));
    parent.SetEulerAngles(glm::vec3(0, 90, 0));  // +z turns toward +x
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(glm::vec3(0.0f), glm::vec3(1, 0, 0), hit));
    // The child sits 4 out and its collider's centre 1 further, so the near face is at 5 - 0.5 =
    // 4.5. The parent's turn carries all of it from the z axis to the x axis, which leaves the
    // forward ray empty.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_FALSE(physics.Raycast(glm::vec3(0.0f), kForward, hit));
}

TEST_F(RaycastTest, HitsSpheresCapsulesControllersAndMeshes) {
    SceneObject& sphere = Mover("sphere", glm::vec3(0, 0, 5));
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(glm::vec3(0.0f), kForward, hit));
    EXPECT_EQ(hit.object, &sphere);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

    SceneObject& player = world.CreateObject("player");
    player.SetPosition(glm::vec3(5, 0, 0));
    player.SetLayer(Layers::NameToLayer("Player"));
    player.AddBehaviour<engine::CharacterController>(0.5f, 2.0f);
    ASSERT_TRUE(physics.Raycast(glm::vec3(0.0f), glm::vec3(1, 0, 0), hit));
    EXPECT_EQ(hit.object, &player);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_FALSE(
        physics.Raycast(glm::vec3(0.0f), glm::vec3(1, 0, 0), hit, 100.0f, Layers::Mask(0)));

    // A floor quad, hit from above and from below (both faces count).
    SceneObject& floor = world.CreateObject("floor");
    // Scaling by 10 stretches the quad to x and z from -10 to 10 at y = -3, which is why the ray
    // at x = 11 misses.
    floor.SetPosition(glm::vec3(0, -3, 0));
    floor.SetLocalScale(glm::vec3(10.0f, 1.0f, 10.0f));
    floor.AddBehaviour<engine::MeshCollider>(
        std::vector<glm::vec3>{{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}},
        std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2});
    // At x = z the ray lands on the diagonal that both triangles share, so a gap along the seam
    // would show as a miss.
    ASSERT_TRUE(physics.Raycast(glm::vec3(7, 0, 7), glm::vec3(0, -1, 0), hit));
    EXPECT_EQ(hit.object, &floor);
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    ASSERT_TRUE(physics.Raycast(glm::vec3(7, -5, 7), glm::vec3(0, 1, 0), hit));
    EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);
    // Seen from below the normal is turned round: it faces the side the ray came from, not the
    // side the winding gives.
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-3f);
    EXPECT_FALSE(physics.Raycast(glm::vec3(11, 0, 0), glm::vec3(0, -1, 0), hit));
}

TEST_F(RaycastTest, BadMeshInputIsReportedAndDropped) {
    const QuietLog quiet;
    SceneObject& floor = world.CreateObject("floor");
    // Seven indices for three vertices hold two faults: 9 names no vertex, and the last 1 starts a
    // triangle that never gets its other corners. Only 0, 2, 1 is left, and the ray below must
    // still hit it.
    floor.AddBehaviour<engine::MeshCollider>(
        std::vector<glm::vec3>{{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}},
        std::vector<std::uint32_t>{0, 2, 1, 0, 2, 9, 1});
    EXPECT_EQ(engine::Log::Errors().size(), 2u);
    RaycastHit hit;
    EXPECT_TRUE(physics.Raycast(glm::vec3(0.5f, 1, 0), glm::vec3(0, -1, 0), hit));
    EXPECT_EQ(floor.GetBehaviour<engine::MeshCollider>()->Indices().size(), 3u);
}

TEST_F(RaycastTest, NonFiniteTransformsLeaveTheColliderOutUntilMended) {
    const QuietLog quiet;
    SceneObject& box = Box("box", glm::vec3(0, 0, 5), glm::vec3(2.0f));
    box.SetPosition(glm::vec3(std::nanf(""), 0, 5));
    RaycastHit hit;
    EXPECT_FALSE(physics.Raycast(glm::vec3(0.0f), kForward, hit));
    Step();
    // Both the raycast and the step met the bad transform, but it is reported once, so a lasting
    // fault does not fill the log every frame.
    EXPECT_EQ(engine::Log::Errors().size(), 1u);
    box.SetPosition(glm::vec3(0, 0, 5));
    EXPECT_TRUE(physics.Raycast(glm::vec3(0.0f), kForward, hit));
}

struct PlaneCase {
    // Becomes the end of the test's name, for which GoogleTest takes only letters, digits and
    // underscores, with no name used twice.
    const char* name;
    glm::vec3 origin;
    glm::vec3 direction;
    bool hits;
    // Checked on a miss too: negative when the plane lies behind the origin, 0 when the ray never
    // meets it.
    float enter;
};

class PlaneRaycastTest : public ::testing::TestWithParam<PlaneCase> {};

TEST_P(PlaneRaycastTest, MeetsThePlaneOnlyInFrontOfTheOrigin) {
    // The drag plane: world up through a point at height 2.
    const Plane plane(glm::vec3(0, 1, 0), glm::vec3(5, 2, 5));
    const PlaneCase& c = GetParam();
    const Ray ray(c.origin, c.direction);
    // None of the cases expects -1, so a Raycast that left the value unwritten would fail.
    float enter = -1.0f;
    EXPECT_EQ(plane.Raycast(ray, enter), c.hits);
    EXPECT_NEAR(enter, c.enter, 1e-4f);
    if (c.hits) {
        EXPECT_NEAR(ray.GetPoint(enter).y, 2.0f, 1e-4f);
    }
}

// Distances are measured along the unit direction. From y = -1 up to 2 is 3 even though the
// direction has length 2, and the slanted ray drops 3 at 45 degrees, giving 3 * 1.414 = 4.243.
// With the plane behind, (2 - 10) / 1 = -8.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaneRaycastTest,
    ::testing::Values(PlaneCase{"FromAboveLookingDown", {0, 10, 0}, {0, -1, 0}, true, 8.0f},
                      PlaneCase{"FromBelowLookingUp", {0, -1, 0}, {0, 2, 0}, true, 3.0f},
                      PlaneCase{"Slanted", {0, 5, 0}, {0, -1, 1}, true, 3.0f * std::sqrt(2.0f)},
                      PlaneCase{"PlaneBehind", {0, 10, 0}, {0, 1, 0}, false, -8.0f},
                      PlaneCase{"Parallel", {0, 10, 0}, {1, 0, 0}, false, 0.0f},
                      PlaneCase{"ZeroDirection", {0, 10, 0}, {0, 0, 0}, false, 0.0f}),
    [](const ::testing::TestParamInfo<PlaneCase>& info) { return std::string(info.param.name); });

TEST(LayersTest, NamesMasksAndDefinitions) {
    const QuietLog quiet;
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    const int slot = Layers::NameToLayer("Slot");
    // Stops the test if the layer is unknown, because shifting by -1 below would be undefined.
    ASSERT_GE(slot, 0);
    EXPECT_EQ(Layers::Mask(slot), 1u << slot);
    EXPECT_EQ(Layers::Mask("Slot"), 1u << slot);
    EXPECT_EQ(engine::kAllLayers, 0xFFFFFFFFu);
    EXPECT_EQ(Layers::NameToLayer("No Such Layer"), -1);
    // A mask has 32 bits, so layers run from 0 to 31. Anything outside gives an empty mask, and so
    // does the -1 of an unknown name, which then selects nothing.
    EXPECT_EQ(Layers::Mask(32), 0u);
    EXPECT_EQ(Layers::Mask(-1), 0u);
    EXPECT_EQ(engine::Log::Errors().size(), 2u);

    Layers::Define(20, "Water");
    EXPECT_EQ(Layers::NameToLayer("Water"), 20);
    Layers::Define(21, "Water");  // a name lives in one place only
    EXPECT_EQ(Layers::NameToLayer("Water"), 21);
    // Defining the name again at 21 moved it, so 20 is left without one.
    EXPECT_EQ(Layers::LayerToName(20), "");
    // The registry is static: without this the added layer would still be there for later tests.
    Layers::Reset();
    EXPECT_EQ(Layers::NameToLayer("Water"), -1);
}

}  // namespace

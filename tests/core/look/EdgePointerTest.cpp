/*
 * Places a target around a camera at the origin and checks the arrow that points to it from the
 * screen's edge. The arrow shows only when the target is out of sight, switched on and not too far
 * off. Its direction is a number of eighth turns, counted anticlockwise from the right. Each test
 * moves the target, steps the app so the pointer updates, then reads the arrow's state and place.
 */
#include <gtest/gtest.h>

#include "core/look/EdgePointer.h"
#include "engine/app/App.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

// A camera at the origin looking along +z over a 720 x 1280 screen, and the pointer toward a
// target placed around it.
class EdgePointerTest : public ::testing::Test {
protected:
    EdgePointerTest() {
        camera = &world.CreateObject("Camera").AddBehaviour<engine::Camera>();
        engine::SceneObject& screen = world.CreateObject("Screen");
        auto& canvas = screen.AddBehaviour<engine::Canvas>();
        engine::SceneObject& object = world.CreateObject("Pointer", &screen);
        engine::RectTransform::Of(object).Stretch();
        pointer = &object.AddBehaviour<look::EdgePointer>();
        pointer->camera = camera;
        pointer->canvas = &canvas;
        pointer->target = &target;
        engine::SceneObject& arrowObject = world.CreateObject("Arrow", &object);
        engine::RectTransform::Of(arrowObject).SetSizeDelta({80.0f, 80.0f});
        pointer->arrow = &arrowObject.AddBehaviour<engine::Image>();
    }

    bool Shown() const { return pointer->arrow->Object().ActiveSelf(); }
    // Gives the arrow's centre in screen pixels, halfway between the corners of its rectangle.
    glm::vec2 ArrowAt() const {
        const engine::ScreenRect rect = pointer->arrow->PixelRect();
        return (rect.min + rect.max) * 0.5f;
    }

    // The members below depend on this order: the world comes from app, and the target is created
    // in that world before the constructor body hands it to the pointer.
    engine::App app;
    engine::World& world = app.GetWorld();
    engine::SceneObject& target = world.CreateObject("Target");
    engine::Camera* camera = nullptr;
    look::EdgePointer* pointer = nullptr;
};

struct WayCase {
    glm::vec3 at;
    int direction;
    const char* where;
};

class EdgePointerWays : public EdgePointerTest, public ::testing::WithParamInterface<WayCase> {};

TEST_P(EdgePointerWays, AnOutOfSightTargetIsPointedAtFromTheEdgeTowardIt) {
    target.SetPosition(GetParam().at);
    app.Step(2);
    ASSERT_TRUE(Shown()) << GetParam().where;
    EXPECT_EQ(pointer->Direction(), GetParam().direction) << GetParam().where;
    const glm::vec2 at = ArrowAt();
    // The band is 100 pixels wide at the left, right and bottom, but 270 at the top (1280 - 1010),
    // so the arrow may stop lower there.
    const bool onEdge = at.x < 100.0f || at.x > 620.0f || at.y < 100.0f || at.y > 1010.0f;
    EXPECT_TRUE(onEdge) << GetParam().where << ": " << at.x << ", " << at.y;
}

// Right is 0, up and right 1, left 4 and below 6. A target straight behind has no side of its own
// and is given the downward direction.
INSTANTIATE_TEST_SUITE_P(
    Ways, EdgePointerWays,
    ::testing::Values(
        WayCase{{40.0f, 0.0f, 10.0f}, 0, "right"}, WayCase{{-40.0f, 0.0f, 10.0f}, 4, "left"},
        WayCase{{0.0f, -40.0f, 10.0f}, 6, "below"}, WayCase{{0.0f, 0.0f, -10.0f}, 6, "behind"},
        WayCase{{40.0f, 40.0f, 10.0f}, 1, "up and right: the screen is taller than wide"}));

TEST_F(EdgePointerTest, ATargetInSightOrSwitchedOffIsNotPointedAt) {
    target.SetPosition({0.0f, 0.0f, 10.0f});
    app.Step(2);
    EXPECT_FALSE(Shown()) << "in sight";
    target.SetPosition({40.0f, 0.0f, 10.0f});
    app.Step(1);
    // The arrow has to be seen on first, or the checks after it would pass even for a pointer that
    // never shows.
    ASSERT_TRUE(Shown());
    target.SetActive(false);
    app.Step(1);
    EXPECT_FALSE(Shown()) << "nothing ready to point at";
    target.SetActive(true);
    // The target is on again and in the same direction as before, so distance alone hides the
    // arrow: 40 to the side is pointed at, 300 is not.
    target.SetPosition({300.0f, 0.0f, 10.0f});
    app.Step(1);
    EXPECT_FALSE(Shown()) << "in another area";
}

}  // namespace

// The world arrow and the tutorial area's press.
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/World.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/player/PlayerSpeed.h"
#include "tests/support/EngineTest.h"
#include "tutorial/TutorialArea.h"
#include "tutorial/TutorialArrow.h"

namespace {

using glm::vec3;

// Sets a runner in the world with the arrow two levels below it, and a separate target. The tests
// move the runner or the target, step the app and read the arrow's transform. The pointers are
// borrowed from the world.
class TutorialArrowTest : public EngineTest {
protected:
    void SetUp() override {
        engine::World& world = StartApp().GetWorld();
        runner = &world.CreateObject("Runner");
        runner->SetPosition(vec3(1.0f, 0.5f, 2.0f));
        engine::SceneObject& holder = world.CreateObject("Holder", runner);
        engine::SceneObject& object = world.CreateObject("Arrow", &holder);
        // The size the arrow has to remember: the tests expect it from NormalScale() and as the
        // end of the growth after SetTarget().
        object.SetLocalScale(0.8f);
        arrow = &object.AddBehaviour<TutorialArrow>();
        arrow->follow = runner;
        target = &world.CreateObject("Target");
    }
    // The arrow's heading on the ground, as a unit vector.
    vec3 Heading() const {
        vec3 f = arrow->Object().Forward();
        // Height is dropped before normalizing, so a tilt doesn't change the heading; tilt is
        // checked apart through Forward().y. An arrow pointing straight up or down would leave a
        // zero vector here, which has no direction.
        f.y = 0.0f;
        return glm::normalize(f);
    }

    engine::SceneObject* runner = nullptr;
    engine::SceneObject* target = nullptr;
    TutorialArrow* arrow = nullptr;
};

TEST_F(TutorialArrowTest, LeavesItsParentAndHidesAndShowsWithItsTarget) {
    // No frame has run yet, so the arrow has already left Holder and noted its 0.8 scale during
    // SetUp.
    EXPECT_EQ(arrow->Object().Parent(), nullptr);
    EXPECT_FLOAT_EQ(arrow->NormalScale(), 0.8f);

    arrow->SetTarget(nullptr);
    EXPECT_FALSE(arrow->Object().ActiveSelf());
    app->Step(30);

    // High above and to the right: the arrow faces it along the ground at once.
    target->SetPosition(vec3(11.0f, 40.0f, 2.0f));
    arrow->SetTarget(target);
    EXPECT_TRUE(arrow->Object().ActiveSelf());
    // From the runner at (1, 0.5, 2) to the target is (10, 39.5, 0); without the height that is
    // the direction (1, 0, 0). No frame runs after SetTarget(), so this first turn can't be a
    // gradual one.
    EXPECT_NEAR(glm::dot(Heading(), vec3(1.0f, 0.0f, 0.0f)), 1.0f, 1e-4f);
    EXPECT_NEAR(arrow->Object().Forward().y, 0.0f, 1e-4f);
    // Showing starts from almost nothing: under 0.1 now, part of the way after 10 frames and
    // exactly 0.8 after 20.
    EXPECT_LT(arrow->Object().LocalScale().x, 0.1f);
    app->Step(10);
    EXPECT_GT(arrow->Object().LocalScale().x, 0.1f);
    EXPECT_LT(arrow->Object().LocalScale().x, 0.8f);
    app->Step(10);
    EXPECT_FLOAT_EQ(arrow->Object().LocalScale().x, 0.8f);
}

TEST_F(TutorialArrowTest, RidesWithTheRunnerAndTurnsAlongTheGroundAfterAMovingTarget) {
    target->SetPosition(vec3(1.0f, 0.0f, 12.0f));
    arrow->SetTarget(target);
    app->Step();
    EXPECT_NEAR(glm::dot(Heading(), vec3(0.0f, 0.0f, 1.0f)), 1.0f, 1e-4f);

    // The runner moves, the target moves round to its left: the arrow follows the runner at
    // once and turns over a few frames, never tilting off the ground.
    runner->SetPosition(vec3(5.0f, 0.5f, 2.0f));
    // Seen from the runner's new place the target lies at (-10, 2.5, 0), so the heading has to
    // swing a quarter turn from +z to -x. One frame must not complete it, and 40 more must.
    target->SetPosition(vec3(-5.0f, 3.0f, 2.0f));
    app->Step();
    // An exact comparison: the position is copied without smoothing, and only the turn takes time.
    EXPECT_EQ(arrow->Object().Position(), runner->Position());
    EXPECT_LT(glm::dot(Heading(), vec3(-1.0f, 0.0f, 0.0f)), 0.99f);
    app->Step(40);
    EXPECT_NEAR(glm::dot(Heading(), vec3(-1.0f, 0.0f, 0.0f)), 1.0f, 1e-3f);
    EXPECT_NEAR(arrow->Object().Forward().y, 0.0f, 1e-4f);

    // A target gone from the scene leaves the arrow as it was.
    target->GetWorld().Destroy(*target);
    app->Step(2);
    EXPECT_EQ(arrow->Target(), nullptr);
}

// Builds a trigger platform at the origin whose Top carries a button and a figure, and parks two
// bodies at z = 10, outside it. Moving a body to the origin is an entry, moving it back an exit.
class TutorialAreaTest : public EngineTest {
protected:
    void SetUp() override {
        engine::World& world = StartApp().GetWorld();
        // Runs inside LoadSceneNow() below and fills the fixture's pointers, so they are null
        // until the scene is loaded.
        world.RegisterScene("Area", [this](engine::World& w) {
            w.CreateObject("GameplayRoot").AddBehaviour<Zipwell::Scripts::GameplayManager>();
            engine::SceneObject& platform = w.CreateObject("Area");
            platform.AddBehaviour<engine::BoxCollider>(vec3(2.0f)).SetTrigger(true);
            top = &w.CreateObject("Top", &platform);
            top->SetLocalPosition(vec3(0.0f, 0.2f, 0.0f));
            // Both renderers share the mesh but have their own materials, so each colour can be
            // checked by itself.
            auto mesh = engine::Primitives::Cube(1.0f);
            button =
                &w.CreateObject("Button", top)
                     .AddBehaviour<engine::MeshRenderer>(
                         mesh, std::make_shared<engine::Material>("B", engine::Color::Green()));
            figure = &w.CreateObject("Figure", top)
                          .AddBehaviour<engine::MeshRenderer>(
                              mesh, std::make_shared<engine::Material>("F", engine::Color::Blue()));
            area = &platform.AddBehaviour<Zipwell::Scripts::TutorialArea>();
            // Wired while the scene is being built, before the first frame runs.
            area->press.view = top;
            area->press.button = button;
            area->press.charMesh = figure;

            stranger = Body(w, "Stranger", false);
            player = Body(w, "Player", true);
        });
        world.LoadSceneNow("Area");
        app->Step();
    }
    engine::SceneObject* Body(engine::World& w, const char* name, bool speed) {
        engine::SceneObject& object = w.CreateObject(name);
        object.SetPosition(vec3(0.0f, 0.0f, 10.0f));
        auto& body = object.AddBehaviour<engine::PhysicsBody>();
        // Kinematic and without gravity, the body stays where SetPosition() puts it, so the test
        // alone decides when it enters or leaves.
        body.SetKinematic(true);
        body.SetUseGravity(false);
        object.AddBehaviour<engine::SphereCollider>(0.4f);
        // Apart from the name, this behaviour is all that sets the player apart from the stranger.
        if (speed) {
            object.AddBehaviour<Zipwell::Scripts::Player::PlayerSpeed>();
        }
        return &object;
    }

    engine::SceneObject* top = nullptr;
    engine::MeshRenderer* button = nullptr;
    engine::MeshRenderer* figure = nullptr;
    Zipwell::Scripts::TutorialArea* area = nullptr;
    engine::SceneObject* stranger = nullptr;
    engine::SceneObject* player = nullptr;
};

TEST_F(TutorialAreaTest, PressesForTheRunnerAtEveryEntryAndNeverRises) {
    EXPECT_FLOAT_EQ(area->press.yUp, 0.2f);
    EXPECT_FLOAT_EQ(area->press.yDown, 0.05f);

    stranger->SetPosition(vec3(0.0f));
    // Thirty frames inside the trigger change neither height nor colour. The stranger then stays
    // there, so the player's entry is also tested with another body already inside.
    app->Step(30);
    EXPECT_FLOAT_EQ(top->LocalPosition().y, 0.2f);
    EXPECT_EQ(button->GetColor(), engine::Color::Green());

    player->SetPosition(vec3(0.0f));
    app->Step(40);
    EXPECT_NEAR(top->LocalPosition().y, 0.05f, 1e-4f);
    EXPECT_EQ(button->GetColor(), PlatformPress::kPressedColor);
    EXPECT_EQ(figure->GetColor(), PlatformPress::kPressedColor);
    EXPECT_NEAR(top->LocalScale().x, 1.0f, 1e-4f);

    // Out and back in: pressed again from where it is, still down.
    player->SetPosition(vec3(0.0f, 0.0f, 10.0f));
    app->Step(10);
    EXPECT_NEAR(top->LocalPosition().y, 0.05f, 1e-4f);
    player->SetPosition(vec3(0.0f));
    app->Step(5);
    // The height is 0.05 before and after this entry and can't show a second press; the scale
    // being off 1 five frames in does.
    EXPECT_NE(top->LocalScale().x, 1.0f);
    app->Step(40);
    EXPECT_NEAR(top->LocalPosition().y, 0.05f, 1e-4f);
    EXPECT_NEAR(top->LocalScale().x, 1.0f, 1e-4f);
}

}  // namespace

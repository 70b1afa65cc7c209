/*
 * Exercises an on-screen joystick driven by the touch input's events. A press places the base,
 * drags move the knob and set the direction, and a release recentres the knob and hides the base.
 * The joystick listens for taps all the time but for drags and releases only during a press, so
 * the tests check handler counts as well as positions. With a radius of 150 pixels, the expected
 * numbers can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "core/input/Joystick.h"
#include "core/ui/UIService.h"
#include "engine/scene/ObjectRef.h"
#include "tests/core/input/InputFixture.h"

namespace {

using inputtest::InputFixture;

// Compares with a small tolerance, as the values come out of float arithmetic.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A classic joystick on a screen canvas above the touch input (its base and knob are just
// placed objects), with a UI service that says whether joysticks are shown.
class JoystickTest : public InputFixture {
protected:
    // The joystick's fields are filled in before the step at the end, because its first frame
    // subscribes to the touch input and settles what is shown.
    void Build(bool joystickEnabled = true) {
        engine::World& world = app->GetWorld();
        world.CreateObject("UI").AddBehaviour<UIService>().joystickEnabled = joystickEnabled;
        engine::SceneObject& canvas = world.CreateObject("HUD");
        canvas.AddBehaviour<engine::Canvas>();
        engine::SceneObject& root = world.CreateObject("Joystick", &canvas);
        base = &world.CreateObject("Base", &root);
        knob = &world.CreateObject("Knob", base);
        fixedPlace = &world.CreateObject("FixedPlace", &canvas);
        fixedPlace->SetPosition({600, 200, 0});
        joystick = &root.AddBehaviour<Joystick>();
        joystick->joystick = base;
        joystick->moveableJoystick = knob;
        joystick->staticPosition = fixedPlace;
        joystick->turnOffOnRelease = true;
        app->Step(1);
    }

    Joystick* joystick = nullptr;
    engine::SceneObject* base = nullptr;
    engine::SceneObject* knob = nullptr;
    engine::SceneObject* fixedPlace = nullptr;
};

TEST_F(JoystickTest, FirstFrameSubscribesOnceAndShowsTheBaseAsTheDesignerSays) {
    Build();
    EXPECT_EQ(Joystick::Instance.Get(), joystick);
    EXPECT_EQ(input->OnTapEv.Count(), 1);
    EXPECT_TRUE(joystick->Object().ActiveSelf());
    EXPECT_FALSE(base->ActiveSelf()) << "initOn is off";

    // Enable may be called repeatedly; a second tap handler would make one press count twice.
    joystick->Enable(true);
    joystick->Enable(true);
    EXPECT_EQ(input->OnTapEv.Count(), 1) << "Enable never subscribes twice";
}

TEST_F(JoystickTest, DeflectionIsTheDragOverTheRadiusCappedAtOne) {
    Build();
    Down({200, 300});
    EXPECT_TRUE(base->ActiveSelf());
    ExpectNear(base->Position(), {200, 300, 0});
    ExpectNear(knob->Position(), {200, 300, 0});
    ExpectNear(joystick->Direction(), {0, 0, 0});

    // This move only gets the drag going, since drag events start once the threshold is passed.
    Move({230, 300});
    Move({275, 300});
    // The finger is 75 pixels from the press at x = 200, and 75 / 150 is 0.5. The distance counts
    // from the press and not from the drag start at 230, which would give 45 / 150 = 0.3.
    ExpectNear(joystick->Direction(), {0.5f, 0, 0});
    ExpectNear(knob->Position(), {275, 300, 0});

    // 600 pixels out: the deflection stops at 1 and the knob at 200 + 150 = 350.
    Move({800, 300});
    ExpectNear(joystick->Direction(), {1, 0, 0});
    // The knob stays within the radius.
    ExpectNear(knob->Position(), {350, 300, 0});

    Move({200, 375});
    // Screen up is world forward.
    ExpectNear(joystick->Direction(), {0, 0, 0.5f});
}

TEST_F(JoystickTest, ReleaseRecentresTheKnobHidesTheBaseAndKeepsTheLastDeflection) {
    Build();
    Down({200, 300});
    Move({230, 300});
    Move({275, 300});
    Up({275, 300});
    ExpectNear(knob->Position(), {200, 300, 0});
    EXPECT_FALSE(base->ActiveSelf());
    // The direction is not reset by a release, so a value other than zero does not mean that a
    // finger is down.
    ExpectNear(joystick->Direction(), {0.5f, 0, 0});
    // The tap handler stays on to hear the next press, while the other two go with the release.
    EXPECT_EQ(input->OnTapEv.Count(), 1);
    EXPECT_EQ(input->OnDragEv.Count(), 0);
    EXPECT_EQ(input->OnReleaseEv.Count(), 0);

    // A new press starts from rest, wherever the last one ended.
    Down({400, 600});
    ExpectNear(joystick->Direction(), {0, 0, 0});
    ExpectNear(base->Position(), {400, 600, 0});
}

TEST_F(JoystickTest, AStaticCentreHoldsTheBaseWhileTheDeflectionFollowsTheFinger) {
    Build();
    // Set after the first frame and still honoured, so the switch is read when a press comes.
    joystick->useStaticPosition = true;
    Down({200, 300});
    ExpectNear(base->Position(), {600, 200, 0});
    Move({230, 300});
    Move({275, 300});
    // The knob is drawn around the fixed centre, 600 + 75, while the deflection still counts from
    // the press at x = 200.
    ExpectNear(knob->Position(), {675, 200, 0});
    ExpectNear(joystick->Direction(), {0.5f, 0, 0});
}

TEST_F(JoystickTest, HiddenByTheUiSwitchItStillSteers) {
    Build(false);
    // The object is switched off, yet its handlers stay subscribed, so steering does not depend on
    // being visible.
    EXPECT_FALSE(joystick->Object().ActiveSelf());
    Down({200, 300});
    Move({230, 300});
    Move({350, 300});
    ExpectNear(joystick->Direction(), {1, 0, 0});
}

TEST_F(JoystickTest, DestroyingItTakesItsHandlersOffTheTouchInput) {
    Build();
    // Destroyed in the middle of a press, when the drag and release handlers are on as well. A
    // handler left behind would be called on a destroyed joystick.
    Down({200, 300});
    app->GetWorld().Destroy(joystick->Object());
    app->Step(1);
    EXPECT_EQ(input->OnTapEv.Count() + input->OnDragEv.Count() + input->OnReleaseEv.Count(), 0);
}

}  // namespace

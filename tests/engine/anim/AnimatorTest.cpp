/*
 * Drives an Animator through a small state graph and checks which state it is in after hand-sized
 * time steps. MakeController builds the graph shared by both tests, and its clips write their own
 * time into the object's x position, so playback can be read from the scene. One test advances the
 * animator directly, the other lets App step it and then toggles the object. An App has to exist
 * first, because the objects are created in its world.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/app/App.h"

namespace {

using engine::AnimatorCondition;
using engine::AnimatorController;
using engine::AnimatorState;

// Idle <-> Run on "XSpeed"; any state -> Out on the "DoTransitionOut" trigger;
// Out -> Gone when its clip ends. Each clip writes its time into the x position.
std::shared_ptr<AnimatorController> MakeController() {
    auto c = std::make_shared<AnimatorController>();
    const auto clip = [](float length, bool loop) {
        return engine::AnimationClip{length, loop, [](engine::SceneObject& o, float t) {
                                         o.SetLocalPosition({t, 0, 0});
                                     }};
    };
    c->AddState("Idle", AnimatorState{clip(1.0f, true)});
    // The third field names a float parameter that scales playback, so Run advances by 1.0 *
    // XSpeed per second.
    c->AddState("Run", AnimatorState{clip(0.5f, true), 1.0f, "XSpeed"});
    c->AddState("Out", AnimatorState{clip(0.7f, false)});
    c->AddState("Gone", AnimatorState{clip(1.0f, false)});
    c->AddTransition({"Idle", "Run", {{"XSpeed", AnimatorCondition::Mode::Greater, 0.1f}}});
    c->AddTransition({"Run", "Idle", {{"XSpeed", AnimatorCondition::Mode::Less, 0.1f}}});
    // The empty source name is what makes this transition leave from any state.
    c->AddTransition({"", "Out", {{"DoTransitionOut", AnimatorCondition::Mode::Trigger}}});
    c->AddTransition({"Out", "Gone", {}, true});
    return c;
}

TEST(AnimatorTest, ParametersDriveTransitionsAndTriggersAreSpent) {
    engine::App app;
    auto& animator =
        app.GetWorld().CreateObject("runner").AddBehaviour<engine::Animator>(MakeController());
    EXPECT_EQ(animator.CurrentState(), "Idle");
    animator.SetFloat("XSpeed", 2.0f);
    animator.Advance(0.1f);
    EXPECT_EQ(animator.CurrentState(), "Run");
    // The step that switched to Run left its time at 0, so 0.1 s at speed 2 gives 0.2.
    animator.Advance(0.1f);
    EXPECT_NEAR(animator.StateTime(), 0.2f, 1e-6f) << "the run clip plays at XSpeed";
    animator.SetFloat("XSpeed", 0.0f);
    animator.Advance(0.1f);
    EXPECT_EQ(animator.CurrentState(), "Idle");

    animator.SetTrigger("DoTransitionOut");
    animator.Advance(0.1f);
    EXPECT_EQ(animator.CurrentState(), "Out");
    animator.Advance(0.5f);
    EXPECT_EQ(animator.CurrentState(), "Out") << "the trigger was spent; the clip is not over";
    // Out has now played 0.5 + 0.3 = 0.8 s, past its 0.7 s length, and the exit transition needs
    // no other condition.
    animator.Advance(0.3f);
    EXPECT_EQ(animator.CurrentState(), "Gone");
}

TEST(AnimatorTest, ActivationRestartsFromTheDefaultState) {
    engine::App app;
    auto& animator =
        app.GetWorld().CreateObject("popup").AddBehaviour<engine::Animator>(MakeController());
    animator.SetTrigger("DoTransitionOut");
    app.Step(2);
    EXPECT_EQ(animator.CurrentState(), "Out");
    animator.Object().SetActive(false);
    animator.Object().SetActive(true);
    EXPECT_EQ(animator.CurrentState(), "Idle");
    EXPECT_EQ(animator.Object().LocalPosition().x, 0.0f) << "the default clip is sampled at 0";
}

}  // namespace

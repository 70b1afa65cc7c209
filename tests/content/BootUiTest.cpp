/*
 * Runs the boot scene's screen roots headless and checks how the fade mask, the popups and the
 * touch input share presses. The fixture builds the managers and both roots, hooks counters onto
 * the input manager's events, and steps one frame before a test body begins. Tests then feed
 * pointer events and step frames by hand, so animation times appear as frame counts at 60 per
 * second. A press that reaches the game shows up in `taps` or `swipes`; one that the interface
 * keeps leaves them unchanged.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/boot/BootUi.h"
#include "content/popups/PopupTemplates.h"
#include "core/events/DefaultGameEventSystemManager.h"
#include "core/events/FailedPopupClosedEvent.h"
#include "core/events/SuccessPopupClosedEvent.h"
#include "core/flow/DefaultUserManager.h"
#include "core/input/InputManager.h"
#include "core/timing/UpdateService.h"
#include "core/ui/DirectionalSwipePopup.h"
#include "core/ui/IPopUp.h"
#include "core/ui/LevelCompletePopup.h"
#include "core/ui/LevelFailPopup.h"
#include "core/ui/TapToStartPopup.h"
#include "core/ui/UIService.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::SceneObject;

// Gives the midpoint of the laid-out rectangle, in the coordinates that Tap feeds as a pointer
// position. The cast is there only to reach the RectTransform; nothing is changed through it.
glm::vec2 Centre(const SceneObject& object) {
    const engine::ScreenRect rect =
        engine::RectTransform::Of(const_cast<SceneObject&>(object)).Rect();
    return (rect.min + rect.max) * 0.5f;
}

// The boot scene's screen roots as the content builds them, with the managers they need.
class BootUiTest : public EngineTest {
protected:
    // The templates are registered and the managers added before the roots are built, and the two
    // `Instance` values are read only after that. The closing step gives the new objects a frame
    // before any test acts on them.
    BootUiTest() {
        RegisterPopupTemplates();
        engine::World& world = StartApp().GetWorld();
        SceneObject& managers = world.CreateObject("Managers");
        managers.AddBehaviour<UpdateService>();
        managers.AddBehaviour<DefaultGameEventSystemManager>();
        managers.AddBehaviour<DefaultUserManager>();
        uiRoot = &BuildUiService(world);
        inputRoot = &BuildInputManager(world);
        service = UIService::Instance.Get();
        input = InputManager::Instance.Get();
        input->OnTapEv.Add([this] { ++taps; });
        input->OnSwipeEv.Add([this](SwipeType s) { swipes.push_back(s); });
        app->Step(1);
    }
    // Press and release are both fed before the single step, so one frame sees the whole tap. That
    // frame counts towards any animation timed afterwards.
    void Tap(glm::vec2 at) {
        engine::Input::FeedPointerDown(0, at);
        engine::Input::FeedPointerUp(0, at);
        app->Step(1);
    }
    // The finger moves in twenty equal parts, one per frame: an offset of -300 pixels from x = 360
    // gives 345 after the first move and 60 after the last. It is released where the last move
    // left it.
    void Swipe(glm::vec2 from, glm::vec2 offset) {
        engine::Input::FeedPointerDown(0, from);
        app->Step(1);
        for (int i = 1; i <= 20; ++i) {
            engine::Input::FeedPointerMove(0, from + offset * (static_cast<float>(i) / 20.0f));
            app->Step(1);
        }
        engine::Input::FeedPointerUp(0, from + offset);
        app->Step(1);
    }

    engine::RawImage& Mask() { return *service->fadeMask; }
    // Waits at most 60 frames, one second, for the fade to report its end. It subscribes after the
    // caller has started the fade, so it relies on the completion arriving in a later frame.
    void RunFade(engine::CallbackList<>& completed) {
        bool done = false;
        const engine::Callback<void()> note([&done] { done = true; });
        completed.Add(note);
        for (int i = 0; i < 60 && !done; ++i) {
            app->Step(1);
        }
        // `note` refers to the local `done`, so it has to leave the list before this function
        // returns. It is removed ahead of the assertion because a failed ASSERT returns at once.
        completed.Remove(note);
        ASSERT_TRUE(done);
    }

    // Borrowed pointers into the world that StartApp made; the fixture does not free them.
    SceneObject* uiRoot = nullptr;
    SceneObject* inputRoot = nullptr;
    UIService* service = nullptr;
    InputManager* input = nullptr;
    int taps = 0;
    std::vector<SwipeType> swipes;
};

TEST_F(BootUiTest, TheRootsSurviveAndTheServiceDrawsAboveTheTouchInput) {
    ASSERT_NE(service, nullptr);
    ASSERT_NE(input, nullptr);
    EXPECT_TRUE(uiRoot->IsSurvivor());
    EXPECT_TRUE(inputRoot->IsSurvivor());
    EXPECT_GT(kUiServiceSortOrder, 0);
    EXPECT_LT(kTouchInputSortOrder, 0);
    EXPECT_TRUE(Mask().Object().ActiveSelf()) << "the boot starts covered";
    EXPECT_EQ(Mask().GetColor().a, 1.0f);
}

TEST_F(BootUiTest, TheMaskCatchesPressesOnlyWhileAFadeInCoversTheScreen) {
    Tap({360, 640});
    EXPECT_EQ(taps, 1) << "the opaque boot mask must not swallow presses";

    service->StartFadeOut();
    RunFade(service->OnFadeOutCompleted);
    Tap({360, 640});
    EXPECT_EQ(taps, 2);

    service->StartFadeIn();
    app->Step(3);
    Tap({360, 640});
    EXPECT_EQ(taps, 2) << "presses during a fade-in must not reach the level being left";

    service->StartFadeOut();
    // No frame is stepped between StartFadeOut and this press, so the mask has to let go by the
    // very frame that handles the tap.
    Tap({360, 640});
    EXPECT_EQ(taps, 3) << "the level revealed by a fade-out is playable at once";
}

struct TemplateCase {
    const char* name;
    // Checks the popup's concrete class. The pointer form of dynamic_cast yields null for a wrong
    // type, so a mismatch fails the expectation instead of throwing.
    bool (*isRightType)(const IPopUp&);
};

class PopupTemplateTest : public BootUiTest, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(PopupTemplateTest, OpensWithItsPopupAndAnimationInTheHouseLook) {
    IPopUp* popup = service->OpenPopup(GetParam().name, false);
    ASSERT_NE(popup, nullptr) << GetParam().name;
    EXPECT_TRUE(GetParam().isRightType(*popup));
    EXPECT_NE(popup->Object().GetBehaviour<engine::Animator>(), nullptr);

    SceneObject* panel = popup->Object().FindChild("Panel");
    ASSERT_NE(panel, nullptr);
    const engine::Color panelColor = panel->GetBehaviour<engine::Image>()->GetColor();
    EXPECT_FLOAT_EQ(panelColor.a, 0.85f);
    EXPECT_FLOAT_EQ(panelColor.r, 1.0f);
    std::vector<engine::Text*> texts;
    // The `true` takes in inactive children, so texts that start hidden must follow the same look.
    popup->Object().GetBehavioursInChildren(texts, true);
    ASSERT_FALSE(texts.empty());
    for (const engine::Text* text : texts) {
        EXPECT_GE(text->FontSize(), 24) << text->Object().Name();
        EXPECT_TRUE(text->Bold());
        EXPECT_NEAR(text->GetColor().r, 0x1F / 255.0f, 1e-6f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllFour, PopupTemplateTest,
    ::testing::Values(TemplateCase{"LevelCompletePopup",
                                   [](const IPopUp& p) {
                                       return dynamic_cast<const LevelCompletePopup*>(&p) !=
                                              nullptr;
                                   }},
                      TemplateCase{"LevelFailPopup",
                                   [](const IPopUp& p) {
                                       return dynamic_cast<const LevelFailPopup*>(&p) != nullptr;
                                   }},
                      TemplateCase{"TapToStartPopup",
                                   [](const IPopUp& p) {
                                       return dynamic_cast<const TapToStartPopup*>(&p) != nullptr;
                                   }},
                      TemplateCase{"DirectionalSwipePopup", [](const IPopUp& p) {
                                       return dynamic_cast<const DirectionalSwipePopup*>(&p) !=
                                              nullptr;
                                   }}));

TEST_F(BootUiTest, TheLevelCompletePopupGrowsInAnnouncesItsButtonAndShrinksAway) {
    // The stored level is one behind the number shown: 4 stored reads as "Level 5" in the title
    // below.
    DefaultUserManager::Instance->UserData().SetCurrentLevel(4);
    int successes = 0;
    DefaultGameEventSystemManager::Instance->GameEventSystem()
        .AddEventListener<EventSystem::SuccessPopupClosedEvent>(
            engine::Callback<void()>([&successes] { ++successes; }));

    IPopUp* popup = service->OpenPopup("LevelCompletePopup", false);
    ASSERT_NE(popup, nullptr);
    // The popup destroys its object when its exit ends. This reference can still be tested then,
    // whereas `panel` and `popup` must not be touched after that point.
    const engine::ObjectRef<SceneObject> object(popup->Object());
    SceneObject& panel = *object->FindChild("Panel");
    const auto* title = panel.FindChild("Text")->GetBehaviour<engine::Text>();
    EXPECT_EQ(title->GetText(), "Level 5 Completed!");
    EXPECT_EQ(panel.LocalScale().x, 0.0f);

    app->Step(21);  // 0.35 s: half way through the enter animation
    EXPECT_GT(panel.LocalScale().x, 0.3f);
    EXPECT_LT(panel.LocalScale().x, 1.0f);
    // 21 + 25 = 46 frames, about 0.77 s, which is past the end of the enter animation, so the
    // scale must be exactly 1.
    app->Step(25);
    EXPECT_EQ(panel.LocalScale().x, 1.0f);
    EXPECT_FALSE(popup->IsOnTransition());
    EXPECT_GT(object->GetBehaviour<engine::Image>()->GetColor().a, 0.3f) << "the backdrop dims";

    Tap(Centre(*panel.FindChild("NextLevelButton")));
    EXPECT_EQ(successes, 1);
    // Tap already stepped one frame, so this looks at frame 22 of the exit, about 0.37 s in, with
    // the panel partly shrunk.
    app->Step(21);
    EXPECT_LT(panel.LocalScale().x, 1.0f);
    EXPECT_GT(panel.LocalScale().x, 0.0f);
    app->Step(25);
    EXPECT_FALSE(object) << "gone after its 0.7-second exit";
    EXPECT_EQ(taps, 0) << "the popup's backdrop keeps presses off the game";
}

// What is checked is the failed-popup-closed event, raised once by the button. With the user data
// left alone, the title reads level 1.
TEST_F(BootUiTest, TheFailPopupsRetryButtonReloadsTheLevel) {
    int failures = 0;
    DefaultGameEventSystemManager::Instance->GameEventSystem()
        .AddEventListener<EventSystem::FailedPopupClosedEvent>(
            engine::Callback<void()>([&failures] { ++failures; }));
    IPopUp* popup = service->OpenPopup("LevelFailPopup", false);
    ASSERT_NE(popup, nullptr);
    SceneObject& panel = *popup->Object().FindChild("Panel");
    EXPECT_EQ(panel.FindChild("Text")->GetBehaviour<engine::Text>()->GetText(), "Level 1 Failed");
    // Lets 0.75 s pass before the button's centre is read, because a panel still in motion could
    // put the button elsewhere.
    app->Step(45);
    Tap(Centre(*panel.FindChild("RetryButton")));
    EXPECT_EQ(failures, 1);
}

TEST_F(BootUiTest, TapToStartGoesAtTheFirstTapAnywhere) {
    IPopUp* popup = service->OpenPopup("TapToStartPopup", false);
    ASSERT_NE(popup, nullptr);
    // A point near the lower left, far from the middle of the screen, shows that the tap need not
    // land on the text. The popup takes the press itself, so `taps` stays at zero.
    Tap({100, 1100});
    EXPECT_TRUE(popup->IsClosing());
    EXPECT_EQ(taps, 0);
}

// Unlike the popups above, this one leaves the pointer to the touch input: one drag to the left
// gives exactly one Left, and the hint stays open.
TEST_F(BootUiTest, TheSwipeHintLetsSwipesThroughToTheTouchInput) {
    ASSERT_NE(service->OpenPopup("DirectionalSwipePopup", false), nullptr);
    Swipe({360, 640}, {-300, 0});
    EXPECT_EQ(swipes, std::vector<SwipeType>{SwipeType::Left});
    EXPECT_TRUE(service->ArePopupsOpen());
}

TEST_F(BootUiTest, ConfettiBurstsWhenPlayed) {
    EXPECT_EQ(service->confetti->ParticleCount(), 0) << "quiet until asked";
    service->PlayUIConfetti();
    app->Step(2);
    EXPECT_GT(service->confetti->ParticleCount(), 0);
    service->StopPlayingUIConfetti();
    // Only the emission has to stop at once; particles already in the air are not checked.
    EXPECT_FALSE(service->confetti->IsEmitting());
}

}  // namespace

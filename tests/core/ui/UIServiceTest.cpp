/*
 * Drives a UI service frame by frame and checks its popup stack, screen fades, confetti and result
 * popups. The fixture builds the service and the popup templates; a test then opens or closes
 * popups, advances the app by a counted number of frames of 1/60 s, and reads state or a journal
 * of callbacks. The counts matter: a popup transition spans 42 frames, and a destroyed object
 * leaves the world with a step of the app, so a check made too early sees the old state. Objects
 * that may vanish are watched through engine::ObjectRef, which tests false once its target is
 * gone.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/events/FailedPopupClosedEvent.h"
#include "core/events/SuccessPopupClosedEvent.h"
#include "core/flow/IGameFlowUI.h"
#include "engine/scene/ObjectRef.h"
#include "tests/core/ui/UiServiceFixture.h"

namespace {

using ::testing::ElementsAre;
using uiservicetest::Journal;
using uiservicetest::JournalPopup;
using uiservicetest::kButtonCentre;
using uiservicetest::UiServiceFixture;

// Adds named journal popups to the fixture, so that a test with several popups open can tell whose
// callback was noted.
class UIServiceTest : public UiServiceFixture {
protected:
    // Opens a journal popup and renames its object for the journal.
    JournalPopup& OpenJournal(const std::string& name) {
        IPopUp* popup = service->OpenPopup("Journal", false);
        EXPECT_NE(popup, nullptr);
        // The rename comes after OpenPopup has returned, so callbacks that run inside that call
        // are journalled as "Journal (Copy)" and later ones under the given name. The expected
        // journals depend on this split.
        popup->Object().SetName(name);
        return *dynamic_cast<JournalPopup*>(popup);
    }
};

TEST_F(UIServiceTest, BecomesTheSurvivingInstanceAndTheGameFlowsUI) {
    EXPECT_EQ(UIService::Instance.Get(), service);
    EXPECT_EQ(IGameFlowUI::Current(), service);
    EXPECT_TRUE(service->Object().IsSurvivor());
    EXPECT_FALSE(service->JoystickEnabled());
    EXPECT_EQ(service->CurrentActivePopup(), nullptr);
    EXPECT_FALSE(service->ArePopupsOpen());
}

TEST_F(UIServiceTest, ASecondServiceDestroysItselfAndChangesNothing) {
    UIService& second = BuildService("SecondUIService");
    // The reference named second dangles once the duplicate is destroyed, so the check after the
    // step goes through an ObjectRef instead.
    const engine::ObjectRef<engine::SceneObject> secondObject(second.Object());
    app->Step(1);
    EXPECT_FALSE(secondObject) << "the second copy's object must be gone after the frame";
    // Both ways of reaching the service must still lead to the first one: the static Instance and
    // the game flow's interface.
    EXPECT_EQ(UIService::Instance.Get(), service);
    EXPECT_EQ(IGameFlowUI::Current(), service);
}

TEST_F(UIServiceTest, OpensATemplateByNameUnderItselfAndRefusesAnotherDuringItsTransition) {
    IPopUp* first = service->OpenPopup("Journal", false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Object().Parent(), &service->Object());
    EXPECT_EQ(service->CurrentActivePopup(), first);
    EXPECT_TRUE(service->ArePopupsOpen());
    EXPECT_TRUE(first->IsOnTransition()) << "the transition starts inside Open";

    // Same frame: refused, nothing changes.
    EXPECT_EQ(service->OpenPopup("Journal", false), nullptr);
    EXPECT_EQ(service->OpenPopupCount(), 1);

    // The transition lasts 0.7 s of game time, to the frame.
    app->Step(41);
    // 41 frames of 1/60 s are about 0.683 s, still short of 0.7 s; the 42nd frame reaches it. An
    // opening is refused up to that very frame.
    EXPECT_TRUE(first->IsOnTransition());
    EXPECT_EQ(service->OpenPopup("Journal", false), nullptr);
    app->Step(1);
    EXPECT_FALSE(first->IsOnTransition());

    // Once the top popup has finished entering, another may be stacked on it. The first is not
    // closed by this, hence the count of 2.
    IPopUp* second = service->OpenPopup("Journal", false);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(service->CurrentActivePopup(), second);
    EXPECT_EQ(service->OpenPopupCount(), 2);
}

TEST_F(UIServiceTest, TheTopPopupIsDeactivatedUnderANewOneAndActivatedWhenThatOneCloses) {
    JournalPopup& first = OpenJournal("A");
    PassTransition();
    // Drops what A noted while it entered, so that the next expectation holds just the entries
    // caused by opening B.
    journal.clear();

    JournalPopup& second = OpenJournal("B");
    PassTransition();
    // A is told it is no longer on top before B exists; B's own Open activates it, and its
    // transition routine then marks it busy (B still has its copy name then).
    EXPECT_THAT(journal, ElementsAre("A:deactivate", "Journal (Copy):activate",
                                     "Journal (Copy):deactivate"));
    journal.clear();

    // No frame is stepped here: B leaves the stack and A becomes current inside the Close call. B
    // is deactivated twice, once before A is activated and once after.
    second.Close();
    EXPECT_EQ(service->CurrentActivePopup(), &first);
    EXPECT_THAT(journal, ElementsAre("B:deactivate", "A:activate", "B:deactivate"));
}

TEST_F(UIServiceTest, CloseAllPopupsClosesEveryPopupTopFirstAndEmptiesTheStack) {
    // The two journals separate the two moments of a closing: OnClose is raised within
    // CloseAllPopups, OnDestroyed when the exit has ended. The refs in popups can still be tested
    // after that, where raw pointers would dangle.
    std::vector<engine::ObjectRef<IPopUp>> popups;
    Journal closes;
    Journal destroyed;
    for (const char* name : {"A", "B", "C"}) {
        JournalPopup& popup = OpenJournal(name);
        popup.OnClose.Add([&closes](IPopUp& p) { closes.push_back(p.Object().Name()); });
        popup.OnDestroyed.Add([&destroyed](IPopUp& p) { destroyed.push_back(p.Object().Name()); });
        popups.emplace_back(&popup);
        PassTransition();
    }

    service->CloseAllPopups();
    EXPECT_FALSE(service->ArePopupsOpen());
    EXPECT_EQ(service->OpenPopupCount(), 0);
    EXPECT_THAT(closes, ElementsAre("C", "B", "A"));
    for (const auto& popup : popups) {
        EXPECT_TRUE(popup->IsClosing());
    }
    // Nothing is on the stack, so a new popup may open at once, even with the others closing.
    EXPECT_NE(service->OpenPopup("Journal", false), nullptr);

    // The three exits began together, so a single transition's length ends them all. The popup
    // opened just above has no listeners and so adds nothing to either journal.
    PassTransition();
    EXPECT_THAT(destroyed, ElementsAre("C", "B", "A"));
    for (const auto& popup : popups) {
        EXPECT_FALSE(popup) << "a closed popup destroys itself when its exit ends";
    }
}

TEST_F(UIServiceTest, PopupsClosedAllAtOnceLeaveTheWatchListOnceTheyAreGone) {
    // Five rounds of three make 15 closed popups. A watch list that held on to destroyed ones
    // would have grown towards 15 by the end; at most the last round's three may remain.
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 3; ++i) {
            ASSERT_NE(service->OpenPopup("Journal", false), nullptr);
            PassTransition();
        }
        service->CloseAllPopups();
        PassTransition();
    }
    EXPECT_LE(service->ClosingPopupCount(), 3) << "only the latest closes may still be watched";
}

TEST_F(UIServiceTest, OpeningWithCloseOthersClosesTheStackFirst) {
    IPopUp* first = service->OpenPopup("Journal", false);
    ASSERT_NE(first, nullptr);
    // The top is still entering, yet closing the others first empties the stack.
    IPopUp* second = service->OpenPopup("Journal", true);
    ASSERT_NE(second, nullptr);
    // No frame has been stepped since the first popup began to close, so it still exists and may
    // be read through the raw pointer.
    EXPECT_TRUE(first->IsClosing());
    EXPECT_EQ(service->OpenPopupCount(), 1);
    EXPECT_EQ(service->CurrentActivePopup(), second);
}

TEST_F(UIServiceTest, ClosingPlaysTheExitAnimationAndDestroysThePopupAfterTheTransition) {
    IPopUp* popup = service->OpenPopup("Journal", false);
    ASSERT_NE(popup, nullptr);
    // The popup pointer must not be used once the exit has ended, so the ref and the counter carry
    // the checks from there on.
    const engine::ObjectRef<engine::SceneObject> object(popup->Object());
    int destroyedCount = 0;
    popup->OnDestroyed.Add([&destroyedCount](IPopUp&) { ++destroyedCount; });
    PassTransition();

    popup->Close();
    EXPECT_TRUE(popup->IsOnTransition());
    // The animator needs a frame to act on the exit trigger. With the 40 that follow, 41 frames or
    // about 0.683 s have passed since Close; two more go beyond 0.7 s and the object is gone.
    app->Step(1);
    EXPECT_EQ(object->GetBehaviour<engine::Animator>()->CurrentState(), "Exit");
    app->Step(40);
    EXPECT_TRUE(object) << "still closing at 0.68 s";
    app->Step(2);
    EXPECT_FALSE(object);
    EXPECT_EQ(destroyedCount, 1);
}

TEST_F(UIServiceTest, ClosingDuringTheEnterTransitionEndsOnlyAfterAFullExit) {
    IPopUp* popup = service->OpenPopup("Journal", false);
    ASSERT_NE(popup, nullptr);
    const engine::ObjectRef<engine::SceneObject> object(popup->Object());
    int destroyedCount = 0;
    popup->OnDestroyed.Add([&destroyedCount](IPopUp&) { ++destroyedCount; });
    app->Step(30);  // 0.5 s into the enter transition
    popup->Close();

    app->Step(20);  // past the time the enter transition would have ended
    EXPECT_TRUE(object) << "the enter transition's end must not cut the exit short";
    // Counted from Close, 20 + 30 = 50 frames have now run, more than the 42 of a full exit. The
    // check before this came 30 + 20 = 50 frames after the opening, when the abandoned enter
    // transition would have been over.
    app->Step(30);
    EXPECT_FALSE(object);
    EXPECT_EQ(destroyedCount, 1);
}

TEST_F(UIServiceTest, PausingDuringAnExitTransitionDestroysTheClosingPopupAtOnce) {
    IPopUp* popup = service->OpenPopup("Journal", false);
    ASSERT_NE(popup, nullptr);
    const engine::ObjectRef<engine::SceneObject> object(popup->Object());
    int destroyedCount = 0;
    popup->OnDestroyed.Add([&destroyedCount](IPopUp&) { ++destroyedCount; });
    PassTransition();
    popup->Close();
    app->Step(10);

    // Pause also steps a frame, so an object destroyed by the pause is gone when it returns.
    // Including that frame just 11 of the 42 exit frames have run, so the exit's own timer cannot
    // be what ended the popup.
    Pause(true);
    EXPECT_EQ(destroyedCount, 1);
    EXPECT_FALSE(object);

    Pause(false);
    // 45 frames outlast a whole exit, so a transition routine left running would have raised
    // OnDestroyed a second time by now.
    app->Step(45);
    EXPECT_EQ(destroyedCount, 1) << "the interrupted transition must not end the popup again";
}

TEST_F(UIServiceTest, PauseEndsAnEnterTransitionAndResumeDoesNothing) {
    IPopUp* popup = service->OpenPopup("Journal", false);
    ASSERT_NE(popup, nullptr);
    Pause(false);
    EXPECT_TRUE(popup->IsOnTransition()) << "only a pause acts, not a resume";

    Pause(true);
    EXPECT_FALSE(popup->IsOnTransition());
    EXPECT_TRUE(service->ArePopupsOpen()) << "an entering popup stays open";
    // The pause cut the transition short and with it the refusal to open another popup. Two frames
    // after the opening, this call would otherwise still return nullptr.
    EXPECT_NE(service->OpenPopup("Journal", false), nullptr);
}

// One result popup: its template name, the label expected for level index 4, and which of the two
// closing events its button must raise.
struct ResultCase {
    const char* popup;
    const char* expectedText;
    bool success;
};

class ResultPopupTest : public UiServiceFixture,
                        public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ResultPopupTest, ShowsTheLevelCountedFromOneAndItsButtonClosesThenAnnouncesOnce) {
    const ResultCase& c = GetParam();
    // The stored level index counts from 0, so index 4 has to appear on the label as "Level 5".
    DefaultUserManager::Instance->UserData().SetCurrentLevel(4);

    // Both listeners write to this one journal, so an event of the wrong kind, or the right one
    // raised twice, would show as a wrong or extra entry.
    Journal heard;
    const auto note = [this, &heard](const char* what) {
        // The popup must already be off the stack when the bus handlers run.
        heard.push_back(std::string(what) + (service->ArePopupsOpen() ? ",open" : ",closed"));
    };
    Bus().AddEventListener<EventSystem::SuccessPopupClosedEvent>(
        engine::Callback<void()>([&note] { note("success"); }));
    Bus().AddEventListener<EventSystem::FailedPopupClosedEvent>(
        engine::Callback<void()>([&note] { note("failed"); }));

    IPopUp* popup = service->OpenPopup(c.popup, false);
    ASSERT_NE(popup, nullptr);
    const auto* text = popup->Object().FindChild("Text")->GetBehaviour<engine::Text>();
    EXPECT_EQ(text->GetText(), c.expectedText);

    // No transition is waited for, so the press arrives while the popup is still entering; the
    // button has to work by then.
    Click(kButtonCentre);
    EXPECT_THAT(heard, ElementsAre(c.success ? "success,closed" : "failed,closed"));
    EXPECT_TRUE(popup->IsClosing());
    const auto* button = popup->Object().FindChild("Button")->GetBehaviour<engine::Button>();
    EXPECT_FALSE(button->Interactable());

    // The exit has barely begun and the popup still exists, so it is the button's disabled state
    // that stops this press and not a missing button.
    Click(kButtonCentre);
    EXPECT_EQ(heard.size(), 1u) << "a second press does nothing";
}

INSTANTIATE_TEST_SUITE_P(Popups, ResultPopupTest,
                         ::testing::Values(ResultCase{"LevelCompletePopup", "Level 5 Completed!",
                                                      true},
                                           ResultCase{"LevelFailPopup", "Level 5 Failed", false}));

// Sets no level, so the label comes from the index that fresh user data starts with: 0 + 1 = 1.
TEST_F(UIServiceTest, LevelIndexZeroShowsLevelOne) {
    IPopUp* popup = service->OpenPopup("LevelCompletePopup", false);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Object().FindChild("Text")->GetBehaviour<engine::Text>()->GetText(),
              "Level 1 Completed!");
}

TEST_F(UIServiceTest, TapToStartClosesAtTheFirstTapAndAnnouncesNothing) {
    bool heard = false;
    Bus().AddEventListener<EventSystem::SuccessPopupClosedEvent>(
        engine::Callback<void()>([&heard] { heard = true; }));
    IPopUp* popup = service->OpenPopup("TapToStartPopup", false);
    ASSERT_NE(popup, nullptr);
    Click(kButtonCentre);
    EXPECT_TRUE(popup->IsClosing());
    EXPECT_FALSE(service->ArePopupsOpen());
    EXPECT_FALSE(heard);
}

TEST_F(UIServiceTest, UnknownNamesAndTemplatesWithoutAPopupAreRefusedWithAnError) {
    EXPECT_EQ(service->OpenPopup("Missing", false), nullptr);
    // The logged error carries the full template path and not just the name passed in, which tells
    // a maintainer where the lookup went.
    EXPECT_TRUE(engine::Log::Contains("Popups/Prefabs/Missing"));

    // NotAPopup is a registered template whose root has no IPopUp, so a copy may be made before
    // the refusal. The count is compared after a frame, when a destroyed copy has left the world.
    const std::size_t objectsBefore = app->GetWorld().ObjectCount();
    EXPECT_EQ(service->OpenPopup("NotAPopup", false), nullptr);
    app->Step(1);
    EXPECT_EQ(app->GetWorld().ObjectCount(), objectsBefore) << "the copy must not linger";
    EXPECT_FALSE(service->ArePopupsOpen());
}

TEST_F(UIServiceTest, TheGameFlowOpensPopupsThroughItsInterface) {
    IGameFlowUI::Current()->OpenGameFlowPopup("LevelFailPopup", false);
    ASSERT_NE(service->CurrentActivePopup(), nullptr);
    // The cast checks the concrete class, so opening some other popup through the interface would
    // not pass.
    EXPECT_NE(dynamic_cast<LevelFailPopup*>(service->CurrentActivePopup()), nullptr);
}

// Frames from the start call until the completion list is raised.
class FadeTest : public UiServiceFixture {
protected:
    // Steps the app until the list is raised, sampling the mask's alpha after each frame if asked
    // to. The limit of 200, against about 30 expected, ends the loop when a fade never completes;
    // the 200 returned then falls outside a caller's range check.
    int FramesUntil(engine::CallbackList<>& completed, std::vector<float>* alphas = nullptr) {
        bool done = false;
        const engine::Callback<void()> note([&done] { done = true; });
        completed.Add(note);
        int frames = 0;
        while (!done && frames < 200) {
            app->Step(1);
            ++frames;
            if (alphas != nullptr) {
                alphas->push_back(Mask().GetColor().a);
            }
        }
        // The callback refers to the local variable done, so it has to leave the list before this
        // returns, or a later fade would write through a dead reference. Keeping the Callback
        // object lets Remove find the entry that Add made.
        completed.Remove(note);
        return frames;
    }
};

TEST_F(FadeTest, FadeInTakesAboutThirtyFramesAtHalfASecondAndLeavesTheMaskOpaque) {
    // Hidden first, so that the active check below can be credited to StartFadeIn.
    Mask().Object().SetActive(false);
    // The mask is brought to the front even over a popup opened after it.
    IPopUp* popup = service->OpenPopup("Journal", false);
    ASSERT_NE(popup, nullptr);

    service->StartFadeIn();
    EXPECT_TRUE(Mask().Object().ActiveSelf()) << "shown inside the call";
    EXPECT_EQ(Mask().GetColor().a, 0.0f);
    // Sibling indices count from 0, so the front place is ChildCount() - 1. The popup opened above
    // was added after the mask, which therefore has to be moved.
    EXPECT_EQ(Mask().Object().SiblingIndex(), service->Object().ChildCount() - 1);
    EXPECT_TRUE(Mask().RaycastTarget()) << "a covering mask keeps presses off the game";

    std::vector<float> alphas;
    const int frames = FramesUntil(service->OnFadeInCompleted, &alphas);
    // 0.5 s at 60 frames per second is 30 frames; one either way leaves room for rounding.
    EXPECT_GE(frames, 29);
    EXPECT_LE(frames, 31);
    // Compares neighbours, so the ramp may hold a value for a frame but must not step back.
    for (std::size_t i = 1; i < alphas.size(); ++i) {
        EXPECT_GE(alphas[i], alphas[i - 1]);
    }
    EXPECT_EQ(Mask().GetColor().a, 1.0f);
    EXPECT_TRUE(Mask().Object().ActiveSelf());
    // Only the alpha belongs to the fade; the colour is the designer's.
    EXPECT_FLOAT_EQ(Mask().GetColor().r, 0.1f);
    EXPECT_FLOAT_EQ(Mask().GetColor().b, 0.3f);
}

TEST_F(FadeTest, FadeOutTakesAboutThirtyFramesAndHidesTheMask) {
    service->StartFadeOut();
    // The alpha jumps to 1 inside the call, before a frame has run, so the screen is covered from
    // the fade's first moment.
    EXPECT_EQ(Mask().GetColor().a, 1.0f);
    EXPECT_FALSE(Mask().RaycastTarget()) << "the game underneath is playable while it clears";

    std::vector<float> alphas;
    const int frames = FramesUntil(service->OnFadeOutCompleted, &alphas);
    EXPECT_GE(frames, 29);
    EXPECT_LE(frames, 31);
    for (std::size_t i = 1; i < alphas.size(); ++i) {
        EXPECT_LE(alphas[i], alphas[i - 1]);
    }
    EXPECT_EQ(Mask().GetColor().a, 0.0f);
    EXPECT_FALSE(Mask().Object().ActiveSelf());
}

TEST_F(FadeTest, ANewFadeReplacesTheOneStillRunning) {
    int fadeOuts = 0;
    // Counts completions of the fade that gets replaced: being dropped must not be reported as
    // being finished.
    service->OnFadeOutCompleted.Add([&fadeOuts] { ++fadeOuts; });
    service->StartFadeOut();
    app->Step(10);
    service->StartFadeIn();
    FramesUntil(service->OnFadeInCompleted);
    // About 10 + 30 + 30 = 70 frames have passed since the fade-out began, well beyond its own 30,
    // so a routine left running would have hidden the mask by now.
    app->Step(30);
    EXPECT_EQ(fadeOuts, 0);
    EXPECT_EQ(Mask().GetColor().a, 1.0f) << "the replaced fade-out must not keep writing";
    EXPECT_TRUE(Mask().Object().ActiveSelf());
}

TEST_F(FadeTest, AZeroFadeTimeIsACutOfOneFrame) {
    service->fadeTime = 0.0f;
    service->StartFadeIn();
    // The completion must come in the first frame and not inside StartFadeIn: FramesUntil adds its
    // callback after that call and would miss an earlier one.
    EXPECT_EQ(FramesUntil(service->OnFadeInCompleted), 1);
    EXPECT_EQ(Mask().GetColor().a, 1.0f);
}

TEST_F(UIServiceTest, ConfettiPlaysAndStopsOnRequest) {
    // The fixture leaves the emitter stopped, so the true reading that follows comes from
    // PlayUIConfetti.
    EXPECT_FALSE(service->confetti->IsEmitting());
    service->PlayUIConfetti();
    EXPECT_TRUE(service->confetti->IsEmitting());
    service->StopPlayingUIConfetti();
    EXPECT_FALSE(service->confetti->IsEmitting());
}

}  // namespace

// The tutorial popup: messages in call order with their own callbacks, typing that skips
// markup, the stay with and without a finish condition, and messages asked for from a
// complete callback.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineTest.h"
#include "tutorial/TutorialPopup.h"

namespace {

using Zipwell::Scripts::TutorialPopup;

// Tolerances below are counted in frames, because callbacks can only run on a frame.
constexpr float kFrame = 1.0f / 60.0f;

// A snapshot taken inside a callback: the engine time in seconds, the number of characters shown
// and the panel's scale at that moment.
struct Event {
    std::string what;
    double at;
    int visible;
    float scale;
};

// Holds one popup with its text and a log of callbacks. Tests ask for messages through Show(), run
// the clock, then compare the log's order, times and snapshots.
class TutorialPopupTest : public EngineTest {
protected:
    void SetUp() override {
        engine::World& world = StartApp().GetWorld();
        engine::SceneObject& panel = world.CreateObject("TutorialPopup");
        panel.SetLocalScale(0.0f);
        text = &world.CreateObject("Text", &panel).AddBehaviour<engine::Text>();
        popup = &panel.AddBehaviour<TutorialPopup>();
        popup->tutorialText = text;
    }

    // Asks for a message whose callbacks log "<name> start" and "<name> complete".
    TutorialData& Show(const std::string& name, const std::string& message,
                       TutorialData::FinishCondition condition = {}) {
        // Each listener call hands back the same message data, which lets the chain end in the
        // returned reference. The name is captured by value because the callbacks run many frames
        // after Show() has returned.
        return popup->ShowText(message, std::move(condition))
            .OnStartAddListener([this, name] { Log(name + " start"); })
            .OnCompleteAddListener([this, name] { Log(name + " complete"); });
    }
    void Log(const std::string& what) {
        events.push_back(
            {what, engine::Time::Now(), text->VisibleCharacters(), popup->Object().LocalScale().x});
    }
    std::vector<std::string> Order() const {
        std::vector<std::string> order;
        for (const Event& e : events) {
            order.push_back(e.what);
        }
        return order;
    }
    // Gives the first event of that name, so a test that repeats a name has to clear the log
    // between. A missing event fails the test without stopping it; the placeholder is static so
    // that the returned reference stays valid.
    const Event& Find(const std::string& what) const {
        for (const Event& e : events) {
            if (e.what == what) {
                return e;
            }
        }
        static const Event none{"none", -1.0, -1, -1.0f};
        ADD_FAILURE() << "no event " << what;
        return none;
    }
    // The product is cut to whole frames and one is added, so 0.5 s gives 31 frames and the run
    // doesn't end just short.
    void RunSeconds(float seconds) { app->Step(static_cast<int>(seconds * 60.0f) + 1); }

    // On screen for a message of n characters without a condition, at the defaults.
    static double Stay(int characters) { return 0.5 + (characters + 1) * 0.05 + 2.0 + 2.0 + 0.5; }

    engine::Text* text = nullptr;
    TutorialPopup* popup = nullptr;
    std::vector<Event> events;
};

TEST_F(TutorialPopupTest, ThreeMessagesShowInCallOrderEachWithItsOwnCallbacks) {
    Show("a", "0123456789");
    Show("b", "Second");
    Show("c", "Third!");
    EXPECT_TRUE(popup->Showing());
    // The first message is already on show and doesn't count as queued.
    EXPECT_EQ(popup->QueuedCount(), 2);
    // Stay(10) is 5.55 s and Stay(6) is 5.35 s, so the three need 16.25 s; the rest is margin.
    RunSeconds(static_cast<float>(Stay(10) + 2.0 * Stay(6)) + 0.5f);

    EXPECT_EQ(Order(), (std::vector<std::string>{"a start", "a complete", "b start", "b complete",
                                                 "c start", "c complete"}));
    // The app is fresh and no frame ran before the messages were asked for, so the clock was at
    // zero.
    const double t0 = 0.0;
    EXPECT_NEAR(Find("a start").at - t0, 0.5, 2 * kFrame);
    // 5.55 s for ten characters with the defaults.
    EXPECT_NEAR(Find("a complete").at - t0, 5.55, 4 * kFrame);
    // The next message starts to grow as soon as the last has shrunk: half a second of growth
    // separates the two callbacks.
    EXPECT_NEAR(Find("b start").at - Find("a complete").at, 0.5, 2 * kFrame);
    EXPECT_NEAR(Find("c complete").at - Find("b complete").at, Stay(6), 4 * kFrame);
    EXPECT_FALSE(popup->Showing());
    EXPECT_EQ(popup->QueuedCount(), 0);
}

TEST_F(TutorialPopupTest, StartRunsOnceGrownBeforeTheFirstCharacterAndCompleteOnceShrunk) {
    Show("a", "Hello");
    // Partway through the half second of growth: the text is set, but nothing is typed and start
    // hasn't run.
    RunSeconds(0.3f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(text->VisibleCharacters(), 0);
    EXPECT_EQ(text->GetText(), "Hello");
    RunSeconds(static_cast<float>(Stay(5)));

    const Event& start = Find("a start");
    EXPECT_EQ(start.visible, 0);
    EXPECT_NEAR(start.scale, 1.0f, 0.01f);
    const Event& complete = Find("a complete");
    // Shrinking doesn't reset the count, so all five characters still show at the end.
    EXPECT_EQ(complete.visible, 5);
    EXPECT_NEAR(complete.scale, 0.0f, 0.01f);
}

TEST_F(TutorialPopupTest, TypingCountsOnlyTheCharactersAPlayerSees) {
    Show("a", "<b>Go</b> <color=#FF0000>now</color>!");
    // Growth plus three typing intervals, which lands inside the seven visible characters.
    RunSeconds(0.5f + 0.05f * 3.0f);
    const int halfway = text->VisibleCharacters();
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 7);
    RunSeconds(0.5f);
    // "Go now!": seven characters, then the stay.
    EXPECT_EQ(text->VisibleCharacters(), 7);
    RunSeconds(4.6f);
    EXPECT_EQ(Order(), (std::vector<std::string>{"a start", "a complete"}));
    EXPECT_NEAR(Find("a complete").at, Stay(7), 4 * kFrame);
}

TEST_F(TutorialPopupTest, ConditionKeepsTheMessageAndAnAlreadyTrueOneStaysEndTextDelayMore) {
    bool done = false;
    // Captured by reference, so setting `done` later is what releases the message.
    Show("waits", "abc", [&] { return done; });
    // Without a condition "abc" would be gone after Stay(3), 5.2 s, so after 30 s it is the
    // condition that holds it.
    RunSeconds(30.0f);
    EXPECT_EQ(Order(), (std::vector<std::string>{"waits start"}));
    EXPECT_FLOAT_EQ(popup->Object().LocalScale().x, 1.0f);
    const double heard = engine::Time::Now();
    done = true;
    RunSeconds(3.0f);
    EXPECT_NEAR(Find("waits complete").at - heard, 2.0 + 0.5, 3 * kFrame);

    // The clock runs on from the first message, so the second is timed from `asked`.
    events.clear();
    const double asked = engine::Time::Now();
    Show("true", "abc", [] { return true; });
    RunSeconds(4.0f);
    // Typed (0.5 + 4 x 0.05), then endTextDelay and the shrink: no extra stay.
    EXPECT_NEAR(Find("true complete").at - asked, 0.5 + 0.2 + 2.0 + 0.5, 4 * kFrame);
}

TEST_F(TutorialPopupTest, EmptyMessageRunsTheWholeShowAndBothCallbacks) {
    Show("empty", "");
    RunSeconds(static_cast<float>(Stay(0)) + 0.2f);
    EXPECT_EQ(Order(), (std::vector<std::string>{"empty start", "empty complete"}));
    // Even with no characters one typing interval passes: 0.5 + 0.05 + 2 + 2 + 0.5 = 5.05.
    EXPECT_NEAR(Find("empty complete").at, 5.05, 4 * kFrame);
    EXPECT_FALSE(popup->Showing());
}

TEST_F(TutorialPopupTest, CompleteCallbackAskingTwoMessagesShowsBothInFullAheadOfTheQueue) {
    // No start is logged for this message, so the expected order begins with its complete.
    popup->ShowText("first").OnCompleteAddListener([this] {
        Log("first complete");
        Show("x", "0123456789");
        Show("y", "0123456789");
    });
    RunSeconds(static_cast<float>(Stay(5) + 2.0 * Stay(10)) + 0.5f);
    EXPECT_EQ(Order(), (std::vector<std::string>{"first complete", "x start", "x complete",
                                                 "y start", "y complete"}));
    // x is not cut short by y: it stays its full time.
    EXPECT_NEAR(Find("x complete").at - Find("first complete").at, Stay(10), 4 * kFrame);

    // With a queue waiting, a message asked for by a complete callback goes first.
    events.clear();
    // "head" logs nothing itself. "queued" is already waiting when "asked" is requested, so plain
    // call order would show "queued" first.
    popup->ShowText("head").OnCompleteAddListener([this] { Show("asked", "a"); });
    Show("queued", "q");
    // "head" has four characters and needs 5.25 s, a little over Stay(1) at 5.1 s; the half second
    // of margin covers the difference.
    RunSeconds(static_cast<float>(3.0 * Stay(1)) + 0.5f);
    EXPECT_EQ(Order(), (std::vector<std::string>{"asked start", "asked complete", "queued start",
                                                 "queued complete"}));
}

}  // namespace

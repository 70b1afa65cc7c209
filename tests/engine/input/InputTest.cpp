/*
 * Feeds raw pointer, key and text events into the static Input state and checks what a frame
 * reports about them. Events fed between BeginFrame and CloseFrameInput show at once, while those
 * fed after the close wait for the next BeginFrame. Edges such as PointerDown and KeyUp last one
 * frame; PointerHeld and KeyHeld carry over until the release. The fixture opens a frame before
 * the test body runs, and NextFrame steps on from there. The screen size is checked at the end
 * without the fixture.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "tests/support/base/QuietLog.h"

namespace {

using engine::Input;
using engine::Key;
using engine::TouchPhase;

class InputTest : public ::testing::Test {
protected:
    // Input and the log are static and outlive a test, so both are emptied first: a press or a
    // message left by an earlier test would otherwise count here. The frame is opened last,
    // because Reset would wipe it.
    void SetUp() override {
        Input::Reset();
        engine::Log::Clear();
        Input::BeginFrame();
    }
    void TearDown() override { Input::Reset(); }

    // Ends the current frame the way the app does and begins the next one.
    static void NextFrame() {
        // The close has to come first, as it marks the end of the old frame's events; BeginFrame
        // then drops the old edges and lets waiting events in.
        Input::CloseFrameInput();
        Input::BeginFrame();
    }
};

TEST_F(InputTest, PressAndReleaseInOneFrameShowBoth) {
    Input::FeedPointerDown(Input::kMousePointerId, {10, 20});
    Input::FeedPointerUp(Input::kMousePointerId, {30, 40});

    EXPECT_TRUE(Input::PointerDown());
    EXPECT_TRUE(Input::PointerUp());
    // The edges remember that something happened during the frame, while held tells the state
    // after the last event, so a quick tap is down and up but not held.
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), glm::vec3(30, 40, 0));

    NextFrame();
    EXPECT_FALSE(Input::PointerDown());
    EXPECT_FALSE(Input::PointerUp());
}

TEST_F(InputTest, PressHeldOverFramesReportsEdgesOnce) {
    Input::FeedPointerDown(Input::kMousePointerId, {1, 2});
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_TRUE(Input::PointerHeld());

    NextFrame();
    Input::FeedPointerMove(Input::kMousePointerId, {5, 6});
    EXPECT_FALSE(Input::PointerDown());
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), glm::vec3(5, 6, 0));

    NextFrame();
    Input::FeedPointerUp(Input::kMousePointerId, {5, 6});
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_FALSE(Input::PointerHeld());
}

TEST_F(InputTest, FeedsAfterTheUiStepCountForTheNextFrame) {
    Input::CloseFrameInput();
    // E.g. a script behaviour feeding during the frame's updates.
    Input::FeedPointerDown(3, {7, 8});
    // The key waits just as the pointer does, so both kinds of event must appear together after
    // the next BeginFrame.
    Input::FeedKeyDown(Key::Space);
    EXPECT_FALSE(Input::PointerDown());
    EXPECT_FALSE(Input::KeyDown(Key::Space));

    Input::BeginFrame();
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_TRUE(Input::KeyDown(Key::Space));
    // The delayed press must arrive exactly once and keep its pointer id.
    ASSERT_EQ(Input::PointerChanges().size(), 1u);
    EXPECT_EQ(Input::PointerChanges()[0].id, 3);
}

TEST_F(InputTest, PrimaryPointerFollowsTheFirstFingerOnly) {
    Input::FeedPointerDown(0, {100, 100});
    Input::FeedPointerDown(1, {300, 300});
    Input::FeedPointerMove(1, {310, 310});
    // Finger 1 was pressed later, so neither its press nor its move to 310 shifts the primary
    // position, though it counts as a touch.
    EXPECT_EQ(Input::PointerPosition(), glm::vec3(100, 100, 0));
    EXPECT_EQ(Input::TouchCount(), 2);

    NextFrame();
    Input::FeedPointerUp(1, {310, 310});
    EXPECT_FALSE(Input::PointerUp()) << "the second finger is not the primary pointer";
    Input::FeedPointerUp(0, {120, 90});
    EXPECT_TRUE(Input::PointerUp());
    // The release carries its own position: no move to (120, 90) was fed, yet the pointer ends
    // there.
    EXPECT_EQ(Input::PointerPosition(), glm::vec3(120, 90, 0));
}

TEST_F(InputTest, TouchPhasesAdvanceFrameByFrame) {
    Input::FeedPointerDown(4, {1, 1});
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Began);

    NextFrame();
    // With no event in the new frame the touch falls back from Began to Stationary; a move then
    // raises it to Moved within that same frame.
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Stationary);
    Input::FeedPointerMove(4, {2, 2});
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Moved);

    NextFrame();
    Input::FeedPointerUp(4, {3, 3});
    // A released touch stays listed for the rest of its frame, so that a reader polling once a
    // frame can see Ended. It is gone one frame later.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(Input::Touches()[0].position, glm::vec2(3, 3));

    NextFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, MouseHoverMovesThePointerPosition) {
    Input::FeedPointerMove(Input::kMousePointerId, {50, 60});
    EXPECT_EQ(Input::PointerPosition(), glm::vec3(50, 60, 0));
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_EQ(Input::TouchCount(), 0) << "the mouse is not a touch";
}

TEST_F(InputTest, KeysReportEdgesAndHolding) {
    Input::FeedKeyDown(Key::R);
    Input::FeedKeyDown(Key::R);  // platform auto-repeat is not a new press
    EXPECT_TRUE(Input::KeyDown(Key::R));
    EXPECT_TRUE(Input::KeyHeld(Key::R));
    EXPECT_FALSE(Input::KeyDown(Key::C));

    NextFrame();
    EXPECT_FALSE(Input::KeyDown(Key::R));
    EXPECT_TRUE(Input::KeyHeld(Key::R));
    Input::FeedKeyUp(Key::R);
    EXPECT_TRUE(Input::KeyUp(Key::R));
    EXPECT_FALSE(Input::KeyHeld(Key::R));

    NextFrame();
    Input::FeedKeyDown(Key::I);
    Input::FeedKeyUp(Key::I);
    EXPECT_TRUE(Input::KeyDown(Key::I)) << "a tap within one frame still counts";
    EXPECT_TRUE(Input::KeyUp(Key::I));
}

TEST_F(InputTest, TypedTextIsPerFrame) {
    Input::FeedText("4.");
    Input::FeedText("5");
    EXPECT_EQ(Input::TextInput(), "4.5");
    NextFrame();
    EXPECT_EQ(Input::TextInput(), "");
}

// Lookup ignores the case of "Space", and an empty or unknown name gives Key::None.
TEST_F(InputTest, ScriptKeyNames) {
    const std::vector<std::pair<std::string, Key>> table = {
        {"space", Key::Space},
        {"r", Key::R},
        {"c", Key::C},
        {"i", Key::I},
        {"plus", Key::KeypadPlus},
        {"up", Key::Up},
        {"down", Key::Down},
        {"left", Key::Left},
        {"right", Key::Right},
        {"w", Key::W},
        {"a", Key::A},
        {"s", Key::S},
        {"d", Key::D},
        {"escape", Key::Escape},
        {"return", Key::Return},
        {"backspace", Key::Backspace},
        {"tab", Key::Tab},
        {"Space", Key::Space},
        {"", Key::None},
        {"f13", Key::None},
    };
    for (const auto& [name, key] : table) {
        EXPECT_EQ(Input::KeyFromName(name), key) << name;
        if (key != Key::None) {
            // The way back is compared by key and not by text, since "space" and "Space" share one
            // key and KeyName can return only one spelling.
            EXPECT_EQ(Input::KeyFromName(Input::KeyName(key)), key) << name;
        }
    }
}

TEST_F(InputTest, InconsistentFeedsAreLoggedAndSurvived) {
    const QuietLog quiet;
    // Pointer 9 was never pressed, so its release and move leave neither an edge nor a change
    // behind.
    Input::FeedPointerUp(9, {1, 1});
    Input::FeedPointerMove(9, {1, 1});
    EXPECT_FALSE(Input::PointerUp());
    EXPECT_TRUE(Input::PointerChanges().empty());

    Input::FeedPointerDown(2, {1, 1});
    Input::FeedPointerDown(2, {4, 4});  // a lost release: the press goes on
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), glm::vec3(4, 4, 0));
    Input::FeedKeyDown(Key::None);
    EXPECT_TRUE(engine::Log::Contains("not down"));
}

// Each side is raised to at least 1, so (0, -5) becomes (1, 1). The size is static, hence the
// default is put back for later tests.
TEST(ScreenTest, SizeDefaultsAndStaysPositive) {
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
    EXPECT_EQ(engine::Screen::Size(), glm::vec2(720, 1280));
    engine::Screen::SetSize(0, -5);
    EXPECT_EQ(engine::Screen::Size(), glm::vec2(1, 1));
    engine::Screen::SetSize(720, 1280);
}

}  // namespace

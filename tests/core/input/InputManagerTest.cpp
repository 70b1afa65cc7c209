/*
 * Feeds raw pointer events through the engine's routing and counts what the touch input raises:
 * taps, holds, releases, drags and swipes. A press opens with a tap and gives one hold step per
 * frame; movement past a threshold turns it into a drag, and a drag that ends is classified as a
 * swipe. The fixture applies each feed by stepping a frame, so frame counts and hold counts are
 * tied together. Swipe classification is also called directly, where exact boundary values can be
 * given.
 */
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/ObjectRef.h"
#include "tests/core/input/InputFixture.h"

namespace {

using inputtest::InputFixture;
using ::testing::ElementsAre;

// Counts and records everything the touch input raises.
class InputManagerTest : public InputFixture {
protected:
    // The handlers write to members of this object, so they must not be called after it is gone.
    InputManagerTest() {
        input->OnTapEv.Add([this] { ++taps; });
        input->OnReleaseEv.Add([this] { ++releases; });
        input->OnHoldEv.Add([this] { ++holds; });
        input->OnSwipeEv.Add([this](SwipeType s) { swipes.push_back(s); });
        input->OnDragEv.Add([this](glm::vec2 d) { drags.push_back(d); });
        input->OnDragEvDelta.Add([this](glm::vec2 d) { deltas.push_back(d); });
    }
    // A press still held at the end is released as the app goes; the counters must be there.
    ~InputManagerTest() override { app.reset(); }

    int taps = 0;
    int releases = 0;
    int holds = 0;
    std::vector<SwipeType> swipes;
    std::vector<glm::vec2> drags;
    std::vector<glm::vec2> deltas;
};

TEST_F(InputManagerTest, IsTheSurvivingInstanceAndASecondCopyDestroysItself) {
    EXPECT_EQ(InputManager::Instance.Get(), input);
    EXPECT_TRUE(input->Object().IsSurvivor());

    InputManager& second = BuildInput("SecondInput");
    // Taken while the copy is still alive. The reference turns false once the object is destroyed,
    // so the check below never touches the dead object.
    const engine::ObjectRef<engine::SceneObject> secondObject(second.Object());
    // The doomed copy is drawn above the first; a press in the frame before it goes must
    // still reach the live instance, once.
    engine::Input::FeedPointerDown(0, {300, 300});
    app->Step(1);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(InputManager::Instance.Get(), input);
    EXPECT_EQ(taps, 1);
}

TEST_F(InputManagerTest, HoldsOncePerFrameWhilePressedAndTwoFingersGiveOneTapAndTwoReleases) {
    Down({100, 100}, 0);
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(input->IsHolding());
    // Whether the frame of the press already has a hold step is left open, so this may be 0 or 1.
    // The counts after it are relative to this value.
    const int holdsAfterPress = holds;
    EXPECT_LE(holdsAfterPress, 1);
    app->Step(5);
    EXPECT_EQ(holds, holdsAfterPress + 5) << "exactly one hold step per frame";

    Down({500, 500}, 1);  // a second finger during the press
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(holds, holdsAfterPress + 6) << "still one hold step per frame";

    Up({100, 100}, 0);
    EXPECT_EQ(releases, 1);
    // The first finger's release ends the hold although the second finger is still down.
    EXPECT_FALSE(input->IsHolding());
    const int holdsAtRelease = holds;
    Up({500, 500}, 1);
    EXPECT_EQ(releases, 2) << "every pointer up is a release";
    app->Step(5);
    EXPECT_EQ(holds, holdsAtRelease) << "no hold steps after the press ended";

    Down({200, 200}, 0);
    EXPECT_EQ(taps, 2) << "the next press is heard";
}

TEST_F(InputManagerTest, AReleaseWithoutADragRaisesNoSwipe) {
    Down({300, 300});
    Move({304, 302});  // under the drag threshold
    Up({304, 302});
    EXPECT_TRUE(swipes.empty());
    EXPECT_TRUE(drags.empty());
    EXPECT_EQ(releases, 1);
}

TEST_F(InputManagerTest, DragsReportTheOffsetFromTheDragStartAndTheMovementSinceTheLastEvent) {
    Down({100, 100});
    Move({105, 100});  // not yet a drag
    // 20 pixels from the press, enough for a drag; the 5 pixels of the move before were not.
    Move({120, 100});  // the drag begins here
    Move({150, 110});
    Move({140, 130});
    // The start is where the drag was recognised, not where the finger went down. Offsets count
    // from there: (150, 110) minus (120, 100) is (30, 10).
    EXPECT_EQ(input->StartDragPosition(), glm::vec2(120, 100));
    EXPECT_THAT(drags, ElementsAre(glm::vec2(0, 0), glm::vec2(30, 10), glm::vec2(20, 30)));
    // The first delta is 15 and not 20, because it counts from the last pointer position, x = 105,
    // even though that move raised no drag event.
    EXPECT_THAT(deltas, ElementsAre(glm::vec2(15, 0), glm::vec2(30, 10), glm::vec2(-10, 20)));
    Up({140, 130});
    // The drag covered only (20, 30), below the minimum of 50, yet a swipe is still raised.
    // Listeners must expect SwipeType::None.
    EXPECT_EQ(swipes.size(), 1u) << "a drag that ends is one swipe";
}

struct SwipeCase {
    glm::vec2 offset;
    SwipeType expected;
};

class SwipeTest : public InputManagerTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeTest, ADragIsClassifiedWhenItEnds) {
    // The drag is recognised a few steps in, so the measured swipe is somewhat shorter than the
    // offset. 300 stays well above the minimum of 50, and 40 stays below it.
    Drag({360, 640}, GetParam().offset);
    EXPECT_THAT(swipes, ElementsAre(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Directions, SwipeTest,
    ::testing::Values(SwipeCase{{-300, 0}, SwipeType::Left}, SwipeCase{{300, 0}, SwipeType::Right},
                      SwipeCase{{0, -300}, SwipeType::Down}, SwipeCase{{0, 300}, SwipeType::Up},
                      SwipeCase{{40, 0}, SwipeType::None}, SwipeCase{{0, -40}, SwipeType::None},
                      SwipeCase{{-30, 30}, SwipeType::None},
                      // Exact diagonals are vertical.
                      SwipeCase{{300, 300}, SwipeType::Up},
                      SwipeCase{{-300, -300}, SwipeType::Down},
                      SwipeCase{{200, -60}, SwipeType::Right}));

TEST(SwipeClassification, TheMinimumMustBeExceededAndTiesAreVertical) {
    struct Case {
        glm::vec2 end;
        SwipeType expected;
    };
    const glm::vec2 start(100, 100);
    // The first end point is exactly 50 away, which is not enough, while 50.5 is. From (100, 100)
    // to (40, 160) both axes differ by 60, and the tie goes to the vertical, so the result is Up.
    for (const Case& c : {Case{{150, 100}, SwipeType::None},  // exactly the minimum
                          Case{{150.5f, 100}, SwipeType::Right}, Case{{49, 100}, SwipeType::Left},
                          Case{{100, 49}, SwipeType::Down}, Case{{100, 151}, SwipeType::Up},
                          Case{{40, 160}, SwipeType::Up}, Case{{160, 40}, SwipeType::Down},
                          Case{{40, 40}, SwipeType::Down}}) {
        EXPECT_EQ(InputManager::ClassifySwipe(start, c.end, 50.0f), c.expected)
            << c.end.x << "," << c.end.y;
    }
}

TEST_F(InputManagerTest, ClearEmptiesEveryListButTheDragDelta) {
    // The delta list keeps its handlers, so whoever adds one there has to remove it without
    // relying on Clear.
    input->Clear();
    Drag({360, 640}, {-300, 0});
    // The counters only go up, so a sum of zero means that each of them is zero.
    EXPECT_EQ(taps + releases + holds, 0);
    EXPECT_TRUE(swipes.empty());
    EXPECT_TRUE(drags.empty());
    EXPECT_FALSE(deltas.empty());
}

TEST_F(InputManagerTest, SwitchingTheElementOffMidPressEndsThePress) {
    Down({100, 100});
    input->Object().SetActive(false);
    // The release is raised inside SetActive, with no frame in between, because the pointer up may
    // never reach an element that is off.
    EXPECT_EQ(releases, 1);
    const int holdsAtOff = holds;
    app->Step(5);
    EXPECT_EQ(holds, holdsAtOff) << "the hold step must not run on without its pointer up";
    Up({100, 100});

    input->Object().SetActive(true);
    Down({200, 200});
    // A press still remembered from before would make this one look like a second finger, and it
    // would raise no tap.
    EXPECT_EQ(taps, 2) << "the next press after switching back on is heard";
}

}  // namespace

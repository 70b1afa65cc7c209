#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"

namespace {

using namespace uitest;
using ::testing::ElementsAre;

class RoutingTest : public UiFixture {
protected:
    Journal journal;
    SceneObject* canvas = nullptr;

    void SetUp() override { canvas = &MakeCanvas(); }

    SceneObject& Element(SceneObject& parent, const std::string& name, glm::vec2 min,
                         glm::vec2 size) {
        SceneObject& o = MakeBox(parent, name, min, size);
        o.AddBehaviour<Recorder>(name, &journal);
        return o;
    }
};

TEST_F(RoutingTest, TopmostElementTakesThePress) {
    Element(*canvas, "back", {0, 0}, {720, 1280});
    SceneObject& front = Element(*canvas, "front", {100, 100}, {200, 200});
    Element(front, "child", {50, 50}, {50, 50});

    Tap({120, 120});
    Tap({170, 170});  // inside the child, which draws above its parent
    Tap({600, 600});

    // Each lifted finger also leaves what it was over.
    EXPECT_THAT(journal.names,
                ElementsAre("front:down", "front:up", "front:click", "front:exit", "child:down",
                            "child:up", "child:click", "child:exit", "front:exit", "back:down",
                            "back:up", "back:click", "back:exit"));
}

TEST_F(RoutingTest, LaterCanvasSortOrderWinsAndTiesGoToTheLaterCanvas) {
    SceneObject& service = MakeCanvas("Service", 10);
    SceneObject& late = MakeCanvas("Late", 0);
    Element(*canvas, "game", {0, 0}, {720, 1280});
    Element(late, "late", {0, 0}, {720, 640});
    Element(service, "service", {0, 0}, {360, 1280});

    Tap({100, 100});  // all three: the service canvas is on top
    Tap({500, 100});  // game and late tie on order 0: the later canvas
    Tap({500, 900});  // only the game canvas

    // A lifted finger also leaves what it was over.
    EXPECT_THAT(journal.names,
                ElementsAre("service:down", "service:up", "service:click", "service:exit",
                            "late:down", "late:up", "late:click", "late:exit", "game:down",
                            "game:up", "game:click", "game:exit"));
}

TEST_F(RoutingTest, UpGoesToThePressedElementWhereverTheRelease) {
    Element(*canvas, "a", {0, 0}, {100, 100});
    Element(*canvas, "b", {200, 0}, {100, 100});
    engine::UiEventSystem::SetDragThreshold(1000);  // no drag in this test

    Down({50, 50});
    Frame();
    Up({250, 50});
    Frame();

    // No click: the release was over another element. Leaving a raises its exit.
    EXPECT_THAT(journal.names, ElementsAre("a:down", "a:exit", "a:up", "b:exit"));
}

TEST_F(RoutingTest, FullDragSequenceCarriesPositionsDeltasAndPressPosition) {
    Element(*canvas, "pad", {0, 0}, {720, 1280});

    Down({100, 100});
    Frame();
    Move({104, 103});  // 5 px: under the threshold
    Frame();
    Move({112, 100});  // 12 px from the press: the drag begins
    Frame();
    Move({150, 120});
    Up({150, 120});
    Frame();

    ASSERT_THAT(journal.names, ElementsAre("pad:down", "pad:begin", "pad:drag", "pad:drag",
                                           "pad:up", "pad:click", "pad:end", "pad:exit"));
    const auto& e = journal.events;
    EXPECT_EQ(e[0].position, glm::vec2(100, 100));
    EXPECT_EQ(e[1].position, glm::vec2(112, 100));
    EXPECT_EQ(e[1].delta, glm::vec2(8, -3)) << "movement since the previous change";
    EXPECT_EQ(e[2].position, glm::vec2(112, 100));
    EXPECT_EQ(e[2].delta, glm::vec2(8, -3));
    EXPECT_EQ(e[3].position, glm::vec2(150, 120));
    EXPECT_EQ(e[3].delta, glm::vec2(38, 20));
    EXPECT_EQ(e[6].position, glm::vec2(150, 120));
    for (const PointerEventData& event : e) {
        EXPECT_EQ(event.pressPosition, glm::vec2(100, 100));
        EXPECT_EQ(event.pointerId, 0);
    }
    EXPECT_TRUE(e[3].dragging);
}

TEST_F(RoutingTest, ReleaseAtANewPlaceMovesFirst) {
    Element(*canvas, "pad", {0, 0}, {720, 1280});
    Down({100, 100});
    Up({200, 100});  // down and up within one frame, far apart
    Frame();
    EXPECT_THAT(journal.names, ElementsAre("pad:down", "pad:begin", "pad:drag", "pad:up",
                                           "pad:click", "pad:end", "pad:exit"));
}

TEST_F(RoutingTest, DragGoesToTheNearestDragHandlerAndEndsThePressBelowIt) {
    // A list that scrolls by drags, holding a button that only takes presses.
    SceneObject& list = Element(*canvas, "list", {0, 0}, {720, 1280});
    SceneObject& item = MakeBox(list, "item", {100, 100}, {300, 100});
    item.AddBehaviour<PressOnly>("item", &journal);

    Down({150, 150});
    Move({150, 200});
    Frame();
    Up({150, 220});
    Frame();

    // The item's press ends when the list takes the drag; the list got no down, so it
    // gets no up (and no click: the press turned into a drag).
    EXPECT_THAT(journal.names, ElementsAre("item:down", "item:up", "list:begin", "list:drag",
                                           "list:drag", "list:end", "list:exit"));
}

TEST_F(RoutingTest, ClickOnlyWhenInteractableAndReleasedOverIt) {
    SceneObject& object = MakeBox(*canvas, "button", {100, 100}, {200, 100});
    auto& button = object.AddBehaviour<engine::Button>();
    int clicks = 0;
    button.OnClick().Add([&clicks] { ++clicks; });

    Tap({150, 150});
    EXPECT_EQ(clicks, 1);

    button.SetInteractable(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);

    button.SetInteractable(true);
    engine::UiEventSystem::SetDragThreshold(1000);
    Down({150, 150});
    Frame();
    Up({500, 500});  // released off the button
    Frame();
    EXPECT_EQ(clicks, 1);

    Down({150, 150});
    Frame();
    Move({500, 500});
    Frame();
    Up({160, 150});  // back over it before letting go
    Frame();
    EXPECT_EQ(clicks, 2);
}

TEST_F(RoutingTest, ExitWhenLeavingButNotWhenMovingOntoAChild) {
    SceneObject& outer = Element(*canvas, "outer", {100, 100}, {300, 300});
    Element(outer, "inner", {100, 100}, {100, 100});
    engine::UiEventSystem::SetDragThreshold(1000);

    Down({120, 120});
    Frame();
    Move({250, 250});  // onto the inner child: still inside outer
    Frame();
    Move({350, 350});  // leaves inner, still in outer
    Frame();
    Move({600, 600});  // leaves outer
    Frame();

    EXPECT_THAT(journal.names, ElementsAre("outer:down", "inner:exit", "outer:exit"));
}

TEST_F(RoutingTest, LiftedFingerExitsAndUiMovingAwayExitsAStillPointer) {
    SceneObject& a = Element(*canvas, "a", {0, 0}, {100, 100});
    Tap({50, 50}, 3);
    EXPECT_THAT(journal.names, ElementsAre("a:down", "a:up", "a:click", "a:exit"));

    journal.Clear();
    Move({50, 50}, Input::kMousePointerId);  // hovering mouse
    Frame();
    Place(a, {400, 400}, {100, 100});  // the element moves away under it
    Frame();
    EXPECT_THAT(journal.names, ElementsAre("a:exit"));
}

TEST_F(RoutingTest, InactiveAndDisabledElementsReceiveNothing) {
    Element(*canvas, "back", {0, 0}, {720, 1280});
    SceneObject& hidden = Element(*canvas, "hidden", {0, 0}, {100, 100});
    hidden.SetActive(false);
    SceneObject& off = Element(*canvas, "off", {200, 0}, {100, 100});
    off.GetBehaviour<Recorder>()->SetEnabled(false);

    Tap({50, 50});   // the hidden element neither receives nor blocks
    Tap({250, 50});  // the disabled handler's hit target still catches the press
    EXPECT_THAT(journal.names, ElementsAre("back:down", "back:up", "back:click", "back:exit"));
}

TEST_F(RoutingTest, DeactivatingTheReceiverMidPressDropsItsEvents) {
    SceneObject& pad = Element(*canvas, "pad", {0, 0}, {720, 1280});
    Down({100, 100});
    Frame();
    pad.SetActive(false);
    Move({200, 100});
    Frame();
    pad.SetActive(true);  // back before the release: the old press stays dropped
    Move({300, 100});
    Up({300, 100});
    Frame();
    // The exit is the new hover's: the finger came onto the reactivated pad and left it.
    EXPECT_THAT(journal.names, ElementsAre("pad:down", "pad:exit"));

    journal.Clear();
    Tap({100, 100});  // a new press works again
    EXPECT_THAT(journal.names, ElementsAre("pad:down", "pad:up", "pad:click", "pad:exit"));
}

TEST_F(RoutingTest, DestroyedReceiverGetsNothing) {
    SceneObject& pad = Element(*canvas, "pad", {0, 0}, {720, 1280});
    Down({100, 100});
    Frame();
    World().Destroy(pad);
    Frame();
    Up({100, 100});
    Frame();
    EXPECT_THAT(journal.names, ElementsAre("pad:down"));
}

TEST_F(RoutingTest, EveryTouchHasItsOwnPress) {
    Element(*canvas, "pad", {0, 0}, {720, 1280});
    Down({100, 100}, 0);
    Frame();
    Down({500, 500}, 1);
    Frame();
    Up({100, 100}, 0);
    Frame();
    Up({500, 500}, 1);
    Frame();

    ASSERT_THAT(journal.names, ElementsAre("pad:down", "pad:down", "pad:up", "pad:click",
                                           "pad:exit", "pad:up", "pad:click", "pad:exit"));
    EXPECT_EQ(journal.events[0].pointerId, 0);
    EXPECT_EQ(journal.events[1].pointerId, 1);
    EXPECT_EQ(journal.events[2].pointerId, 0);
    EXPECT_EQ(journal.events[5].pointerId, 1);
    EXPECT_EQ(journal.events[5].pressPosition, glm::vec2(500, 500));
}

TEST_F(RoutingTest, APanelWithoutHandlersBlocksWhatLiesBeneath) {
    Element(*canvas, "touch", {0, 0}, {720, 1280});
    MakeBox(*canvas, "panel", {0, 0}, {360, 1280});  // hit target, no handler

    Tap({100, 100});
    Tap({500, 100});
    EXPECT_THAT(journal.names, ElementsAre("touch:down", "touch:up", "touch:click", "touch:exit"));
}

TEST_F(RoutingTest, BringingToFrontChangesWhoIsHit) {
    SceneObject& a = Element(*canvas, "a", {0, 0}, {100, 100});
    Element(*canvas, "b", {0, 0}, {100, 100});
    Tap({50, 50});
    a.SetAsLastSibling();
    Tap({50, 50});
    EXPECT_EQ(journal.names.at(0), "b:down");
    EXPECT_EQ(journal.names.at(4), "a:down");
}

TEST_F(RoutingTest, RoutingFollowsTheCanvasScale) {
    engine::Screen::SetSize(1440, 2560);              // twice the reference size
    Element(*canvas, "box", {100, 100}, {100, 100});  // reference units
    Tap({150, 150});
    EXPECT_TRUE(journal.names.empty());
    Tap({300, 300});
    EXPECT_EQ(journal.names.at(0), "box:down");
    engine::Screen::SetSize(720, 1280);
}

}  // namespace

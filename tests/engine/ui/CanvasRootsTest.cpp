/*
 * Checks which canvases count as roots, in what order they are listed, and that a switched-off
 * canvas is left out of both painting and input. The tests build small object trees through
 * UiFixture, change parents, enabled flags, sort orders or lifetimes, and ask the static Canvas
 * queries again. The last test compares paint call counts from Fills with the pointer events that
 * a Recorder writes into a Journal.
 */
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UiTestSupport.h"

namespace {

using namespace uitest;
using engine::Canvas;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class CanvasRoots : public UiFixture {
protected:
    static Canvas* Of(SceneObject& object) { return object.GetBehaviour<Canvas>(); }
    // Runs one full paint pass into a fresh painter and counts its recorded calls, so two results
    // can be compared directly.
    static std::size_t Fills() {
        RecordingPainter painter;
        Canvas::PaintAll(painter);
        return painter.calls.size();
    }
};

TEST_F(CanvasRoots, ANestedCanvasIsPartOfItsRootUntilReparented) {
    SceneObject& outer = MakeCanvas("Outer");
    SceneObject& inner = World().CreateObject("Inner", &outer);
    inner.AddBehaviour<Canvas>();
    EXPECT_THAT(Canvas::RootCanvases(), ElementsAre(Of(outer)));

    inner.SetParent(nullptr);
    EXPECT_THAT(Canvas::RootCanvases(), ElementsAre(Of(outer), Of(inner)));
    inner.SetParent(&outer);
    EXPECT_THAT(Canvas::RootCanvases(), ElementsAre(Of(outer)));

    // A disabled canvas on the parent still makes the child part of its tree.
    Of(outer)->SetEnabled(false);
    EXPECT_THAT(Canvas::RootCanvases(), IsEmpty());
    // Once the parent's canvas is gone the child is a root of its own.
    World().Destroy(*Of(outer));
    World().EndOfFrame();
    EXPECT_THAT(Canvas::RootCanvases(), ElementsAre(Of(inner)));
}

TEST_F(CanvasRoots, EqualSortOrdersKeepTheOrderTheObjectsWereMadeIn) {
    SceneObject& first = World().CreateObject("First");
    SceneObject& second = MakeCanvas("Second");
    first.AddBehaviour<Canvas>();  // attached after the second object's canvas
    EXPECT_THAT(Canvas::RootCanvases(), ElementsAre(Of(first), Of(second)));
    // Lower sort orders are listed first, so 1 moves this canvas behind the other, which still has
    // its default.
    Of(first)->SetSortOrder(1);
    EXPECT_THAT(Canvas::RootCanvases(), ElementsAre(Of(second), Of(first)));

    // Destroyed this frame: out at once, even before it actually goes.
    World().Destroy(second);
    EXPECT_THAT(Canvas::RootCanvases(), ElementsAre(Of(first)));
}

TEST_F(CanvasRoots, AnInactiveOrDisabledCanvasNeitherPaintsNorReceives) {
    Journal journal;
    SceneObject& canvas = MakeCanvas();
    MakeBox(canvas, "pad", {0, 0}, {720, 1280}).AddBehaviour<Recorder>("pad", &journal);
    const std::size_t painted = Fills();
    ASSERT_GT(painted, 0u);

    canvas.SetActive(false);
    Tap({100, 100});
    EXPECT_EQ(Fills(), 0u);
    // The canvas is disabled before its object is reactivated, so the two off switches overlap and
    // the second tap tests the flag alone.
    Of(canvas)->SetEnabled(false);
    canvas.SetActive(true);
    Tap({100, 100});
    EXPECT_EQ(Fills(), 0u);
    EXPECT_THAT(journal.names, IsEmpty());

    Of(canvas)->SetEnabled(true);
    Tap({100, 100});
    EXPECT_EQ(Fills(), painted);
    EXPECT_THAT(journal.names, ElementsAre("pad:down", "pad:up", "pad:click", "pad:exit"));
}

}  // namespace

/*
 * Checks that RectTransform, the canvas scaling and the two layouts turn anchors, pivots, offsets
 * and sizes into the expected screen rectangles. RectTest gives each test a canvas and a 400 x 600
 * panel with its lower-left corner at (100, 200), and the expected numbers mostly derive from that
 * panel. Except in the reparenting test no frame is run before reading, so rects and positions
 * have to be current as soon as a setter returns.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/VerticalLayout.h"

namespace {

using namespace uitest;
using engine::RectTransform;
using engine::ScreenRect;

// Compares each edge within 0.001 so that float rounding from scaling and division doesn't fail a
// test.
void ExpectRect(const ScreenRect& r, glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

class RectTest : public UiFixture {
protected:
    SceneObject* canvas = nullptr;
    SceneObject* panel = nullptr;  // 400 x 600 at (100, 200)

    void SetUp() override {
        canvas = &MakeCanvas();
        panel = &MakeBox(*canvas, "panel", {100, 200}, {400, 600}, false);
    }
    SceneObject& Child(SceneObject& parent, const std::string& name = "child") {
        return World().CreateObject(name, &parent);
    }
};

TEST_F(RectTest, StretchedChildFillsItsParentAndFollowsIt) {
    SceneObject& child = Child(*panel);
    RectTransform& rect = RectTransform::Of(child);
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});

    ExpectRect(rect.Rect(), {100, 200}, {500, 800});
    EXPECT_EQ(rect.Width(), 400);
    EXPECT_EQ(child.Position(), glm::vec3(300, 500, 0)) << "world position = pivot in pixels";

    // The panel keeps its lower-left corner, so it becomes 100..300 by 200..300. The child's
    // offsets stay 0, which makes it shrink along, with its pivot at the new centre.
    RectTransform::Of(*panel).SetSizeDelta({200, 100});
    ExpectRect(rect.Rect(), {100, 200}, {300, 300});
    EXPECT_EQ(child.Position(), glm::vec3(200, 250, 0)) << "re-placed when the parent changed";
}

TEST_F(RectTest, OffsetsInsetAStretchedRect) {
    RectTransform& rect = RectTransform::Of(Child(*panel));
    rect.Stretch();
    rect.SetOffsetMin({10, 20});
    rect.SetOffsetMax({-30, -40});
    // The offsets are added to the parent's corners: 100 + 10 and 200 + 20 at the bottom left, 500
    // - 30 and 800 - 40 at the top right. The size delta is the max offset minus the min offset,
    // for x -30 - 10 = -40.
    ExpectRect(rect.Rect(), {110, 220}, {470, 760});
    EXPECT_EQ(rect.OffsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(rect.OffsetMax(), glm::vec2(-30, -40));
    EXPECT_EQ(rect.SizeDelta(), glm::vec2(-40, -60));
}

TEST_F(RectTest, AnchoringTableInsideTheParent) {
    struct Case {
        glm::vec2 anchorMin, anchorMax, pivot, anchored, size;
        glm::vec2 min, max;
    };
    // Expected corners are in pixels, with the parent at 100..500 by 200..800. In the last row the
    // height is 600 + 100 = 700 and the pivot holds the top at 800, so the bottom drops to 100.
    const Case cases[] = {
        // centred default anchors: a 100 x 50 box around the parent's centre
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 475}, {350, 525}},
        // top-right corner, pivot top-right, pulled in by 10
        {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {390, 740}, {490, 790}},
        // a bottom strip: full width, 80 high, pivot at its bottom
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80}, {100, 200}, {500, 280}},
        // the options container's default: stretched, pivot top, taller by 100
        {{0, 0}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}, {100, 100}, {500, 800}},
    };
    for (const Case& c : cases) {
        RectTransform& rect = RectTransform::Of(Child(*panel));
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.size);
        rect.SetAnchoredPosition(c.anchored);
        ExpectRect(rect.Rect(), c.min, c.max);
    }
}

TEST_F(RectTest, SetSizeWithCurrentAnchorsKeepsTheOtherAxis) {
    RectTransform& row = RectTransform::Of(Child(*panel));
    row.SetAnchors({0, 1}, {1, 1});
    row.SetPivot({0.5f, 1});
    row.SetSizeDelta({0, 90});
    row.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 90 + 250);
    EXPECT_EQ(row.Height(), 340);
    EXPECT_EQ(row.Width(), 400);
    // The horizontal anchors span the parent's 400, so a width of 120 needs a size delta of -280.
    row.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 120);
    EXPECT_EQ(row.Width(), 120);
    EXPECT_EQ(row.Height(), 340);
}

TEST_F(RectTest, DirectPositionWritesMoveTheRect) {
    SceneObject& knob = Child(*panel, "knob");
    RectTransform& rect = RectTransform::Of(knob);
    rect.SetSizeDelta({40, 40});

    // The write is turned back into an anchored position: the anchor is the panel's centre (300,
    // 500), so 150 - 300 = -150 and 260 - 500 = -240.
    knob.SetPosition({150, 260, 0});  // e.g. a joystick placed at the pointer
    ExpectRect(rect.Rect(), {130, 240}, {170, 280});
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(-150, -240)) << "relative to the centre anchor";

    // A later rect change keeps the written place.
    rect.SetSizeDelta({20, 20});
    EXPECT_EQ(knob.Position(), glm::vec3(150, 260, 0));

    // Children follow a moved parent's pivot in pixels.
    panel->SetPosition(panel->Position() + glm::vec3(10, 0, 0));
    EXPECT_EQ(knob.Position(), glm::vec3(160, 260, 0));
}

TEST_F(RectTest, ReparentingWithoutKeepingThePoseUsesTheAnchoredPlace) {
    SceneObject& other = MakeBox(*canvas, "other", {0, 0}, {100, 100}, false);
    SceneObject& item = Child(*panel, "item");
    RectTransform& rect = RectTransform::Of(item);
    rect.SetSizeDelta({10, 10});
    EXPECT_EQ(item.Position(), glm::vec3(300, 500, 0)) << "a new rect starts at its anchors";
    // The anchored position (0, 0) is kept rather than the world place, so the item lands on the
    // new parent's centre, (50, 50).
    item.SetParent(&other, false);
    Frame();
    EXPECT_EQ(item.Position(), glm::vec3(50, 50, 0));
}

TEST_F(RectTest, SizesAreReadyOnHiddenObjectsBeforeAnyFrame) {
    panel->SetActive(false);
    SceneObject& page = Child(*panel, "page");
    RectTransform& rect = RectTransform::Of(page);
    rect.Stretch();
    EXPECT_EQ(rect.Width(), 400);
    EXPECT_EQ(rect.Height(), 600);
}

TEST_F(RectTest, LocalScaleShowsInPixelsButNotInLocalSizes) {
    RectTransform& rect = RectTransform::Of(Child(*panel));
    rect.SetSizeDelta({100, 100});
    // Scales around the pivot at (300, 500): the 100 units show as 50 pixels, 25 to each side,
    // while Width still says 100.
    rect.Object().SetLocalScale(0.5f);
    EXPECT_EQ(rect.Width(), 100);
    ExpectRect(rect.Rect(), {275, 475}, {325, 525});
}

TEST_F(RectTest, CanvasScalesReferenceUnitsToTheScreen) {
    // Against the 720 wide reference, 1080 / 720 = 1.5, and the height in canvas units is 2340 /
    // 1.5 = 1560.
    engine::Screen::SetSize(1080, 2340);  // a tall phone: width decides, factor 1.5
    auto* c = canvas->GetBehaviour<engine::Canvas>();
    EXPECT_FLOAT_EQ(c->ScaleFactor(), 1.5f);
    EXPECT_FLOAT_EQ(c->LocalRect().Height(), 1560.0f);

    RectTransform& full = RectTransform::Of(Child(*canvas));
    full.Stretch();
    ExpectRect(full.Rect(), {0, 0}, {1080, 2340});
    // The panel is anchored bottom-left: 100 reference units are 150 pixels.
    ExpectRect(RectTransform::Of(*panel).Rect(), {150, 300}, {750, 1200});
    // The screen size is static state that outlasts this test, so it is put back for the ones that
    // follow.
    engine::Screen::SetSize(720, 1280);
}

TEST_F(RectTest, GridLayoutPlacesCellsRowByRow) {
    RectTransform& gridRect = RectTransform::Of(*panel);  // 400 wide
    auto& grid = panel->AddBehaviour<engine::GridLayout>();
    grid.SetPadding({10, 10, 20, 0});
    grid.SetSpacing({5, 8});
    grid.SetCellSize({120, 60});  // (400 - 20 + 5) / 125 = 3 columns
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) {
        cells.push_back(&RectTransform::Of(Child(*panel, "cell" + std::to_string(i))));
    }
    EXPECT_EQ(grid.ColumnCount(), 3);
    const float top = gridRect.Rect().max.y;  // 800
    // The top padding puts the first row at top - 20. Columns step by 120 + 5 = 125, so cell 2
    // starts at 110 + 250 = 360; rows step by 60 + 8 = 68, so cell 3 starts at top - 88.
    ExpectRect(cells[0]->Rect(), {110, top - 80}, {230, top - 20});
    ExpectRect(cells[2]->Rect(), {360, top - 80}, {480, top - 20});
    ExpectRect(cells[3]->Rect(), {110, top - 148}, {230, top - 88});

    // Hiding a cell closes the gap; changing the cell size re-lays at once.
    cells[0]->Object().SetActive(false);
    grid.SetCellSize({190, 30});  // (385) / 195 = 1 column... plus spacing: 1
    EXPECT_EQ(grid.ColumnCount(), 1);
    ExpectRect(cells[1]->Rect(), {110, top - 50}, {300, top - 20});
    ExpectRect(cells[2]->Rect(), {110, top - 88}, {300, top - 58});
}

TEST_F(RectTest, VerticalLayoutStacksInCreationOrderAndFollowsHeightChanges) {
    auto& list = panel->AddBehaviour<engine::VerticalLayout>();
    list.SetPadding({5, 5, 10, 10});
    list.SetSpacing(4);
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) {
        RectTransform& row = RectTransform::Of(Child(*panel, "row" + std::to_string(i)));
        row.SetSizeDelta({50, 100});
        rows.push_back(&row);
    }
    // The list sets the width, 400 - 5 - 5 = 390, over the rows' own 50, but keeps their height of
    // 100. Row 0 starts 10 below 800, and row 1 another 100 + 4 lower, at 686.
    ExpectRect(rows[0]->Rect(), {105, 690}, {495, 790});
    ExpectRect(rows[1]->Rect(), {105, 586}, {495, 686});
    // A divider grows by its spacing; the rows below move down.
    rows[0]->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 350);
    ExpectRect(rows[1]->Rect(), {105, 336}, {495, 436});
    EXPECT_FLOAT_EQ(list.PreferredHeight(), 10 + 350 + 4 + 100 + 4 + 100 + 10);

    // Writes the preferred height, 578 here, into the panel itself.
    list.SetFitHeight(true);
    EXPECT_FLOAT_EQ(RectTransform::Of(*panel).Height(), list.PreferredHeight());
}

}  // namespace

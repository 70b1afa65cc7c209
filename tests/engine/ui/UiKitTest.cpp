/*
 * Checks the helpers that place, draw and caption UI elements against one panel of known size, so
 * every expected rect can be worked out by hand. Each test gets a new canvas and panel, adds
 * children to the panel, places them, then reads back the screen rect or the behaviours the
 * helpers added. The last test also sends taps, following a press from the screen through the
 * button's face to its click event.
 */
#include "engine/ui/UiKit.h"

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"

namespace {

using namespace uitest;
using engine::RectTransform;

class UiKitTest : public UiFixture {
protected:
    SceneObject* canvas = nullptr;
    SceneObject* panel = nullptr;  // 400 x 600 at (100, 200)

    void SetUp() override {
        canvas = &MakeCanvas();
        panel = &MakeBox(*canvas, "panel", {100, 200}, {400, 600}, false);
    }
};

// Compares corners in screen units, with a small tolerance for float rounding. The object must
// already have a RectTransform, since the result of the lookup is used unchecked. The name in the
// message tells apart the several rects one test checks.
void ExpectRect(const SceneObject& object, glm::vec2 min, glm::vec2 max) {
    const engine::ScreenRect r = object.GetBehaviour<RectTransform>()->Rect();
    EXPECT_NEAR(r.min.x, min.x, 1e-3f) << object.Name();
    EXPECT_NEAR(r.min.y, min.y, 1e-3f) << object.Name();
    EXPECT_NEAR(r.max.x, max.x, 1e-3f) << object.Name();
    EXPECT_NEAR(r.max.y, max.y, 1e-3f) << object.Name();
}

TEST_F(UiKitTest, PlacementsPutTheRectWhereTheySay) {
    // Hung from a corner, the rect's own corner sits there; the position moves it from there.
    ExpectRect(engine::Hang(engine::Child(*panel, "TopRight"), {1, 1}, {50, 20}, {-10, -5}),
               {440, 775}, {490, 795});
    // The anchor {0, 0.5} is the middle of the panel's left edge, (100, 500). The rect's own
    // left-middle point sits there and moves 10 right, so x runs from 110 to 160 and y from 490 to
    // 510.
    ExpectRect(engine::Hang(engine::Child(*panel, "LeftMiddle"), {0, 0.5f}, {50, 20}, {10, 0}),
               {110, 490}, {160, 510});
    // Centred: on the parent's middle, or on an anchor point given.
    ExpectRect(engine::Centre(engine::Child(*panel, "Middle"), {100, 40}, {0, -100}), {250, 380},
               {350, 420});
    // The anchor is the middle of the top edge, (300, 800), moved to (320, 800). The rect is still
    // centred on that point, so half of its height of 40 rises above the panel.
    ExpectRect(engine::Centre(engine::Child(*panel, "OnTop"), {100, 40}, {20, 0}, {0.5f, 1}),
               {270, 780}, {370, 820});
    // Between anchors, the offsets move its edges; none fills the parent.
    ExpectRect(
        engine::Between(engine::Child(*panel, "Strip"), {0, 1}, {1, 1}, {16, -60}, {-16, -10}),
        {116, 740}, {484, 790});
    ExpectRect(engine::Between(engine::Child(*panel, "Fill"), {0, 0}, {1, 1}), {100, 200},
               {500, 800});
}

TEST_F(UiKitTest, PlacementReplacesWhatTheRectHadBefore) {
    SceneObject& object = engine::Child(*panel, "Moved");
    engine::Between(object, {0, 0}, {1, 1}, {5, 5}, {-5, -5});
    // The stretched anchors and the 5 unit insets must both go, or the size would still depend on
    // the panel's.
    engine::Hang(object, {0, 0}, {30, 30}, {0, 0});
    ExpectRect(object, {100, 200}, {130, 230});
    // The pivot has to return to the middle as well: with the corner pivot that hanging left
    // behind, the rect would start at (300, 500) instead of being centred there.
    engine::Centre(object, {30, 30}, {0, 0});
    ExpectRect(object, {285, 485}, {315, 515});
    EXPECT_EQ(object.GetBehaviour<RectTransform>()->Pivot(), glm::vec2(0.5f, 0.5f));
}

TEST_F(UiKitTest, PicturesTakePressesOnlyWhenAskedAndLabelsTakeTheirStyle) {
    SceneObject& shown = engine::Centre(engine::Child(*panel, "Shown"), {100, 100}, {0, 0});
    const engine::Image& quiet = engine::Picture(shown, engine::Color::White());
    EXPECT_FALSE(quiet.RaycastTarget()) << "touches reach what lies beneath";
    EXPECT_EQ(quiet.Texture(), nullptr);
    SceneObject& pressed = engine::Centre(engine::Child(*panel, "Pressed"), {100, 100}, {0, 0});
    EXPECT_TRUE(engine::Picture(pressed, engine::Color::White(), nullptr, true).RaycastTarget());

    const engine::Color red{1, 0, 0, 1};
    const engine::Text& label = engine::Label(
        shown, "Hello", {.size = 24, .alignment = engine::TextAlignment::MiddleLeft, .color = red});
    EXPECT_EQ(label.GetText(), "Hello");
    EXPECT_EQ(label.FontSize(), 24);
    EXPECT_EQ(label.Alignment(), engine::TextAlignment::MiddleLeft);
    EXPECT_EQ(label.GetColor(), red);
    // Bold and no wrapping come from the style's defaults, as the style above sets neither.
    EXPECT_TRUE(label.Bold());
    EXPECT_FALSE(label.Wrap());
    EXPECT_FALSE(label.RaycastTarget());
}

TEST_F(UiKitTest, CaptionedButtonIsPressedThroughItsFaceAndShowsItsCaption) {
    SceneObject& object = engine::Centre(engine::Child(*panel, "Go"), {200, 100}, {0, 0});
    int clicks = 0;
    auto& button = engine::CaptionedButton<engine::Button>(object, engine::Color::White(), nullptr,
                                                           "GO", {.size = 30}, {10, 5});
    button.OnClick().Add([&clicks] { ++clicks; });
    ASSERT_NE(object.GetBehaviour<engine::Image>(), nullptr);
    EXPECT_TRUE(object.GetBehaviour<engine::Image>()->RaycastTarget());

    const SceneObject* caption = object.FindChild("Label");
    ASSERT_NE(caption, nullptr);
    // The button covers (200, 450) to (400, 550); the caption is inset by 10 at the sides and 5 at
    // top and bottom.
    ExpectRect(*caption, {210, 455}, {390, 545});
    EXPECT_EQ(caption->GetBehaviour<engine::Text>()->GetText(), "GO");

    Frame();
    // The caption covers this point too, so the click counts only if the caption does not keep the
    // press from the button.
    Tap({300, 500});
    EXPECT_EQ(clicks, 1);
    Tap({205, 500});  // on the face, outside the caption
    EXPECT_EQ(clicks, 2);
    Tap({100, 500});
    EXPECT_EQ(clicks, 2);
}

}  // namespace

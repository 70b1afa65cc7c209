/*
 * Checks text layout in label space, where the object's origin is the anchor and alignment decides
 * on which side of it the glyphs fall. Each test changes the label and then calls Layout again,
 * which must reflect the change without an app step in between.
 */
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/render/TextLabel3D.h"

namespace {

using engine::TextAlignment;
using engine::TextLabel3D;

// The block's extent over every glyph quad, in label space.
engine::ScreenRect Extent(const engine::TextLayoutResult& layout) {
    // Starts from the first quad, so the layout must hold at least one; callers assert that first.
    engine::ScreenRect r{layout.quads.front().p0, layout.quads.front().p1};
    for (const auto& q : layout.quads) {
        r.min = glm::min(r.min, q.p0);
        r.max = glm::max(r.max, q.p1);
    }
    return r;
}

TEST(TextLabel3D, AlignmentAnchorsTheBlockToTheObjectsOrigin) {
    engine::App app;
    auto& label = app.GetWorld().CreateObject("Sign").AddBehaviour<TextLabel3D>("LVL 12");
    label.SetFontSize(2.0f);
    ASSERT_FALSE(label.Layout().quads.empty());
    const engine::ScreenRect centred = Extent(label.Layout());
    // Opposite edges cancel when the block is centred on the origin.
    EXPECT_NEAR(centred.min.x + centred.max.x, 0.0f, 0.2f);
    EXPECT_GT(centred.Height(), 1.0f);  // glyph height follows the size in world units
    EXPECT_LT(centred.Height(), 2.5f);

    label.SetAlignment(TextAlignment::MiddleLeft);
    EXPECT_GE(Extent(label.Layout()).min.x, -0.01f);
    label.SetAlignment(TextAlignment::LowerRight);
    EXPECT_LE(Extent(label.Layout()).max.x, 0.01f);
    EXPECT_GE(Extent(label.Layout()).min.y, -1.0f);  // descenders only below the origin
}

TEST(TextLabel3D, ChangesLayOutAgainAndMarkupIsNotText) {
    engine::App app;
    auto& label = app.GetWorld().CreateObject("Caption").AddBehaviour<TextLabel3D>();
    EXPECT_TRUE(label.Layout().quads.empty());
    label.SetText("<color=#EF4444>Not enough coins</color>");
    const auto& layout = label.Layout();
    // The 16 characters of the visible words and their spaces; the tags add none and show up as a
    // style instead.
    EXPECT_EQ(layout.characterCount, 16);
    ASSERT_FALSE(layout.styles.empty());
    EXPECT_TRUE(layout.styles.front().hasColor);
    label.SetText("ok");
    EXPECT_EQ(label.Layout().characterCount, 2);
}

}  // namespace

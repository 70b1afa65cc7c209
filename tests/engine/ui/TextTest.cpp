/*
 * Checks text from markup to painted glyphs: first layout alone, then the fonts it draws on, then
 * the text behaviour on a canvas. Layout tests pass a string, a rectangle and settings, and
 * inspect the resulting quads, styles and counts; several change one settings object between
 * calls, so the order of those lines matters. Coordinates grow upward, so the first line has the
 * highest y. Exact positions depend on the font's metrics, hence the tolerances of a few pixels.
 */
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/base/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "tests/support/base/QuietLog.h"
#include "tests/support/base/TempDir.h"

namespace {

using namespace uitest;
using engine::Font;
using engine::TextAlignment;
using engine::TextLayout;
using engine::TextLayoutSettings;

// The minimum and maximum corners, roomy enough that the short strings used with it wrap only at
// their own newlines.
const engine::ScreenRect kWide{{0, 0}, {1000, 200}};

TEST(TextLayoutTest, MarkupIsNotCounted) {
    // Blanks and newlines count as characters, while a recognised tag counts as none. A rejected
    // tag counts in full: 1 + 9 + 1 = 11 for the unknown one, and 16 + 1 = 17 for the bad colour.
    const std::vector<std::pair<std::string, int>> table = {
        {"Hello", 5},
        {"<b>Hi</b>", 2},
        {"<color=#FF0000>Red</color> x", 5},
        {"<color=#00FF0080>a</color><color=yellow>b</color>", 2},
        {"<size=40>A</size><i>b</i>", 2},
        {"a<unknown>b", 11},        // unknown tags stay as text
        {"<color=nonsense>x", 17},  // so do malformed ones
        {"1 < 2 > 0", 9},
        {"<b", 2},
        {"line\nnext", 9},
        {"$+/:,.'!", 8},
        {"", 0},
    };
    for (const auto& [text, count] : table) {
        EXPECT_EQ(TextLayout::CharacterCount(text), count) << text;
    }
    EXPECT_EQ(TextLayout::StripMarkup("<b>Level</b> <color=#fff>2</color>"), "Level 2");
    // The last two bytes are a single UTF-8 character, so one question mark replaces both.
    EXPECT_EQ(TextLayout::StripMarkup("caf\xC3\xA9"), "caf?") << "one unknown character";
}

TEST(TextLayoutTest, VisibleCharactersLimitGlyphsButNotLayout) {
    TextLayoutSettings settings;
    settings.size = 40;
    const auto all = TextLayout::Layout("He llo", kWide, settings);
    EXPECT_EQ(all.quads.size(), 5u) << "blanks take room but draw nothing";
    EXPECT_EQ(all.characterCount, 6);

    // The limit counts characters, not glyphs: three covers H, e and the blank, which leaves two
    // quads.
    settings.visibleCharacters = 3;
    const auto some = TextLayout::Layout("He llo", kWide, settings);
    EXPECT_EQ(some.quads.size(), 2u);
    EXPECT_EQ(some.characterCount, 6);
    EXPECT_EQ(some.quads[1].p0, all.quads[1].p0) << "same places as when all are shown";

    // Zero is a real limit that hides everything; it does not mean unlimited.
    settings.visibleCharacters = 0;
    EXPECT_TRUE(TextLayout::Layout("He llo", kWide, settings).quads.empty());
}

TEST(TextLayoutTest, WrapsInsideTheRectAndBreaksAtNewlines) {
    TextLayoutSettings settings;
    settings.size = 32;
    const engine::ScreenRect narrow{{0, 0}, {150, 400}};
    const auto wrapped = TextLayout::Layout("one two three four five", narrow, settings);
    EXPECT_GT(wrapped.lineCount, 2);
    for (const engine::GlyphQuad& q : wrapped.quads) {
        // One pixel of slack on either side allows for glyph edges that reach slightly past their
        // line.
        EXPECT_LE(q.p1.x, narrow.max.x + 1.0f);
        EXPECT_GE(q.p0.x, narrow.min.x - 1.0f);
    }
    // Lines go downward from the top.
    EXPECT_GT(wrapped.quads.front().p0.y, wrapped.quads.back().p0.y);

    const auto lines = TextLayout::Layout("a\nb\n\nc", kWide, settings);
    // The empty line between the two newlines counts too: a, b, nothing, c.
    EXPECT_EQ(lines.lineCount, 4);

    // A word longer than the line is cut rather than spilling out.
    const auto cut = TextLayout::Layout("abcdefghijklmnopqrstuvwxyz", narrow, settings);
    EXPECT_GT(cut.lineCount, 1);

    settings.wrap = false;
    // With wrapping off, the line runs on past the rectangle instead of being broken.
    EXPECT_EQ(TextLayout::Layout("one two three four five", narrow, settings).lineCount, 1);
}

TEST(TextLayoutTest, AlignmentPlacesTheBlock) {
    TextLayoutSettings settings;
    settings.size = 40;
    const engine::ScreenRect rect{{100, 100}, {500, 300}};
    settings.alignment = TextAlignment::UpperLeft;
    const auto left = TextLayout::Layout("Hi", rect, settings);
    settings.alignment = TextAlignment::MiddleCenter;
    const auto centre = TextLayout::Layout("Hi", rect, settings);
    settings.alignment = TextAlignment::LowerRight;
    const auto right = TextLayout::Layout("Hi", rect, settings);

    // The slack covers the small gap between the line's start and the ink of its first letter.
    EXPECT_NEAR(left.quads.front().p0.x, 100, 5);
    EXPECT_LE(left.quads.front().p1.y, 300);
    // The top of the letter lies within one text size, 40, of the rectangle's top at 300.
    EXPECT_GT(left.quads.front().p1.y, 260);
    // The middle of the block runs from the left of the first glyph to the right of the last, and
    // must meet the rectangle's middle, (100 + 500) / 2 = 300.
    EXPECT_NEAR((centre.quads.front().p0.x + centre.quads.back().p1.x) / 2, 300, 5);
    EXPECT_NEAR(right.quads.back().p1.x, 500, 5);
    EXPECT_GE(right.quads.back().p0.y, 100 - 1);
    // Above the bottom edge at 100 there is still room for the part of the line below the
    // baseline, so the letter need not touch it.
    EXPECT_LT(right.quads.back().p0.y, 130);
}

TEST(TextLayoutTest, SizeTagsAndBoldChangeGlyphs) {
    TextLayoutSettings settings;
    settings.size = 20;
    const auto plain = TextLayout::Layout("M", kWide, settings);
    const auto big = TextLayout::Layout("<size=40>M</size>", kWide, settings);
    const auto bold = TextLayout::Layout("<b>M</b>", kWide, settings);
    const float plainHeight = plain.quads[0].p1.y - plain.quads[0].p0.y;
    // The size in the tag is absolute and replaces the 20 from the settings, so the glyph is 40 /
    // 20 = 2 times as tall.
    EXPECT_NEAR(big.quads[0].p1.y - big.quads[0].p0.y, plainHeight * 2, 1.0f);
    // Compares addresses: a style must point at the shared font object itself, not at a copy.
    EXPECT_EQ(bold.styles[0].font, &Font::Bold());
    EXPECT_EQ(plain.styles[0].font, &Font::Regular());
}

TEST(FontTest, GameFontsLoadWithPrintableAscii) {
    for (const Font* font : {&Font::Regular(), &Font::Bold()}) {
        ASSERT_TRUE(font->IsLoaded()) << font->Path();
        EXPECT_GT(font->Atlas().width, 0);
        // Four bytes for each pixel, in rows without padding; the index computed at the end of
        // this test relies on the same arrangement.
        EXPECT_EQ(font->Atlas().rgba.size(),
                  static_cast<std::size_t>(font->Atlas().width * font->Atlas().height * 4));
        // The printable characters after the blank are 33 to 126. The counter stops at 127, which
        // still fits a signed char, so the loop ends without overflow.
        for (char c = 33; c < 127; ++c) {
            const engine::GlyphMetrics& g = font->Glyph(c);
            EXPECT_TRUE(g.visible) << c;
            EXPECT_GT(g.advance, 0.0f) << c;
            EXPECT_LT(g.uv0.x, g.uv1.x) << c;
            EXPECT_LT(g.uv0.y, g.uv1.y) << c;
            EXPECT_GE(g.uv0.y, 0.0f);
            EXPECT_LE(g.uv1.y, 1.0f);
        }
        // The blank is left out of the loop because it has no ink to show.
        EXPECT_FALSE(font->Glyph(' ').visible);
        EXPECT_GT(font->Ascent(), 0.5f);
        // Measured from the baseline with a sign, so what hangs below it is negative.
        EXPECT_LT(font->Descent(), 0.0f);
    }
    EXPECT_GT(Font::Bold().Glyph('m').advance, Font::Regular().Glyph('m').advance);
    // The glyph's ink sits where the atlas has coverage.
    const engine::GlyphMetrics& g = Font::Regular().Glyph('I');
    const engine::UiTexture& atlas = Font::Regular().Atlas();
    const int x = static_cast<int>((g.uv0.x + g.uv1.x) / 2 * static_cast<float>(atlas.width));
    const int y = static_cast<int>((g.uv0.y + g.uv1.y) / 2 * static_cast<float>(atlas.height));
    // Row times width plus column gives the pixel, times 4 its first byte, and plus 3 its alpha,
    // which must be more than half covered.
    EXPECT_GT(atlas.rgba[static_cast<std::size_t>((y * atlas.width + x) * 4 + 3)], 128);
}

TEST(FontTest, MissingOrBrokenFontFallsBackAndStillLaysOut) {
    const QuietLog quiet;
    // A failed load still returns a font object, one that reports itself as not loaded, so the
    // loop below can use it without a null check.
    const auto missing = Font::Load("/nonexistent/font.ttf");
    const TempDir folder("zw-font");
    const std::string brokenPath = (folder / "broken.ttf").string();
    {
        // The inner block closes the stream, so the bytes are on disk before the font is loaded
        // from that path.
        std::ofstream out(brokenPath, std::ios::binary);
        // The length is given because the text starts with a zero byte; without it the string
        // would end there and the file would be empty.
        out << std::string("\x00\x01\x00\x00\x00\x09garbage-that-is-not-a-font", 32);
    }
    const auto broken = Font::Load(brokenPath);

    // One error for each failed load, counted before any layout is done with these fonts.
    EXPECT_EQ(engine::Log::Errors().size(), 2u);
    for (const Font* font : {missing.get(), broken.get()}) {
        EXPECT_FALSE(font->IsLoaded());
        TextLayoutSettings settings;
        settings.size = 10;
        // Both weights are replaced, so no part of the layout can fall back on a loaded font.
        settings.regular = font;
        settings.boldFont = font;
        const auto layout = TextLayout::Layout("abc", kWide, settings);
        ASSERT_EQ(layout.quads.size(), 3u);
        // From the first to the third glyph is two advances, so the substitute width at size 10 is
        // 12 / 2 = 6 for each character.
        EXPECT_NEAR(layout.quads[2].p0.x - layout.quads[0].p0.x, 12.0f, 1e-4f);  // fixed width
    }
}

class TextLabelTest : public UiFixture {};

TEST_F(TextLabelTest, CountDoesNotDependOnScaleOrDrawing) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& popup = World().CreateObject("popup", &canvas);
    popup.SetLocalScale(0.0f);  // still growing from nothing
    SceneObject& label = World().CreateObject("label", &popup);
    Place(label, {0, 0}, {600, 200});
    auto& text = label.AddBehaviour<engine::Text>();
    text.SetText("Collect the <color=#FFD700>orbs</color>!");
    // "Collect the orbs!" has 17 characters with its two blanks, which leaves 15 quads. A scale of
    // zero on the parent changes neither number.
    EXPECT_EQ(text.LaidOutCharacterCount(), 17);
    EXPECT_EQ(text.Layout().quads.size(), 15u);
    text.SetVisibleCharacters(4);
    // The first four characters, "Coll", hold no blank, so each has a quad; the full count stays
    // the same.
    EXPECT_EQ(text.Layout().quads.size(), 4u);
    EXPECT_EQ(text.LaidOutCharacterCount(), 17);
}

TEST_F(TextLabelTest, PaintsRunsPerColourInPixels) {
    engine::Screen::SetSize(1440, 2560);
    SceneObject& canvas = MakeCanvas();
    SceneObject& label = World().CreateObject("label", &canvas);
    Place(label, {100, 100}, {500, 100});
    auto& text = label.AddBehaviour<engine::Text>();
    text.SetColor(engine::Color::White());
    text.SetText("a<color=#FF0000>bc</color>d");

    RecordingPainter painter;
    engine::Canvas::PaintAll(painter);
    // One call for each run of equal colour: a, then bc, then d. The closing tag returns to the
    // colour set on the text.
    ASSERT_EQ(painter.calls.size(), 3u);
    EXPECT_EQ(painter.calls[0].color, engine::Color::White());
    EXPECT_EQ(painter.calls[1].color, engine::Color::Red());
    EXPECT_EQ(painter.calls[1].glyphs, 2u);
    EXPECT_EQ(painter.calls[2].color, engine::Color::White());
    // The screen size is shared static state that outlives this test, so it is set again for those
    // that follow.
    engine::Screen::SetSize(720, 1280);
}

}  // namespace

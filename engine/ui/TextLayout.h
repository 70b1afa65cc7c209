#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/ui/UiPainter.h"

namespace engine {

class Font;

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// One character of a text after markup: what it is and how it looks.
struct StyledChar {
    char ch = ' ';  // printable ASCII or '\n'; anything else became '?'
    bool bold = false;
    bool hasColor = false;
    Color color = Color::White();
    float size = 0.0f;
};

struct TextLayoutSettings {
    // Glyph height in the caller's units (pixels for screen text, world units for 3D).
    float size = 32.0f;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool bold = false;
    // Break lines at blanks (or inside a word that is too long) to stay inside the rect.
    bool wrap = true;
    float lineSpacing = 1.0f;
    // Only the first n characters get glyphs (-1: all). Layout is the same either way.
    int visibleCharacters = -1;
    // nullptr: the game's faces.
    const Font* regular = nullptr;
    const Font* boldFont = nullptr;
};

// How each laid-out glyph is drawn; parallel to TextLayoutResult::quads.
struct GlyphStyle {
    const Font* font = nullptr;
    bool hasColor = false;  // a <color> tag; else the text's own colour
    Color color = Color::White();
    int charIndex = 0;
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    std::vector<GlyphStyle> styles;
    // Characters of the text without markup (blanks and line breaks included).
    int characterCount = 0;
    int lineCount = 0;
    // Extent of the laid-out block.
    glm::vec2 size{0.0f};
};

// Text layout independent of drawing and of any scale: the same call serves screen
// labels (pixels) and 3D labels (world units).
//
// Markup: <b>...</b>, <i>...</i> (accepted, drawn upright), <color=#RRGGBB>,
// <color=#RRGGBBAA> (or the short #RGB, #RGBA) or a colour name (red, green, blue,
// white, black, yellow, grey, orange, cyan, magenta), </color>, <size=n>...</size>.
// Tags are not characters. Unknown or malformed tags stay in the text as typed.
class TextLayout {
public:
    static std::vector<StyledChar> Parse(const std::string& text, float size, bool bold);
    static TextLayoutResult Layout(const std::string& text, const ScreenRect& rect,
                                   const TextLayoutSettings& settings);
    // The short form: quads only.
    static std::vector<GlyphQuad> LayoutQuads(const std::string& text, float size,
                                              const ScreenRect& rect, TextAlignment alignment,
                                              int visibleCharacters = -1);
    static int CharacterCount(const std::string& text);
    static std::string StripMarkup(const std::string& text);
};

}  // namespace engine

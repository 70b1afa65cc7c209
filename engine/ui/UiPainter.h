#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Color.h"

namespace engine {

class Font;

// A rectangle in screen pixels, origin bottom-left.
struct ScreenRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    bool Contains(const glm::vec2& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

// One laid-out glyph: a screen quad and its place in the font atlas.
struct GlyphQuad {
    glm::vec2 p0{0.0f};  // bottom-left, pixels
    glm::vec2 p1{0.0f};  // top-right, pixels
    glm::vec2 uv0{0.0f};
    glm::vec2 uv1{0.0f};
};

// A texture that UI code can hand to the painter: RGBA8 pixels, rows bottom-up.
// The painter uploads it once per revision.
struct UiTexture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
    unsigned revision = 0;
};

// What screen UI controls draw with. The renderer implements it; controls call
// it from their Paint in sibling order, so later calls draw on top.
class UiPainter {
public:
    virtual ~UiPainter() = default;

    virtual void FillRect(const ScreenRect& rect, const Color& color) = 0;
    // A textured quad; uvMin/uvMax pick the part of the texture to show.
    virtual void DrawTexture(const ScreenRect& rect, const UiTexture& texture, const Color& tint,
                             glm::vec2 uvMin = glm::vec2(0.0f),
                             glm::vec2 uvMax = glm::vec2(1.0f)) = 0;
    virtual void DrawGlyphs(const Font& font, const std::vector<GlyphQuad>& glyphs,
                            const Color& color) = 0;
    // Clips everything drawn until the matching PopClip (scroll views).
    virtual void PushClip(const ScreenRect& rect) = 0;
    virtual void PopClip() = 0;
};

}  // namespace engine

#pragma once

#include <string>

#include <glm/mat4x4.hpp>

#include "engine/ui/TextLayout.h"
#include "engine/ui/UiGraphic.h"

namespace engine {

// A screen text label laid out inside its rectangle (see TextLayout for markup).
// Layout works in the rect's local units, so it does not depend on the label being
// drawn or on its scale. Not a hit target unless set so.
class Text : public UiGraphic {
public:
    Text() : UiGraphic(false) {}

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size < 0 ? 0 : size; }
    TextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
    bool Bold() const { return bold_; }
    void SetBold(bool bold) { bold_ = bold; }
    bool Wrap() const { return wrap_; }
    void SetWrap(bool wrap) { wrap_ = wrap; }
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
    // Show only the first n characters (-1: all); markup is not counted.
    int VisibleCharacters() const { return visibleCharacters_; }
    void SetVisibleCharacters(int count) { visibleCharacters_ = count < -1 ? -1 : count; }

    // Characters of the text without markup.
    int LaidOutCharacterCount() const;
    // The layout in the rect's local units.
    TextLayoutResult Layout() const;

    void Paint(UiPainter& painter) const override;

private:
    std::string text_;
    int fontSize_ = 32;
    TextAlignment alignment_ = TextAlignment::UpperLeft;
    bool bold_ = false;
    bool wrap_ = true;
    float lineSpacing_ = 1.0f;
    int visibleCharacters_ = -1;

    // The last layout and what it was made from: labels rarely change between frames.
    struct LayoutKey {
        std::string text;
        TextLayoutSettings settings;
        ScreenRect rect;
    };
    mutable LayoutKey cachedKey_;
    mutable TextLayoutResult cachedLayout_;
    mutable bool hasCache_ = false;
};

// Moves a layout made in an object's local units to screen pixels.
void ToPixels(TextLayoutResult& layout, const glm::mat4& world);
// Draws laid-out glyphs (already in pixels) in runs of one font and one colour.
void PaintGlyphRuns(UiPainter& painter, const TextLayoutResult& layout, const Color& baseColor);

}  // namespace engine

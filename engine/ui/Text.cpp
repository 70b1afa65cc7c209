/*
 * Turns a label's text into glyph quads and hands them to the painter. Painting gets a layout in
 * the rect's local units, moves it to pixels with the object's world matrix, then draws it in
 * runs. The layout is kept beside the inputs it came from and is redone when one of them differs.
 */
#include "engine/ui/Text.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

int Text::LaidOutCharacterCount() const {
    return TextLayout::CharacterCount(text_);
}

TextLayoutResult Text::Layout() const {
    TextLayoutSettings settings;
    settings.size = static_cast<float>(fontSize_);
    settings.alignment = alignment_;
    settings.bold = bold_;
    settings.wrap = wrap_;
    settings.lineSpacing = lineSpacing_;
    settings.visibleCharacters = visibleCharacters_;
    const ScreenRect rect = UiRect().LocalRect();
    const LayoutKey& k = cachedKey_;
    const TextLayoutSettings& c = k.settings;
    // Inputs are compared by value, so the setters need not mark anything dirty. A new setting
    // that affects layout must join this test, or an old layout is returned.
    if (hasCache_ && k.text == text_ && c.size == settings.size &&
        c.alignment == settings.alignment && c.bold == settings.bold && c.wrap == settings.wrap &&
        c.lineSpacing == settings.lineSpacing &&
        c.visibleCharacters == settings.visibleCharacters && k.rect.min == rect.min &&
        k.rect.max == rect.max) {
        return cachedLayout_;
    }
    cachedLayout_ = TextLayout::Layout(text_, rect, settings);
    cachedKey_ = {text_, settings, rect};
    hasCache_ = true;
    return cachedLayout_;
}

void Text::Paint(UiPainter& painter) const {
    if (text_.empty() || visibleCharacters_ == 0) {
        return;
    }
    // This is a copy, so the move to pixels leaves the cached local layout intact.
    TextLayoutResult layout = Layout();
    UiRect().Rect();  // places the object for this frame before its transform is read
    ToPixels(layout, Object().WorldMatrix());
    PaintGlyphRuns(painter, layout, DrawColor());
}

void ToPixels(TextLayoutResult& layout, const glm::mat4& world) {
    for (GlyphQuad& quad : layout.quads) {
        quad.p0 = glm::vec2(world * glm::vec4(quad.p0, 0.0f, 1.0f));
        quad.p1 = glm::vec2(world * glm::vec4(quad.p1, 0.0f, 1.0f));
    }
}

void PaintGlyphRuns(UiPainter& painter, const TextLayoutResult& layout, const Color& baseColor) {
    std::vector<GlyphQuad> run;
    const Font* runFont = nullptr;
    Color runColor;
    for (std::size_t i = 0; i < layout.quads.size(); ++i) {
        const GlyphStyle& style = layout.styles[i];
        Color color = baseColor;
        if (style.hasColor) {
            color = style.color;
            // Tagged glyphs fade with the label: a tag alpha of 0.5 under a base alpha of 0.5
            // draws at 0.25.
            color.a *= baseColor.a;
        }
        // Red, red, blue makes two draws: the red pair goes out when blue arrives.
        if (!run.empty() && (style.font != runFont || color != runColor)) {
            painter.DrawGlyphs(*runFont, run, runColor);
            run.clear();
        }
        runFont = style.font;
        runColor = color;
        run.push_back(layout.quads[i]);
    }
    if (!run.empty()) {
        painter.DrawGlyphs(*runFont, run, runColor);
    }
}

}  // namespace engine

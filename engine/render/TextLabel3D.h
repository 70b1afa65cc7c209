#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// Text in the 3D world (error texts, signs, portal level labels), laid out with the
// game's font. Size is the glyph height in world units, before the object's scale.
// Alignment places the block against the object's origin (MiddleCenter centres it).
// Fixed labels lie in the object's x-y plane and read correctly from a camera looking
// along the object's forward; billboards always face the camera.
class TextLabel3D : public Behaviour {
public:
    TextLabel3D() = default;
    explicit TextLabel3D(std::string text) : text_(std::move(text)) {}

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    float FontSize() const { return size_; }
    void SetFontSize(float size);
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    TextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment);
    bool Bold() const { return bold_; }
    void SetBold(bool bold);
    bool Billboard() const { return billboard_; }
    void SetBillboard(bool billboard) { billboard_ = billboard; }
    // A billboard that matters: while more than a sliver of it shows, it is drawn moved in from the
    // screen's sides (and smaller, when it is wider than the screen) so that it is never cut at
    // an edge. Its object does not move.
    bool KeepOnScreen() const { return keepOnScreen_; }
    void SetKeepOnScreen(bool keep) { keepOnScreen_ = keep; }

    // The glyphs in label space (x right, y up, world units before scale); laid out again
    // only after a change.
    const TextLayoutResult& Layout() const;

    // Joins the world's list of these while active and enabled; the renderer draws that list.
    void OnEnable() final;
    void OnDisable() final;

private:
    std::string text_;
    float size_ = 1.0f;
    Color color_ = Color::White();
    TextAlignment alignment_ = TextAlignment::MiddleCenter;
    bool bold_ = false;
    bool billboard_ = false;
    bool keepOnScreen_ = false;
    mutable bool dirty_ = true;
    mutable TextLayoutResult layout_;
};

}  // namespace engine

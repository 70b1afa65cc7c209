#pragma once

#include "engine/base/Color.h"
#include "engine/ui/UiElement.h"

namespace engine {

// A UI element with a colour that can be a hit target (images, raw images, texts).
// The drawn colour is Color() times the tint, which buttons use for their pressed and
// disabled looks without touching the colour that game code sets and reads.
class UiGraphic : public UiElement {
public:
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    const Color& Tint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }
    Color DrawColor() const;

    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }
    bool IsHitTarget() const override { return raycastTarget_; }

protected:
    explicit UiGraphic(bool raycastTarget = true) : raycastTarget_(raycastTarget) {}

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_;
};

}  // namespace engine

#pragma once

#include <memory>

#include "engine/ui/UiGraphic.h"

namespace engine {

// A coloured rectangle, optionally textured, optionally filled only in part (gauges).
class Image : public UiGraphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    const std::shared_ptr<const UiTexture>& Texture() const { return texture_; }
    void SetTexture(std::shared_ptr<const UiTexture> texture) { texture_ = std::move(texture); }

    Type GetType() const { return type_; }
    void SetType(Type type) { type_ = type; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    // 0..1; values outside are clamped, NaN reads as 0.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    // Horizontal fills from the left, vertical from the bottom, radial clockwise from
    // the top; reversed fills from the right, from the top, or counter-clockwise.
    bool FillReversed() const { return fillReversed_; }
    void SetFillReversed(bool reversed) { fillReversed_ = reversed; }

    void Paint(UiPainter& painter) const override;

private:
    void PaintRadial(UiPainter& painter, const ScreenRect& rect) const;

    std::shared_ptr<const UiTexture> texture_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1.0f;
    bool fillReversed_ = false;

    // The radial fill is drawn as a masked texture, rebuilt when its inputs change.
    mutable UiTexture radialMask_;
    mutable float maskAmount_ = -1.0f;
    mutable bool maskReversed_ = false;
    mutable const UiTexture* maskSource_ = nullptr;
    mutable unsigned maskSourceRevision_ = 0;
};

}  // namespace engine

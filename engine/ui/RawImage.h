#pragma once

#include <memory>

#include "engine/ui/UiGraphic.h"

namespace engine {

// A texture (or, without one, a plain colour) shown over the rectangle, tinted by the
// colour with its alpha (fade masks).
class RawImage : public UiGraphic {
public:
    const std::shared_ptr<const UiTexture>& Texture() const { return texture_; }
    void SetTexture(std::shared_ptr<const UiTexture> texture) { texture_ = std::move(texture); }
    // The part of the texture shown, in texture coordinates.
    const ScreenRect& UvRect() const { return uvRect_; }
    void SetUvRect(const ScreenRect& uv) { uvRect_ = uv; }

    void Paint(UiPainter& painter) const override;

private:
    std::shared_ptr<const UiTexture> texture_;
    ScreenRect uvRect_{glm::vec2(0.0f), glm::vec2(1.0f)};
};

}  // namespace engine

#pragma once

#include <memory>

#include "engine/ui/UiPainter.h"

namespace content {

// The few HUD pictures, drawn in code once per run: white shapes with soft edges that an image
// tints (bars, the joystick), and the gold coin, which keeps its own colours.
class HudTextures {
public:
    // A round disc; ring > 0 leaves a hole, ring being the band's share of the radius. The
    // edge fades over `softness` of the radius.
    static std::shared_ptr<const engine::UiTexture> Disc(float ring = 0.0f, float softness = 0.08f);
    // A rounded bar of this aspect (width / height): round ends stay round when the image has
    // the same proportions.
    static std::shared_ptr<const engine::UiTexture> Pill(float aspect);
    // A gold coin with a rim and a shine.
    static std::shared_ptr<const engine::UiTexture> Coin();
};

}  // namespace content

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
    // A rounded rectangle for an image of this size in reference units, corners of `radius`
    // (half the height gives round ends): drawn at half size, so corners stay round when the
    // image is shown at about its size.
    static std::shared_ptr<const engine::UiTexture> RoundedRect(float width, float height,
                                                                float radius);
    // A gold coin with a rim and a shine.
    static std::shared_ptr<const engine::UiTexture> Coin();
    // A white arrow with a dark rim, pointing right turned by direction x 45 degrees
    // counter-clockwise (0..7): an image tints the white and keeps the rim dark.
    static std::shared_ptr<const engine::UiTexture> Arrow(int direction);
};

}  // namespace content

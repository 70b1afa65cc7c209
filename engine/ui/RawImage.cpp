/*
 * Fills the rectangle with the chosen texture part or a plain colour, and skips fully transparent
 * colours.
 */
#include "engine/ui/RawImage.h"

namespace engine {

void RawImage::Paint(UiPainter& painter) const {
    const Color color = DrawColor();
    if (color.a <= 0.0f) {
        return;
    }
    if (texture_) {
        painter.DrawTexture(PixelRect(), *texture_, color, uvRect_.min, uvRect_.max);
    } else {
        painter.FillRect(PixelRect(), color);
    }
}

}  // namespace engine

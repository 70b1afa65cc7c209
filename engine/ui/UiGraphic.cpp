/*
 * Multiplies colour and tint channel by channel, alpha included, so a white tint changes nothing.
 */
#include "engine/ui/UiGraphic.h"

namespace engine {

Color UiGraphic::DrawColor() const {
    return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

}  // namespace engine

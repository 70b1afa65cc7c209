#pragma once

#include "engine/base/Color.h"
#include "engine/tween/Tween.h"

namespace engine {

class MeshRenderer;

// Tweens the colour of one of a renderer's materials (its own instance, made on
// first use) to a target. The tween's target is that material instance, and it is
// dropped silently if the renderer is destroyed.
Tween TweenMaterialColor(MeshRenderer& renderer, int materialIndex, const Color& color,
                         float duration);

}  // namespace engine

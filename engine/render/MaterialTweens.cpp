/*
 * Builds a colour tween that reads and writes through the renderer by slot index, so it follows
 * whatever material the slot holds at that moment.
 */
#include "engine/render/MaterialTweens.h"

#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"

namespace engine {

Tween TweenMaterialColor(MeshRenderer& renderer, int materialIndex, const Color& color,
                         float duration) {
    // The callbacks capture this raw pointer, so Life() is passed along with the target.
    MeshRenderer* const target = &renderer;
    return Tweens::To<Color>(
        [target, materialIndex] { return target->GetColor(materialIndex); },
        [target, materialIndex](Color value) { target->SetColor(value, materialIndex); }, color,
        duration, TweenTarget(&renderer.MaterialInstance(materialIndex), renderer.Life()));
}

}  // namespace engine

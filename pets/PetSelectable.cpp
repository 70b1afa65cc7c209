/*
 * Switches a view between two scales that OnCreate derives once from the model's starting scale,
 * so repeated selection cannot add up growth.
 */
#include "pets/PetSelectable.h"

#include "engine/tween/Tweens.h"

namespace Zipwell::Scripts {

namespace {

constexpr float kSelectDuration = 0.5f;
constexpr float kDeselectDuration = 0.1f;

}  // namespace

void PetSelectable::OnCreate() {
    normalScale = Scaled().LocalScale();
    selectedScale = normalScale * selectedFactorScale;
}

void PetSelectable::SetSelected(bool selected) {
    if (isSelected && selected) {
        return;
    }
    isSelected = selected;
    engine::SceneObject& scaled = Scaled();
    // The running tween is ended first, so that two tweens never drive the same scale.
    engine::Tweens::Kill(scaled, /*complete=*/true);
    engine::Tweens::ScaleTo(scaled, selected ? selectedScale : normalScale,
                            selected ? kSelectDuration : kDeselectDuration)
        .SetEase(engine::Ease::OutElastic);
}

}  // namespace Zipwell::Scripts

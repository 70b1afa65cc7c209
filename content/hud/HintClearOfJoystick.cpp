/*
 * Gathers the hint's graphics once, then retints them each frame by whether the joystick is
 * active.
 */
#include "content/hud/HintClearOfJoystick.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiGraphic.h"

namespace content {

void HintClearOfJoystick::OnFirstFrame() {
    Object().GetBehavioursInChildren<engine::UiGraphic>(graphics_, true);
}

void HintClearOfJoystick::AfterFrame() {
    // A null joystick counts as hidden, so the hint stays fully opaque.
    const bool shown = joystick != nullptr && joystick->ActiveInHierarchy();
    const engine::Color tint{1.0f, 1.0f, 1.0f, shown ? kFadedAlpha : 1.0f};
    for (engine::UiGraphic* graphic : graphics_) {
        graphic->SetTint(tint);
    }
}

}  // namespace content

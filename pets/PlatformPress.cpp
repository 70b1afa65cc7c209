/*
 * Moves a platform's top between two stored heights and fades two renderers between grey and their
 * stored colours. Capture must run first, while the platform is raised, since both animations aim
 * at what it stored. Any of the three parts may be null and is then left out.
 */
#include "pets/PlatformPress.h"

#include <utility>

#include "engine/render/MaterialTweens.h"
#include "engine/tween/Tweens.h"

void PlatformPress::Capture() {
    if (view != nullptr) {
        yUp = view->LocalPosition().y;
        // A top resting at local height 1.0 sinks to 0.85.
        yDown = yUp - kDepth;
    }
    if (button != nullptr) {
        buttonColor = button->GetColor();
    }
    if (charMesh != nullptr) {
        charColor = charMesh->GetColor();
    }
}

void PlatformPress::Play() const {
    if (view != nullptr) {
        engine::Tweens::Punch(*view, glm::vec3(0.05f), kPunchDuration, 10, 1.0f)
            .SetEase(engine::Ease::OutCircular);
        engine::Tweens::LocalMoveY(*view, yDown, kSinkDuration);
    }
    for (engine::MeshRenderer* renderer : {button, charMesh}) {
        if (renderer != nullptr) {
            // The fade waits 0.15 s and lasts 0.2 s, so it ends at 0.35 s, just after the 0.3 s
            // sink.
            engine::TweenMaterialColor(*renderer, 0, kPressedColor, kFadeDuration)
                .SetDelay(kFadeDelay);
        }
    }
}

void PlatformPress::Raise() const {
    if (view != nullptr) {
        engine::Tweens::LocalMoveY(*view, yUp, kSinkDuration);
    }
    for (const auto& [renderer, color] :
         {std::pair{button, buttonColor}, std::pair{charMesh, charColor}}) {
        if (renderer != nullptr) {
            engine::TweenMaterialColor(*renderer, 0, color, kFadeDuration).SetDelay(kFadeDelay);
        }
    }
}

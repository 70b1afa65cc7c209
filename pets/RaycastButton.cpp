/*
 * Runs the shared press list, then the button's own, then slides the texture out and back if there
 * is a renderer.
 */
#include "pets/RaycastButton.h"

#include <algorithm>

#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr float kPressHalfDuration = 0.2f;

}  // namespace

engine::CallbackList<RaycastButton&>& RaycastButton::OnAnyPress() {
    static engine::CallbackList<RaycastButton&> presses;
    return presses;
}

void RaycastButton::Press() {
    OnAnyPress().Raise(*this);
    OnClick.Raise();
    if (renderer == nullptr) {
        return;
    }
    // The tween runs on after this call, so it captures copies and a reference checked at each
    // step, not this button.
    engine::ObjectRef<engine::MeshRenderer> target(renderer);
    const glm::vec2 rest = from;
    const glm::vec2 peak = to;
    const auto apply = [target, rest, peak](float p) {
        if (engine::MeshRenderer* r = target.Get()) {
            r->MaterialInstance().SetTextureOffset(rest +
                                                   (peak - rest) * std::clamp(p, 0.0f, 1.0f));
        }
    };
    // Two loops of 0.2 s: out to the peak, then back to rest, 0.4 s in all.
    engine::Tweens::To<float>([] { return 0.0f; }, apply, 1.0f, kPressHalfDuration,
                              engine::TweenTarget(*renderer))
        .SetEase(engine::Ease::OutCircular)
        .SetLoops(2, engine::LoopType::Yoyo);
}

// engine/tween: tweens of transforms and values, eases, sequences, loops, punch, kill per
// target.
// Depends on: engine/scene, engine/time.
// Start here (the API game code uses), then Tween.h, TweenSequence.h and Ease.h;
// TweenManager.h runs them each frame.

#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include <glm/vec3.hpp>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSequence.h"

namespace engine {

class SceneObject;

// The tweening API game code uses. Every tween reads its start value when it
// actually starts (after its delay, or when its sequence reaches it), plays from the
// next tween update, eases with Ease::Default unless told otherwise and ends on the
// exact target value. Transform tweens have the scene object as their target.
//
//   Tweens::ScaleTo(orb, glm::vec3(1.0f), 0.75f).SetEase(Ease::OutElastic);
//   Tweens::MoveY(hand, y, 1.0f).SetLoops(-1, LoopType::Yoyo);
//   Tweens::Kill(view, /*complete=*/true);
namespace Tweens {

// Local scale.
Tween ScaleTo(SceneObject& object, const glm::vec3& scale, float duration);
Tween ScaleTo(SceneObject& object, float uniformScale, float duration);
// World position, one axis (the other two stay as they are at each update) or whole.
Tween MoveX(SceneObject& object, float x, float duration);
Tween MoveY(SceneObject& object, float y, float duration);
Tween MoveZ(SceneObject& object, float z, float duration);
Tween Move(SceneObject& object, const glm::vec3& position, float duration);
// Local position: the height alone, or whole.
Tween LocalMoveY(SceneObject& object, float y, float duration);
Tween LocalMove(SceneObject& object, const glm::vec3& position, float duration);

// A damped wobble of the local scale about its value at the start, ending exactly
// there. The offset at eased progress e is
//     strength * (1 - e) * sin(pi * swings * e),   swings = max(1, 2 * vibrato * duration),
// with each swing back past the start scaled by elasticity (0..1): vibrato is
// the number of full oscillations per second, elasticity 0 only ever pushes outwards.
Tween Punch(SceneObject& object, const glm::vec3& strength, float duration, int vibrato = 10,
            float elasticity = 1.0f);

// A value of type T (float, glm::vec2/3/4 or Color) read through getter at the start
// and written through setter every update. target names what the value belongs to,
// for Kill(target) and, with a liveness token, to drop the tween once it is gone.
//
//   Tweens::To<float>([&] { return p; }, [&](float v) { p = v; }, 1.0f, 0.2f)
//       .SetLoops(2, LoopType::Yoyo)
//       .OnUpdate([&](float v) { ApplyOffset(v); });
template <typename T>
ValueTween<T> To(std::type_identity_t<std::function<T()>> getter,
                 std::type_identity_t<std::function<void(T)>> setter,
                 const std::type_identity_t<T>& to, float duration, TweenTarget target = {}) {
    TweenManager& manager = TweenManager::Current();
    if constexpr (std::is_same_v<T, float>) {
        return ValueTween<T>(manager.AddFloat(std::move(getter), std::move(setter), to, duration,
                                              std::move(target)));
    } else {
        std::function<glm::vec4()> get;
        if (getter) {
            get = [getter = std::move(getter)] { return tween_detail::ToVec4(getter()); };
        }
        std::function<void(const glm::vec4&)> set;
        if (setter) {
            set = [setter = std::move(setter)](const glm::vec4& v) {
                setter(tween_detail::FromVec4<T>(v));
            };
        }
        return ValueTween<T>(manager.AddVector(
            std::move(get), std::move(set), tween_detail::ToVec4(to), duration, std::move(target)));
    }
}

// An empty sequence; fill it with Append, Join and AppendCallback before it plays.
TweenSequence Sequence();

// Ends every tween made directly on the target (tweens inside sequences play on).
// complete: each jumps to its end value and runs its completion callback; endless
// ones end at once. Otherwise they stop where they are. Returns how many ended.
int Kill(const TweenTarget& target, bool complete = false);
// The same for one tween or sequence.
void Kill(Tween tween, bool complete = false);
bool IsPlaying(Tween tween);

}  // namespace Tweens

}  // namespace engine

/*
 * Each call looks the tween up by id in the manager current at that moment, so a handle holds no
 * pointer that could dangle.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenManager.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
    TweenManager::Current().SetEase(id_, ease);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    TweenManager::Current().SetDelay(id_, seconds);
    return *this;
}

// A count of 0 plays once and any negative count is endless; a sequence turns Yoyo into Restart.
Tween& Tween::SetLoops(int loops, LoopType type) {
    TweenManager::Current().SetLoops(id_, loops, type);
    return *this;
}

Tween& Tween::OnComplete(Callback<void()> callback) {
    TweenManager::Current().SetOnComplete(id_, std::move(callback));
    return *this;
}

Tween& Tween::OnUpdate(Callback<void()> callback) {
    TweenManager::Current().SetOnUpdate(id_, std::move(callback));
    return *this;
}

bool Tween::IsPlaying() const {
    return TweenManager::Current().IsPlaying(id_);
}

void Tween::Kill(bool complete) {
    TweenManager::Current().Kill(id_, complete);
}

// Stored apart from the plain OnUpdate callback, so a tween can have both; this one runs first.
void Tween::SetValueUpdate(std::function<void(const glm::vec4&)> callback) {
    TweenManager::Current().SetOnUpdateValue(id_, std::move(callback));
}

}  // namespace engine

/*
 * Forwards each call to the current TweenManager along with the stored id, so the handle holds no
 * timeline of its own and copies of it act on the same sequence. The building calls return the
 * handle for chaining, and their order matters: an appended tween, callback or gap goes at the
 * duration reached so far.
 */
#include "engine/tween/TweenSequence.h"

#include "engine/tween/TweenManager.h"

namespace engine {

TweenSequence& TweenSequence::Append(Tween tween) {
    TweenManager::Current().Append(id_, tween.Id());
    return *this;
}

TweenSequence& TweenSequence::Join(Tween tween) {
    TweenManager::Current().Join(id_, tween.Id());
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(Callback<void()> callback) {
    TweenManager::Current().AppendCallback(id_, std::move(callback));
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    TweenManager::Current().AppendInterval(id_, seconds);
    return *this;
}

TweenSequence& TweenSequence::SetDelay(float seconds) {
    TweenManager::Current().SetDelay(id_, seconds);
    return *this;
}

TweenSequence& TweenSequence::SetLoops(int loops) {
    // Restart is the only loop type passed for a sequence, so each loop plays forwards from the
    // first element.
    TweenManager::Current().SetLoops(id_, loops, LoopType::Restart);
    return *this;
}

TweenSequence& TweenSequence::OnComplete(Callback<void()> callback) {
    TweenManager::Current().SetOnComplete(id_, std::move(callback));
    return *this;
}

TweenSequence& TweenSequence::OnUpdate(Callback<void()> callback) {
    TweenManager::Current().SetOnUpdate(id_, std::move(callback));
    return *this;
}

float TweenSequence::Duration() const {
    return TweenManager::Current().SequenceDuration(id_);
}

bool TweenSequence::IsPlaying() const {
    return TweenManager::Current().IsPlaying(id_);
}

void TweenSequence::Kill(bool complete) {
    TweenManager::Current().Kill(id_, complete);
}

}  // namespace engine

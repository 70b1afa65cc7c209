#pragma once

#include "engine/base/Callback.h"
#include "engine/tween/Tween.h"

namespace engine {

// A handle to a sequence: tweens and callbacks laid out on one timeline, played
// from the next tween update after it is made. Build it in one go, before it
// plays; additions to a sequence that has started are refused.
//
//   Tweens::Sequence()
//       .Append(Tweens::ScaleTo(text, 1.0f, 0.5f))
//       .Join(Tweens::MoveY(text, y + 2.0f, 1.6f))
//       .Append(Tweens::ScaleTo(text, 0.0f, 0.4f));  // 1.6 s .. 2.0 s
//
// A tween reads its start value when the sequence reaches it, so a later tween on
// the same property starts from where the earlier one ended. A nested tween keeps
// its own delay and loops: its slot lasts delay + duration x loops.
class TweenSequence {
public:
    TweenSequence() = default;
    explicit TweenSequence(TweenId id) : id_(id) {}

    TweenId Id() const { return id_; }
    // A sequence nests in another sequence and is killed like any tween.
    operator Tween() const { return Tween(id_); }  // NOLINT(google-explicit-constructor)

    // Starts the tween once everything so far has ended (at the current duration).
    TweenSequence& Append(Tween tween);
    // Starts the tween together with the most recently appended element.
    TweenSequence& Join(Tween tween);
    // Runs the callback at the current duration.
    TweenSequence& AppendCallback(Callback<void()> callback);
    // Leaves a gap of this many seconds.
    TweenSequence& AppendInterval(float seconds);

    TweenSequence& SetDelay(float seconds);
    // loops counts the first play; -1 loops forever. Each loop replays from the first
    // element, and every tween reads its start value afresh when reached again;
    // target values stay as they were given when the sequence was built.
    TweenSequence& SetLoops(int loops);
    // Runs after the last element of the last loop (or on a kill with completion).
    TweenSequence& OnComplete(Callback<void()> callback);
    TweenSequence& OnUpdate(Callback<void()> callback);

    // Seconds of one loop, as built so far (infinite with an endless element).
    float Duration() const;
    bool IsPlaying() const;
    // complete: every element not yet played jumps to its end (callbacks included),
    // then the completion callback runs; no further loops. Otherwise: stops in place.
    void Kill(bool complete = false);

private:
    TweenId id_ = 0;
};

}  // namespace engine

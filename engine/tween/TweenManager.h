#pragma once

#include <functional>
#include <memory>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/base/Callback.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSequence.h"

namespace engine {

class SceneObject;

// The transform properties a tween can animate. Single-axis world positions write
// that axis only, keeping the other two as they are at each update.
enum class TweenProperty {
    LocalScale,
    Position,
    PositionX,
    PositionY,
    PositionZ,
    LocalPosition,
    LocalPositionY,
};

// Owns and plays every tween and sequence: an engine service (engine/base/Service.h).
// The app makes and installs one and calls Update once per frame, after the frame's
// update routines; game code reaches it through the Tweens functions (Tweens.h) and
// the handles they return.
//
// Rules: tweens update in creation order, so of two tweens on one property the
// newer writes last and wins, and the older writes again once the newer has ended;
// starting a tween never kills another. A tween whose target is gone is dropped
// silently. Tweens on inactive objects keep running.
class TweenManager {
public:
    static constexpr const char* kServiceName = "tween manager";

    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager& Current();
    static bool HasCurrent();

    // Advances every tween by dt seconds. Tweens made during the update start at
    // the next one.
    void Update(float dt);

    // --- making tweens (Tweens.h is the friendlier face) ------------------------------
    // A single-axis property takes its value from to.x.
    Tween AddTransform(SceneObject& object, TweenProperty property, const glm::vec3& to,
                       float duration);
    // See Tweens::Punch for the shape.
    Tween AddPunchScale(SceneObject& object, const glm::vec3& strength, float duration, int vibrato,
                        float elasticity);
    Tween AddFloat(std::function<float()> getter, std::function<void(float)> setter, float to,
                   float duration, TweenTarget target);
    Tween AddVector(std::function<glm::vec4()> getter, std::function<void(const glm::vec4&)> setter,
                    const glm::vec4& to, float duration, TweenTarget target);
    TweenSequence AddSequence();

    // --- what the handles do (ended or unknown ids are no-ops) -------------------------
    void SetEase(TweenId id, Ease ease);
    void SetDelay(TweenId id, float seconds);
    void SetLoops(TweenId id, int loops, LoopType type);
    void SetOnComplete(TweenId id, Callback<void()> callback);
    void SetOnUpdate(TweenId id, Callback<void()> callback);
    void SetOnUpdateValue(TweenId id, std::function<void(const glm::vec4&)> callback);
    bool IsPlaying(TweenId id) const;
    void Kill(TweenId id, bool complete);
    // Kills the tweens made directly on the target (not those inside sequences).
    // Returns how many it ended.
    int KillTarget(const void* key, bool complete);
    // Stops everything at once, without completion.
    void KillAll();
    // Tweens and sequences playing outside sequences.
    int PlayingCount() const;

    void Append(TweenId sequence, TweenId tween);
    void Join(TweenId sequence, TweenId tween);
    void AppendCallback(TweenId sequence, Callback<void()> callback);
    void AppendInterval(TweenId sequence, float seconds);
    float SequenceDuration(TweenId sequence) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/base/Callback.h"
#include "engine/base/Color.h"
#include "engine/base/Life.h"
#include "engine/tween/Ease.h"

namespace engine {

// Identifies one tween or sequence of the current tween manager; 0 is no tween.
using TweenId = std::uint64_t;

// How a looping tween starts its next loop: Restart plays again from the start
// value; Yoyo plays the previous leg backwards (the eased curve in reverse time).
enum class LoopType : std::uint8_t { Restart, Yoyo };

// The object a tween animates. Its key is what Tweens::Kill(target) matches; its
// liveness token, when there is one, drops the tween silently once the object is
// gone. Scene objects and behaviours convert implicitly; other owners (a material
// instance, say) pass their address and, if they can die, a token of their own.
struct TweenTarget {
    const void* key = nullptr;
    std::shared_ptr<LifeToken> life;

    TweenTarget() = default;
    TweenTarget(const void* targetKey,  // NOLINT(google-explicit-constructor)
                std::shared_ptr<LifeToken> token = {})
        : key(targetKey), life(std::move(token)) {}
    TweenTarget(const LifeObject& object)  // NOLINT(google-explicit-constructor)
        : key(&object), life(object.Life()) {}
    TweenTarget(const LifeObject* object)  // NOLINT(google-explicit-constructor)
        : key(object), life(object ? object->Life() : nullptr) {}
};

// A handle to a tween: a small value that stays safe to use after the tween has
// ended (every call is then a no-op). The options chain and apply to the tween
// from its next update; give them before the tween starts to be sure.
//
//   Tweens::ScaleTo(orb, glm::vec3(1.0f), 0.75f).SetEase(Ease::OutElastic);
//
// A tween added to a sequence is played by the sequence from then on; its own
// handle reads as ended, and the sequence's handle controls it.
class Tween {
public:
    Tween() = default;
    explicit Tween(TweenId id) : id_(id) {}

    TweenId Id() const { return id_; }

    Tween& SetEase(Ease ease);
    // Waits this long before starting (and reading the start value).
    Tween& SetDelay(float seconds);
    // loops counts the first play too; -1 loops forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs once the tween has ended by itself or by a kill with completion.
    Tween& OnComplete(Callback<void()> callback);
    // Runs after every update of the tween, once its new value is written.
    Tween& OnUpdate(Callback<void()> callback);

    // True from creation (delay included) until the tween ends or is killed.
    bool IsPlaying() const;
    // complete: jump to the end value, run the completion callback and end (an
    // endless tween ends at once). Otherwise: stop where it is, no callback.
    void Kill(bool complete = false);

    bool operator==(const Tween& other) const { return id_ == other.id_; }

protected:
    void SetValueUpdate(std::function<void(const glm::vec4&)> callback);

private:
    TweenId id_ = 0;
};

namespace tween_detail {

// Generic tweens carry every value type as a 4-vector internally.
inline glm::vec4 ToVec4(float v) {
    return {v, 0.0f, 0.0f, 0.0f};
}
inline glm::vec4 ToVec4(const glm::vec2& v) {
    return {v.x, v.y, 0.0f, 0.0f};
}
inline glm::vec4 ToVec4(const glm::vec3& v) {
    return {v.x, v.y, v.z, 0.0f};
}
inline glm::vec4 ToVec4(const glm::vec4& v) {
    return v;
}
inline glm::vec4 ToVec4(const Color& c) {
    return c.ToVec4();
}

template <typename T>
T FromVec4(const glm::vec4& v);
template <>
inline float FromVec4<float>(const glm::vec4& v) {
    return v.x;
}
template <>
inline glm::vec2 FromVec4<glm::vec2>(const glm::vec4& v) {
    return {v.x, v.y};
}
template <>
inline glm::vec3 FromVec4<glm::vec3>(const glm::vec4& v) {
    return {v.x, v.y, v.z};
}
template <>
inline glm::vec4 FromVec4<glm::vec4>(const glm::vec4& v) {
    return v;
}
template <>
inline Color FromVec4<Color>(const glm::vec4& v) {
    return Color::FromVec4(v);
}

}  // namespace tween_detail

// The handle of a tween of a value of type T (float, glm::vec2/3/4 or Color), whose
// update callback may also receive the value just written.
template <typename T>
class ValueTween : public Tween {
public:
    ValueTween() = default;
    explicit ValueTween(Tween tween) : Tween(tween) {}

    ValueTween& SetEase(Ease ease) {
        Tween::SetEase(ease);
        return *this;
    }
    ValueTween& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    ValueTween& SetLoops(int loops, LoopType type = LoopType::Restart) {
        Tween::SetLoops(loops, type);
        return *this;
    }
    ValueTween& OnComplete(Callback<void()> callback) {
        Tween::OnComplete(std::move(callback));
        return *this;
    }
    ValueTween& OnUpdate(Callback<void()> callback) {
        Tween::OnUpdate(std::move(callback));
        return *this;
    }
    // Runs after every update with the value the setter has just received.
    ValueTween& OnUpdate(std::function<void(const T&)> callback) {
        SetValueUpdate([callback = std::move(callback)](const glm::vec4& v) {
            callback(tween_detail::FromVec4<T>(v));
        });
        return *this;
    }
};

}  // namespace engine

/*
 * Moves the arrow along with the runner each frame and turns it part of the way towards its
 * target. SetTarget instead snaps position and facing at once, then switches the object on or off
 * and starts the scale tween.
 */
#include "tutorial/TutorialArrow.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kMinLength = 1e-4f;

}  // namespace

void TutorialArrow::OnCreate() {
    Object().SetParent(nullptr, /*keepWorldPose=*/true);
    // Read after leaving the parent, so it is the parentless scale SetTarget grows back to.
    normalScale = Object().LocalScale().x;
}

glm::vec3 TutorialArrow::GroundDirectionTo(const engine::SceneObject& to) const {
    const glm::vec3 d = to.Position() - Object().Position();
    // From (0, 0, 0) to (3, 5, 4), the part along up is 5 and (3, 0, 4) is left.
    return d - kUp * glm::dot(d, kUp);
}

void TutorialArrow::OnFrame() {
    if (follow != nullptr) {
        Object().SetPosition(follow->Position());
    }
    const engine::SceneObject* to = target.Get();
    if (to == nullptr) {
        return;
    }
    const glm::vec3 d = GroundDirectionTo(*to);
    if (glm::length(d) < kMinLength) {
        return;
    }
    const glm::vec3 forward = Object().Forward();
    // A 0.02 s frame gives 0.2; from 0.1 s on the clamp holds it at 1.
    const float t = std::clamp(engine::Time::DeltaTime() * kTurnRate, 0.0f, 1.0f);
    const glm::vec3 turned = forward + (d - forward) * t;
    // Opposite vectors can cancel out, and a zero vector cannot be normalized.
    if (glm::length(turned) > kMinLength) {
        Object().SetForward(glm::normalize(turned));
    }
}

void TutorialArrow::SetTarget(engine::SceneObject* newTarget) {
    // A hidden arrow has not ridden along: it faces the target from where the runner is.
    if (follow != nullptr) {
        Object().SetPosition(follow->Position());
    }
    if (newTarget != nullptr) {
        const glm::vec3 d = GroundDirectionTo(*newTarget);
        if (glm::length(d) > kMinLength) {
            Object().SetForward(glm::normalize(d));
        }
    }
    Object().SetActive(newTarget != nullptr);
    target = newTarget;
    // A later target replaces an earlier one's grow or shrink.
    engine::Tweens::Kill(Object());
    engine::Tweens::ScaleTo(Object(), newTarget != nullptr ? normalScale : 0.0f, kScaleDuration);
}

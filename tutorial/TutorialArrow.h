#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneObject.h"

// The world arrow both tutorials show the way with. It rides along with the runner and turns,
// on the ground plane, towards its target; without a target it is hidden. Content builds it
// as a child of the runner's area and points `follow` at the runner; on creation it leaves its
// parent, keeping where it is.
class TutorialArrow : public engine::Behaviour {
public:
    static constexpr float kScaleDuration = 0.3f;
    // How fast the arrow turns after a moving target: the share of the gap closed per second.
    static constexpr float kTurnRate = 10.0f;

    // Set by the level designer.
    engine::SceneObject* follow = nullptr;

    // Shows the arrow facing the target at once and grows it to its shown size; none hides it
    // at once.
    void SetTarget(engine::SceneObject* target);

    engine::SceneObject* Target() const { return target.Get(); }
    float NormalScale() const { return normalScale; }

    void OnCreate() override;
    void OnFrame() override;

private:
    // The way to the target along the ground; zero when there is none.
    glm::vec3 GroundDirectionTo(const engine::SceneObject& to) const;

    engine::ObjectRef<engine::SceneObject> target;
    float normalScale = 1.0f;
};

// core/camera: the gameplay cameras: the follow rig, cuts between views, the debug camera
// and fading what stands between the camera and the runner.
// Depends on: core/timing.
// Start here (the rig that trails the runner), then CameraCut.h, OccluderFade.h and
// IMainCameraOffsets.h (the debug menu's offsets, reached without depending on it).

#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Camera;
}

// The gameplay camera rig: stands at a fixed offset from its target and eases toward that
// place after every frame (after the target has moved), so the view trails the runner. The
// main-camera debug offsets are added on top at every use, so a developer's change is eased
// into as well. Sits on the rig object; `camera` (on the rig or a child) gets the field of view.
class SimpleFollowCamera : public engine::Behaviour {
public:
    // Smoothing time of the field of view and of the rotation.
    static constexpr float kFovSmoothTime = 1.0f;
    static constexpr float kRotationSmoothTime = 1.0f;

    // --- designer ---
    engine::Camera* camera = nullptr;
    glm::vec3 customPositionOffset{0.0f};
    // Degrees about x, y and z.
    glm::vec3 customRotationOffset{0.0f};
    float customFovOffset = 60.0f;
    float smoothTime = 0.3f;

    engine::Camera* Camera() const { return camera; }
    // Where the rig rests: the target's position plus both position offsets. Without a
    // target, the offsets alone.
    glm::vec3 FinalPositionOffset() const;
    glm::vec3 FinalRotationOffset() const;
    float FinalFovOffset() const;
    glm::vec3 DebugPositionOffset() const;
    glm::vec3 DebugRotationOffset() const;
    float DebugFovOffset() const;
    engine::SceneObject* Target() const { return target.Get(); }

    // Starts following target; instantUpdate puts the rig and the camera at their final
    // pose at once. A second Init replaces the first.
    void Init(engine::SceneObject& newTarget, bool instantUpdate);
    void Stop();

    // Kept running while the rig is hidden (the inventory room switches the gameplay camera
    // off and on again, and nobody calls Init afterwards); only destruction ends it.
    void OnDestroyed() override;

private:
    // The after-frame step, registered with the timed action service.
    void FollowTarget();

    engine::ObjectRef<engine::SceneObject> target;
    glm::quat rotationFollowVelocityRef{0.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 positionFollowVelocityRef{0.0f};
    float fovFollowVelocityRef = 0.0f;
};

#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Camera;
}

// Applies the main-camera debug offsets to a camera that follows nothing: the pose the camera
// had on its first frame is the base, and every change of an offset puts the camera at the
// base plus the new offset (offsets never add up).
class DebugCamera : public engine::Behaviour {
public:
    // Set on the first frame.
    static engine::ObjectRef<DebugCamera> Instance;

    // --- designer ---
    engine::Camera* camera = nullptr;

    engine::Camera* TargetCamera() const { return camera; }
    // Takes the camera's current pose as the base pose.
    void UpdateCamera();

    void OnMainPositionChangedHandler(glm::vec3 position);
    void OnMainRotationChangedHandler(glm::vec3 euler);
    void OnMainFovChangedHandler(float offset);

    glm::vec3 OriginalPos() const { return originalPos; }
    glm::vec3 OriginalRotation() const { return originalRotation; }
    float OriginalFov() const { return originalFov; }

    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    glm::vec3 originalPos{0.0f};
    // Degrees about x, y and z.
    glm::vec3 originalRotation{0.0f};
    float originalFov = 60.0f;
};

#pragma once

#include <glm/vec3.hpp>

#include "core/camera/IMainCameraOffsets.h"
#include "engine/base/CallbackList.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectRef.h"

// The generic settings page's behaviour. It holds the main-camera offsets that the game's
// cameras add to their pose, and becomes the cameras' holder of them on creation. The
// offsets start at zero and are changed only by the page's "Main Camera" item, which is why
// their setters are not public: each stores its value first and then raises its list.
class DebugGeneric : public engine::Behaviour, public IMainCameraOffsets {
public:
    // Set on creation; reads empty once the behaviour is gone.
    static engine::ObjectRef<DebugGeneric> Instance;

    // Raised with the new offset after each change.
    engine::CallbackList<glm::vec3> OnMainPositionChanged;
    engine::CallbackList<glm::vec3> OnMainRotationChanged;
    engine::CallbackList<float> OnMainFOVChanged;

    // World units.
    glm::vec3 MainCameraOffsetPosition() const override { return mainCameraOffsetPosition; }
    // Degrees about x, y and z.
    glm::vec3 MainCameraOffsetRotation() const override { return mainCameraOffsetRotation; }
    // Degrees.
    float MainCameraOffsetFOV() const override { return mainCameraOffsetFOV; }

    engine::CallbackList<glm::vec3>& MainPositionChanged() override {
        return OnMainPositionChanged;
    }
    engine::CallbackList<glm::vec3>& MainRotationChanged() override {
        return OnMainRotationChanged;
    }
    engine::CallbackList<float>& MainFOVChanged() override { return OnMainFOVChanged; }

    void OnCreate() override;
    void OnDestroyed() override;

protected:
    // The "Main Camera" item's reports.
    void SetMainCameraOffsetPosition(glm::vec3 position);
    void SetMainCameraOffsetRotation(glm::vec3 rotation);
    void SetMainCameraOffsetFOV(float fov);

private:
    glm::vec3 mainCameraOffsetPosition{0.0f};
    glm::vec3 mainCameraOffsetRotation{0.0f};
    float mainCameraOffsetFOV = 0.0f;
};

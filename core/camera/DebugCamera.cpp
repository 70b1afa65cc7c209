/*
 * Keeps a base pose and rewrites the camera from it whenever an offset changes. The first frame
 * records the base, subscribes to the three change lists and then applies the current offsets;
 * destruction unsubscribes. The handlers share the base fields, so the base has to be recorded
 * before any of them runs.
 */
#include "core/camera/DebugCamera.h"

#include "core/camera/IMainCameraOffsets.h"
#include "engine/base/Callback.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

engine::ObjectRef<DebugCamera> DebugCamera::Instance;

void DebugCamera::OnFirstFrame() {
    Instance = this;
    if (camera == nullptr) {
        engine::Log::Error("DebugCamera: no camera is set; the debug offsets are not applied");
        return;
    }
    UpdateCamera();
    if (IMainCameraOffsets* const offsets = IMainCameraOffsets::Current()) {
        offsets->MainPositionChanged().Add(
            engine::Bind(this, &DebugCamera::OnMainPositionChangedHandler));
        offsets->MainRotationChanged().Add(
            engine::Bind(this, &DebugCamera::OnMainRotationChangedHandler));
        offsets->MainFOVChanged().Add(engine::Bind(this, &DebugCamera::OnMainFovChangedHandler));
    } else {
        engine::Log::Warning("DebugCamera: there are no main-camera offsets to follow");
    }
    // The lists report only later changes, so offsets already in force are applied here by hand.
    // With no holder they read zero and the camera stays at its base.
    OnMainPositionChangedHandler(IMainCameraOffsets::CurrentPosition());
    OnMainRotationChangedHandler(IMainCameraOffsets::CurrentRotation());
    OnMainFovChangedHandler(IMainCameraOffsets::CurrentFOV());
}

void DebugCamera::OnDestroyed() {
    // The holder may have gone first, in which case there is no list left to leave.
    if (IMainCameraOffsets* const offsets = IMainCameraOffsets::Current()) {
        offsets->MainPositionChanged().Remove(
            engine::Bind(this, &DebugCamera::OnMainPositionChangedHandler));
        offsets->MainRotationChanged().Remove(
            engine::Bind(this, &DebugCamera::OnMainRotationChangedHandler));
        offsets->MainFOVChanged().Remove(engine::Bind(this, &DebugCamera::OnMainFovChangedHandler));
    }
}

// Call this only while no offset is applied, since the current pose becomes the base. With a base
// of 60 and an offset of 5 the field of view is 65; calling it then makes 65 the base, and the
// next offset of 5 gives 70.
void DebugCamera::UpdateCamera() {
    if (camera == nullptr) {
        return;
    }
    const engine::SceneObject& pose = camera->Object();
    originalFov = camera->FieldOfView();
    originalRotation = pose.EulerAngles();
    originalPos = pose.Position();
}

void DebugCamera::OnMainPositionChangedHandler(glm::vec3 position) {
    if (camera != nullptr) {
        camera->Object().SetPosition(originalPos + position);
    }
}

void DebugCamera::OnMainRotationChangedHandler(glm::vec3 euler) {
    if (camera != nullptr) {
        camera->Object().SetEulerAngles(originalRotation + euler);
    }
}

void DebugCamera::OnMainFovChangedHandler(float offset) {
    if (camera != nullptr) {
        camera->SetFieldOfView(originalFov + offset);
    }
}

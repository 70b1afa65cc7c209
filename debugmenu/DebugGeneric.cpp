/*
 * Keeps the main-camera offsets and reports their changes: each setter stores its value before
 * raising the matching list, so a listener that reads the getter during the raise already gets the
 * new offset.
 */
#include "debugmenu/DebugGeneric.h"

engine::ObjectRef<DebugGeneric> DebugGeneric::Instance;

void DebugGeneric::OnCreate() {
    Instance = this;
    IMainCameraOffsets::Attach(*this, *this);
}

void DebugGeneric::OnDestroyed() {
    IMainCameraOffsets::Detach(*this);
}

void DebugGeneric::SetMainCameraOffsetPosition(glm::vec3 position) {
    mainCameraOffsetPosition = position;
    OnMainPositionChanged.Raise(position);
}

void DebugGeneric::SetMainCameraOffsetRotation(glm::vec3 rotation) {
    mainCameraOffsetRotation = rotation;
    OnMainRotationChanged.Raise(rotation);
}

void DebugGeneric::SetMainCameraOffsetFOV(float fov) {
    mainCameraOffsetFOV = fov;
    OnMainFOVChanged.Raise(fov);
}

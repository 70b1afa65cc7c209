/*
 * Init registers FollowTarget with the update service, and each call eases the field of view,
 * position and rotation toward the Final values. Those are worked out anew every time from the
 * target, the custom offsets and the debug offsets, so changes to any of them are picked up while
 * following. The velocity members carry the easing from one step to the next, and Stop cancels the
 * registration.
 */
#include "core/camera/SimpleFollowCamera.h"

#include "core/camera/IMainCameraOffsets.h"
#include "core/camera/QuaternionUtil.h"
#include "core/timing/UpdateService.h"
#include "engine/base/Callback.h"
#include "engine/base/Log.h"
#include "engine/base/Quaternion.h"
#include "engine/base/SmoothDamp.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

glm::vec3 SimpleFollowCamera::DebugPositionOffset() const {
    return IMainCameraOffsets::CurrentPosition();
}

glm::vec3 SimpleFollowCamera::DebugRotationOffset() const {
    return IMainCameraOffsets::CurrentRotation();
}

float SimpleFollowCamera::DebugFovOffset() const {
    return IMainCameraOffsets::CurrentFOV();
}

glm::vec3 SimpleFollowCamera::FinalPositionOffset() const {
    const glm::vec3 targetPosition = target ? target->Position() : glm::vec3(0.0f);
    return targetPosition + customPositionOffset + DebugPositionOffset();
}

// The angles are added axis by axis, before any conversion to a quaternion.
glm::vec3 SimpleFollowCamera::FinalRotationOffset() const {
    return customRotationOffset + DebugRotationOffset();
}

// The custom value is the base rather than a correction: 60 with a debug offset of 5 gives 65.
float SimpleFollowCamera::FinalFovOffset() const {
    return customFovOffset + DebugFovOffset();
}

void SimpleFollowCamera::Init(engine::SceneObject& newTarget, bool instantUpdate) {
    // The service cancels one registration per call: two Inits must not leave two steps.
    Stop();
    target = &newTarget;
    // Without this the rig keeps its present pose and eases over from there.
    if (instantUpdate) {
        if (camera != nullptr) {
            camera->SetFieldOfView(FinalFovOffset());
        }
        Object().SetPosition(FinalPositionOffset());
        Object().SetRotation(engine::QuatFromEuler(FinalRotationOffset()));
    }
    if (!UpdateService::Instance) {
        engine::Log::Error(
            "SimpleFollowCamera: there is no timed action service; the camera "
            "will not follow");
        return;
    }
    UpdateService::Instance->AddActionToLateUpdate(
        engine::Bind(this, &SimpleFollowCamera::FollowTarget));
}

// The target is kept, so Target() still answers after a stop.
void SimpleFollowCamera::Stop() {
    if (UpdateService::Instance) {
        // This freshly bound callback stands for the one Init registered, so both must name the
        // same object and method.
        UpdateService::Instance->CancelAction(
            engine::Bind(this, &SimpleFollowCamera::FollowTarget));
    }
}

void SimpleFollowCamera::OnDestroyed() {
    Stop();
}

void SimpleFollowCamera::FollowTarget() {
    // A target destroyed before the rig (the end of a scene) leaves the view where it is.
    if (!target) {
        return;
    }
    const float deltaTime = engine::Time::DeltaTime();
    if (camera != nullptr) {
        camera->SetFieldOfView(engine::SmoothDamp(camera->FieldOfView(), FinalFovOffset(),
                                                  fovFollowVelocityRef, kFovSmoothTime, deltaTime));
    }
    engine::SceneObject& rig = Object();
    rig.SetPosition(engine::SmoothDamp(rig.Position(), FinalPositionOffset(),
                                       positionFollowVelocityRef, smoothTime, deltaTime));
    // Easing quaternions instead of angles takes the short way round: from 350 to 10 degrees about
    // one axis is a turn of 20, not 340.
    rig.SetRotation(
        QuaternionUtil::SmoothDamp(rig.Rotation(), engine::QuatFromEuler(FinalRotationOffset()),
                                   rotationFollowVelocityRef, kRotationSmoothTime, deltaTime));
}

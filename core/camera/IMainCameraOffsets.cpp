/*
 * Holds the one current offsets holder in a static record and answers the cameras' reads from it.
 * Each read goes through Current(), so a missing or destroyed holder gives zero offsets.
 */
#include "core/camera/IMainCameraOffsets.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectRef.h"

namespace {

struct AttachedOffsets {
    // Tracks the behaviour's lifetime, which the raw pointer beside it cannot do.
    engine::ObjectRef<engine::Behaviour> host;
    IMainCameraOffsets* offsets = nullptr;
};

AttachedOffsets& Attached() {
    static AttachedOffsets attached;
    return attached;
}

}  // namespace

void IMainCameraOffsets::Attach(engine::Behaviour& host, IMainCameraOffsets& offsets) {
    Attached() = AttachedOffsets{engine::ObjectRef<engine::Behaviour>(host), &offsets};
}

void IMainCameraOffsets::Detach(const IMainCameraOffsets& offsets) {
    // A holder that has already been replaced must not clear its successor when it detaches late.
    if (Attached().offsets == &offsets) {
        Attached() = AttachedOffsets{};
    }
}

IMainCameraOffsets* IMainCameraOffsets::Current() {
    const AttachedOffsets& attached = Attached();
    // The host is tested first because offsets would dangle once the host is destroyed.
    return attached.host ? attached.offsets : nullptr;
}

glm::vec3 IMainCameraOffsets::CurrentPosition() {
    const IMainCameraOffsets* const offsets = Current();
    return offsets != nullptr ? offsets->MainCameraOffsetPosition() : glm::vec3(0.0f);
}

glm::vec3 IMainCameraOffsets::CurrentRotation() {
    const IMainCameraOffsets* const offsets = Current();
    return offsets != nullptr ? offsets->MainCameraOffsetRotation() : glm::vec3(0.0f);
}

float IMainCameraOffsets::CurrentFOV() {
    const IMainCameraOffsets* const offsets = Current();
    return offsets != nullptr ? offsets->MainCameraOffsetFOV() : 0.0f;
}

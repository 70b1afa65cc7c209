#pragma once

#include <glm/vec3.hpp>

#include "engine/base/CallbackList.h"

namespace engine {
class Behaviour;
}

// The developer-tuned offsets the game's cameras add to their pose: a position offset in world
// units, a rotation offset (degrees about x, y and z) and a field-of-view offset in degrees,
// each with a list raised after it changes. The debug menu holds and writes them; the cameras
// only read and listen. The menu is built on top of the cameras, so the cameras cannot name
// it: the holder implements this and attaches itself when it is created.
class IMainCameraOffsets {
public:
    virtual ~IMainCameraOffsets() = default;

    virtual glm::vec3 MainCameraOffsetPosition() const = 0;
    virtual glm::vec3 MainCameraOffsetRotation() const = 0;
    virtual float MainCameraOffsetFOV() const = 0;
    // The holder's change lists, raised with the new value once the holder already reads it.
    virtual engine::CallbackList<glm::vec3>& MainPositionChanged() = 0;
    virtual engine::CallbackList<glm::vec3>& MainRotationChanged() = 0;
    virtual engine::CallbackList<float>& MainFOVChanged() = 0;

    // The holder the cameras read from now on. It counts as gone, and Current() reads
    // nullptr, once host (the behaviour implementing it) is destroyed.
    static void Attach(engine::Behaviour& host, IMainCameraOffsets& offsets);
    // Detaches offsets if it is the current holder.
    static void Detach(const IMainCameraOffsets& offsets);
    static IMainCameraOffsets* Current();

    // The current holder's offsets, or zero while there is none (a scene without the debug
    // menu shows the designer's pose unchanged).
    static glm::vec3 CurrentPosition();
    static glm::vec3 CurrentRotation();
    static float CurrentFOV();
};

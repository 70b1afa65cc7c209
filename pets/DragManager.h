#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/physics/Plane.h"
#include "engine/render/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectRef.h"

namespace Zipwell::Scripts {
class PetSelectable;
class PetsInventoryWorld;
}  // namespace Zipwell::Scripts

// The room's pointer: picks a view, drags it over the anchors, drops it on a free one, tells a
// tap (it selects) from a drag, clears the selection on a tap elsewhere and presses world
// buttons. Idle while the room's camera is off; a drag under way when the room closes, or
// whose view goes, ends there (the view, if still there, goes back where it was picked).
//
// Content: on an object at the height the views slide on (the drag plane passes through it);
// inventoryCamera = the room's camera; petsInventoryWorld.
class DragManager : public engine::Behaviour {
public:
    engine::Camera* inventoryCamera = nullptr;
    float dragSpeed = 4.0f;
    engine::ObjectRef<Zipwell::Scripts::PetSelectable> draggable;
    engine::Plane plane;
    std::uint32_t slotLayer = 0;
    Zipwell::Scripts::PetsInventoryWorld* petsInventoryWorld = nullptr;
    glm::vec3 startPosition{0.0f};
    float minDistance = 50.0f;
    glm::vec3 startInput{0.0f};

    bool IsDragging() const { return static_cast<bool>(draggable); }

    void OnCreate() override;
    void OnFrame() override;

private:
    void EndDrag();
};

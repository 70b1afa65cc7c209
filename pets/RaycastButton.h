#pragma once

#include <glm/vec2.hpp>

#include "engine/base/CallbackList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Behaviour.h"

// A 3D button pressed by pointing at it (the room's DragManager presses it): runs its click
// list and scrolls its texture once.
//
// Content: on an object with a solid collider; OnClick = what it runs (the sell button:
// PetsInventoryWorld::SellPets); renderer, from and to = the texture offsets at rest and at
// the peak of the press.
class RaycastButton : public engine::Behaviour {
public:
    engine::CallbackList<> OnClick;
    // Raised by every press of any of them, before its own OnClick: for what hears every
    // control (the room's buttons click like the screen's).
    static engine::CallbackList<RaycastButton&>& OnAnyPress();
    engine::MeshRenderer* renderer = nullptr;
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};

    void Press();
};

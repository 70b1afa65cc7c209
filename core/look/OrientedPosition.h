#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Behaviour.h"

namespace look {

// Puts its object at one local position while the screen stands upright and at another while
// it lies on its side: a camera that frames a scene around the HUD, which the two orientations
// lay out differently (the inventory room's camera, moved so that the room stands right of the
// HUD's panel on a landscape screen). Applies on creation and whenever the orientation turns.
class OrientedPosition : public engine::Behaviour {
public:
    OrientedPosition(glm::vec3 portrait, glm::vec3 landscape)
        : portrait(portrait), landscape(landscape) {}

    glm::vec3 portrait;
    glm::vec3 landscape;

    void OnCreate() override { Apply(); }
    void OnFrame() override { Apply(); }

private:
    void Apply();

    int applied = -1;
};

}  // namespace look

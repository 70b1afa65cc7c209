#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/Behaviour.h"

namespace look {

// Places its screen rectangle one way while the screen stands upright and another while it lies
// on its side, for a panel that the other orientation's layout would put in the way (the
// tutorial's messages over the runner, in landscape). Each placement hangs the rectangle's
// pivot from one anchor point of its parent. Sits on an object with a rect transform; applies
// on creation and whenever the orientation turns.
class OrientedPlacement : public engine::Behaviour {
public:
    struct Placement {
        glm::vec2 anchor{0.5f, 0.5f};
        glm::vec2 position{0.0f};
        glm::vec2 size{100.0f};
    };

    OrientedPlacement(Placement portrait, Placement landscape)
        : portrait(portrait), landscape(landscape) {}

    Placement portrait;
    Placement landscape;

    // Both placements replaced, the one for the screen's orientation applied at once.
    void Use(Placement upright, Placement onItsSide) {
        portrait = upright;
        landscape = onItsSide;
        applied = -1;
        Apply();
    }

    void OnCreate() override { Apply(); }
    void OnFrame() override { Apply(); }

private:
    void Apply();

    int applied = -1;
};

}  // namespace look

#pragma once

#include "engine/scene/Behaviour.h"

namespace look {

// Turns its canvas's reference size with the screen: 720 x 1280 upright, 1280 x 720 on its
// side. A portrait layout shown in a landscape window would otherwise shrink to fit the short
// side (to 56 % at 1280 x 720, text below its 24-pixel least); turned, it keeps its size in
// pixels. Sits on an object with a canvas.
class OrientedCanvas : public engine::Behaviour {
public:
    void OnCreate() override { Orient(); }
    void OnFrame() override { Orient(); }

private:
    void Orient() const;
};

}  // namespace look

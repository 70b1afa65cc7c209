#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {
class Canvas;
}

namespace look {

// Turns its canvas's reference area with the screen: 720 x 1280 on a portrait screen, 1280 x 720
// on a landscape one, so a layout made for both keeps one reference unit about one pixel of a
// phone-sized screen instead of shrinking into a column in a wide window.
class OrientedCanvas : public engine::Behaviour {
public:
    static constexpr float kShortSide = 720.0f;
    static constexpr float kLongSide = 1280.0f;

    void OnCreate() override { Apply(); }
    void OnFrame() override { Apply(); }

private:
    void Apply();
};

}  // namespace look
